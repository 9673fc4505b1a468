#pragma once

// One activity list page over its traits (ListTraits.h): fills the list from
// the current day in entry order, keeps the current entry, exchanges it with
// the edit controls, and adds, deletes and picks entries. As a part of the
// day it shows a day's list, takes the current entry and compares it.

#include "app/DayPart.h"
#include "app/lists/EntryOrder.h"
#include "app/lists/ListPageBase.h"
#include "app/lists/ListTraits.h"
#include "common/PlainTextLines.h"
#include "model/DateTimeConv.h"
#include "utils/mwNumberTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace maplewick {

template <class Traits> class TListPage : public TListPageBase, public TDayPart {
public:
    using ListTraits = Traits;
    using Entry = typename Traits::Entry;

    // aCurrent is the host's reference to the list's current entry (the
    // window's fTask, fConversation or fShopping): the entry shown in the
    // edit controls, or nullptr; it belongs to the current day's list. The
    // page keeps it valid and the host resets it when it drops the day.
    TListPage(TPageHost &aHost, Entry *&aCurrent, QWidget *aParent = nullptr)
        : TListPageBase(aHost, Traits::kLayout, aParent), fCurrent(aCurrent) {}

    Entry *Current() const { return fCurrent; }

    // Refills the rows from the current day after sorting the day's own list
    // into entry order; the shopping page also shows the total. Selects no row
    // and leaves the current entry alone.
    void Fill() { FillRows(fHost.CurrentDay()); }

    // Selects the row of the current entry, matched by its ID.
    void Select() {
        if (fCurrent)
            SelectRow(fCurrent->fID);
    }

    // Shows the current entry in the edit controls (the caller holds the busy
    // flag, so the controls' change events do nothing).
    void GetEntryData() {
        if (!fCurrent)
            return;
        ShowTimes(ToQTime(fCurrent->fFromTime), ToQTime(fCurrent->fToTime));
        TitleEdit()->setText((*fCurrent).*Traits::kTitle);
        TextEdit()->setPlainText((*fCurrent).*Traits::kText);
        if constexpr (Traits::kHasAmount)
            AmountEdit()->setText(FloatToStr((*fCurrent).*Traits::kAmount));
    }

    // Takes the edit controls into the current entry. The amount comes last:
    // when its text is not a number the error leaves the entry's previous
    // amount, after the other fields were taken.
    void SetEntryData() {
        if (!fCurrent)
            return;
        fCurrent->fFromTime = FromQTime(FromPicker()->time());
        fCurrent->fToTime = FromQTime(ToPicker()->time());
        (*fCurrent).*Traits::kTitle = TitleEdit()->text();
        TakePlainText(*TextEdit(), (*fCurrent).*Traits::kText);
        if constexpr (Traits::kHasAmount)
            (*fCurrent).*Traits::kAmount = ShownAmount();
    }

    void EnableControls(bool aEnabled) { EnableEditControls(aEnabled); }

    // The list's share of the window's change check: whether the edit
    // controls differ from the current entry (false without one). The
    // shopping amount is read first, so an amount that is not a number fails
    // before anything is compared.
    bool Differs(const TDay &) const override {
        if (!fCurrent)
            return false;
        double shownAmount = 0;
        if constexpr (Traits::kHasAmount)
            shownAmount = ShownAmount();
        if (fCurrent->fFromTime != FromQTime(FromPicker()->time()) ||
            fCurrent->fToTime != FromQTime(ToPicker()->time()) ||
            (*fCurrent).*Traits::kTitle != TitleEdit()->text() ||
            ShownPlainText((*fCurrent).*Traits::kText) != PlainText(*TextEdit()))
            return true;
        if constexpr (Traits::kHasAmount)
            return !((*fCurrent).*Traits::kAmount == shownAmount);
        return false;
    }

    // Shows the list of aDay: the first entry as stored becomes current (none
    // when the list is empty), then the list is filled in entry order and the
    // current entry's row selected.
    void ShowDay(TDay &aDay) override {
        TOwnedList<Entry> &list = Traits::List(aDay);
        if (list.empty()) {
            fCurrent = nullptr;
            EnableControls(false);
        } else {
            fCurrent = list.front().get();
            GetEntryData();
            EnableControls(true);
        }
        FillRows(&aDay);
        Select();
    }

    // The current entry belongs to the day shown.
    void TakeIntoDay(TDay &) override { SetEntryData(); }

    // A change of a picker, the title or the amount: check for changes, take
    // the controls, re-sort, and keep the current entry's row selected.
    void FieldsChanged() override {
        RunHandler([this] {
            fHost.CheckForChanges();
            SetEntryData();
            Fill();
            Select();
        });
    }

    void AddClick() override {
        RunHandler([this] {
            TDay *day = fHost.CurrentDay();
            if (!day)
                return;
            SetEntryData();
            fCurrent = &AddEntry(Traits::List(*day), Traits::LastID(*day));
            Fill();
            Select();
            GetEntryData();
            EnableControls(true);
            fHost.SetDialogUpdated(true);
            // Ready to be typed over: a key typed next goes into the title,
            // not to "Add" again.
            TitleEdit()->setFocus(Qt::OtherFocusReason);
            TitleEdit()->selectAll();
        });
    }

    // Deletes the entry shown (its row is the one selected) without asking;
    // the edits shown for it are dropped. The first listed entry becomes
    // current, or none.
    void DeleteClick() override {
        RunHandler([this] {
            TDay *day = fHost.CurrentDay();
            if (!day || !fCurrent)
                return;
            TOwnedList<Entry> &list = Traits::List(*day);
            const qint64 id = fCurrent->fID;
            const auto found =
                std::find_if(list.begin(), list.end(), [&](const auto &aEntry) { return aEntry->fID == id; });
            if (found == list.end())
                return;
            fCurrent = nullptr;
            list.erase(found);
            Fill();
            if (list.empty()) {
                EnableControls(false);
            } else {
                SelectFirstRow();
                fCurrent = list.front().get();
                GetEntryData();
                EnableControls(true);
            }
            fHost.SetDialogUpdated(true);
        });
    }

    // Makes the entry aID current and selects its row, as a click on the
    // row does.
    void ShowEntry(qint64 aID) {
        if (SelectRow(aID))
            ListClick();
    }

    // A click makes the selected row's entry current, after the controls
    // were taken into the entry shown so far.
    void ListClick() override {
        RunHandler([this] {
            TDay *day = fHost.CurrentDay();
            const std::optional<qint64> id = SelectedID();
            if (!day || !id)
                return;
            SetEntryData();
            if (fCurrent && fCurrent->fID == *id)
                return;
            for (const auto &entry : Traits::List(*day))
                if (entry->fID == *id) {
                    fCurrent = entry.get();
                    GetEntryData();
                    return;
                }
        });
    }

    // Another row selected shows its entry, as a click does; a selection
    // cleared (a click below the rows, Ctrl+Space) or refused (the entry
    // shown has an amount that is no number) selects the entry shown again.
    void SelectionChanged() override {
        const std::optional<qint64> id = SelectedID();
        if (id && !(fCurrent && fCurrent->fID == *id))
            ListClick();
        if (fCurrent && SelectedID() != fCurrent->fID) {
            const TBusyGuard guard(fHost.Busy());
            Select();
        }
    }

private:
    void FillRows(TDay *aDay) {
        ClearRows();
        if (!aDay)
            return;
        TOwnedList<Entry> &list = Traits::List(*aDay);
        SortEntries<Traits>(list);
        double total = 0;
        for (const auto &entry : list) {
            QStringList texts{TimeToStr(entry->fFromTime), TimeToStr(entry->fToTime),
                              (*entry).*Traits::kTitle};
            if constexpr (Traits::kHasAmount) {
                texts << FloatToStr((*entry).*Traits::kAmount);
                total += (*entry).*Traits::kAmount;
            }
            AppendRow(entry->fID, texts);
        }
        if constexpr (Traits::kHasAmount)
            TotalLabel()->setText(FloatToStr(total));
    }

    // The amount edit's value; an empty text counts as 0.
    double ShownAmount() const {
        const QString shown = AmountEdit()->text();
        return shown.isEmpty() ? 0.0 : StrToFloat(shown);
    }

    Entry *&fCurrent;
};

using TTaskListPage = TListPage<TTaskListTraits>;
using TConversationListPage = TListPage<TConversationListTraits>;
using TShoppingListPage = TListPage<TShoppingListTraits>;

extern template class TListPage<TTaskListTraits>;
extern template class TListPage<TConversationListTraits>;
extern template class TListPage<TShoppingListTraits>;

} // namespace maplewick
