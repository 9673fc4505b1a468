#pragma once

// The two questions both windows ask before a diary's unsaved changes could
// be lost: whether to save them (Yes, No, Cancel; Escape and the close box
// mean Cancel), and what to do when another program changed the diary's file
// since it was read or last written (Merge... where the window can, Overwrite,
// Save As, Cancel; Escape means Cancel, which is the default unless a merge
// found its base), and whether to save without today's
// backup when it can not be made (Save without backup, Cancel; Cancel is the
// default and the Escape answer).

#include <QMessageBox>
#include <QString>

class QWidget;

namespace maplewick {
struct TBackupFailure;
} // namespace maplewick

namespace maplewick {

// Yes, No or Cancel.
QMessageBox::StandardButton AskToSaveChanges(QWidget *aParent);

enum class TChangedFileAnswer { Merge, Overwrite, SaveAs, Cancel };
// Whether the changed file can be merged into the window's diary, and
// whether the version both grew from was found: Merge... is offered, and is
// the default with a base (else Cancel is).
enum class TChangedFileMerge { None, WithoutBase, WithBase };
TChangedFileAnswer AskAboutChangedFile(QWidget *aParent, const QString &aFileName,
                                       TChangedFileMerge aMerge = TChangedFileMerge::None);

// True when the user chose to save aFileName although its backup can not be
// made, for the reason aFailure. The normal cursor shows while it asks.
bool AskToSaveWithoutBackup(QWidget *aParent, const QString &aFileName, const TBackupFailure &aFailure);

} // namespace maplewick
