// Spell check without a window: the words of a text, the checker over a
// small dictionary made here, the user's own words (damaged ones kept
// aside), a missing dictionary, and the underlining of a document.

#include "spelling/SpellChecker.h"
#include "spelling/SpellHighlighter.h"
#include "spelling/Spelling.h"
#include "spelling/SpellingLanguages.h"
#include "spelling/TextWords.h"
#include "spelling/UserWords.h"
#include "tests/support/TestDictionary.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace maplewick;
using namespace maplewick::test;

namespace {

QStringList wordsOf(const QString &aText) {
    QStringList words;
    for (const TWordSpan &span : SpellingWords(aText))
        words << aText.sliced(span.start, span.length);
    return words;
}

QByteArray contents(const QString &aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString &aFile, const QByteArray &aBytes) {
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    QFile file(aFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(aBytes), aBytes.size());
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void init();

    void spellingWords_data();
    void spellingWords();
    void countWords_data();
    void countWords();

    void checkerKnowsTheDictionary_data();
    void checkerKnowsTheDictionary();
    void suggestions();
    void unreadableDictionaries_data();
    void unreadableDictionaries();

    void missingDictionaryNamesItsPackage();
    void addedWordsAreKeptAndRead();
    void damagedUserWordsAreKeptAside_data();
    void damagedUserWordsAreKeptAside();
    void userWordsNotWrittenOverWhenUnreadable();

    void underlinesMisspeltWords();
    void longTextIsUnderlinedInTurns();
    void underliningFollowsTheSpelling();

private:
    std::unique_ptr<QTemporaryDir> fDir;
    QString fFolder;
};

void TestSpelling::init() {
    fDir = std::make_unique<QTemporaryDir>();
    fFolder = fDir->filePath("dictionaries");
    WriteTestDictionary(fFolder);
    // The user's words of an earlier test are gone.
    QFile::remove(TUserWords::FileOf("en_US"));
}

void TestSpelling::spellingWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks and punctuation")
        << "  The house, (garden)!\tand\n walk." << QStringList{"The", "house", "garden", "and", "walk"};
    QTest::newRow("apostrophe inside")
        << "don't 'quoted' it\u2019s o'" << QStringList{"don't", "quoted", "it\u2019s", "o"};
    QTest::newRow("hyphen splits") << "well-known e-mail" << QStringList{"well", "known", "e", "mail"};
    QTest::newRow("digits are no word") << "3rd MP3 2026 fine" << QStringList{"fine"};
    QTest::newRow("addresses are no words")
        << "see https://ex.org/a and me@ex.org or www.ex.org now" << QStringList{"see", "and", "or", "now"};
    QTest::newRow("combining mark") << "cafe\u0301 na\u00EFve" << QStringList{"cafe\u0301", "na\u00EFve"};
    QTest::newRow("letter outside the BMP") << "x\U0001D49Cy z" << QStringList{"x\U0001D49Cy", "z"};
    QTest::newRow("lone surrogate") << QString("ab") + QChar(0xD800) + "cd" << QStringList{"ab", "cd"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestSpelling::spellingWords() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordsOf(text), words);
}

void TestSpelling::countWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("empty") << "" << qsizetype(0);
    QTest::newRow("blanks only") << " \n\t " << qsizetype(0);
    QTest::newRow("plain") << "Dear diary, today I walked." << qsizetype(5);
    QTest::newRow("hyphenated and numbers") << "a well-known 3rd  2026" << qsizetype(4);
    QTest::newRow("lone dashes and signs") << "yes - no -- !" << qsizetype(2);
    QTest::newRow("line breaks") << "one\ntwo\r\nthree\u2029four" << qsizetype(4);
}

void TestSpelling::countWords() {
    QFETCH(QString, text);
    QFETCH(qsizetype, count);
    QCOMPARE(CountWords(text), count);
}

void TestSpelling::checkerKnowsTheDictionary_data() {
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    for (const QByteArray &encoding : {QByteArray("UTF-8"), QByteArray("ISO8859-1")}) {
        const auto row = [&](const char *aName, const QString &aWord, bool aKnown) {
            QTest::addRow("%s %s", encoding.constData(), aName) << encoding << aWord << aKnown;
        };
        row("stem", "house", true);
        row("suffix", "houses", true);
        row("no such suffix", "thes", false);
        row("capitalised", "House", true);
        row("umlauts", QString::fromUtf8("Frühstück"), true);
        row("apostrophe", "don't", true);
        row("misspelt", "hous", false);
        row("beyond Latin-1", QString::fromUtf8("hous\u0113"), false);
    }
}

