#pragma once

// The widgets of one activity list page and what all pages do with them
// alike: the report-style list on the left with "Add" and "Delete" under it,
// the entry's edit controls on the right. The typed logic over the day's
// entries is the template TListPage (ListPage.h) built on this.

#include "app/PageHost.h"
#include "app/lists/ListPageLayout.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/ErrorHandler.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTime;
class QTimeEdit;
class QTreeWidget;

namespace maplewick {

class TListPageBase : public QWidget {
public:
    TListPageBase(TPageHost &aHost, const TListPageLayout &aLayout, QWidget *aParent = nullptr);

    QTreeWidget *ListView() const { return fList; }
    QTimeEdit *FromPicker() const { return fFromPicker; }
    QTimeEdit *ToPicker() const { return fToPicker; }
    QLineEdit *TitleEdit() const { return fTitleEdit; }
    QPlainTextEdit *TextEdit() const { return fTextEdit; }
    QPushButton *AddButton() const { return fAddButton; }
    QPushButton *DeleteButton() const { return fDeleteButton; }
    // Shopping only; nullptr on the other pages.
    QLineEdit *AmountEdit() const { return fAmountEdit; }
    QLabel *TotalLabel() const { return fTotalLabel; }

    // Places a widget of the host under the list and the edit controls (the
    // task page's "What else happened" text); the page takes it as a child.
    void AddBelow(QWidget *aWidget);

    // What the page does on the events of its controls; each runs under the
    // host's busy flag.
    virtual void FieldsChanged() = 0;
    virtual void AddClick() = 0;
    virtual void DeleteClick() = 0;
    virtual void ListClick() = 0;
    // The user changed the list's selection (the keyboard, a press or drag of
    // the mouse, a click below the rows): the page shows the entry of the row
    // selected, and keeps the row of the entry shown selected.
    virtual void SelectionChanged() = 0;

    // The handlers the page's controls run: a change of a picker, the title
    // or the amount, a click on "Add", on "Delete" or in the list. The main
    // window passes its per-list handlers (TaskFieldsChanged,
    // ButtonAddTaskClick ...), which call the page's own; a host without
    // such names connects the page's own directly.
    struct THandlers {
        std::function<void()> fieldsChanged;
        std::function<void()> addClick;
        std::function<void()> deleteClick;
        std::function<void()> listClick;
    };
    void ConnectHandlers(const THandlers &aHandlers);
    void ConnectOwnHandlers();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

    // Runs aWork as an event handler: under the busy flag with the wait
    // cursor, returning at once when the flag is already set; a failure ends
    // in the error box after the flag and cursor are restored.
    template <class F> void RunHandler(F &&aWork) {
        RunGuarded(this, kApplicationTitle, [&] {
            const TBusyGuard guard(fHost.Busy(), true);
            if (guard.Entered())
                aWork();
        });
    }

    void ClearRows();
    void AppendRow(qint64 aID, const QStringList &aTexts);
    // Selects the first row carrying aID; false when there is none.
    bool SelectRow(qint64 aID);
    void SelectFirstRow();
    // The ID of the selected row's entry.
    std::optional<qint64> SelectedID() const;

    void ShowTimes(const QTime &aFrom, const QTime &aTo);
    // Enables or disables the edit controls and "Delete"; disabling also
    // resets them (pickers to the time of day now, texts empty, amount "0").
    void EnableEditControls(bool aEnabled);

    TPageHost &fHost;

private:
    QWidget *BuildListSide(const TListPageLayout &aLayout);
    QWidget *BuildEditSide(const TListPageLayout &aLayout);

    QSplitter *fSplitter = nullptr;
    QTreeWidget *fList = nullptr;
    QTimeEdit *fFromPicker = nullptr;
    QTimeEdit *fToPicker = nullptr;
    QLineEdit *fTitleEdit = nullptr;
    QPlainTextEdit *fTextEdit = nullptr;
    QPushButton *fAddButton = nullptr;
    QPushButton *fDeleteButton = nullptr;
    QLineEdit *fAmountEdit = nullptr;
    QLabel *fTotalLabel = nullptr;
};

} // namespace maplewick
