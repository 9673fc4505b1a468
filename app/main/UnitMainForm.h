#pragma once

// The Maplewick main window over its diary document (TDiaryDocument), which
// owns the diary, its file, the changed flag and the crash recovery. The
// controls are the working copy of the current day: GetData shows the day,
// the commit (CatchEmptyNumberFieldsOnExit without a sender) takes the
// controls back through SetData, and CheckForChanges notes the day changed
// in the document, whose changed flag enables Save.

#include "app/PageHost.h"
#include "app/main/DayFieldsPart.h"
#include "calendar/DayMarks.h"
#include "common/ApplicationTitle.h"
#include "common/ErrorHandler.h"
#include "common/FileCommands.h"
#include "document/DiaryDocument.h"
#include "document/DiaryView.h"
#include "document/RecoveryFile.h"
#include "exchange/DaysExport.h"
#include "merge/CopyMerge.h"
#include "merge/MergedCopies.h"
#include "model/UnitDiary.h"
#include "search/SearchSession.h"
#include "utils/mwFileUtils.h"
#include "writing/DayTemplate.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QDateTimeEdit;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace maplewick {

template <class Traits> class TListPage;
struct TTaskListTraits;
struct TConversationListTraits;
struct TShoppingListTraits;
class THealthChartPage;
class THeldDiaryServer;
class TSearchBar;
class TSpelling;
class TPicturePage;
class TWeatherChartPage;

class TmainForm : public QMainWindow, public TPageHost, private TDiaryView, private TFileCommandsWindow {
    Q_OBJECT

public:
    // aEnvironment gives the clock (today's day, backup dates) and the pause
    // of the backup; the defaults are the system's.
    // aFileToOpen, the diary named on the command line, is opened instead of
    // the last one.
    explicit TmainForm(TEnvironment aEnvironment = {}, QWidget *aParent = nullptr, QString aFileToOpen = {});
    ~TmainForm() override;

    // The open diary (null only after the window was closed) and its day shown.
    const TDiary *Diary() const override { return fDocument.Diary(); }
    TDay *CurrentDay() override { return fDay; }
    const QString &FileName() const { return fDocument.FileName(); }
    // At start-up the diary to open was held by another window, which was
    // asked to show itself instead: this window is not needed (the program
    // ends without showing it).
    bool HandedOver() const { return fHandedOver; }
    bool &Busy() override { return fBusy; }

    // Change tracking, also run by the list and picture pages.
    void CheckForChanges() override;
    // The document's changed flag; true also notes the day shown changed.
    void SetDialogUpdated(bool aValue) override;
    bool GetDialogUpdated() const { return fDocument.IsModified(); }
    // The commit: with a sender (a number edit left) it obeys the busy flag
    // and shows the wait cursor; without one the caller holds the flag.
    void CatchEmptyNumberFieldsOnExit(QObject *aSender) override;
    void RichEditKeyUp(QObject *aSender) override;
    void CheckOnChange(QObject *aSender);
    void PictureToBytes();

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    // Building the window (MainFormBuild.cpp).
    void BuildMenu();
    void BuildToolBar();
    QWidget *BuildDateRow();
    void BuildPages();
    void ConnectListHandlers();
    void BindDayFields();
    void BindNumberEdit(QLineEdit *aEdit, TKeyFilter aFilter);
    void BindTextEdit(QWidget *aEdit);
    // The status bar with the menu items' tips (MainFormStatus.cpp), and a
    // confirmation shown there for a while.
    void BuildStatusBar();
    void ShowDone(const QString &aText);
    // Runs an event handler through the application's error handler.
    template <class F> void Guarded(F &&aHandler) {
        RunGuarded(this, kApplicationTitle, std::forward<F>(aHandler));
    }

    // Start-up and closing (UnitMainForm.cpp).
    void FormCreate(QObject *aSender);
    // The diary start-up opens: the command line's, else the last one.
    QString StartFileName();
    // The welcome of the very first start (MainFormWelcome.cpp): the diary
    // the user picked to open, or empty for a new diary.
    QString Welcome();
    // False when the user cancelled the closing at the save question.
    bool FormClose(QObject *aSender);
    // Shows the diary the document opened, or the new one it started.
    void ShowOpened();
    void OpenNewFile();
    void ShowNewDiary();
    void UpdateRecentFilesMenu();
    void MenuItemAboutClick(QObject *aSender);
    void MenuItemExitClick(QObject *aSender);
    void ToolButtonExitClick(QObject *aSender);
    void ShowMessage(const QString &aText);
    // What the window does when the document's changed flag changes, and
    // when days were replaced or changed other than through the form.
    void ShowModified(bool aModified);
    void ForgetDays();
    void ShowChangedDays();
    // The current entries of the three lists are forgotten: their days'
    // entries were replaced.
    void ForgetEntries();
    void ShowFirstPages();
    void SetDayShown(TDay &aDay);

