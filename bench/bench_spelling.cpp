// The spell check on a 10,000-word text in a text edit, with the system's
// English dictionary: the text set (the first underline is there when it
// returns), the turns of the event loop until every word is checked (the
// longest is how long typing may wait), and a keystroke once all is checked,
// in a text of a hundred paragraphs and in one paragraph.

#include "bench/WindowBenchmarks.h"
#include "spelling/SpellHighlighter.h"
#include "spelling/Spelling.h"
#include "spelling/SpellingLanguages.h"
#include "spelling/TextWords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <memory>

using namespace maplewick;

namespace {

constexpr int kWords = 10000;
constexpr int kVocabulary = 3000;

// kWords words of the dictionary's own, every twentieth misspelt (a letter
// doubled), aPerParagraph to a paragraph.
QString text(const TDictionaryFiles &aFiles, int aPerParagraph) {
    QFile file(aFiles.words);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList vocabulary;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 1; i < lines.size() && vocabulary.size() < kVocabulary; i += 17) {
        const QString word = lines[i].section(u'/', 0, 0);
        if (!word.isEmpty() && SpellingWords(word).size() == 1)
            vocabulary << word;
    }
    QString result;
    quint32 seed = 7;
    for (int i = 0; i < kWords; ++i) {
        seed = seed * 1664525u + 1013904223u;
        QString word = vocabulary[qsizetype(seed % quint32(vocabulary.size()))];
        if (i % 20 == 0)
            word.insert(word.size() / 2, word[word.size() / 2]);
        result += word;
        result += (i + 1) % aPerParagraph == 0 ? u'\n' : u' ';
    }
    return result;
}

bool firstBlockUnderlined(const QPlainTextEdit &aEdit) {
    for (const QTextLayout::FormatRange &range : aEdit.document()->begin().layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            return true;
    }
    return false;
}

struct TSetUp {
    std::unique_ptr<TSpelling> spelling;
    std::unique_ptr<QPlainTextEdit> edit;
    TSpellHighlighter *highlighter = nullptr;
};

TSetUp setUp(benchmark::State &aState) {
    TSetUp setUp;
    setUp.spelling = std::make_unique<TSpelling>(SystemDictionaryFolders());
    const QString note = setUp.spelling->Use(true, QStringLiteral("en_US"));
    if (!note.isEmpty())
        aState.SkipWithError(note.toUtf8().constData());
    setUp.edit = std::make_unique<QPlainTextEdit>();
    setUp.edit->resize(800, 600);
    setUp.highlighter = new TSpellHighlighter(*setUp.spelling, setUp.edit->document());
    return setUp;
}

// Setting the text with nothing checked before: the time until it returns
// (the first underline is there then), the turns until every word is
// checked, the longest of them, and the time until all are.
void BM_SetText(benchmark::State &aState) {
    const int perParagraph = int(aState.range(0));
    const QString words =
        text(FindDictionary(SystemDictionaryFolders(), QStringLiteral("en_US")), perParagraph);
    double longestTurn = 0;
    double allChecked = 0;
    double turns = 0;
    TSetUp run;
    for (auto _ : aState) {
        aState.PauseTiming();
        run = {}; // freeing the last one is not timed
        run = setUp(aState);
        QCoreApplication::processEvents();
        aState.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        run.edit->setPlainText(words);
        aState.PauseTiming();
        if (!firstBlockUnderlined(*run.edit))
            aState.SkipWithError("the first paragraph is not underlined when the text is set");
        while (run.highlighter->Unfinished()) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents();
            longestTurn = std::max(longestTurn, double(turn.nsecsElapsed()) / 1e6);
            ++turns;
        }
        allChecked += double(clock.nsecsElapsed()) / 1e6;
        aState.ResumeTiming();
    }
    aState.counters["longest_turn_ms"] = longestTurn;
    aState.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
    aState.counters["all_checked_ms"] = benchmark::Counter(allChecked, benchmark::Counter::kAvgIterations);
    aState.SetLabel(QStringLiteral("%1 words, %2 to a paragraph, nothing checked before")
                        .arg(kWords)
                        .arg(perParagraph)
                        .toStdString());
}
BENCHMARK(BM_SetText)->Arg(100)->Arg(kWords)->Unit(benchmark::kMillisecond);

// Setting the same text without the spell check, for comparison.
void BM_SetTextUnchecked(benchmark::State &aState) {
    const int perParagraph = int(aState.range(0));
    const QString words =
        text(FindDictionary(SystemDictionaryFolders(), QStringLiteral("en_US")), perParagraph);
    std::unique_ptr<QPlainTextEdit> edit;
    for (auto _ : aState) {
        aState.PauseTiming();
        edit = std::make_unique<QPlainTextEdit>();
        edit->resize(800, 600);
        aState.ResumeTiming();
        edit->setPlainText(words);
    }
    aState.SetLabel("no spell check");
}
BENCHMARK(BM_SetTextUnchecked)->Arg(100)->Arg(kWords)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the text once every word is checked:
// the paragraph typed in is checked again.
void BM_Keystroke(benchmark::State &aState) {
    const int perParagraph = int(aState.range(0));
    TSetUp run = setUp(aState);
    run.edit->setPlainText(
        text(FindDictionary(SystemDictionaryFolders(), QStringLiteral("en_US")), perParagraph));
    while (run.highlighter->Unfinished())
        QCoreApplication::processEvents();
    QTextCursor cursor(run.edit->document());
    cursor.setPosition(run.edit->document()->characterCount() / 2);
    for (auto _ : aState) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    aState.SetLabel(QStringLiteral("%1 words, %2 to a paragraph; two edits: a letter typed and taken back")
                        .arg(kWords)
                        .arg(perParagraph)
                        .toStdString());
}
BENCHMARK(BM_Keystroke)->Arg(100)->Arg(kWords)->Unit(benchmark::kMicrosecond);

// The same keystroke without the spell check, for comparison.
void BM_KeystrokeUnchecked(benchmark::State &aState) {
    const int perParagraph = int(aState.range(0));
    QPlainTextEdit edit;
    edit.resize(800, 600);
    edit.setPlainText(text(FindDictionary(SystemDictionaryFolders(), QStringLiteral("en_US")), perParagraph));
    QTextCursor cursor(edit.document());
    cursor.setPosition(edit.document()->characterCount() / 2);
    for (auto _ : aState) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    aState.SetLabel("no spell check");
}
BENCHMARK(BM_KeystrokeUnchecked)->Arg(100)->Arg(kWords)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return maplewick::bench::RunWindowBenchmarks(argc, argv);
}
