#include "document/DiaryDocument.h"

#include "backups/DayRestore.h"
#include "document/DiaryView.h"
#include "document/SaveTexts.h"
#include "exchange/TaskImport.h"
#include "model/DateTimeConv.h"
#include "model/DayCopy.h"
#include "model/DiaryReader.h"
#include "model/DiaryVersions.h"
#include "model/DiaryWriter.h"
#include "model/FilledDays.h"
#include "model/MWError.h"
#include "search/DayTexts.h"
#include "writing/DayStandIn.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace maplewick {

namespace {

constexpr int kMaxBackup = 5;
constexpr int kRecoveryIntervalMs = 3000;

// Why the diary can not be saved at all: a text longer than the file can
// hold, named as the window names it; empty when every text fits.
QString tooLongText(const TDiary &aDiary) {
    for (const auto &day : aDiary.fDB) {
        if (const auto found = FindLongText(*day, kMaxTextUnits))
            return TextTooLongText(found->where, QLocale().toString(ToQDate(day->fDate), QLocale::LongFormat),
                                   found->units, kMaxTextUnits);
    }
    return {};
}

} // namespace

TDiaryDocument::TDiaryDocument(TEnvironment aEnvironment, QObject *aParent)
    : TDocumentFile(aParent), fEnvironment(std::move(aEnvironment)) {
    fRecoveryTimer.setSingleShot(true);
    connect(&fRecoveryTimer, &QTimer::timeout, this, [this] {
        // A safety net: nothing it meets may interrupt the user.
        try {
            WriteRecovery();
        } catch (const std::exception &) {
        }
    });
}

TDiaryDocument::~TDiaryDocument() {
    DiscardRecovery();
}

TDay &TDiaryDocument::DayOf(TDateTime aDate) {
    return fDiary->GetDay(aDate);
}

const TDay *TDiaryDocument::DayShown() const {
    return fView ? fView->DayShown() : nullptr;
}

TDocumentOutcome TDiaryDocument::Open(const QString &aFileName) {
    if (TDocumentOutcome refused = TakeFile(aFileName); !refused.Done())
        return refused;
    // The diary shown goes first: the next one is read with the memory to
    // itself.
    ReleaseDiary();
    fDiary = std::make_unique<TDiary>();
    if (!ReadDiaryFile(aFileName, *fDiary)) {
        TDocumentOutcome failed = RefusedAsNewer(*fDiary) ? TDocumentOutcome::Newer(fDiary->fVersion)
                                  : RefusedUnread(*fDiary)
                                      ? TDocumentOutcome::Refusal(TDocumentOutcome::TRefusal::NoDiary)
                                      : TDocumentOutcome::Failure();
        New();
        return failed;
    }
    fDiary->fVersion = kCurrentVersion;
    NoteOnDisk();
    // First of all: what pointed into the diary before is let go of.
    emit daysReplaced();
    SetFileName(aFileName);
    SetModified(false);
    return {};
}

void TDiaryDocument::New() {
    ReleaseDiary();
    fDiary = std::make_unique<TDiary>();
    emit daysReplaced();
    ReleaseFile();
    SetModified(false);
}

void TDiaryDocument::Close() {
    ReleaseDiary();
    ReleaseFile(true);
    emit daysReplaced();
}

void TDiaryDocument::ReleaseDiary() {
    DiscardRecovery();
    fDiaryRelease.Release(std::move(fDiary));
}

void TDiaryDocument::NoteDayChanged(const TDay &aDay) {
    fChangedDays.Note(aDay);
    SetModified(true);
    ScheduleRecoveryWrite();
}

TDay &TDiaryDocument::RestoreDay(QDate aDate, const TDay *aBackupDay) {
    TDay &day = maplewick::RestoreDay(*fDiary, aDate, aBackupDay);
    NoteDayChanged(day);
    emit daysChanged();
    return day;
}

void TDiaryDocument::RestoreDiary(const TDiary &aBackup) {
    // Every day changes: the recovery file keeps the backup's days, and the
    // dates only the diary had as emptied.
    std::set<QDate> restored;
    for (const auto &day : aBackup.fDB)
        restored.insert(ToQDate(day->fDate));
    fChangedDays.Clear();
    for (const auto &day : fDiary->fDB) {
        if (restored.contains(ToQDate(day->fDate)))
            continue;
        fChangedDays.Note(*day);
        fChangedDays.NoteRemoved(*day);
    }
    maplewick::RestoreDiary(*fDiary, aBackup);
    emit daysReplaced();
    for (const auto &day : fDiary->fDB)
        NoteDayChanged(*day);
    SetModified(true);
}

qsizetype TDiaryDocument::ImportTasks(const QString &aFileName, bool aIgnoreStartDateTime) {
    // The file is read completely before a task is added, so a failure adds
    // nothing; either way the diary counts as changed.
    TTaskRecords records;
    try {
        records = ReadTaskFile(aFileName, aIgnoreStartDateTime);
    } catch (...) {
        SetModified(true);
        emit daysChanged();
        throw;
    }
    // The days that get tasks, noted before they do.
    for (const TTaskOfTheDay &record : records)
        fChangedDays.Note(DayOf(record.fStartDateTime));
    const qsizetype added = AddTaskRecords(*fDiary, records, aIgnoreStartDateTime);
    SetModified(true);
    ScheduleRecoveryWrite();
    emit daysChanged();
    return added;
}

