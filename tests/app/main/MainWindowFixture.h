#pragma once

// What the main-window tests share: a fixed clock, clean settings, small
// diaries written to a temporary folder, and finding controls by name.

#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "model/UnitDiary.h"
#include "tests/support/TestDictionary.h"
#include "tests/support/WriteFaults.h"
#include "utils/mwFileUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QWidget>

namespace maplewick::test {

// Thursday, 12 March 2026, 10:30: "today" in every test.
inline QDateTime TodayDateTime() {
    return QDateTime(QDate(2026, 3, 12), QTime(10, 30));
}

// A clock standing still at aNow, a backup that does not pause, no welcome
// at the first start, and the test's own English dictionary.
inline TEnvironment FixedClock(const QDateTime &aNow = TodayDateTime()) {
    TEnvironment environment;
    const TDateTime now = FromQDateTime(aNow);
    environment.now = [now] { return now; };
    environment.sleep = [](int) {};
    environment.firstStartWelcome = false;
    environment.dictionaryFolders = {TestDictionaryFolder()};
    return environment;
}

// The settings file of this test process and the recent-file list in memory.
inline QString SettingsFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvalen/Maplewick.conf");
}

inline void ClearSettings() {
    QFile::remove(SettingsFileName());
    TMWFileUtils::RecentFiles = {};
}

// Stores what a previous run of the program left behind.
inline void StoreSettings(const QString &aLastFile, const QStringList &aRecentFiles) {
    TMWFileUtils::RecentFiles = {};
    for (qsizetype i = 0; i < aRecentFiles.size() && i < 6; ++i)
        TMWFileUtils::RecentFiles[i] = aRecentFiles[i];
    TMWFileUtils::WriteLastFilenameIntoRegistry(aLastFile, kSettingsKey);
    TMWFileUtils::WriteRecentFilesIntoRegistry(kSettingsKey);
    TMWFileUtils::RecentFiles = {};
}

inline TDateTime At(int aYear, int aMonth, int aDay, QTime aTime = QTime(9, 0)) {
    return FromQDateTime(QDateTime(QDate(aYear, aMonth, aDay), aTime));
}

template <class T> T *Find(QWidget &aWindow, const char *aName) {
    return aWindow.findChild<T *>(QString::fromLatin1(aName));
}

} // namespace maplewick::test
