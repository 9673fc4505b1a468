#pragma once

// Maplewick Classic's diary as a document: the diary and its file
// (TDocumentFile). Classic keeps no recovery file and no changed days: its
// changed flag is a change taken into a day since the last open or save
// (the window adds a form that differs from its day), and a save writes the
// file as it is, without a backup.

#include "document/BackgroundRelease.h"
#include "document/DocumentFile.h"
#include "model/UnitDiary.h"

#include <memory>

namespace maplewick::classic {

class TDiaryDocument : public TDocumentFile {
    Q_OBJECT

public:
    explicit TDiaryDocument(QObject *aParent = nullptr);
    ~TDiaryDocument() override;

    // The diary: a new one until Open; null only after Close.
    TDiary *Diary() { return fDiary.get(); }
    const TDiary *Diary() const { return fDiary.get(); }
    // The diary's day of aDate, made when it has none.
    TDay &DayOf(TDateTime aDate);

    // As Maplewick's document: Refused (Locked) and nothing changed when
    // another window has aFileName; a file that can not be read leaves a new
    // diary.
    TDocumentOutcome Open(const QString &aFileName);
    void New();
    void Close();

protected:
    TDocumentOutcome WriteFile(const QString &aFileName,
                               const TSaveWithoutBackup &aSaveWithoutBackup) override;

private:
    void ReleaseDiary();

    std::unique_ptr<TDiary> fDiary = std::make_unique<TDiary>();
    // Frees the diaries let go of, off the interface thread.
    TBackgroundRelease fDiaryRelease;
};

} // namespace maplewick::classic
