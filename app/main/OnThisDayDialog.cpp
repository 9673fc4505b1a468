#include "app/main/OnThisDayDialog.h"

#include "common/DateTexts.h"
#include "utils/mwNumberTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace maplewick {

QString TOnThisDayDialog::ItemText(const TOnThisDay &aDay) {
    QString text = LongDateText(aDay.date);
    if (aDay.leapDayStandIn)
        text += QStringLiteral(" (no 29 February that year)");
    if (aDay.morningWeight != 0)
        text += QStringLiteral(" - weight %1").arg(FloatToStr(aDay.morningWeight));
    if (!aDay.snippet.isEmpty())
        text += QStringLiteral(": ") + aDay.snippet;
    return text;
}

TOnThisDayDialog::TOnThisDayDialog(QDate aShown, const std::vector<TOnThisDay> &aDays, QWidget *aParent)
    : QDialog(aParent) {
    setObjectName(QStringLiteral("OnThisDayDialog"));
    setWindowTitle(QStringLiteral("On This Day"));
    auto *layout = new QVBoxLayout(this);
    const QString date = QLocale().toString(aShown, QStringLiteral("d MMMM"));
    QString heading = aDays.empty()
                          ? QStringLiteral("No earlier year of the diary holds anything on %1.").arg(date)
                          : QStringLiteral("%1 in the earlier years of the diary:").arg(date);
    if (aShown.month() == 2 && aShown.day() == 29)
        heading += QStringLiteral(" Years without a 29 February give their 28 February.");
    auto *label = new QLabel(heading, this);
    label->setObjectName(QStringLiteral("LabelOnThisDay"));
    label->setWordWrap(true);
    layout->addWidget(label);

    fList = new QListWidget(this);
    fList->setObjectName(QStringLiteral("ListOnThisDay"));
    for (const TOnThisDay &day : aDays) {
        auto *item = new QListWidgetItem(ItemText(day), fList);
        item->setData(Qt::UserRole, day.date);
    }
    fList->setVisible(!aDays.empty());
    if (!aDays.empty())
        fList->setCurrentRow(0);
    const auto pick = [this](QListWidgetItem *aItem) {
        fPicked = aItem->data(Qt::UserRole).toDate();
        accept();
    };
    connect(fList, &QListWidget::itemClicked, this, pick);
    connect(fList, &QListWidget::itemActivated, this, pick);
    layout->addWidget(fList, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, aDays.empty() ? 120 : 360);
}

} // namespace maplewick
