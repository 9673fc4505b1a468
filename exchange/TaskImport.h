#pragma once

// The task import: timed tasks from a semicolon-separated text file into the
// days of their start dates. The file is read completely before the diary is
// touched, so a failure adds nothing.
//
// File: UTF-8 (an optional byte-order mark is skipped); lines end at CR LF,
// LF or CR; line 1 is a header and never read. A line with a ";" is a task
// line "title;start;end;note" (the note runs to the line end, semicolons
// included; the third ";" is required); a line without one continues the
// note of the task line before it. Dates and times read
// "year-month-day hour:minute:seconds"; the seconds are ignored.

#include "model/UnitDiary.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <vector>

namespace maplewick {

using TTaskRecords = std::vector<TTaskOfTheDay>;

// Reads a task file's contents. A task line whose start or end has no "-"
// (or nothing before it), or that lacks the third ";", is dropped silently
// together with its continuation lines. A date or time piece that is no
// integer throws TConvertError naming the piece; one that gives no valid date
// or time of day throws TConvertError naming the field.
TTaskRecords ReadTaskRecords(QByteArrayView aContents);

// By calendar date of the start, then by the time of day of the end (when
// aIgnoreStartDateTime) or of the start, to the millisecond. Stable.
void SortTaskRecords(TTaskRecords &aRecords, bool aIgnoreStartDateTime);

// Appends one task per record, in the records' order, to the day of its
// start date (GetDay, so missing days are created), numbered by the day's
// task counter. From time: the end's time of day when aIgnoreStartDateTime,
// else the start's; to time: the end's. Returns the number of tasks added.
qsizetype AddTaskRecords(TDiary &aDiary, const TTaskRecords &aRecords, bool aIgnoreStartDateTime);

// A task file read (TFileError with the device's text when the file cannot
// be opened or read) and sorted, ready for AddTaskRecords.
TTaskRecords ReadTaskFile(const QString &aFileName, bool aIgnoreStartDateTime);
TTaskRecords ReadTaskFile(QIODevice &aFile, bool aIgnoreStartDateTime);

// The import of a file: read, sort, add. Returns the number of tasks added.
qsizetype ImportTasksFromFile(TDiary &aDiary, const QString &aFileName, bool aIgnoreStartDateTime);
// The same from a file opened for reading.
qsizetype ImportTasks(TDiary &aDiary, QIODevice &aFile, bool aIgnoreStartDateTime);

} // namespace maplewick