void TDiaryDocument::TakeKeptDays(TDiary &aKept, std::unique_ptr<TRecoveryFile> aFile) {
    for (auto &keptDay : aKept.fDB) {
        TDay &day = DayOf(keptDay->fDate);
        day = std::move(*keptDay);
        fChangedDays.Note(day);
    }
    fRecovery = std::move(aFile); // rewritten soon with what it now holds
    SetModified(true);
    ScheduleRecoveryWrite();
    emit daysChanged();
}

TDocumentOutcome TDiaryDocument::WriteFile(const QString &aFileName,
                                           const TSaveWithoutBackup &aSaveWithoutBackup) {
    // Days that hold nothing are not written, except the day shown.
    const TDay *shown = DayShown();
    std::erase_if(fDiary->fDB, [&](const auto &day) {
        const bool dropped = day.get() != shown && !IsDayFilled(*day);
        if (dropped)
            fChangedDays.NoteRemoved(*day);
        return dropped;
    });
    // The day shown as the window would have it written, for the save only.
    std::optional<TDay> instead;
    std::optional<TDayStandIn> standIn;
    if (const TDay *savedInstead = fView && shown ? fView->DaySavedInstead() : nullptr) {
        const auto held =
            std::ranges::find_if(fDiary->fDB, [&](const auto &aDay) { return aDay.get() == shown; });
        if (held != fDiary->fDB.end()) {
            instead.emplace(CopyOfDay(*savedInstead));
            standIn.emplace(**held, *instead);
        }
    }
    // A failed save changes no file; its message says so.
    const bool existed = QFileInfo::exists(aFileName);
    bool backupKept = existed;
    try {
        if (const QString tooLong = tooLongText(*fDiary); !tooLong.isEmpty())
            throw TFileError(tooLong);
        const auto askWithoutBackup = [&](const TBackupFailure &aFailure) {
            backupKept = false;
            return aSaveWithoutBackup && aSaveWithoutBackup(aFailure);
        };
        if (!WriteDiaryWithBackup(aFileName, *fDiary, kMaxBackup, fEnvironment, askWithoutBackup))
            return TDocumentOutcome::Of(TDocumentOutcome::TKind::Cancelled); // still unsaved
    } catch (const TFileError &error) {
        return TDocumentOutcome::Failure(SaveFailureText(aFileName, error.Message(), existed));
    }
    return TDocumentOutcome::Saved(backupKept);
}

void TDiaryDocument::Saved() {
    DiscardRecovery();
}

void TDiaryDocument::ScheduleRecoveryWrite() {
    if (!IsModified() || fRecoveryTimer.isActive())
        return;
    // Soon after the change (once the handler that made it has finished),
    // but not more often than every few seconds.
    const qint64 since = fSinceRecoveryWrite.isValid() ? fSinceRecoveryWrite.elapsed() : kRecoveryIntervalMs;
    fRecoveryTimer.start(static_cast<int>(std::max<qint64>(0, kRecoveryIntervalMs - since)));
}

void TDiaryDocument::WriteRecovery() {
    if (!fDiary || !IsModified() || fChangedDays.Empty())
        return;
    if (fView && fView->CommandRunning()) { // a command is half-way: its diary may not be whole
        fRecoveryTimer.start(kRecoveryIntervalMs);
        return;
    }
    std::unique_ptr<TRecoveryFile> previous;
    // The diary got another name, or the kept changes were taken into
    // another diary: they move to that diary's file (a name that stands for
    // the same file keeps it, rewritten with the name).
    if (fRecovery && !fRecovery->IsFileFor(FileName()))
        previous = std::move(fRecovery);
    if (!fRecovery) {
        QString problem;
        fRecovery = TRecoveryFile::ForDiary(FileName(), &problem);
        if (!fRecovery) {
            // Said once: the typing goes on, unguarded.
            fSinceRecoveryWrite.start(); // tried again a few seconds later
            if (!problem.isEmpty() && !fRecoveryOffSaid) {
                fRecoveryOffSaid = true;
                emit recoveryUnavailable(problem);
            }
            return;
        }
    }

    // The day shown as its form stands, so that what is being typed is kept
    // before it is committed.
    const TDay *shownDay = DayShown();
    std::optional<TDay> shown;
    if (shownDay) {
        shown.emplace(CopyOfDay(*shownDay));
        fView->TakeFormAsItStands(*shown);
    }
    std::vector<TDay> emptied;
    emptied.reserve(fChangedDays.RemovedDates().size());
    std::vector<const TDay *> days;
    for (const TDay *day : fChangedDays.Days())
        days.push_back(shownDay && day == shownDay ? &*shown : day);
    for (TDateTime date : fChangedDays.RemovedDates())
        days.push_back(&emptied.emplace_back(date));
    try {
        fRecovery->Write(FileName(), days);
        if (previous)
            previous->Remove();
    } catch (const TError &) {
        // The recovery file is a safety net only: a full or read-only state
        // folder must not interrupt the writing with messages.
    }
    fSinceRecoveryWrite.start();
}

void TDiaryDocument::DiscardRecovery() {
    fRecoveryTimer.stop();
    fChangedDays.Clear();
    if (fRecovery)
        fRecovery->Remove();
    fRecovery.reset();
}

} // namespace maplewick
