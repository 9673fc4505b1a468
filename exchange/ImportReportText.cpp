#include "exchange/ImportReportText.h"

#include "exchange/ReadingTexts.h"
#include "utils/mwNumberTexts.h"

namespace maplewick {
namespace {

QString dateText(QDate aDate) {
    return aDate.toString(Qt::ISODate);
}

QString valueText(const TDayField<TDay> &aField, double aValue) {
    if (std::holds_alternative<bool TDay::*>(aField.member))
        return FlagText(aValue != 0);
    return FloatToStr(aValue);
}

} // namespace

QString ReadingFieldName(const TDayField<TDay> &aField) {
    const auto readings = ReadingFields();
    const auto index = static_cast<size_t>(&aField - readings.data());
    if (index >= readings.size())
        return QString::fromLatin1(aField.name);
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(ReadingNames(index).caption),
                                         QString::fromLatin1(kTimesOfDay[index / kReadingsPerTimeOfDay]));
}

QStringList ImportFigures(const TImportReport &aReport) {
    const auto line = [](const char *aCaption, qsizetype aCount) {
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(aCaption)).arg(aCount);
    };
    return {line("Days new", aReport.daysNew),
            line("Days added to", aReport.daysAddedTo),
            line("Entries", aReport.entries),
            line("Entries already in the diary", aReport.entriesSkipped),
            line("Pictures", aReport.pictures),
            line("Pictures listed", qsizetype(aReport.otherPictures.size())),
            line("Pictures left out", qsizetype(aReport.leftOut.size())),
            line("Readings", aReport.readings),
            line("Conflicts", qsizetype(aReport.conflicts.size())),
            line("Problems", qsizetype(aReport.problems.size()))};
}

QStringList ImportDetails(const TImportReport &aReport) {
    QStringList lines;
    for (const TReadingConflict &conflict : aReport.conflicts) {
        lines << QStringLiteral("Conflict: %1 %2: the diary holds %3, the import %4 (%5)")
                     .arg(dateText(conflict.date), ReadingFieldName(*conflict.field),
                          valueText(*conflict.field, conflict.held),
                          valueText(*conflict.field, conflict.imported), PlaceText(conflict.place));
    }
    for (const TPictureNote &picture : aReport.otherPictures)
        lines << QStringLiteral("Picture listed: %1 %2").arg(dateText(picture.date), picture.name);
    for (const TPictureNote &picture : aReport.leftOut)
        lines << QStringLiteral("Picture left out: %1 %2: %3")
                     .arg(dateText(picture.date), picture.name, picture.reason);
    for (const TImportProblem &problem : aReport.problems) {
        const QString place = PlaceText(problem.place);
        lines << (place.isEmpty() ? QStringLiteral("Problem: %1").arg(problem.message)
                                  : QStringLiteral("Problem: %1: %2").arg(place, problem.message));
    }
    return lines;
}

} // namespace maplewick
