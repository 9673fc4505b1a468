#pragma once

// The main window of Maplewick Classic: one day of a classic diary at a time,
// its file commands and its two exports. The controls are the working copy of
// the current day; SetData takes them into the day at each date switch, save
// and export.
//
// The documented operations are plain members that may throw; the signal
// connections run them through the application's error handler, so a failure
// ends the whole command (a nested call fails its caller too).

#include "calendar/DayMarks.h"
#include "classic/ClassicExports.h"
#include "common/DayFieldControls.h"
#include "document/BackgroundRelease.h"
#include "model/UnitDiary.h"
#include "utils/DiaryFileGuard.h"
#include "utils/Environment.h"

#include <QDate>
#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QDateTimeEdit;
class QFileDialog;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;

namespace maplewick {
class THeldDiaryServer;
}

namespace maplewick::classic {

class TmainForm : public QMainWindow {
    Q_OBJECT

public:
    // aEnvironment gives the clock (today's day), the default is the
    // system's; aFileToOpen, the diary named on the command line, is opened
    // instead of the last one.
    explicit TmainForm(TEnvironment aEnvironment = {}, QWidget *aParent = nullptr, QString aFileToOpen = {});
    ~TmainForm() override;

    void FormCreate();
    // False when the user cancelled the closing at the save question. Throws
    // when the save it offers fails; the window then stays open.
    bool FormClose();

    void GetData();
    void SetData();
    bool TestData() const;
    void DateTimePicker1Change();

    // The key filters: decimal (backspace, digits, one decimal separator) and
    // integer (backspace, digits). A refused key becomes the Escape character.
    void CheckNumbers1(QLineEdit *aSender, QChar &aKey);
    void CheckNumbers2(QChar &aKey);

    // Offers to save; false when the calling command must stop (Cancel, or
    // Yes without a save). The diary is discarded only when it goes on.
    bool Ask();
    void MenuItemNewClick();
    void MenuItemOpenFileClick();
    void MenuItemSaveClick();
    void MenuItemSaveAsClick();
    void MenuItemExitClick();
    void MenuItemAboutClick();
    void MenuItemExportSelectedMonthAsTextfileClick();
    void MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click();

    bool Open();
    void OpenNewFile();
    void Save();

    // The day keys of the Day menu (ClassicDayKeys.cpp): each is the usual
    // date switch.
    void MenuItemPreviousDayClick();
    void MenuItemNextDayClick();
    void MenuItemTodayClick();
    // A date picked again: after an abandoned switch the picker shows a date
    // that is not the current day's.
    void DateTimePicker1Picked();
    // The user guide and Qt's about box (ClassicHelp.cpp).
    void MenuItemUserGuideClick();
    void MenuItemAboutQtClick();

    // Read access for the tests.
    const TDiary *Diary() const { return fDiary.get(); }
    const TDay *CurrentDay() const { return fDay; }
    const QString &FileName() const { return fFileName; }
    // At start-up the diary to open was held by another window, which was
    // asked to show itself instead: this window is not needed (the program
    // ends without showing it).
    bool HandedOver() const { return fHandedOver; }
    bool Busy() const { return fBusy; }
    // Changes taken into the diary since it was opened or last saved, or a
    // form that differs from its day (ClassicChanges.cpp).
    bool HasUnsavedChanges() const;

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    void BuildMenus();
    void BuildDayMenu();
    void SwitchToDate(QDate aDate);
    void BuildToolBar();
    void BuildCentralWidget();
    void InstallKeyFilters();
    // Connects a trigger to an operation run through the error handler.
    template <class Signal, class Sender>
    void RunOn(Sender *aSender, Signal aSignal, void (TmainForm::*aOperation)());

    // The date picker's marked calendar (ClassicCalendar.cpp): the diary's
    // marks, the day shown as its form stands.
    void InstallCalendarMarks();
    TDayMarks CalendarMarks(QDate aFirst, QDate aLast) const;

    // The steps New, Open and a new diary share once fDiary and fFileName are set.
    void ShowDiary(const QString &aTitle);
    // Forgets the diary: the window holds none until the caller gives it one.
    void DiscardDiary();
    void ShowFirstPage();
    void SetPickerDate(TDateTime aDate);
    // Yes at the save question: saves, or saves as for a diary without a
    // file; true when the diary was saved.
    bool SaveOrSaveAs();
    // Takes aFileName as the diary's file. When another window (Maplewick's
    // or Classic's) has it open, that window is asked to show itself where
    // aAskHolder says so (and ShownThere is the result when it did), else or
    // when it does not answer the user is told.
    enum class TDiaryTake { Taken, ShownThere, Refused };
    TDiaryTake TakeDiary(const QString &aFileName, bool aAskHolder);
    // TakeDiary for a name to save under: true when taken.
    bool TakeDiaryFile(const QString &aFileName);
    void UpdateUnsavedMarker();
    void WatchFormEdits();
    void ShowMessage(const QString &aText);
    QString MonthExportFileName(const QString &aFileName, const QString &aFilter);
    // What the two Export commands share: take the form, ask for the file,
    // write the month of the date picker with aWrite.
    void ExportMonth(const QString &aName, const QString &aFilter, const QString &aExtension,
                     void (*aWrite)(const QString &aFileName, const TDaySelection &aDays));

    bool fBusy = false;
    TDay *fDay = nullptr;
    std::unique_ptr<TDiary> fDiary;
    QString fFileName;

    TEnvironment fEnvironment;
    QString fFileToOpen;
    // Frees the diaries DiscardDiary lets go of, off the interface thread.
    TBackgroundRelease fDiaryRelease;
    // A change was taken into a day since the last open or save.
    bool fChanged = false;
    // GetData is filling the controls: their change signals mean nothing.
    bool fShowingDay = false;
    TDiaryFileGuard fFileGuard;
    // Answers those who want to open the diary this window holds.
    THeldDiaryServer *fHeldDiary = nullptr;
    bool fHandedOver = false;

    QToolBar *ToolBar1 = nullptr;
    QDateTimeEdit *DateTimePicker1 = nullptr;
    QLabel *LabelDayOfWeek = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    // The day's fields bound to their controls, in table order.
    TDayFieldControls<TDay> fDayControls;
};

} // namespace maplewick::classic
