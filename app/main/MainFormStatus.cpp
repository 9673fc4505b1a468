// The status bar: what each menu item does while it is pointed at, and a
// short confirmation after a save, an export or an import.

#include "app/main/UnitMainForm.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

namespace maplewick {

namespace {

// How long a confirmation stays, in milliseconds.
constexpr int kDoneMessageTime = 15000;

struct TStatusTip {
    const char *item;
    const char *tip;
};

constexpr TStatusTip kStatusTips[] = {
    {"MenuItemRecentFiles", "Open one of the diaries used last"},
    {"MenuItemNew", "Start a new, empty diary"},
    {"MenuItemOpenFile", "Open a diary file"},
    {"MenuItemSave", "Save the diary; the file as it was is kept as today's backup"},
    {"MenuItemSaveAs", "Save the diary under another name"},
    {"MenuItemBackups", "Look into the diary's backups and restore a day or the whole diary"},
    {"MenuItemExit", "Close Maplewick; unsaved changes are asked about first"},
    {"MenuItemFind", "Find the days that hold words, in any of their texts"},
    {"MenuItemFindNext", "Show the next day found"},
    {"MenuItemFindPrevious", "Show the previous day found"},
    {"MenuItemPreviousDay", "Show the day before"},
    {"MenuItemNextDay", "Show the day after"},
    {"MenuItemToday", "Show today"},
    {"MenuItemPreviousFilledDay", "Show the nearest earlier day that holds something"},
    {"MenuItemNextFilledDay", "Show the nearest later day that holds something"},
    {"MenuItemFirstFilledDay", "Show the first day that holds something"},
    {"MenuItemLastFilledDay", "Show the last day that holds something"},
    {"MenuItemImportTasksFromACSVFile", "Add the timed tasks of a CSV file to the days they start on"},
    {"MenuItemExportSelectedMonthAsTextfile", "Write the month of the date shown as a text report"},
    {"MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1",
     "Write the health values of the month of the date shown as a CSV file"},
    {"MenuItemExportDaysAsHtml", "Write the filled days of a range as one HTML file, pictures included"},
    {"MenuItemExportDaysAsMarkdown", "Write the filled days of a range as Markdown, pictures beside it"},
    {"MenuItemExportDaysAsPdf", "Write the filled days of a range as a PDF file"},
    {"MenuItemUserGuide", "Open the user guide beside the window"},
    {"MenuItemAbout", "Show Maplewick's version"},
    {"MenuItemAboutQt", "Show the version of Qt that Maplewick uses"},
};

} // namespace

void TmainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    for (const TStatusTip &tip : kStatusTips) {
        if (auto *item = findChild<QAction *>(QString::fromLatin1(tip.item)))
            item->setStatusTip(QString::fromLatin1(tip.tip));
        else if (auto *menu = findChild<QMenu *>(QString::fromLatin1(tip.item)))
            menu->menuAction()->setStatusTip(QString::fromLatin1(tip.tip));
    }
}

void TmainForm::ShowDone(const QString &aText) {
    statusBar()->showMessage(aText, kDoneMessageTime);
}

} // namespace maplewick
