#pragma once

// The keyboard shortcuts of both windows' commands. The file commands and
// the user guide take the platform's standard keys; where a platform has
// none (Save As and Quit on some), the usual desktop key stands in. The day
// keys are the same everywhere.

#include <QKeySequence>
#include <QList>
#include <QString>

namespace maplewick {

// The platform's keys for aKey, or aFallback when it has none.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey aKey, const QKeySequence &aFallback = {});

QList<QKeySequence> NewKeys();
QList<QKeySequence> OpenKeys();
QList<QKeySequence> SaveKeys();
QList<QKeySequence> SaveAsKeys();
QList<QKeySequence> ExitKeys();
QList<QKeySequence> UserGuideKeys();

// A command's words with its first key as the platform writes it, for a
// tool tip ("Save file (Ctrl+S)"); the words alone when it has no key.
QString WithKey(const QString &aCommand, const QList<QKeySequence> &aKeys);

// The day keys: one day back or on, today, and the four filled-day jumps.
inline const QKeySequence kPreviousDayKey(Qt::ALT | Qt::Key_Left);
inline const QKeySequence kNextDayKey(Qt::ALT | Qt::Key_Right);
inline const QKeySequence kTodayKey(Qt::CTRL | Qt::Key_T);
inline const QKeySequence kPreviousFilledDayKey(Qt::ALT | Qt::Key_PageUp);
inline const QKeySequence kNextFilledDayKey(Qt::ALT | Qt::Key_PageDown);
inline const QKeySequence kFirstFilledDayKey(Qt::ALT | Qt::Key_Home);
inline const QKeySequence kLastFilledDayKey(Qt::ALT | Qt::Key_End);

} // namespace maplewick
