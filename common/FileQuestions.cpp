#include "common/FileQuestions.h"

#include "common/DiaryFileTexts.h"
#include "utils/PendingBackup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>

namespace maplewick {

QMessageBox::StandardButton AskToSaveChanges(QWidget *aParent) {
    QMessageBox question(QMessageBox::Question, kApplicationTitle, kSaveQuestion,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, aParent);
    question.setDefaultButton(QMessageBox::Yes);
    // A reflexive Escape never throws work away.
    question.setEscapeButton(QMessageBox::Cancel);
    const int answer = question.exec();
    return answer == QMessageBox::Yes || answer == QMessageBox::No ? QMessageBox::StandardButton(answer)
                                                                   : QMessageBox::Cancel;
}

TChangedFileAnswer AskAboutChangedFile(QWidget *aParent, const QString &aFileName, TChangedFileMerge aMerge) {
    const bool mergeable = aMerge != TChangedFileMerge::None;
    QMessageBox question(QMessageBox::Warning, kApplicationTitle, ChangedOnDiskText(aFileName, mergeable),
                         QMessageBox::Cancel, aParent);
    QPushButton *merge = mergeable ? question.addButton(kMergeButton, QMessageBox::AcceptRole) : nullptr;
    const QPushButton *overwrite = question.addButton(kOverwriteButton, QMessageBox::DestructiveRole);
    const QPushButton *saveAs = question.addButton(kSaveUnderAnotherNameButton, QMessageBox::AcceptRole);
    if (aMerge == TChangedFileMerge::WithBase)
        question.setDefaultButton(merge);
    else
        question.setDefaultButton(QMessageBox::Cancel);
    question.setEscapeButton(QMessageBox::Cancel);
    question.exec();
    if (merge && question.clickedButton() == merge)
        return TChangedFileAnswer::Merge;
    if (question.clickedButton() == overwrite)
        return TChangedFileAnswer::Overwrite;
    if (question.clickedButton() == saveAs)
        return TChangedFileAnswer::SaveAs;
    return TChangedFileAnswer::Cancel;
}

bool AskToSaveWithoutBackup(QWidget *aParent, const QString &aFileName, const TBackupFailure &aFailure) {
    QMessageBox question(QMessageBox::Warning, kApplicationTitle,
                         NoBackupText(aFileName, aFailure.NoRoom(), aFailure.ErrorText()),
                         QMessageBox::Cancel, aParent);
    const QPushButton *saveAnyway =
        question.addButton(kSaveWithoutBackupButton, QMessageBox::DestructiveRole);
    question.setDefaultButton(QMessageBox::Cancel);
    question.setEscapeButton(QMessageBox::Cancel);
    // Asked in the middle of the save, under its wait cursor.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    question.exec();
    QGuiApplication::restoreOverrideCursor();
    return question.clickedButton() == saveAnyway;
}

} // namespace maplewick
