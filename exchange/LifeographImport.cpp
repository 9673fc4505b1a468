#include "exchange/LifeographImport.h"

#include "exchange/ImportFiles.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace maplewick {
namespace {

// The file versions whose layout this import reads: Lifeograph 2's.
constexpr int kFirstReadVersion = 1051;
constexpr int kLastReadVersion = 2000;

// The packed date of an entry: year, month and day above a 10-bit order
// within the day. The top bit marks an entry with a number instead of a
// date (a free entry, a tag, a heading).
constexpr quint64 kNumberedFlag = 0x80000000u;

QDate unpackDate(quint64 aPacked) {
    return QDate(int((aPacked >> 19) & 0xFFF), int((aPacked >> 15) & 0xF), int((aPacked >> 10) & 0x1F));
}

enum class TEntryKind { Dated, Numbered, Unreadable };

struct TEntryBlock {
    TImportedEntry entry;
    QStringList paragraphs;
    TEntryKind kind = TEntryKind::Unreadable;
    bool trashed = false;
};

// The lines of the bytes with their line ends (LF, CR LF) dropped.
QList<QByteArray> linesOf(const QByteArray &aBytes) {
    QList<QByteArray> lines = aBytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The names this entry gives as tags: the other entries' names it writes
// between colons (":Along the river:").
QStringList tagsIn(const QString &aText, const QSet<QString> &aNames) {
    QStringList tags;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = aText.indexOf(u':', from);
        if (open < 0)
            break;
        const qsizetype close = aText.indexOf(u':', open + 1);
        if (close < 0)
            break;
        const QString name = aText.sliced(open + 1, close - open - 1);
        if (aNames.contains(name)) {
            if (!tags.contains(name))
                tags << name;
            from = close + 1;
        } else {
            from = close; // the closing colon may open the next name
        }
    }
    return tags;
}

} // namespace

TImportedEntries ReadLifeographDiary(const QString &aPath) {
    const QString shown = QFileInfo(aPath).fileName();
    return ReadLifeographDiary(ReadImportFile(aPath, shown), shown);
}

TImportedEntries ReadLifeographDiary(const QByteArray &aBytes, const QString &aShownName) {
    const QList<QByteArray> lines = linesOf(aBytes);
    const auto refuse = [&](const QString &aWhy) {
        throw TImportError(QStringLiteral("%1: %2").arg(aShownName, aWhy));
    };
    if (lines.isEmpty() || lines[0] != "LIFEOGRAPHDB")
        refuse(QStringLiteral("not a Lifeograph diary (its first line is not \"LIFEOGRAPHDB\")"));

    // The header runs to the first empty line.
    int version = 0;
    qsizetype body = 1;
    for (; body < lines.size() && !lines[body].isEmpty(); ++body) {
        const QByteArray &line = lines[body];
        if (line.startsWith("V "))
            version = line.mid(2).toInt();
        else if (line.startsWith("E ") && line.size() > 2 && line[2] == 'y')
            refuse(QStringLiteral("the diary is encrypted; an import reads only diaries saved without "
                                  "encryption (in Lifeograph: save a copy without a password)"));
    }
    if (version == 0)
        refuse(QStringLiteral("damaged Lifeograph diary: its header gives no file version"));
    if (version < kFirstReadVersion)
        refuse(QStringLiteral("a Lifeograph diary of the older file version %1: open it in Lifeograph 2 and "
                              "save it there, then import it")
                   .arg(version));
    if (version > kLastReadVersion)
        refuse(QStringLiteral(
                   "a Lifeograph diary of the newer file version %1; this import reads Lifeograph 2's "
                   "diaries (file version %2)")
                   .arg(version)
                   .arg(kLastReadVersion));

    TImportedEntries result{kLifeographName, {}, {}};
    std::vector<TEntryBlock> blocks;
    TEntryBlock *current = nullptr;
    for (qsizetype index = body; index < lines.size(); ++index) {
        const QByteArray &line = lines[index];
        const TSourcePlace place{aShownName, index + 1};
        if (line.size() < 2 || line[0] != 'E')
            continue; // themes, filters, charts, tables, options, IDs
        if (line[1] == ' ' || line[1] == '+') {
            // "E" or "E+", favourite, trashed, to-do status, expanded, date.
            bool isNumber = false;
            const quint64 packed = line.size() > 6 ? line.mid(6).toULongLong(&isNumber) : 0;
            current = &blocks.emplace_back();
            current->entry.place = place;
            if (!isNumber) {
                result.problems.push_back(
                    {place, QStringLiteral("an entry without a readable date, left out")});
                continue;
            }
            current->kind = (packed & kNumberedFlag) ? TEntryKind::Numbered : TEntryKind::Dated;
            current->trashed = line.size() > 3 && line[3] == 'T';
            if (current->kind == TEntryKind::Dated)
                current->entry.date = unpackDate(packed);
        } else if (line[1] == 'p' && current) {
            if (line.size() > 2 && line[2] == 'l')
                continue; // a paragraph's location
            current->paragraphs << QString::fromUtf8(line.mid(3));
        }
    }

    // Every entry's name may be a tag of another one.
    QSet<QString> names;
    for (const TEntryBlock &block : blocks) {
        if (!block.paragraphs.isEmpty() && !block.paragraphs.first().isEmpty())
            names.insert(block.paragraphs.first());
    }
    for (TEntryBlock &block : blocks) {
        TImportedEntry &entry = block.entry;
        const QString name = block.paragraphs.isEmpty() ? QString() : block.paragraphs.first();
        if (block.kind == TEntryKind::Unreadable)
            continue;
        if (block.kind == TEntryKind::Numbered) {
            // A tag or heading is only its name; an entry with text is left out in words.
            if (block.paragraphs.size() > 1)
                result.problems.push_back(
                    {entry.place, QStringLiteral("\"%1\" is an entry without a date, left out").arg(name)});
            continue;
        }
        if (block.trashed) {
            result.problems.push_back(
                {entry.place, QStringLiteral("\"%1\" is in the trash, left out").arg(name)});
            continue;
        }
        if (!entry.date.isValid()) {
            result.problems.push_back(
                {entry.place, QStringLiteral("the entry's date is no day of the calendar, "
                                             "left out")});
            continue;
        }
        entry.title = name;
        entry.text = block.paragraphs.mid(1).join(u'\n');
        entry.tags = tagsIn(entry.text, names);
        result.entries.push_back(std::move(entry));
    }
    std::stable_sort(
        result.problems.begin(), result.problems.end(),
        [](const TImportProblem &a, const TImportProblem &b) { return a.place.line < b.place.line; });
    return result;
}

} // namespace maplewick