void TestSpelling::checkerKnowsTheDictionary() {
    QFETCH(QByteArray, encoding);
    QFETCH(QString, word);
    QFETCH(bool, known);
    WriteTestDictionary(fFolder, "xx_XX", encoding);
    QString problem;
    auto checker = TSpellChecker::Open(FindDictionary({fFolder}, "xx_XX"), &problem);
    QVERIFY2(checker, qPrintable(problem));
    QCOMPARE(checker->CachedAnswer(word), std::nullopt);
    QCOMPARE(checker->IsKnown(word), known);
    QCOMPARE(checker->CachedAnswer(word), std::optional<bool>(known));
    checker->Accept(word);
    QVERIFY(checker->IsKnown(word));
}

void TestSpelling::suggestions() {
    auto checker = TSpellChecker::Open(FindDictionary({fFolder}, "en_US"), nullptr);
    QVERIFY(checker);
    QVERIFY(checker->Suggestions("hous").contains("house"));
    QVERIFY(checker->Suggestions("gardn").contains("garden"));
    QVERIFY(checker->Suggestions(QString::fromUtf8("Fruhstuck")).contains(QString::fromUtf8("Frühstück")));
}

void TestSpelling::unreadableDictionaries_data() {
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown encoding") << "" << QByteArray("KOI8-R") << "its encoding KOI8-R is not known";
    QTest::newRow("word file gone") << ".dic" << QByteArray("UTF-8") << "xx_XX.dic can not be read";
}

void TestSpelling::unreadableDictionaries() {
    QFETCH(QString, remove);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, problem);
    WriteTestDictionary(fFolder, "xx_XX", encoding);
    const TDictionaryFiles files{fFolder + "/xx_XX.aff", fFolder + "/xx_XX.dic"};
    if (!remove.isEmpty())
        QVERIFY(QFile::remove(fFolder + "/xx_XX" + remove));
    QString said;
    QVERIFY(!TSpellChecker::Open(files, &said));
    QVERIFY2(said.contains(problem), qPrintable(said));
}

void TestSpelling::missingDictionaryNamesItsPackage() {
    TSpelling spelling({fFolder});
    QSignalSpy changed(&spelling, &TSpelling::Changed);
    QCOMPARE(spelling.Use(true, "de_DE"),
             "Spell check is off: the German dictionary is not installed (Debian package hunspell-de-de).");
    QVERIFY(!spelling.Active());
    QCOMPARE(spelling.IsMisspelt("hous"), std::optional<bool>(false));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(spelling.Use(true, "en_US"), QString());
    QVERIFY(spelling.Active());
    QCOMPARE(spelling.IsMisspelt("hous"), std::optional<bool>(true));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(spelling.Use(false, "en_US"), QString());
    QVERIFY(!spelling.Active());
    QCOMPARE(changed.count(), 2);
}

void TestSpelling::addedWordsAreKeptAndRead() {
    {
        TSpelling spelling({fFolder});
        QCOMPARE(spelling.Use(true, "en_US"), QString());
        QVERIFY(spelling.IsMisspeltNow("Maplewick"));
        QSignalSpy changed(&spelling, &TSpelling::Changed);
        QString error;
        QVERIFY2(spelling.AddWord("Maplewick", &error), qPrintable(error));
        QVERIFY(spelling.AddWord(QString::fromUtf8("Grüße"), &error));
        QVERIFY(!spelling.IsMisspeltNow("Maplewick"));
        QCOMPARE(changed.count(), 2);
    }
    QCOMPARE(contents(TUserWords::FileOf("en_US")), QString::fromUtf8("Maplewick\nGrüße\n").toUtf8());
    TSpelling again({fFolder});
    QCOMPARE(again.Use(true, "en_US"), QString());
    QVERIFY(!again.IsMisspeltNow("Maplewick"));
    QVERIFY(!again.IsMisspeltNow(QString::fromUtf8("Grüße")));
    // Each language has its words.
    WriteTestDictionary(fFolder, "de_DE");
    QCOMPARE(again.Use(true, "de_DE"), QString());
    QVERIFY(again.IsMisspeltNow("Maplewick"));
}

void TestSpelling::damagedUserWordsAreKeptAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not UTF-8") << QByteArray("good\nbad\xff\xfe\n");
    QTest::newRow("control characters") << QByteArray("good\n\x01\x02\x03\0binary", 16);
    QTest::newRow("too large") << QByteArray(5 * 1024 * 1024, 'a');
}

