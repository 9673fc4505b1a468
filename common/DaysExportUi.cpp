#include "common/DaysExportUi.h"

#include "common/DatePicker.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace maplewick {
namespace {

const char *formatTitle(TDaysFormat aFormat) {
    switch (aFormat) {
    case TDaysFormat::Html:
        return "Export days as HTML";
    case TDaysFormat::Markdown:
        return "Export days as Markdown";
    case TDaysFormat::Pdf:
        return "Export days as PDF";
    }
    return "";
}

// A date field like the window's date picker: the same date format, the
// same range, a typed date counted once it is complete.
QDateEdit *newDateEdit(const char *aName, QDate aDate, QWidget *aParent) {
    auto *edit = new QDateEdit(aParent);
    edit->setObjectName(QString::fromLatin1(aName));
    SetUpDatePicker(*edit);
    edit->setDate(aDate);
    return edit;
}

} // namespace

TDaysRangeDialog::TDaysRangeDialog(TDaysFormat aFormat, QDate aShown, QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("DialogExportDays"));
    setWindowTitle(QString::fromLatin1(formatTitle(aFormat)));
    const QDate first(aShown.year(), aShown.month(), 1);
    fFrom = newDateEdit("DateEditExportFrom", first, this);
    fTo = newDateEdit("DateEditExportTo", first.addMonths(1).addDays(-1), this);
    fButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    fButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Export..."));
    connect(fButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(fButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fFrom, &QDateEdit::dateChanged, this, [this] { checkRange(); });
    connect(fTo, &QDateEdit::dateChanged, this, [this] { checkRange(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Every filled day from the first date to the last:"), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&From:"), fFrom);
    form->addRow(QStringLiteral("&To:"), fTo);
    layout->addLayout(form);
    layout->addWidget(fButtons);
}

QDate TDaysRangeDialog::From() const {
    return fFrom->date();
}

QDate TDaysRangeDialog::To() const {
    return fTo->date();
}

void TDaysRangeDialog::checkRange() {
    fButtons->button(QDialogButtonBox::Ok)->setEnabled(From() <= To());
}

std::optional<std::pair<QDate, QDate>> ChooseDaysRange(QWidget *aParent, TDaysFormat aFormat, QDate aShown) {
    TDaysRangeDialog dialog(aFormat, aShown, aParent);
    if (dialog.exec() != QDialog::Accepted || dialog.From() > dialog.To())
        return std::nullopt;
    return std::pair(dialog.From(), dialog.To());
}

bool ExportDaysWithProgress(QWidget *aParent, const TDaysDocument &aDocument, TDaysFormat aFormat,
                            const QString &aChosenFileName) {
    std::unique_ptr<QProgressDialog> progress;
    if (qsizetype(aDocument.days.size()) > kDaysExportProgressThreshold) {
        progress = std::make_unique<QProgressDialog>(
            QStringLiteral("Exporting %1 days...").arg(aDocument.days.size()), QStringLiteral("Cancel"), 0, 1,
            aParent);
        progress->setObjectName(QStringLiteral("ProgressDialogExportDays"));
        progress->setWindowTitle(QString::fromLatin1(formatTitle(aFormat)));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setValue(0);
        progress->show();
    }
    const TExportProgress report = [&](qsizetype aDone, qsizetype aTotal) {
        if (!progress)
            return true;
        progress->setMaximum(int(std::max<qsizetype>(aTotal, 1)));
        progress->setValue(int(aDone)); // a modal progress window takes the events here
        return !progress->wasCanceled();
    };
    try {
        ExportDays(aDocument, aFormat, aChosenFileName, report);
    } catch (const TExportCancelled &) {
        return false;
    }
    return true;
}

} // namespace maplewick