    // The date picker's marked calendar (MainFormCalendar.cpp): the diary's
    // marks, the day shown as its form stands.
    void InstallCalendarMarks();
    TDayMarks CalendarMarks(QDate aFirst, QDate aLast);
    TDayMark ShownDayMark();

    // Find (MainFormSearch.cpp): the Edit menu and the search bar, the
    // search over the diary with the day shown as its form stands, and
    // showing a result.
    QWidget *BuildSearchBar();
    void OpenSearchBar();
    void FindAgain(bool aForward);
    // After a day was shown: the folded copy checks every day again, in
    // idle time.
    void SearchDaysMayHaveChanged();
    TSearchResults SearchDiary(const QString &aText, size_t aFirstHits);
    std::vector<TFoldedText> ShownDayTexts();
    // The control showing a text of the day shown; nullptr for an entry
    // that is not its list's current one.
    QWidget *SearchControl(const TTextPlace &aPlace);
    void ShowSearchResult(const TFoldedDay &aDay, qsizetype aText, const TSearchQuery &aQuery);

    // The spell check (MainFormSpelling.cpp): the Edit menu's items, the
    // underlining and context menu of every free text; the language of the
    // diary open, its dictionary read once the event loop runs.
    void BuildSpelling();
    void UseDiarySpelling();
    void LoadSpelling();
    void ShowSpellingChoice();

    // Day templates (MainFormTemplates.cpp): the Day menu's items, a new day
    // shown with its template, and whether the day shown holds only what
    // the window put there (then it counts as empty).
    void BuildTemplates();
    // Before a day is shown: the day left loses a template nobody touched,
    // an empty day shown gets its own.
    void ShowDayTemplate();
    void LeaveTemplateDay();
    bool ShowsUntouchedTemplate();
    void MenuItemApplyTemplateClick(QObject *aSender);
    void MenuItemDayTemplatesClick(QObject *aSender);

    // Looking back (MainFormLookBack.cpp): Day > On This Day, the word count
    // of the Thoughts and the writing streak.
    void BuildLookBack();
    void ShowWritingStreak();
    void MenuItemOnThisDayClick(QObject *aSender);

    // The day view (MainFormDayView.cpp).
    void GetData();
    void SetData();
    void DateTimePicker1Change(QObject *aSender);
    // The two charts, rebuilt after a day is shown or taken.
    void UpdateHealthChart();
    void UpdateWeatherChart();
    void SelectFirstHealthValue();

    // Input checks and change tracking (MainFormChanges.cpp).
    void CheckKeyPressForFloatingPointNumbers(QLineEdit *aSender, QChar &aKey);
    void CheckKeyPressForIntegerNumbers(QLineEdit *aSender, QChar &aKey);
    void CheckKeyPressForIntegerNumbersAndMinusSign(QLineEdit *aSender, QChar &aKey);
    // The commit without its chart rebuild, for callers that show a day
    // right after (GetData rebuilds the charts).
    void TakeFormIntoDay();
    void NormaliseNumberFields();

