#pragma once

// Taking days from a backup into the open diary. The diary is only changed
// in memory; saving it is the user's (and the save keeps the file it
// replaces as today's backup).

#include "model/UnitDiary.h"

#include <QDate>

namespace maplewick {

// Makes aTarget hold what aSource holds: every field, the picture and deep
// copies of the entries with their counters. aTarget keeps its own date
// (the same calendar day in a restore).
void AssignDay(TDay &aTarget, const TDay &aSource);

// The open diary's day of aDate (created when it has none) made equal to
// aBackupDay, or emptied when the backup has no day of that date (nullptr).
// Returns that day; every other day stays as it was.
TDay &RestoreDay(TDiary &aDiary, QDate aDate, const TDay *aBackupDay);

// The open diary's days replaced by copies of the backup's, in its order.
// The diary's notice line stays.
void RestoreDiary(TDiary &aDiary, const TDiary &aBackup);

// The first day of aDate in aDays (GetDay's choice when a file holds two).
const TDay *DayOfDate(const TOwnedList<TDay> &aDays, QDate aDate);

} // namespace maplewick
