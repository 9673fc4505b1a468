#pragma once

// A day shown in one of two panes side by side (a backup's day beside the
// diary's, this machine's beside the other's), the parts in which the two
// differ marked.

#include "model/UnitDiary.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QTextBrowser;
class QTextDocument;
class QWidget;

namespace maplewick {

// The captions of the parts in which the days of aDate differ; a day that is
// missing is as a new day of that date (whose weather reads 0), so only what
// was written differs.
QStringList DifferingDayParts(QDate aDate, const TDay *aDay, const TDay *aOther);

// aDay as a pane shows it, the parts named in aHighlighted marked; aMissing
// when there is no day.
std::unique_ptr<QTextDocument> DayPaneDocument(const TDay *aDay, const QStringList &aHighlighted,
                                               const QString &aMissing);

// A pane under the caption aTitle: its browser (named aName) is put in
// aBrowser.
QWidget *MakeDayPane(QWidget *aParent, const char *aName, const QString &aTitle, QTextBrowser *&aBrowser);

} // namespace maplewick
