#pragma once

// The day's plain fields, described once: its member, the file version that
// introduced it, and the control and caption that show it. The file reader
// and writer, the window's data exchange and change check, the filled-day
// test and the exports all walk these tables, so a new field is one row.

#include "model/DiaryVersions.h"
#include "model/UnitDiary.h"

#include <span>
#include <variant>

namespace maplewick {

// Which characters a numeric edit accepts.
enum class TKeyFilter { None, Decimal, Integer, SignedInteger };

template <class Day>
using TFieldMember = std::variant<QString Day::*, double Day::*, bool Day::*, qint32 Day::*>;

template <class Day> struct TDayField {
    const char *name; // the model's field name
    TFieldMember<Day> member;
    int firstVersion;    // file version that introduced the field
    int lastVersion;     // last file version that stores it
    const char *control; // objectName of the control that shows it, or nullptr
    const char *caption; // label caption of that control, or nullptr
    TKeyFilter filter;
    // Where the window shows the field, in its words, for a control without
    // a caption of its own (the caption of its page); nullptr otherwise.
    const char *page = nullptr;
};

// All plain fields of a day in the order of the day record, between the date
// (and, before version 10, the old task text) and the picture.
std::span<const TDayField<TDay>> DayFields();

// The classic day record after the date, the task text included.
std::span<const TDayField<classic::TDay>> ClassicDayFields();

// The 24 readings (eight per time of day, morning first), a slice of the
// tables above.
std::span<const TDayField<TDay>> ReadingFields();
std::span<const TDayField<classic::TDay>> ClassicReadingFields();

// Whether a value of 0 in aField stands for "not read": the health readings
// use 0 so (no pulse, blood pressure or weight is 0, and a fresh day holds 0);
// every other number is a reading, a temperature of 0 degrees or a calm day's
// wind among them. The charts and the exports of days both ask this.
bool ZeroMeansNotRead(const TDayField<TDay> &aField);
bool ZeroMeansNotRead(const TDayField<classic::TDay> &aField);

// Finds a row by its model name; nullptr when there is none.
const TDayField<TDay> *FindDayField(const char *aName);

} // namespace maplewick
