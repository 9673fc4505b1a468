#pragma once

// File > Backups...: the dated backups of the open diary, newest first, with
// their size and, as a thread reads them, their filled days and whether they
// read. A backup chosen is read (only ever read) and can be looked into: a
// calendar with its filled days marked, and the day chosen as the backup and
// the open diary hold it, side by side, the parts that differ marked. A day,
// or after a question the whole diary, can be taken from it into the open
// diary; the window's owner does that and marks the diary changed.

#include "backups/BackupFiles.h"
#include "backups/BackupSummary.h"
#include "calendar/MarkedCalendar.h"
#include "model/UnitDiary.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;
class QTreeView;

namespace maplewick {

class TBackupScanner;
class TBackupsListModel;

// What a restore asks of the window that owns the diary.
struct TBackupsActions {
    // The open diary's day of aDate becomes aBackupDay (emptied when null).
    std::function<void(QDate aDate, const TDay *aBackupDay)> restoreDay;
    // The open diary's days become the backup's.
    std::function<void(const TDiary &aBackup)> restoreDiary;
};

class TBackupsForm : public QDialog {
public:
    // aOpenDiary must outlive the window; the restores change it through
    // aActions only. aShown is the date the calendar starts on.
    TBackupsForm(const TDiary &aOpenDiary, const QString &aDiaryFileName, QDate aShown,
                 TBackupsActions aActions, TMarkedCalendar::TTodaySource aToday, QWidget *aParent = nullptr);
    // Closing never waits for the backups still being read: their reading
    // is told to stop and ends on its own.
    ~TBackupsForm() override;

    // Waits until every backup's summary is in the list (tests, benchmarks).
    void WaitForSummaries();

private:
    void BuildControls(QDate aShown, TMarkedCalendar::TTodaySource aToday);
    void FillList();
    // The columns' widths, computed once: widths that follow the texts
    // would be computed again at every summary that arrives.
    void SizeColumns();
    void TakeSummaries();
    void BackupChosen();
    void ShowComparison();
    void RestoreDayClicked();
    void RestoreDiaryClicked();
    // The day of the calendar's date in the backup read, or null.
    const TDay *BackupDay() const;

    const TDiary &fOpenDiary;
    QString fDiaryFileName;
    TBackupsActions fActions;
    TBackupsListModel *fList = nullptr;
    std::unique_ptr<TBackupScanner> fScanner;
    // The backup looked into.
    int fBackupRow = -1;
    std::unique_ptr<TDiary> fBackup;
    bool fBackupComplete = false;
    QString fBackupProblem;
    std::unique_ptr<QTextDocument> fBackupDocument;
    std::unique_ptr<QTextDocument> fDiaryDocument;

    QTreeView *ListViewBackups = nullptr;
    QLabel *LabelBackup = nullptr;
    TMarkedCalendar *CalendarBackup = nullptr;
    QTextBrowser *TextBrowserBackupDay = nullptr;
    QTextBrowser *TextBrowserDiaryDay = nullptr;
    QLabel *LabelComparison = nullptr;
    QPushButton *ButtonRestoreDay = nullptr;
    QPushButton *ButtonRestoreDiary = nullptr;
};

} // namespace maplewick
