#pragma once

// The merge of another machine's diary into the open one: the days the two
// hold differently, each with how it is merged; the days with conflicts
// (what both changed differently) side by side with the parts that differ
// marked, and for each the choice of this machine's, the other's, or both
// (texts joined by a separator line), the merged day shown below. Nothing is
// changed until the user accepts; the window's owner then takes Merged()
// into the open diary.

#include "merge/CopyMerge.h"
#include "merge/DaysByDate.h"
#include "model/UnitDiary.h"

#include <QDialog>

#include <map>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTextDocument;
class QTreeWidget;

namespace maplewick {

class TMergeForm : public QDialog {
public:
    // aOurs and aOther (read whole) must outlive the window.
    TMergeForm(const TDiary &aOurs, const TOtherDiary &aOther, QWidget *aParent = nullptr);
    ~TMergeForm() override;

    // The merge with the choices made (every conflict settled).
    TMergeOutcome<TDiary> Merged() const;

private:
    void BuildControls();
    void FillList();
    void DayChosen();
    void ChoiceMade(TMergeSide aSide);
    void ShowDay();
    // The list's text of how the day of aRow is merged.
    QString MergedText(size_t aRow) const;
    // The conflicts' choice of the day with key aKey (Both until changed).
    TMergeSide ChoiceOf(double aKey) const;
    const TMergedDay *ChosenDay() const;

    const TDiary &fOurs;
    const TOtherDiary &fOther;
    TDaysByDate<TDay> fOursDays;
    TDaysByDate<TDay> fTheirsDays;
    std::optional<TDaysByDate<TDay>> fBaseDays;
    // How many conflicts each day with conflicts holds, by its key.
    std::map<double, int> fConflictCounts;
    std::map<double, TMergeSide> fChoices;
    std::unique_ptr<TDiary> fMergedDay; // the chosen day merged, as a diary of one day
    std::unique_ptr<QTextDocument> fOursDocument;
    std::unique_ptr<QTextDocument> fTheirsDocument;
    std::unique_ptr<QTextDocument> fMergedDocument;

    QLabel *LabelMergeBase = nullptr;
    QTreeWidget *ListViewMergeDays = nullptr;
    QLabel *LabelMergeDay = nullptr;
    QTextBrowser *TextBrowserOursDay = nullptr;
    QTextBrowser *TextBrowserTheirsDay = nullptr;
    QTextBrowser *TextBrowserMergedDay = nullptr;
    QButtonGroup *fChoiceGroup = nullptr;
    QRadioButton *RadioMergeOurs = nullptr;
    QRadioButton *RadioMergeTheirs = nullptr;
    QRadioButton *RadioMergeBoth = nullptr;
    QLabel *LabelMergeSummary = nullptr;
    QPushButton *ButtonMerge = nullptr;
};

} // namespace maplewick
