#pragma once

// The main window as the chart pages see it: a diary, its current day and
// the busy flag. The change tracking is none of the charts' business, so its
// calls do nothing here.

#include "app/PageHost.h"
#include "model/UnitDiary.h"

namespace maplewick::test {

struct TChartTestHost : TPageHost {
    const TDiary *Diary() const override { return &fDiary; }
    TDay *CurrentDay() override { return fCurrent; }
    bool &Busy() override { return fBusy; }
    void CheckForChanges() override {}
    void SetDialogUpdated(bool) override {}
    void CatchEmptyNumberFieldsOnExit(QObject *) override {}
    void RichEditKeyUp(QObject *) override {}

    TDiary fDiary;
    TDay *fCurrent = nullptr;
    bool fBusy = false;
};

} // namespace maplewick::test
