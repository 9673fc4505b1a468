// Merging another machine's diary into the open one: the conflict copies a
// file-sync tool left beside the diary, offered when the diary is opened,
// and the diary's own file when another machine's save came in its place
// (Save's question offers it), each shown in the merge window. A merge changes the diary in memory only:
// it is marked changed, and the next save keeps its file as it is now in
// today's backup, so nothing saved is lost. A conflict copy is never written
// or removed.

#include "app/main/UnitMainForm.h"

#include "backups/MergeForm.h"
#include "common/BusyGuard.h"
#include "common/FileQuestions.h"
#include "merge/CopiesToMerge.h"
#include "merge/CopyMerge.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace maplewick {
namespace {

QString namesOf(const std::vector<TConflictCopy> &aCopies) {
    QStringList names;
    for (const TConflictCopy &copy : aCopies)
        names << QFileInfo(copy.fileName).fileName();
    return names.join(QLatin1Char('\n'));
}

QString leftAloneText(const std::vector<TLeftAloneCopy> &aCopies) {
    QStringList lines;
    for (const TLeftAloneCopy &copy : aCopies)
        lines << QStringLiteral("%1: %2").arg(QFileInfo(copy.fileName).fileName(), copy.problem);
    return QStringLiteral("These can not be merged and are left as they are:\n") +
           lines.join(QLatin1Char('\n'));
}

} // namespace

void TmainForm::OfferConflictCopies() {
    if (FileName().isEmpty())
        return;
    TCopiesToMerge copies;
    {
        const TWaitCursor cursor;
        const QDateTime written = GetDialogUpdated() ? QDateTime() : QFileInfo(FileName()).lastModified();
        copies = SortConflictCopies(FileName(), *Diary(), written);
    }
    if (copies.toMerge.empty() && copies.leftAlone.empty())
        return; // none, or every one merged before
    const QString diary = QFileInfo(FileName()).fileName();
    if (copies.toMerge.empty()) {
        ShowMessage(QStringLiteral("Beside %1 a file-sync tool left conflict copies of it. ").arg(diary) +
                    leftAloneText(copies.leftAlone));
        return;
    }
    QString text = QStringLiteral("Beside %1 a file-sync tool left conflict copies of it, written when two "
                                  "machines changed the diary:\n\n%2\n\nMerge them into the open diary? "
                                  "Each is shown in the merge window first, and nothing is written until "
                                  "you save.")
                       .arg(diary, namesOf(copies.toMerge));
    if (!copies.leftAlone.empty())
        text += QStringLiteral("\n\n") + leftAloneText(copies.leftAlone);
    QMessageBox question(QMessageBox::Question, kApplicationTitle, text, QMessageBox::NoButton, this);
    QPushButton *merge = question.addButton(QStringLiteral("&Merge..."), QMessageBox::AcceptRole);
    QPushButton *later = question.addButton(QStringLiteral("&Not Now"), QMessageBox::RejectRole);
    question.setDefaultButton(merge);
    question.setEscapeButton(later);
    question.exec();
    if (question.clickedButton() != merge)
        return;
    for (const TConflictCopy &copy : copies.toMerge)
        MergeOtherDiary(copy.fileName);
}

bool TmainForm::MergeOtherDiary(const QString &aFileName) {
    CatchEmptyNumberFieldsOnExit(nullptr);
    std::optional<TOtherDiary> other;
    // As it is read: a copy rewritten while it is merged counts as another.
    const QString identity = CopyIdentity(aFileName);
    {
        const TWaitCursor cursor;
        // The diary as it is now, with its unsaved changes, is this side.
        const QDateTime written = GetDialogUpdated() ? QDateTime() : QFileInfo(FileName()).lastModified();
        other.emplace(PrepareOtherDiary(aFileName, *Diary(), written, BackupCandidates(FileName())));
    }
    if (!other->problem.isEmpty()) {
        ShowMessage(QStringLiteral("File %1 can not be merged: %2. It is left as it is.")
                        .arg(aFileName, other->problem));
        return false;
    }
    // Brought in by an earlier merge: nothing to do.
    if (!other->BringsChanges())
        return false;
    TMergeForm form(*Diary(), *other, this);
    if (form.exec() != QDialog::Accepted)
        return false;
    const TMergeOutcome<TDiary> merged = form.Merged();
    // The merged diary takes the open one's place as a restored backup does.
    RestoreDiaryFromBackup(merged.merged);
    if (aFileName != FileName())
        fMergedCopies.push_back({.fileName = aFileName, .identity = identity});
    ShowDone(QStringLiteral("%1 merged into the diary: save it to keep the merge.")
                 .arg(QFileInfo(aFileName).fileName()));
    return true;
}

TChangedFileMerge TmainForm::PrepareChangedFileMerge(const QString &aFileName) {
    fChangedFile.reset();
    const TWaitCursor cursor;
    // This side is the diary as the form stands.
    TakeFormForSave();
    // As it is read: a file written again while it is merged asks again.
    fChangedFileIdentity = TFileIdentity::Of(aFileName);
    auto other = std::make_unique<TOtherDiary>(
        PrepareOtherDiary(aFileName, *Diary(), QDateTime(), BackupCandidates(aFileName)));
    if (!other->problem.isEmpty())
        return TChangedFileMerge::None;
    const TChangedFileMerge merge =
        other->base ? TChangedFileMerge::WithBase : TChangedFileMerge::WithoutBase;
    fChangedFile = std::move(other);
    return merge;
}

void TmainForm::MergeChangedFile() {
    const std::unique_ptr<TOtherDiary> other = std::move(fChangedFile);
    if (!other)
        return;
    TMergeForm form(*Diary(), *other, this);
    if (form.exec() != QDialog::Accepted)
        return;
    RestoreDiaryFromBackup(form.Merged().merged);
    // The file holds nothing the diary lacks now: a save writes over it
    // unasked, unless it changes again.
    fDocument.NoteMergedFile(fChangedFileIdentity);
    ShowDone(QStringLiteral("The file on the disk was merged into the diary: save it to keep the merge."));
}

} // namespace maplewick
