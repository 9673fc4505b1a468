// Input checks and change tracking: the key filters of the number edits, the
// commit of the controls into the day, and the change check.

#include "app/main/UnitMainForm.h"

#include "app/picture/PicturePage.h"
#include "common/BusyGuard.h"
#include "common/KeyFilters.h"

#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace maplewick {

void TmainForm::CheckKeyPressForFloatingPointNumbers(QLineEdit *aSender, QChar &aKey) {
    FilterKey(this, kApplicationTitle, TKeyFilter::Decimal, aSender->text(), aKey);
}

void TmainForm::CheckKeyPressForIntegerNumbers(QLineEdit *aSender, QChar &aKey) {
    FilterKey(this, kApplicationTitle, TKeyFilter::Integer, aSender->text(), aKey);
}

void TmainForm::CheckKeyPressForIntegerNumbersAndMinusSign(QLineEdit *aSender, QChar &aKey) {
    FilterKey(this, kApplicationTitle, TKeyFilter::SignedInteger, aSender->text(), aKey);
}

void TmainForm::CatchEmptyNumberFieldsOnExit(QObject *aSender) {
    std::optional<TBusyGuard> guard;
    if (aSender) {
        guard.emplace(fBusy, true);
        if (!guard->Entered())
            return;
    }
    TakeFormIntoDay();
    UpdateHealthChart();
    UpdateWeatherChart();
}

void TmainForm::TakeFormIntoDay() {
    NormaliseNumberFields();
    CheckForChanges();
    SetData();
    fDocument.ScheduleRecoveryWrite();
}

void TmainForm::NormaliseNumberFields() {
    for (const TNumberEdit &number : fNumberEdits) {
        const QString text = number.edit->text();
        if (text.isEmpty() || (number.filter == TKeyFilter::SignedInteger && text == QLatin1String("-")))
            number.edit->setText(QStringLiteral("0"));
    }
}

void TmainForm::PictureToBytes() {
    fPicturePage->PictureToBytes();
}

void TmainForm::CheckForChanges() {
    // Once the window has closed there is no day: the release of the key
    // that closed it (Ctrl+Q in a text edit) still arrives.
    if (!fDay)
        return;
    PictureToBytes();
    // In the order of the parts, stopping at the first difference: a number
    // text that is not a number only fails when everything before it is
    // unchanged.
    if (std::ranges::any_of(fDayParts, [this](const TDayPart *aPart) { return aPart->Differs(*fDay); }))
        SetDialogUpdated(true);
}

void TmainForm::CheckOnChange(QObject *) {
    const TBusyGuard guard(fBusy, true);
    if (guard.Entered())
        CheckForChanges();
}

void TmainForm::RichEditKeyUp(QObject *) {
    const TBusyGuard guard(fBusy);
    if (guard.Entered())
        CheckForChanges();
}

} // namespace maplewick
