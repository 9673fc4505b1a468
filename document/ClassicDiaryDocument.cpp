#include "document/ClassicDiaryDocument.h"

#include "document/SaveTexts.h"
#include "model/DiaryReader.h"
#include "model/DiaryVersions.h"
#include "model/DiaryWriter.h"
#include "model/MWError.h"

#include <QFileInfo>

namespace maplewick::classic {

TDiaryDocument::TDiaryDocument(QObject *aParent) : TDocumentFile(aParent) {}

TDiaryDocument::~TDiaryDocument() = default;

TDay &TDiaryDocument::DayOf(TDateTime aDate) {
    return fDiary->GetDay(aDate);
}

TDocumentOutcome TDiaryDocument::Open(const QString &aFileName) {
    if (TDocumentOutcome refused = TakeFile(aFileName); !refused.Done())
        return refused;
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
    fDiary->fVersion = kClassicVersion;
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
    fDiaryRelease.Release(std::move(fDiary));
}

TDocumentOutcome TDiaryDocument::WriteFile(const QString &aFileName, const TSaveWithoutBackup &) {
    // A failed save changes no file; its message says so.
    const bool existed = QFileInfo::exists(aFileName);
    try {
        WriteDiaryFile(aFileName, *fDiary);
    } catch (const TFileError &error) {
        return TDocumentOutcome::Failure(SaveFailureText(aFileName, error.Message(), existed));
    }
    return TDocumentOutcome::Saved(existed);
}

} // namespace maplewick::classic