    // File commands (MainFormFileCommands.cpp).
    // Offers to save unsaved changes; false when the calling command must
    // stop: the user cancelled, or answered Yes and the diary was not saved
    // (the save dialog or the changed-on-disk question cancelled).
    bool Ask(QObject *aSender);
    void MenuItemNewClick(QObject *aSender);
    void MenuItemOpenFileClick(QObject *aSender);
    void OpenRecentFile(QObject *aSender, const QString &aName);
    void MenuItemSaveClick(QObject *aSender);
    void MenuItemSaveAsClick(QObject *aSender);
    // The backups window and its two restores (MainFormBackups.cpp).
    void MenuItemBackupsClick(QObject *aSender);
    void RestoreDayFromBackup(QDate aDate, const TDay *aBackupDay);
    void RestoreDiaryFromBackup(const TDiary &aBackup);
    // Merging another machine's diary (MainFormMerge.cpp): the conflict
    // copies beside the diary just opened offered, and one diary's file
    // merged in through the merge window; true when it was.
    void OfferConflictCopies();
    bool MergeOtherDiary(const QString &aFileName);
    // Saves the diary (a new one: Save As); true when it was saved. Asks
    // first when another program changed the file since it was read or last
    // written.
    bool Save();
    // Opens aFileName through the document and shows it. When another window
    // has it open, that window is asked to show itself where aAskHolder says
    // so (ShownThere when it did); else, when it does not answer, or when the
    // lock's name is taken by what can not be taken over, the user is told
    // (Refused). A file that can not be read is named (Unreadable), and the
    // document holds a new diary.
    enum class TDiaryTake { Taken, ShownThere, Refused, Unreadable };
    TDiaryTake Open(const QString &aFileName, bool aAskHolder);
    // Opens aFileName in place of the diary shown, unless another window has
    // it open (then that one is shown, and the diary shown here stays), and
    // offers what a killed window kept for it. True when it was opened.
    bool OpenDiaryFile(const QString &aFileName);
    void ShowTitle(const QString &aTitle);

    // Crash recovery (MainFormRecovery.cpp): the document keeps the changed
    // days; the window offers what a killed window kept.
    // Offers what a killed window kept for the diary just opened, and at
    // start-up what it kept that opening a diary would not find (for a new
    // diary, a diary that is gone, a name that stands for another file now).
    void OfferRecovery(bool aAtStartUp);
    // False when nothing was decided (a damaged file, set aside).
    bool OfferKeptChanges(std::unique_ptr<TRecoveryFile> aLeft);
    void ApplyKeptChanges(TDiary &aKept, std::unique_ptr<TRecoveryFile> aFile);
    void PrepareDiaryDialog(QFileDialog &aDialog) const;

    // What the document asks of the window (TDiaryView).
    const TDay *DayShown() const override { return fDay; }
    void TakeFormAsItStands(TDay &aDay) const override;
    bool CommandRunning() const override { return fBusy; }
    const TDay *DaySavedInstead() const override;
    // What the file commands ask of it (TFileCommandsWindow).
    void TakeFormForSave() override;
    std::optional<QString> ChooseSaveAsName() override;
    void ShowSaved(const TDocumentOutcome &aOutcome, bool aRenamed) override;
    // The diary's file another program wrote, read for a merge
    // (MainFormMerge.cpp).
    TChangedFileMerge PrepareChangedFileMerge(const QString &aFileName) override;
    void MergeChangedFile() override;

    // Filled-day navigation (MainFormNavigation.cpp).
    void ButtonGoToFirstFilledDayClick(QObject *aSender);
    void ButtonGoToPreviousFilledDayClick(QObject *aSender);
    void ButtonGoToNextFilledDayClick(QObject *aSender);
    void ButtonGoToLastFilledDayClick(QObject *aSender);
    template <class Search> void GoToFilledDay(Search &&aSearch);

    // The day keys and the Day menu that lists them (MainFormDayKeys.cpp):
    // each is the usual date switch, commit first.
    void BuildDayMenu(QAction *aBefore);
    void MenuItemPreviousDayClick(QObject *aSender);
    void MenuItemNextDayClick(QObject *aSender);
    void MenuItemTodayClick(QObject *aSender);
    void SwitchToDate(QDate aDate);
    // A date picked again in the picker: after an abandoned switch the picker
    // shows a date that is not the current day's.
    void DateTimePicker1Picked();

    // The user guide and Qt's about box (MainFormHelp.cpp).
    void MenuItemUserGuideClick(QObject *aSender);
    void MenuItemAboutQtClick(QObject *aSender);

