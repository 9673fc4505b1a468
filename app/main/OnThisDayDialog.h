#pragma once

// Day > On This Day: the same date in the earlier years of the diary, newest
// first, each with its first words and the morning weight where one was
// read. A click on one (or Enter) shows that day.

#include "writing/OnThisDay.h"

#include <QDate>
#include <QDialog>

#include <vector>

class QListWidget;

namespace maplewick {

class TOnThisDayDialog : public QDialog {
    Q_OBJECT

public:
    TOnThisDayDialog(QDate aShown, const std::vector<TOnThisDay> &aDays, QWidget *aParent);

    // The day picked; invalid when none was.
    QDate Picked() const { return fPicked; }

    // "Friday, December 19, 2025 - weight 71.2: A long walk by the river".
    static QString ItemText(const TOnThisDay &aDay);

private:
    QListWidget *fList = nullptr;
    QDate fPicked;
};

} // namespace maplewick
