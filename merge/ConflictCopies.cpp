#include "merge/ConflictCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>

namespace maplewick {
namespace {

// One tool's mark between the diary's name and its extension, and where
// its parts are: the date, the time (or 0), the device (or 0).
struct TCopyMark {
    QRegularExpression pattern;
    QString dateFormat;
    QString timeFormat;
    int date;
    int time;
    int device;
};

const std::array<TCopyMark, 4> &marks() {
    static const std::array<TCopyMark, 4> kMarks = {{
        {QRegularExpression(QStringLiteral("\\.sync-conflict-(\\d{8})-(\\d{6})-([A-Z0-9]{7})")),
         QStringLiteral("yyyyMMdd"), QStringLiteral("HHmmss"), 1, 2, 3},
        {QRegularExpression(QStringLiteral(" \\((?:(.+?)['\u2019]s )?conflicted copy (\\d{4}-\\d\\d-\\d\\d)"
                                           "(?: (\\d{6}))?(?: \\(\\d+\\))?\\)")),
         QStringLiteral("yyyy-MM-dd"), QStringLiteral("HHmmss"), 2, 3, 1},
        {QRegularExpression(QStringLiteral("_conflict-(\\d{8})-(\\d{6})")), QStringLiteral("yyyyMMdd"),
         QStringLiteral("HHmmss"), 1, 2, 0},
        {QRegularExpression(
             QStringLiteral(" \\(SFConflict (\\S+) (\\d{4}-\\d\\d-\\d\\d)-(\\d\\d-\\d\\d-\\d\\d)\\)")),
         QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH-mm-ss"), 2, 3, 1},
    }};
    return kMarks;
}

// The diary's name without its extension, and the extension with its dot
// (empty for a name without one).
std::pair<QString, QString> stemAndExtension(const QString &aFileName) {
    const qsizetype dot = aFileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {aFileName, QString()};
    return {aFileName.left(dot), aFileName.mid(dot)};
}

} // namespace

std::optional<TConflictCopy> ConflictCopyOf(const QString &aDiaryFileName, const QString &aCandidate) {
    const QString diaryName = QFileInfo(aDiaryFileName).fileName();
    const QString name = QFileInfo(aCandidate).fileName();
    const auto [stem, extension] = stemAndExtension(diaryName);
    if (name == diaryName || !name.startsWith(stem) || !name.endsWith(extension) ||
        name.size() <= stem.size() + extension.size())
        return std::nullopt;
    // Between the two, one mark or more, each as a whole.
    const QStringView between =
        QStringView(name).mid(stem.size(), name.size() - stem.size() - extension.size());
    TConflictCopy copy;
    copy.fileName = aCandidate;
    qsizetype at = 0;
    while (at < between.size()) {
        const TCopyMark *found = nullptr;
        QRegularExpressionMatch match;
        for (const TCopyMark &mark : marks()) {
            match = mark.pattern.match(between, at, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch()) {
                found = &mark;
                break;
            }
        }
        if (!found)
            return std::nullopt;
        const QDate date = QDate::fromString(match.captured(found->date), found->dateFormat);
        const QTime time = found->time && match.hasCaptured(found->time)
                               ? QTime::fromString(match.captured(found->time), found->timeFormat)
                               : QTime(0, 0);
        copy.stamped = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
        copy.device = found->device ? match.captured(found->device) : QString();
        at = match.capturedEnd();
    }
    return copy;
}

std::vector<TConflictCopy> FindConflictCopies(const QString &aDiaryFileName) {
    const QFileInfo diary(aDiaryFileName);
    const auto [stem, extension] = stemAndExtension(diary.fileName());
    // Only names that start and end like the diary's are looked at more
    // closely; a pattern's wildcard characters in the name are taken as
    // they are.
    QString wildcard = stem;
    for (const QChar special : {QLatin1Char('['), QLatin1Char('*'), QLatin1Char('?')})
        wildcard.replace(special, QStringLiteral("[") + special + QLatin1Char(']'));
    const QFileInfoList candidates = diary.absoluteDir().entryInfoList(
        {wildcard + QLatin1Char('*') + extension}, QDir::Files | QDir::Hidden, QDir::Time);
    std::vector<TConflictCopy> copies;
    for (const QFileInfo &candidate : candidates) {
        if (auto copy = ConflictCopyOf(diary.absoluteFilePath(), candidate.absoluteFilePath()))
            copies.push_back(std::move(*copy));
    }
    return copies;
}

} // namespace maplewick
