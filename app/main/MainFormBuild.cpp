// Building the main window: menu, tool bar, the date row and the pages, and
// binding the day's controls to their handlers.

#include "app/main/UnitMainForm.h"

#include "app/lists/ListPage.h"
#include "app/main/DayPages.h"
#include "app/main/EventHooks.h"
#include "app/picture/HealthChartPage.h"
#include "app/picture/PicturePage.h"
#include "app/picture/WeatherChartPage.h"
#include "common/CommandKeys.h"
#include "common/DatePicker.h"
#include "common/ErrorHandler.h"
#include "common/KeyFilters.h"
#include "common/PageAccessKeys.h"
#include "common/ToolBarIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace maplewick {

namespace {

QAction *addItem(QMenu *aMenu, const QString &aName, const QString &aCaption,
                 const QList<QKeySequence> &aKeys = {}) {
    QAction *item = aMenu->addAction(aCaption);
    item->setObjectName(aName);
    item->setShortcuts(aKeys);
    return item;
}

QWidget *newSheet(const QString &aName, QWidget *aParent) {
    auto *sheet = new QWidget(aParent);
    sheet->setObjectName(aName);
    return sheet;
}

void fill(QWidget *aSheet, QWidget *aContent) {
    auto *layout = new QVBoxLayout(aSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aContent);
}

} // namespace