void TestSpelling::damagedUserWordsAreKeptAside() {
    QFETCH(QByteArray, bytes);
    const QString file = TUserWords::FileOf("en_US");
    QFile::remove(file + ".damaged");
    writeFile(file, bytes);
    TSpelling spelling({fFolder});
    const QString note = spelling.Use(true, "en_US");
    QCOMPARE(
        note,
        QString("Your words for the spell check in %1 are damaged; the file was kept as %1.damaged and a "
                "new list is started.")
            .arg(file));
    // Checking goes on without them; the damaged bytes are kept whole.
    QVERIFY(spelling.Active());
    QVERIFY(spelling.IsMisspeltNow("good"));
    QCOMPARE(contents(file + ".damaged"), bytes);
    QVERIFY(!QFile::exists(file));
    QVERIFY(spelling.AddWord("good", nullptr));
    QCOMPARE(contents(file), QByteArray("good\n"));
    QCOMPARE(contents(file + ".damaged"), bytes);
    QVERIFY(QFile::remove(file + ".damaged"));
}

void TestSpelling::userWordsNotWrittenOverWhenUnreadable() {
    // A folder in the list's place is what even root can not read as one.
    const QString file = TUserWords::FileOf("en_US");
    writeFile(file + "/mine", "mine\n");
    TSpelling spelling({fFolder});
    QVERIFY(spelling.Use(true, "en_US").contains("can not be read"));
    QString error;
    QVERIFY(!spelling.AddWord("other", &error));
    QCOMPARE(error,
             QString("The word \"other\" could not be added to your words in %1: the file could not be read, "
                     "so it is not written over.")
                 .arg(file));
    QVERIFY(!spelling.IsMisspeltNow("other"));
    QCOMPARE(contents(file + "/mine"), QByteArray("mine\n"));
    QVERIFY(QDir(file).removeRecursively());
}

void TestSpelling::underlinesMisspeltWords() {
    TSpelling spelling({fFolder});
    spelling.Use(true, "en_US");
    QTextDocument document;
    document.documentLayout(); // as an edit's document has one
    TSpellHighlighter highlighter(spelling, &document);
    QSignalSpy edited(&document, &QTextDocument::contentsChanged);
    document.setPlainText("The hous and the gardn.\nwalks https://hous.org 3rd\n\nFruhstuck");
    edited.clear();
    QTRY_COMPARE(UnderlinedWords(document), (QStringList{"hous", "gardn", "Fruhstuck"}));
    // Underlining is no edit: nothing to undo, nothing changed.
    QCOMPARE(edited.count(), 0);
    QVERIFY(!document.isUndoAvailable());
    // Typing changes the block typed in.
    QTextCursor cursor(document.findBlockByNumber(1));
    cursor.insertText("walkk ");
    QTRY_COMPARE(UnderlinedWords(document), (QStringList{"hous", "gardn", "walkk", "Fruhstuck"}));
}

void TestSpelling::longTextIsUnderlinedInTurns() {
    TSpelling spelling({fFolder});
    spelling.Use(true, "en_US");
    // Far more new words than one turn checks, ten to a line.
    QStringList lines;
    for (int k = 0; k < 50000; k += 5) {
        QStringList words;
        for (int n = k; n < k + 5; ++n) {
            QString word;
            for (int digits = n; digits > 0 || word.isEmpty(); digits /= 20)
                word += QChar(u'b' + digits % 20);
            words << "q" + word << "house";
        }
        lines << words.join(' ');
    }
    QPlainTextEdit edit;
    QTextDocument &document = *edit.document();
    TSpellHighlighter highlighter(spelling, &document);
    document.setPlainText(lines.join('\n'));
    QVERIFY(highlighter.Unfinished());
    // The first misspelt word is underlined at once.
    QCOMPARE(UnderlinedWords(document).value(0), "qb");
    // A wait bound, not an aim: a loaded or sanitized build takes many times longer.
    QTRY_VERIFY_WITH_TIMEOUT(!highlighter.Unfinished(), 120000);
    QCOMPARE(UnderlinedWords(document).size(), 50000);
}

void TestSpelling::underliningFollowsTheSpelling() {
    TSpelling spelling({fFolder});
    spelling.Use(true, "en_US");
    QTextDocument document;
    document.documentLayout(); // as an edit's document has one
    TSpellHighlighter highlighter(spelling, &document);
    document.setPlainText("Maplewick hous");
    QTRY_COMPARE(UnderlinedWords(document), (QStringList{"Maplewick", "hous"}));
    QVERIFY(spelling.AddWord("Maplewick", nullptr));
    QTRY_COMPARE(UnderlinedWords(document), QStringList{"hous"});
    spelling.Use(false, "en_US");
    QTRY_COMPARE(UnderlinedWords(document), QStringList{});
    spelling.Use(true, "en_US");
    QTRY_COMPARE(UnderlinedWords(document), QStringList{"hous"});
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
