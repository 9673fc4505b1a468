#include "exchange/RedNotebookImport.h"

#include "exchange/ImportFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <yaml-cpp/yaml.h>

namespace maplewick {
namespace {

const QRegularExpression kMonthFile(QStringLiteral("^(\\d{4})-(\\d{2})\\.txt$"));

QString fromYaml(const std::string &aText) {
    return QString::fromUtf8(aText.data(), qsizetype(aText.size()));
}

// The text of a scalar, or of nothing (a category without entries reads
// "null").
QString scalarText(const YAML::Node &aNode) {
    return aNode.IsScalar() ? fromYaml(aNode.Scalar()) : QString();
}

qint64 lineOf(const YAML::Node &aNode) {
    return aNode.Mark().is_null() ? 0 : aNode.Mark().line + 1;
}

// Aliases let a small file name the same text again and again; what a month
// gives is counted, and one that gives more than an import reads is refused.
class TBudget {
public:
    explicit TBudget(const QString &aShownName) : fShownName(aShownName) {}
    void spend(qsizetype aCharacters) {
        fLeft -= aCharacters;
        if (fLeft < 0)
            throw TImportError(QStringLiteral("%1: the days hold more text than the %2 an import reads")
                                   .arg(fShownName, ImportSizeText(kMaxImportBytes)));
    }

private:
    const QString &fShownName;
    qint64 fLeft = kMaxImportBytes / qint64(sizeof(QChar));
};

// A day's content into an entry: the text, the entries of the category
// "Tags" as tags, every other category with entries as lines "Category:
// entry" after the text, one without entries as a tag.
void readDay(const YAML::Node &aContent, TImportedEntry &aEntry, TBudget &aBudget,
             std::vector<TImportProblem> &aProblems) {
    if (aContent.IsScalar() || aContent.IsNull()) { // a day of text alone, as hand-written files hold it
        aEntry.text = scalarText(aContent);
        aBudget.spend(aEntry.text.size());
        return;
    }
    if (!aContent.IsMap()) {
        aProblems.push_back({aEntry.place, QStringLiteral("the day is neither a text nor a map, left out")});
        return;
    }
    QStringList categoryLines;
    for (const auto &item : aContent) {
        const QString key = scalarText(item.first);
        const YAML::Node &value = item.second;
        if (key == QLatin1String("text")) {
            aEntry.text = scalarText(value);
            aBudget.spend(aEntry.text.size());
            continue;
        }
        if (key.isEmpty())
            continue;
        if (!value.IsMap()) {
            aEntry.tags << key;
            aBudget.spend(key.size());
            continue;
        }
        const bool tags = key.compare(QLatin1String("Tags"), Qt::CaseInsensitive) == 0;
        for (const auto &member : value) {
            const QString name = scalarText(member.first);
            aBudget.spend(key.size() + name.size());
            if (tags)
                aEntry.tags << name;
            else
                categoryLines << QStringLiteral("%1: %2").arg(key, name);
        }
    }
    if (!categoryLines.isEmpty())
        aEntry.text +=
            (aEntry.text.isEmpty() ? QString() : QStringLiteral("\n\n")) + categoryLines.join(u'\n');
}

QString yamlMessage(const QString &aShownName, const YAML::Exception &aError) {
    if (aError.mark.is_null())
        return QStringLiteral("%1: damaged YAML: %2").arg(aShownName, fromYaml(aError.msg));
    return QStringLiteral("%1, line %2, column %3: damaged YAML: %4")
        .arg(aShownName)
        .arg(aError.mark.line + 1)
        .arg(aError.mark.column + 1)
        .arg(fromYaml(aError.msg));
}

// The month files of a folder by name; its "data" folder's when it holds none.
QFileInfoList monthFiles(const QString &aFolder) {
    QFileInfoList files;
    const QDir folder(aFolder);
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
        if (kMonthFile.match(file.fileName()).hasMatch())
            files << file;
    }
    if (files.isEmpty() && QFileInfo(folder.filePath(QStringLiteral("data"))).isDir())
        return monthFiles(folder.filePath(QStringLiteral("data")));
    return files;
}

} // namespace

void ReadRedNotebookMonth(const QByteArray &aYaml, const QString &aShownName, int aYear, int aMonth,
                          TImportedEntries &aEntries) {
    TBudget budget(aShownName);
    std::vector<TImportedEntry> days;
    std::vector<TImportProblem> problems;
    try {
        const YAML::Node root = YAML::Load(std::string(aYaml.constData(), size_t(aYaml.size())));
        if (root.IsNull())
            return; // an empty month
        if (!root.IsMap())
            throw TImportError(
                QStringLiteral("%1, line %2: not a month of RedNotebook days (a map of day numbers)")
                    .arg(aShownName)
                    .arg(lineOf(root)));
        for (const auto &item : root) {
            TImportedEntry entry;
            entry.place = {aShownName, lineOf(item.first)};
            bool isNumber = false;
            const int day = scalarText(item.first).toInt(&isNumber);
            entry.date = isNumber ? QDate(aYear, aMonth, day) : QDate();
            if (!entry.date.isValid()) {
                problems.push_back({entry.place, QStringLiteral("'%1' is no day of %2-%3, left out")
                                                     .arg(scalarText(item.first))
                                                     .arg(aYear, 4, 10, QLatin1Char('0'))
                                                     .arg(aMonth, 2, 10, QLatin1Char('0'))});
                continue;
            }
            readDay(item.second, entry, budget, problems);
            days.push_back(std::move(entry));
        }
    } catch (const YAML::Exception &error) {
        throw TImportError(yamlMessage(aShownName, error));
    }
    std::move(days.begin(), days.end(), std::back_inserter(aEntries.entries));
    std::move(problems.begin(), problems.end(), std::back_inserter(aEntries.problems));
}

TImportedEntries ReadRedNotebookJournal(const QString &aPath) {
    TImportedEntries entries{kRedNotebookName, {}, {}};
    const QFileInfo path(aPath);
    const QFileInfoList files = path.isDir() ? monthFiles(aPath) : QFileInfoList{path};
    if (files.isEmpty())
        throw TImportError(
            QStringLiteral("%1 holds no RedNotebook month files (YYYY-MM.txt): choose the journal's "
                           "data folder")
                .arg(QDir::toNativeSeparators(aPath)));
    qint64 total = 0;
    for (const QFileInfo &file : files) {
        const QString shown = file.fileName();
        const auto month = kMonthFile.match(shown);
        if (!month.hasMatch())
            throw TImportError(QStringLiteral("%1: not a RedNotebook month file (YYYY-MM.txt)").arg(shown));
        const int year = month.captured(1).toInt();
        const int monthNumber = month.captured(2).toInt();
        if (monthNumber < 1 || monthNumber > 12) {
            entries.problems.push_back({{shown, 0}, QStringLiteral("no month of the calendar, left out")});
            continue;
        }
        const QByteArray yaml = ReadImportFile(file.filePath(), shown);
        total += yaml.size();
        if (total > kMaxImportBytes)
            throw TImportError(QStringLiteral("%1: the journal is larger than the %2 an import reads")
                                   .arg(QDir::toNativeSeparators(aPath), ImportSizeText(kMaxImportBytes)));
        ReadRedNotebookMonth(yaml, shown, year, monthNumber, entries);
    }
    return entries;
}

} // namespace maplewick
