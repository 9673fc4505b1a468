// The Export and Import menu commands: the month report and the health-value
// CSV file of the month in the date picker, the days of a range as HTML,
// Markdown or PDF, and timed tasks from a CSV file.
// The files are the exchange library's work; the window adds the dialogs, the
// commit before an export, the wait cursor and showing the day again.

#include "app/main/UnitMainForm.h"

#include "app/main/MainFormTexts.h"
#include "common/BusyGuard.h"
#include "common/DaysExportUi.h"
#include "exchange/DaySelection.h"
#include "exchange/ExchangeTexts.h"
#include "exchange/ExportCommands.h"
#include "exchange/ExportFileNames.h"
#include "exchange/TaskImport.h"
#include "model/DateTimeConv.h"
#include "utils/DiaryFolder.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <optional>

namespace maplewick {

namespace {

// Prepares the shared save dialog for an export and shows it; the chosen name,
// or nothing when the user cancels. The dialog opens in the diary's folder
// (the folder for new diaries while the diary has no file).
std::optional<QString> chooseExportFile(QFileDialog &aDialog, const QString &aDiaryFileName,
                                        const QString &aProposedName, const QString &aFilter,
                                        const QString &aSuffix) {
    aDialog.setDirectory(aDiaryFileName.isEmpty() ? NewDiaryFolder(kSettingsKey)
                                                  : QFileInfo(aDiaryFileName).absolutePath());
    aDialog.selectFile(aProposedName);
    aDialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    aDialog.setDefaultSuffix(aSuffix);
    aDialog.setNameFilters({aFilter});
    aDialog.selectNameFilter(aFilter);
    if (aDialog.exec() != QDialog::Accepted || aDialog.selectedFiles().isEmpty())
        return std::nullopt;
    return aDialog.selectedFiles().constFirst();
}

} // namespace

// One Export command: the proposed file name, the dialog's filter and suffix,
// and the writer (which adds the extension when the chosen name lacks it).
struct TmainForm::TMonthExport {
    QString (*defaultName)(TDateTime aMonth);
    const QString &filter;
    const QString &suffix;
    QString (*write)(const TDiary &aDiary, TDateTime aMonth, const QString &aChosenFileName);
};

void TmainForm::ExportMonth(const TMonthExport &aExport) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    // What was typed into the day since the last commit belongs in the file.
    CatchEmptyNumberFieldsOnExit(nullptr);
    const TDateTime month = FromQDate(DateTimePicker1->date());
    const std::optional<QString> chosen = chooseExportFile(
        *SaveDialog1, FileName(), aExport.defaultName(month), aExport.filter, aExport.suffix);
    if (!chosen)
        return;
    const TWaitCursor cursor;
    const QString written = aExport.write(*fDocument.Diary(), month, *chosen);
    TDaySelection days;
    const QDate shown = ToQDate(month);
    SearchActualMonth(*fDocument.Diary(), days, shown.year(), shown.month());
    ShowDone(ExportedText(qsizetype(days.size()), written));
}

void TmainForm::MenuItemExportSelectedMonthAsTextfileClick(QObject *) {
    ExportMonth({DefaultMonthReportFileName, kTextFilesFilter, kTextSuffix, ExportMonthReport});
}

void TmainForm::MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click(QObject *) {
    ExportMonth({DefaultHealthValuesFileName, kCsvFilesFilter, kCsvSuffix, ExportHealthValues});
}

void TmainForm::ExportDaysAs(TDaysFormat aFormat) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    CatchEmptyNumberFieldsOnExit(nullptr);
    const auto range = ChooseDaysRange(this, aFormat, DateTimePicker1->date());
    if (!range)
        return;
    const TDaysFormatTexts &texts = DaysFormatTexts(aFormat);
    const std::optional<QString> chosen =
        chooseExportFile(*SaveDialog1, FileName(), DefaultDaysFileName(range->first, range->second, aFormat),
                         texts.filter, texts.suffix);
    if (!chosen)
        return;
    const TWaitCursor cursor;
    const TDaysDocument document = DescribeDays(*fDocument.Diary(), range->first, range->second);
    if (ExportDaysWithProgress(this, document, aFormat, *chosen))
        ShowDone(ExportedText(qsizetype(document.days.size()), *chosen));
}

void TmainForm::MenuItemImportTasksFromACSVFileClick(QObject *aSender) {
    const TBusyGuard guard(fBusy);
    if (!guard.Entered())
        return;
    if (!Ask(aSender))
        return; // cancelled: the import does not start
    ShowMessage(kImportLayoutMessage);
    // Only the filter is the import's; name and folder stay as last used.
    OpenDialog1->setNameFilters({kCsvFilesFilter});
    OpenDialog1->selectNameFilter(kCsvFilesFilter);
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    const QString chosen = OpenDialog1->selectedFiles().constFirst();
    if (!QFileInfo::exists(chosen)) {
        ShowMessage(FileDoesNotExistMessage(chosen));
        return;
    }
    QMessageBox question(QMessageBox::Question, kApplicationTitle, kIgnoreStartDateTimeQuestion,
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    const bool a_IgnoreStartDateTime = question.exec() == QMessageBox::Yes;

    // The file is read completely before a task is added, so a failure adds
    // nothing; either way the diary counts as changed and the day is shown
    // again (the document says so), its new tasks included.
    const TWaitCursor cursor;
    qsizetype imported = 0;
    try {
        imported = fDocument.ImportTasks(chosen, a_IgnoreStartDateTime);
    } catch (...) {
        SetDialogUpdated(true);
        throw;
    }
    SetDialogUpdated(true);
    ShowDone(ImportedText(imported, chosen));
}

} // namespace maplewick