void TmainForm::BuildMenu() {
    const auto bindItem = [this](QAction *aItem, void (TmainForm::*aHandler)(QObject *)) {
        connect(aItem, &QAction::triggered, this,
                [this, aItem, aHandler] { Guarded([&] { (this->*aHandler)(aItem); }); });
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MenuFile"));
    QMenu *recent = file->addMenu(QStringLiteral("&Recent Files"));
    recent->setObjectName(QStringLiteral("MenuItemRecentFiles"));
    for (int k = 0; k < 6; ++k) {
        QAction *item = addItem(recent, QStringLiteral("MenuItemRecentFile%1").arg(k + 1), QString());
        item->setVisible(false);
        fRecentFileItems[k] = item;
        // The slot's path at the time of the click is the file opened.
        connect(item, &QAction::triggered, this, [this, item, k] {
            const QString name = TMWFileUtils::RecentFiles[k]; // a copy: the list changes meanwhile
            Guarded([&] { OpenRecentFile(item, name); });
        });
    }
    file->addSeparator();
    bindItem(addItem(file, QStringLiteral("MenuItemNew"), QStringLiteral("&New"), NewKeys()),
             &TmainForm::MenuItemNewClick);
    bindItem(addItem(file, QStringLiteral("MenuItemOpenFile"), QStringLiteral("&Open"), OpenKeys()),
             &TmainForm::MenuItemOpenFileClick);
    MenuItemSave = addItem(file, QStringLiteral("MenuItemSave"), QStringLiteral("&Save"), SaveKeys());
    bindItem(MenuItemSave, &TmainForm::MenuItemSaveClick);
    bindItem(addItem(file, QStringLiteral("MenuItemSaveAs"), QStringLiteral("Save &As..."), SaveAsKeys()),
             &TmainForm::MenuItemSaveAsClick);
    file->addSeparator();
    bindItem(addItem(file, QStringLiteral("MenuItemBackups"), QStringLiteral("&Backups...")),
             &TmainForm::MenuItemBackupsClick);
    file->addSeparator();
    bindItem(addItem(file, QStringLiteral("MenuItemExit"), QStringLiteral("&Exit"), ExitKeys()),
             &TmainForm::MenuItemExitClick);

    QMenu *import = menuBar()->addMenu(QStringLiteral("&Import"));
    import->setObjectName(QStringLiteral("MenuImport"));
    bindItem(addItem(import, QStringLiteral("MenuItemImportTasksFromACSVFile"),
                     QStringLiteral("Import &tasks from a CSV file")),
             &TmainForm::MenuItemImportTasksFromACSVFileClick);

    QMenu *exportMenu = menuBar()->addMenu(QStringLiteral("&Export"));
    exportMenu->setObjectName(QStringLiteral("MenuExport"));
    bindItem(addItem(exportMenu, QStringLiteral("MenuItemExportSelectedMonthAsTextfile"),
                     QStringLiteral("Export selected mo&nth as Textfile...")),
             &TmainForm::MenuItemExportSelectedMonthAsTextfileClick);
    bindItem(
        addItem(exportMenu, QStringLiteral("MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1"),
                QStringLiteral("Export health values \u200B\u200Bof the selected month as a &CSV file...")),
        &TmainForm::MenuItemExporthealthvaluesoftheselectedmonthasaCSVfile1Click);
    exportMenu->addSeparator();
    for (const auto &[name, caption, format] :
         {std::tuple("MenuItemExportDaysAsHtml", "Days as &HTML...", TDaysFormat::Html),
          std::tuple("MenuItemExportDaysAsMarkdown", "Days as &Markdown...", TDaysFormat::Markdown),
          std::tuple("MenuItemExportDaysAsPdf", "Days as &PDF...", TDaysFormat::Pdf)}) {
        QAction *item = addItem(exportMenu, QString::fromLatin1(name), QString::fromLatin1(caption));
        connect(item, &QAction::triggered, this,
                [this, format = format] { Guarded([&] { ExportDaysAs(format); }); });
    }

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    bindItem(
        addItem(help, QStringLiteral("MenuItemUserGuide"), QStringLiteral("&User guide"), UserGuideKeys()),
        &TmainForm::MenuItemUserGuideClick);
    bindItem(addItem(help, QStringLiteral("MenuItemAbout"), QStringLiteral("A&bout")),
             &TmainForm::MenuItemAboutClick);
    bindItem(addItem(help, QStringLiteral("MenuItemAboutQt"), QStringLiteral("About &Qt")),
             &TmainForm::MenuItemAboutQtClick);

    BuildDayMenu(import->menuAction());
}

void TmainForm::BuildToolBar() {
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->toggleViewAction()->setEnabled(false); // no context menu that could hide it
    // The hints are the status tips; the tool tips add the command's key.
    const auto add = [&](const char *aName, const char *aTheme, const char *aHint,
                         const QList<QKeySequence> &aKeys, auto aHandler) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(aName));
        button->setIcon(ToolBarIcon(QString::fromLatin1(aTheme)));
        button->setStatusTip(QString::fromLatin1(aHint));
        button->setToolTip(WithKey(QString::fromLatin1(aHint), aKeys));
        button->setAccessibleName(QString::fromLatin1(aHint));
        // Only a click presses a tool button: with the focus on one, a
        // Space would run it (Exit among them).
        button->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this,
                [this, button, aHandler] { Guarded([&] { (this->*aHandler)(button); }); });
        return button;
    };
    add("ToolButtonExit", "application-exit", "Exit application", ExitKeys(),
        &TmainForm::ToolButtonExitClick);
    bar->addSeparator();
    add("ToolButtonOpenNewFile", "document-new", "Open new file", NewKeys(), &TmainForm::MenuItemNewClick);
    add("ToolButtonOpenFile", "document-open", "Open file", OpenKeys(), &TmainForm::MenuItemOpenFileClick);
    ToolButtonSaveFile =
        add("ToolButtonSaveFile", "document-save", "Save file", SaveKeys(), &TmainForm::MenuItemSaveClick);
    add("ToolButtonSaveFileAs", "document-save-as", "Save file as...", SaveAsKeys(),
        &TmainForm::MenuItemSaveAsClick);
}

