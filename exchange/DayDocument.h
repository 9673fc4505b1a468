#pragma once

// The neutral description of days that the HTML, Markdown and PDF exports
// render, and the backups window shows: per day a heading and its parts in
// reading order (tables of entries, free texts, groups of values, the
// picture). Only what a day holds is described: empty texts, empty lists,
// unset flags and the health readings of 0 (ZeroMeansNotRead) are left out; a
// weather value of 0 is a reading. Texts are plain as stored; each renderer
// escapes them for its own format.

#include "model/UnitDiary.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace maplewick {

// A free text under its caption ("Breakfast", "Thoughts").
struct TDocText {
    QString caption;
    QString text;
    bool operator==(const TDocText &) const = default;
};

// Entries as a table: "Tasks" with "From", "To", "Task", "Notes".
struct TDocTable {
    QString caption;
    QStringList columns;
    std::vector<QStringList> rows;
    bool operator==(const TDocTable &) const = default;
};

struct TDocValue {
    QString caption; // "Temperature"
    QString value;   // as the exports print it: "36.6", "Yes"
    QString unit;    // "%", "hPa", or empty
    bool operator==(const TDocValue &) const = default;
};

// Readings of one time of day, or the weather ("Morning", "Weather").
struct TDocValues {
    QString caption;
    std::vector<TDocValue> values;
    bool operator==(const TDocValues &) const = default;
};

// The day's picture: its bytes as stored (possibly not decodable).
struct TDocPicture {
    QString caption;
    QByteArray bytes;
    bool operator==(const TDocPicture &) const = default;
};

using TDocPart = std::variant<TDocTable, TDocText, TDocValues, TDocPicture>;

struct TDocDay {
    TDateTime date = 0;
    QString heading; // "2026-03-12 Thursday"
    std::vector<TDocPart> parts;
};

struct TDaysDocument {
    QString title; // "Diary from 2026-03-01 to 2026-03-31"
    std::vector<TDocDay> days;
};

// What a document without days says under its title.
inline const QString kNoEntriesText = QStringLiteral("No entries");
// What stands where a picture could not be read.
inline const QString kPictureLeftOutText = QStringLiteral("The picture could not be read and is left out.");

// The lines of a stored text, split at CR LF, LF and CR.
QList<QStringView> TextLines(QStringView aText);

// A part's caption, unique within its day.
const QString &PartCaption(const TDocPart &aPart);

TDocDay DescribeDay(const TDay &aDay);
TDocDay DescribeDay(const classic::TDay &aDay);

// "Diary from 2026-03-01 to 2026-03-31", or "Diary of 2026-03-12" for one day.
QString DaysDocumentTitle(QDate aFrom, QDate aTo);

// Every filled day whose calendar date lies from aFrom to aTo (both
// included), in date order.
TDaysDocument DescribeDays(const TDiary &aDiary, QDate aFrom, QDate aTo);
TDaysDocument DescribeDays(const classic::TDiary &aDiary, QDate aFrom, QDate aTo);

} // namespace maplewick
