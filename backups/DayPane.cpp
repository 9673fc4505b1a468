#include "backups/DayPane.h"

#include "backups/DayComparison.h"
#include "common/DateTexts.h"
#include "exchange/DaysTextDocument.h"
#include "model/DateTimeConv.h"
#include "model/FilledDays.h"

#include <QLabel>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace maplewick {
namespace {

// How large a picture is shown in a day pane.
constexpr QSize kPaneBox(360, 270);

} // namespace

QStringList DifferingDayParts(QDate aDate, const TDay *aDay, const TDay *aOther) {
    const TDay none(FromQDate(aDate));
    const TDocDay day = DescribeDay(aDay ? *aDay : none);
    const TDocDay other = DescribeDay(aOther ? *aOther : none);
    return DifferingParts(&day, &other);
}

std::unique_ptr<QTextDocument> DayPaneDocument(const TDay *aDay, const QStringList &aHighlighted,
                                               const QString &aMissing) {
    auto document = std::make_unique<QTextDocument>();
    if (!aDay) {
        document->setPlainText(aMissing);
        return document;
    }
    TTextDocumentLook look;
    look.pictureBox = kPaneBox;
    look.highlighted = QSet<QString>(aHighlighted.begin(), aHighlighted.end());
    if (!IsDayFilled(*aDay)) {
        document->setPlainText(QStringLiteral("The entry of this day is empty."));
        return document;
    }
    TDocDay day = DescribeDay(*aDay);
    day.heading = LongDateText(ToQDate(aDay->fDate));
    AppendDocDay(*document, day, look);
    return document;
}

QWidget *MakeDayPane(QWidget *aParent, const char *aName, const QString &aTitle, QTextBrowser *&aBrowser) {
    auto *box = new QWidget(aParent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(aTitle, box));
    aBrowser = new QTextBrowser(box);
    aBrowser->setObjectName(QString::fromLatin1(aName));
    aBrowser->setOpenLinks(false);
    // Words are never broken; a table wider than the pane scrolls.
    aBrowser->setWordWrapMode(QTextOption::WordWrap);
    layout->addWidget(aBrowser);
    return box;
}

} // namespace maplewick
