#pragma once

// The editor of the day templates (Day > Day Templates...): the day's pages
// as the window shows them and a table of entries, for the template of every
// day or of one weekday. A number field that is not a number, or an entry's
// time that is not a time, is refused with a message naming it, and the
// editor stays open.

#include "common/DayFieldControls.h"
#include "writing/DayTemplate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QTableWidget;
class QTabWidget;

namespace maplewick {

class TTemplateEditor : public QDialog {
    Q_OBJECT

public:
    // aShown: the day the window shows, which "Take from the Day Shown"
    // copies; aSlot: the template shown first.
    TTemplateEditor(TDayTemplates aTemplates, const TDay &aShown, int aSlot, QWidget *aParent);

    const TDayTemplates &Templates() const { return fTemplates; }

    void accept() override;

private:
    void ShowSlot(int aSlot);
    void ShowEntries(const TDay &aTemplate);
    // The form into the template of fSlot; false, with the message shown,
    // when a field or an entry's time or amount can not be read.
    bool TakeSlot();
    void AddEntryRow(const QString &aKind, TDateTime aFrom, TDateTime aTo, const QString &aTitle,
                     const QString &aText, const QString &aAmount);
    void Refuse(const QString &aText, QWidget *aControl);
    void TakeShownDay();

    TDayTemplates fTemplates;
    const TDay &fShown;
    int fSlot = 0;
    QComboBox *fSlots = nullptr;
    QTabWidget *fPages = nullptr;
    TDayFieldControls<TDay> fControls;
    QTableWidget *fEntries = nullptr;
    QCheckBox *fApplyToNewDays = nullptr;
};

} // namespace maplewick