QWidget *TmainForm::BuildDateRow() {
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    DateTimePicker1 = new QDateTimeEdit(row);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    SetUpDatePicker(*DateTimePicker1);
    // Only the date is shown and picked; the time of day held stays.
    connect(DateTimePicker1, &QDateTimeEdit::dateChanged, this,
            [this] { Guarded([&] { DateTimePicker1Change(DateTimePicker1); }); });
    OnDatePicked(*DateTimePicker1, [this] { Guarded([&] { DateTimePicker1Picked(); }); });
    auto *dateLabel = new QLabel(QStringLiteral("Date:"), row);
    dateLabel->setBuddy(DateTimePicker1);
    layout->addWidget(dateLabel);
    layout->addWidget(DateTimePicker1);

    LabelDayOfWeek = new QLabel(row);
    LabelDayOfWeek->setObjectName(QStringLiteral("LabelDayOfWeek"));
    LabelDayOfWeek->setMinimumWidth(
        LabelDayOfWeek->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday")) + 8);
    layout->addWidget(LabelDayOfWeek);

    const auto add = [&](const char *aName, const char *aCaption, auto aHandler) {
        auto *button = new QPushButton(QString::fromLatin1(aCaption), row);
        button->setObjectName(QString::fromLatin1(aName));
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, button, aHandler] { Guarded([&] { (this->*aHandler)(button); }); });
    };
    add("ButtonGoToFirstFilledDay", "G&o to first filled day", &TmainForm::ButtonGoToFirstFilledDayClick);
    add("ButtonGoToPreviousFilledDay", "Go to &previous filled day",
        &TmainForm::ButtonGoToPreviousFilledDayClick);
    add("ButtonGoToNextFilledDay", "Go to &next filled day", &TmainForm::ButtonGoToNextFilledDayClick);
    add("ButtonGoToLastFilledDay", "&Go to last filled day", &TmainForm::ButtonGoToLastFilledDayClick);
    layout->addStretch(1);
    return row;
}

void TmainForm::BuildPages() {
    PageControlAll = new QTabWidget(this);
    PageControlAll->setObjectName(QStringLiteral("PageControlAll"));
    FocusPageChosenByKey(*PageControlAll);

    QWidget *tasks = newSheet(QStringLiteral("TabSheetTasks"), PageControlAll);
    auto *tasksLayout = new QVBoxLayout(tasks);
    // The task list above the day's "What else happened" text.
    auto *taskList = new QWidget(tasks);
    taskList->setObjectName(QStringLiteral("PanelTaskList"));
    fTaskPage = new TTaskListPage(*this, fTask);
    fTaskPage->layout()->setContentsMargins(0, 0, 0, 0); // the sheet's margins hold for both parts
    fill(taskList, fTaskPage);
    tasksLayout->addWidget(taskList, 2);
    tasksLayout->addWidget(BuildWhatHappenedPart(tasks), 1);
    PageControlAll->addTab(tasks, QStringLiteral("&Tasks"));

    QWidget *conversations = newSheet(QStringLiteral("TabSheetConversations"), PageControlAll);
    fConversationPage = new TConversationListPage(*this, fConversation);
    fill(conversations, fConversationPage);
    PageControlAll->addTab(conversations, QStringLiteral("&Conversations"));
    QWidget *shopping = newSheet(QStringLiteral("TabSheetShopping"), PageControlAll);
    fShoppingPage = new TShoppingListPage(*this, fShopping);
    fill(shopping, fShoppingPage);
    PageControlAll->addTab(shopping, QStringLiteral("Sh&opping"));

    const std::pair<const char *, QWidget *(*)(QWidget *)> dayPages[] = {
        {"TabSheetMeals", BuildMealsPage},
        {"TabSheetHealth", BuildHealthPage},
        {"TabSheetWeather", BuildWeatherPage},
        {"TabSheetThoughts", BuildThoughtsPage},
    };
    const QString captions[] = {QStringLiteral("&Meals"), QStringLiteral("&Health"),
                                QStringLiteral("&Weather"), QStringLiteral("Th&oughts")};
    for (std::size_t i = 0; i < std::size(dayPages); ++i) {
        QWidget *sheet = newSheet(QString::fromLatin1(dayPages[i].first), PageControlAll);
        fill(sheet, dayPages[i].second(sheet));
        PageControlAll->addTab(sheet, captions[i]);
    }
    QWidget *picture = newSheet(QStringLiteral("TabSheetPicture"), PageControlAll);
    fPicturePage = new TPicturePage(*this, fDocument.FileName(), *OpenDialog1, fBytes);
    fill(picture, fPicturePage);
    PageControlAll->addTab(picture, QStringLiteral("&Picture of the day"));

    // The chart sub-pages of the health and weather tabs come with an empty
    // layout for their chart page.
    PageControlHealth = PageControlAll->findChild<QTabWidget *>(QStringLiteral("PageControlHealth"));
    PageControlWeather = PageControlAll->findChild<QTabWidget *>(QStringLiteral("PageControlWeather"));
    fHealthChartPage = new THealthChartPage(*this);
    PageControlHealth->widget(1)->layout()->addWidget(fHealthChartPage);
    fWeatherChartPage = new TWeatherChartPage(*this);
    PageControlWeather->widget(1)->layout()->addWidget(fWeatherChartPage);

    fDayParts = {&fDayFields, fPicturePage, fTaskPage, fConversationPage, fShoppingPage};
    ConnectListHandlers();
}

