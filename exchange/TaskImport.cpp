#include "exchange/TaskImport.h"

#include "model/DateTimeConv.h"
#include "model/MWError.h"
#include "utils/mwNumberTexts.h"

#include <QDate>
#include <QFile>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace maplewick {
namespace {

constexpr int kLastYear = 9999; // the last year the date pickers can show

// The lines of a file's bytes; CR LF, LF and CR each end a line. Splitting
// the bytes is safe for UTF-8: CR and LF never occur inside a sequence.
class TLines {
public:
    explicit TLines(QByteArrayView aBytes) : fBytes(aBytes) {}

    std::optional<QByteArrayView> next() {
        if (fPos >= fBytes.size())
            return std::nullopt;
        qsizetype end = fPos;
        while (end < fBytes.size() && fBytes[end] != '\r' && fBytes[end] != '\n')
            ++end;
        const QByteArrayView line = fBytes.sliced(fPos, end - fPos);
        fPos = end;
        if (fPos < fBytes.size() && fBytes[fPos++] == '\r' && fPos < fBytes.size() && fBytes[fPos] == '\n')
            ++fPos;
        return line;
    }

private:
    QByteArrayView fBytes;
    qsizetype fPos = 0;
};

// The text before the next aSeparator from aFrom on, and aFrom moved past that
// separator; without one the piece is empty.
QStringView pieceBefore(QStringView aText, qsizetype &aFrom, QChar aSeparator) {
    const qsizetype at = aText.indexOf(aSeparator, aFrom);
    if (at < 0)
        return {};
    const QStringView piece = aText.sliced(aFrom, at - aFrom);
    aFrom = at + 1;
    return piece;
}

qint32 toInteger(QStringView aPiece) {
    qsizetype first = 0;
    while (first < aPiece.size() && aPiece[first] == u' ')
        ++first;
    const QStringView number = aPiece.sliced(first);
    // Up to nine plain digits cannot overflow; everything else (signs, bad
    // text) goes through the library's reading and its error text.
    if (!number.isEmpty() && number.size() <= 9 &&
        std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qint32 value = 0;
        for (QChar c : number)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    }
    return StrToInt(number.toString());
}

// "year-month-day hour:minute:seconds", the seconds ignored. Empty (nullopt)
// when the field has no "-" or nothing before it: the line is dropped.
std::optional<TDateTime> readDateTime(QStringView aField) {
    const qsizetype yearEnd = aField.indexOf(u'-');
    if (yearEnd <= 0)
        return std::nullopt;
    const QStringView year = aField.first(yearEnd);
    qsizetype pos = yearEnd + 1;
    const QStringView month = pieceBefore(aField, pos, u'-');
    const QStringView day = pieceBefore(aField, pos, u' ');
    const QStringView hour = pieceBefore(aField, pos, u':');
    const QStringView minute = pieceBefore(aField, pos, u':');

    const int y = toInteger(year);
    const int m = toInteger(month);
    const int d = toInteger(day);
    const int h = toInteger(hour);
    const int min = toInteger(minute);
    const QDate date(y, m, d);
    const QTime time(h, min);
    if (!date.isValid() || y < 1 || y > kLastYear || !time.isValid())
        throw TConvertError(u'\'' + aField.toString() + QStringLiteral("' is not a valid date and time"));
    return FromQDate(date) + FromQTime(time);
}

// The field between aFrom and the next ";" (aFrom moves past it), or an empty
// field when no ";" follows.
QStringView fieldBefore(QStringView aLine, qsizetype &aFrom) {
    const qsizetype at = aLine.indexOf(u';', aFrom);
    if (at < 0) {
        aFrom = aLine.size();
        return {};
    }
    const QStringView field = aLine.sliced(aFrom, at - aFrom);
    aFrom = at + 1;
    return field;
}

TDateTime timeOfDay(TDateTime aDateTime) {
    return FromQTime(ToQTime(aDateTime));
}

int millisecondOfDay(TDateTime aDateTime) {
    return ToQTime(aDateTime).msecsSinceStartOfDay();
}

} // namespace

