#pragma once

// What both windows show around an export of days: the range dialog (the
// month of the day shown proposed) and, for long ranges, a progress window
// with a Cancel button.

#include "exchange/DaysExport.h"

#include <QDate>
#include <QDialog>

#include <optional>
#include <utility>

class QDateEdit;
class QDialogButtonBox;
class QWidget;

namespace maplewick {

// The export's range: From and To, both included.
class TDaysRangeDialog : public QDialog {
public:
    // Proposes the calendar month of aShown.
    TDaysRangeDialog(TDaysFormat aFormat, QDate aShown, QWidget *aParent);

    QDate From() const;
    QDate To() const;

private:
    void checkRange();

    QDateEdit *fFrom;
    QDateEdit *fTo;
    QDialogButtonBox *fButtons;
};

// Runs the range dialog; the range chosen, or nothing when cancelled.
std::optional<std::pair<QDate, QDate>> ChooseDaysRange(QWidget *aParent, TDaysFormat aFormat, QDate aShown);

// A range with more filled days than this shows its progress.
inline constexpr qsizetype kDaysExportProgressThreshold = 31;

// Writes the export (ExportDays), with a progress window when the document
// holds more than kDaysExportProgressThreshold days. False when the user
// cancelled it: nothing was written then. Throws TFileError.
bool ExportDaysWithProgress(QWidget *aParent, const TDaysDocument &aDocument, TDaysFormat aFormat,
                            const QString &aChosenFileName);

} // namespace maplewick