    // The activity lists' handlers, which their pages' controls run
    // (MainFormLists.cpp).
    void TaskFieldsChanged();
    void ConversationFieldsChanged();
    void ShoppingFieldsChanged();
    void ButtonAddTaskClick(QObject *aSender);
    void ButtonAddConversationClick(QObject *aSender);
    void ButtonAddShoppingClick(QObject *aSender);
    void ButtonDeleteTaskClick(QObject *aSender);
    void ButtonDeleteConversationClick(QObject *aSender);
    void ButtonDeleteShoppingClick(QObject *aSender);
    void ListViewTasksClick(QObject *aSender);
    void ListViewConversationsClick(QObject *aSender);
    void ListViewShoppingsClick(QObject *aSender);
    // The Export and Import commands (MainFormExchange.cpp).
    void MenuItemImportTasksFromACSVFileClick(QObject *aSender);
    void MenuItemExportSelectedMonthAsTextfileClick(QObject *aSender);
    void MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click(QObject *aSender);
    // What the two Export commands share: commit, dialog, write.
    struct TMonthExport;
    void ExportMonth(const TMonthExport &aExport);
    // Days as HTML, Markdown or PDF: commit, range, dialog, write.
    void ExportDaysAs(TDaysFormat aFormat);

    // State, in the documented order.
    bool fBusy = false;
    QByteArray fBytes;
    TConversation *fConversation = nullptr;
    TDay *fDay = nullptr;
    TShopping *fShopping = nullptr;
    TTask *fTask = nullptr;

    TEnvironment fEnvironment;
    // Answers those who want to open the diary this window holds.
    THeldDiaryServer *fHeldDiary = nullptr;
    bool fHandedOver = false;
    QString fFileToOpen;
    // The diary, its file and its changes (fDiary, fFileName and
    // fDialogUpdated are the document's Diary(), FileName() and
    // IsModified()), and Save and Save As over it.
    TDiaryDocument fDocument;
    TFileCommands fFileCommands{*this, fDocument, *this};
    // The conflict copies merged into the diary since it was last saved,
    // remembered once it is.
    std::vector<TMergedCopy> fMergedCopies;
    // The diary's file as another program wrote it, read for the merge Save
    // offers, and which version of the file it was.
    std::unique_ptr<TOtherDiary> fChangedFile;
    TFileIdentity fChangedFileIdentity;

    // The day's plain fields bound to their controls, in table order; and
    // the number edits in the order the commit normalises them.
    TDayFieldsPart fDayFields;
    struct TNumberEdit {
        QLineEdit *edit;
        TKeyFilter filter;
    };
    std::vector<TNumberEdit> fNumberEdits;

    // The three activity list pages, each in its tab sheet.
    TListPage<TTaskListTraits> *fTaskPage = nullptr;
    TListPage<TConversationListTraits> *fConversationPage = nullptr;
    TListPage<TShoppingListTraits> *fShoppingPage = nullptr;
    // The picture tab's content and the chart sub-pages of the health and
    // weather tabs.
    TPicturePage *fPicturePage = nullptr;
    THealthChartPage *fHealthChartPage = nullptr;
    TWeatherChartPage *fWeatherChartPage = nullptr;
    // The parts of the day in the order they are shown, taken into the day
    // and compared: the fields, the picture, tasks, conversations, shopping.
    std::array<TDayPart *, 5> fDayParts{};

    // Find: the folded diary and the search as the user types, the bar, the
    // idle time's folding and checks, the day fields' controls by row.
    std::unique_ptr<TSearchSession> fSearch;
    TSearchBar *fSearchBar = nullptr;
    QTimer *fSearchIdle = nullptr;
    std::vector<QWidget *> fSearchFieldControls;

    // The spell check, its language for the diary open, and the deferred
    // reading of its dictionary.
    TSpelling *fSpelling = nullptr;
    QString fSpellingLanguage;
    QTimer *fSpellingLoad = nullptr;

    // The day templates, and the day the window filled with one by itself:
    // what it held before and its bytes just after.
    TDayTemplates fTemplates;
    struct TTemplateDay {
        TDay before;
        QByteArray applied;
    };
    std::optional<TTemplateDay> fTemplateDay;

    // Controls the code refers to (all are children of the window).
    QAction *MenuItemSave = nullptr;
    QAction *MenuItemCheckSpelling = nullptr;
    std::array<QAction *, 6> fRecentFileItems{};
    QToolButton *ToolButtonSaveFile = nullptr;
    QDateTimeEdit *DateTimePicker1 = nullptr;
    QLabel *LabelDayOfWeek = nullptr;
    QLabel *LabelThoughtsWordCount = nullptr;
    QLabel *LabelWritingStreak = nullptr;
    QTabWidget *PageControlAll = nullptr;
    QTabWidget *PageControlHealth = nullptr;
    QTabWidget *PageControlWeather = nullptr;
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
};

} // namespace maplewick
