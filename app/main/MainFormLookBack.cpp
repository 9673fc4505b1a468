// Looking back while writing: Day > On This Day, the word count under the
// Thoughts, and the writing streak in the status bar.

#include "app/main/UnitMainForm.h"

#include "app/main/OnThisDayDialog.h"
#include "common/BusyGuard.h"
#include "model/DateTimeConv.h"
#include "model/FilledDays.h"
#include "spelling/TextWords.h"
#include "writing/OnThisDay.h"
#include "writing/WritingStreak.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace maplewick {

namespace {

QString wordCountText(qsizetype aWords) {
    return aWords == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(aWords);
}

} // namespace

void TmainForm::BuildLookBack() {
    auto *day = findChild<QMenu *>(QStringLiteral("MenuDay"));
    QAction *onThisDay = day->addAction(QStringLiteral("On This &Day..."));
    onThisDay->setObjectName(QStringLiteral("MenuItemOnThisDay"));
    connect(onThisDay, &QAction::triggered, this, [this] { Guarded([&] { MenuItemOnThisDayClick(this); }); });

    auto *thoughts = PageControlAll->findChild<QPlainTextEdit *>(QStringLiteral("RichEditThoughts"));
    LabelThoughtsWordCount = new QLabel(wordCountText(0), thoughts->parentWidget());
    LabelThoughtsWordCount->setObjectName(QStringLiteral("LabelThoughtsWordCount"));
    LabelThoughtsWordCount->setAlignment(Qt::AlignRight);
    if (auto *layout = qobject_cast<QBoxLayout *>(thoughts->parentWidget()->layout()))
        layout->addWidget(LabelThoughtsWordCount);
    connect(thoughts, &QPlainTextEdit::textChanged, this, [this, thoughts] {
        LabelThoughtsWordCount->setText(wordCountText(CountWords(thoughts->toPlainText())));
    });

    LabelWritingStreak = new QLabel(this);
    LabelWritingStreak->setObjectName(QStringLiteral("LabelWritingStreak"));
    statusBar()->addPermanentWidget(LabelWritingStreak);
}

void TmainForm::ShowWritingStreak() {
    if (!fDocument.Diary() || !fDay)
        return;
    // The day shown as its form stands, an untouched template not counted.
    const int streak =
        WritingStreak(fDocument.Diary()->fDB, ToQDate(fEnvironment.now()), [this](const TDay &aDay) {
            return &aDay == fDay ? ShownDayMark().filled : IsDayFilled(aDay);
        });
    LabelWritingStreak->setText(WritingStreakText(streak));
}

void TmainForm::MenuItemOnThisDayClick(QObject *) {
    QDate picked;
    {
        const TBusyGuard guard(fBusy);
        if (!guard.Entered())
            return;
        TakeFormIntoDay();
        const QDate shown = ToQDate(fDay->fDate);
        TOnThisDayDialog dialog(shown, OnThisDay(fDocument.Diary()->fDB, shown), this);
        if (dialog.exec() == QDialog::Accepted)
            picked = dialog.Picked();
    }
    // The usual date switch, as a date picked in the date field.
    if (picked.isValid())
        SwitchToDate(picked);
}

} // namespace maplewick
