#pragma once

// A small window that holds the three list pages the way the main window
// does: it owns the day, the busy flag and the changed flag, and plays the
// window's change check and commit over the pages.

#include "app/lists/ListPage.h"
#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace maplewick::test {

class TListTestHost : public QWidget, public TPageHost {
public:
    TListTestHost() : fDay(FromQDate(QDate(2024, 5, 6))) {
        fTabs = new QTabWidget(this);
        auto *tabs = fTabs;
        fTasks = new TTaskListPage(*this, fTask);
        fConversations = new TConversationListPage(*this, fConversation);
        fShoppings = new TShoppingListPage(*this, fShopping);
        for (TListPageBase *page :
             {static_cast<TListPageBase *>(fTasks), static_cast<TListPageBase *>(fConversations),
              static_cast<TListPageBase *>(fShoppings)})
            page->ConnectOwnHandlers();
        tabs->addTab(fTasks, QStringLiteral("&Tasks"));
        tabs->addTab(fConversations, QStringLiteral("&Conversations"));
        tabs->addTab(fShoppings, QStringLiteral("Sh&opping"));

        auto *below = new QWidget;
        auto *belowLayout = new QVBoxLayout(below);
        belowLayout->setContentsMargins(0, 0, 0, 0);
        auto *whatElse = new QPlainTextEdit;
        whatElse->setObjectName(QStringLiteral("RichEditWhatHappenedAdditionalyToTheTasks"));
        belowLayout->addWidget(new QLabel(QStringLiteral("What else happened besides the tasks:")));
        belowLayout->addWidget(whatElse);
        fTasks->AddBelow(below);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(tabs);
        resize(1000, 600);
    }

    void ShowPage(QWidget &aPage) { fTabs->setCurrentWidget(&aPage); }

    const TDiary *Diary() const override { return nullptr; }
    TDay *CurrentDay() override { return &fDay; }
    bool &Busy() override { return fBusy; }

    void CheckForChanges() override {
        ++fChecks;
        if (fDayDiffers || fTasks->Differs(fDay) || fConversations->Differs(fDay) ||
            fShoppings->Differs(fDay))
            SetDialogUpdated(true);
    }
    void SetDialogUpdated(bool aValue) override {
        fDialogUpdated = aValue;
        ++fDialogUpdatedCalls;
    }

    // The window's commit, reduced to the list pages; like the window's it
    // may throw.
    void CatchEmptyNumberFieldsOnExit(QObject *aSender) override {
        fExitSenders << aSender;
        const TBusyGuard guard(fBusy, true);
        if (!guard.Entered())
            return;
        if (fShoppings->AmountEdit()->text().isEmpty())
            fShoppings->AmountEdit()->setText(QStringLiteral("0"));
        CheckForChanges();
        fTasks->TakeIntoDay(fDay);
        fConversations->TakeIntoDay(fDay);
        fShoppings->TakeIntoDay(fDay);
    }
    void RichEditKeyUp(QObject *aSender) override { fKeyUpSenders << aSender; }

    // What the day view does when it shows the day.
    void ShowDay() {
        const TBusyGuard guard(fBusy, true);
        fTasks->ShowDay(fDay);
        fConversations->ShowDay(fDay);
        fShoppings->ShowDay(fDay);
    }

    TDay fDay;
    bool fBusy = false;
    TTask *fTask = nullptr;
    TConversation *fConversation = nullptr;
    TShopping *fShopping = nullptr;
    bool fDialogUpdated = false;
    int fDialogUpdatedCalls = 0;
    // Plays a difference in the day's own fields, found before the lists.
    bool fDayDiffers = false;
    int fChecks = 0;
    QObjectList fExitSenders;
    QObjectList fKeyUpSenders;
    QTabWidget *fTabs = nullptr;
    TTaskListPage *fTasks = nullptr;
    TConversationListPage *fConversations = nullptr;
    TShoppingListPage *fShoppings = nullptr;
};

} // namespace maplewick::test
