// What "unsaved" means in Maplewick Classic: a change that a date switch, a
// save's form or an export took into a day since the diary was opened or last
// saved (the document's changed flag), or a day shown whose form differs from
// it. The window title shows it (setWindowModified), and New and
// Open ask before such changes could be lost.

#include "classic/UnitMainForm.h"

#include "model/MWError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace maplewick::classic {

bool TmainForm::HasUnsavedChanges() const {
    if (fDocument.IsModified())
        return true;
    try {
        return TestData();
    } catch (const TConvertError &) {
        return true; // a value edit that is no number differs from any value
    }
}

void TmainForm::UpdateUnsavedMarker() {
    setWindowModified(HasUnsavedChanges());
}

void TmainForm::WatchFormEdits() {
    const auto edited = [this] {
        if (!fShowingDay)
            UpdateUnsavedMarker();
    };
    for (const TDayFieldControl<TDay> &control : fDayControls) {
        QWidget *widget = control.Control();
        if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
            connect(text, &QPlainTextEdit::textChanged, this, edited);
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            connect(line, &QLineEdit::textChanged, this, edited);
        else if (auto *check = qobject_cast<QCheckBox *>(widget))
            connect(check, &QCheckBox::toggled, this, edited);
    }
}

} // namespace maplewick::classic