TTaskRecords ReadTaskRecords(QByteArrayView aContents) {
    if (aContents.startsWith("\xEF\xBB\xBF"))
        aContents = aContents.sliced(3);
    TTaskRecords records;
    TLines lines(aContents);
    lines.next();                     // the header
    const TTaskOfTheDay blank;        // copied, so the clock is read once
    TTaskOfTheDay *current = nullptr; // the last record; stays valid until the next one is added
    while (const auto bytes = lines.next()) {
        const QString line = QString::fromUtf8(*bytes);
        const qsizetype titleEnd = line.indexOf(u';');
        if (titleEnd < 0) {
            if (current && !line.isEmpty())
                current->fNotice += u' ' + line;
            continue;
        }
        current = nullptr;
        qsizetype pos = titleEnd + 1;
        const auto start = readDateTime(fieldBefore(line, pos));
        if (!start)
            continue;
        const auto end = readDateTime(fieldBefore(line, pos));
        if (!end)
            continue; // also a line without the third ";": its end field is empty
        TTaskOfTheDay &record = records.emplace_back(blank);
        record.fStartDateTime = *start;
        record.fEndDateTime = *end;
        record.fTask = line.first(titleEnd);
        record.fNotice = line.sliced(pos);
        current = &record;
    }
    return records;
}

void SortTaskRecords(TTaskRecords &aRecords, bool aIgnoreStartDateTime) {
    const auto orderTime = [aIgnoreStartDateTime](const TTaskOfTheDay &aRecord) {
        return millisecondOfDay(aIgnoreStartDateTime ? aRecord.fEndDateTime : aRecord.fStartDateTime);
    };
    std::stable_sort(aRecords.begin(), aRecords.end(), [&](const TTaskOfTheDay &a, const TTaskOfTheDay &b) {
        const double dayA = std::trunc(a.fStartDateTime);
        const double dayB = std::trunc(b.fStartDateTime);
        return dayA != dayB ? dayA < dayB : orderTime(a) < orderTime(b);
    });
}

qsizetype AddTaskRecords(TDiary &aDiary, const TTaskRecords &aRecords, bool aIgnoreStartDateTime) {
    TDay *day = nullptr;
    for (const TTaskOfTheDay &record : aRecords) {
        if (!day || !SameDay(record.fStartDateTime, day->fDate))
            day = &aDiary.GetDay(record.fStartDateTime);
        TTask &task = AddTask(*day);
        task.fFromTime = timeOfDay(aIgnoreStartDateTime ? record.fEndDateTime : record.fStartDateTime);
        task.fToTime = timeOfDay(record.fEndDateTime);
        task.fTask = record.fTask;
        task.fNotes = record.fNotice;
    }
    return static_cast<qsizetype>(aRecords.size());
}

TTaskRecords ReadTaskFile(const QString &aFileName, bool aIgnoreStartDateTime) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TFileError(file.errorString());
    return ReadTaskFile(file, aIgnoreStartDateTime);
}

TTaskRecords ReadTaskFile(QIODevice &aFile, bool aIgnoreStartDateTime) {
    const QByteArray contents = aFile.readAll();
    if (const auto *file = qobject_cast<QFileDevice *>(&aFile); file && file->error() != QFileDevice::NoError)
        throw TFileError(aFile.errorString());
    TTaskRecords records = ReadTaskRecords(contents);
    SortTaskRecords(records, aIgnoreStartDateTime);
    return records;
}

qsizetype ImportTasksFromFile(TDiary &aDiary, const QString &aFileName, bool aIgnoreStartDateTime) {
    return AddTaskRecords(aDiary, ReadTaskFile(aFileName, aIgnoreStartDateTime), aIgnoreStartDateTime);
}

qsizetype ImportTasks(TDiary &aDiary, QIODevice &aFile, bool aIgnoreStartDateTime) {
    return AddTaskRecords(aDiary, ReadTaskFile(aFile, aIgnoreStartDateTime), aIgnoreStartDateTime);
}

} // namespace maplewick
