#pragma once

// The main window of Maplewick Classic: one day of a classic diary at a time,
// its file commands and its two exports, over its diary document
// (document/ClassicDiaryDocument.h), which owns the diary, its file and the
// changed flag. The controls are the working copy of the current day; SetData
// takes them into the day at each date switch, save and export.
//
// The documented operations are plain members that may throw; the signal
// connections run them through the application's error handler, so a failure
// ends the whole command (a nested call fails its caller too).

#include "calendar/DayMarks.h"
#include "classic/ClassicExports.h"
#include "common/DayFieldControls.h"
#include "common/FileCommands.h"
#include "document/ClassicDiaryDocument.h"
#include "model/UnitDiary.h"
#include "utils/Environment.h"

#include <QDate>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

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

class TmainForm : public QMainWindow, private TFileCommandsWindow {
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

    // Opens aFileName through the document and shows it. When another window
    // (Maplewick's or Classic's) has it open, that window is asked to show
    // itself where aAskHolder says so (ShownThere when it did), else or when
    // it does not answer the user is told (Refused). A file that can not be
    // read is named (Unreadable), and the document holds a new diary.
    enum class TDiaryTake { Taken, ShownThere, Refused, Unreadable };
    TDiaryTake Open(const QString &aFileName, bool aAskHolder);
    void OpenNewFile();
    // Saves the diary (a new one: Save As); true when it was saved.
    bool Save();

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
    const TDiary *Diary() const { return fDocument.Diary(); }
    const TDay *CurrentDay() const { return fDay; }
    const QString &FileName() const { return fDocument.FileName(); }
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

    // The steps New, Open and a new diary share once the document holds the
    // diary.
    void ShowDiary(const QString &aTitle);
    void ShowFirstPage();
    void SetPickerDate(TDateTime aDate);
    void UpdateUnsavedMarker();
    // What the file commands ask of the window (TFileCommandsWindow).
    void TakeFormForSave() override;
    std::optional<QString> ChooseSaveAsName() override;
    void ShowSaved(const TDocumentOutcome &aOutcome, bool aRenamed) override;
    void WatchFormEdits();
    void ShowMessage(const QString &aText);
    QString MonthExportFileName(const QString &aFileName, const QString &aFilter);
    // What the two Export commands share: take the form, ask for the file,
    // write the month of the date picker with aWrite.
    void ExportMonth(const QString &aName, const QString &aFilter, const QString &aExtension,
                     void (*aWrite)(const QString &aFileName, const TDaySelection &aDays));

    bool fBusy = false;
    TDay *fDay = nullptr;

    TEnvironment fEnvironment;
    QString fFileToOpen;
    // The diary, its file and whether a change was taken into a day since
    // the last open or save (fDiary and fFileName are the document's Diary()
    // and FileName()), and Save and Save As over it.
    TDiaryDocument fDocument;
    TFileCommands fFileCommands{*this, fDocument, *this};
    // GetData is filling the controls: their change signals mean nothing.
    bool fShowingDay = false;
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