void TmainForm::ConnectListHandlers() {
    using Handler = void (TmainForm::*)(QObject *);
    const auto connectPage = [this](TListPageBase *aPage, void (TmainForm::*aFieldsChanged)(), Handler aAdd,
                                    Handler aDelete, Handler aClick) {
        aPage->ConnectHandlers({[this, aFieldsChanged] { (this->*aFieldsChanged)(); },
                                [this, aPage, aAdd] { (this->*aAdd)(aPage->AddButton()); },
                                [this, aPage, aDelete] { (this->*aDelete)(aPage->DeleteButton()); },
                                [this, aPage, aClick] { (this->*aClick)(aPage->ListView()); }});
    };
    connectPage(fTaskPage, &TmainForm::TaskFieldsChanged, &TmainForm::ButtonAddTaskClick,
                &TmainForm::ButtonDeleteTaskClick, &TmainForm::ListViewTasksClick);
    connectPage(fConversationPage, &TmainForm::ConversationFieldsChanged,
                &TmainForm::ButtonAddConversationClick, &TmainForm::ButtonDeleteConversationClick,
                &TmainForm::ListViewConversationsClick);
    connectPage(fShoppingPage, &TmainForm::ShoppingFieldsChanged, &TmainForm::ButtonAddShoppingClick,
                &TmainForm::ButtonDeleteShoppingClick, &TmainForm::ListViewShoppingsClick);
}

void TmainForm::BindDayFields() {
    fDayFields = TDayFieldsPart(BindDayFieldControls(DayFields(), *this));
    for (const TDayFieldControl<TDay> &row : fDayFields.Controls()) {
        QWidget *control = row.Control();
        if (QLineEdit *edit = row.NumberEdit())
            BindNumberEdit(edit, row.Field().filter);
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            connect(check, &QCheckBox::clicked, this,
                    [this, check] { Guarded([&] { CheckOnChange(check); }); });
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            connect(combo, &QComboBox::editTextChanged, this,
                    [this, combo] { Guarded([&] { CheckOnChange(combo); }); });
        else
            BindTextEdit(control);
    }
    // The shopping page's amount edit binds its own events; the commit
    // normalises it last.
    if (auto *amount = findChild<QLineEdit *>(QStringLiteral("EditTotalPurchaseAmount")))
        fNumberEdits.push_back({amount, TKeyFilter::Decimal});
}

void TmainForm::BindNumberEdit(QLineEdit *aEdit, TKeyFilter aFilter) {
    fNumberEdits.push_back({aEdit, aFilter});
    using Handler = void (TmainForm::*)(QLineEdit *, QChar &);
    const Handler handler = aFilter == TKeyFilter::Decimal ? &TmainForm::CheckKeyPressForFloatingPointNumbers
                            : aFilter == TKeyFilter::Integer
                                ? &TmainForm::CheckKeyPressForIntegerNumbers
                                : &TmainForm::CheckKeyPressForIntegerNumbersAndMinusSign;
    InstallKeyPressHandler(
        aEdit, [this, handler](QLineEdit *aSender, QChar &aKey) { (this->*handler)(aSender, aKey); });
    OnFocusLeave(aEdit, [this, aEdit] { Guarded([&] { CatchEmptyNumberFieldsOnExit(aEdit); }); });
    // Enter takes the field into the day, as leaving it does.
    connect(aEdit, &QLineEdit::returnPressed, this,
            [this, aEdit] { Guarded([&] { CatchEmptyNumberFieldsOnExit(aEdit); }); });
}

void TmainForm::BindTextEdit(QWidget *aEdit) {
    OnKeyRelease(aEdit, [this, aEdit] { Guarded([&] { RichEditKeyUp(aEdit); }); });
}

} // namespace maplewick
