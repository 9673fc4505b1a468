#pragma once

// The two questions both windows ask before a diary's unsaved changes could
// be lost: whether to save them (Yes, No, Cancel; Escape and the close box
// mean Cancel), and what to do when another program changed the diary's file
// since it was read or last written (Overwrite, Save As, Cancel; Cancel is
// the default and the Escape answer), and whether to save without today's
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

enum class TChangedFileAnswer { Overwrite, SaveAs, Cancel };
TChangedFileAnswer AskAboutChangedFile(QWidget *aParent, const QString &aFileName);

// True when the user chose to save aFileName although its backup can not be
// made, for the reason aFailure. The normal cursor shows while it asks.
bool AskToSaveWithoutBackup(QWidget *aParent, const QString &aFileName, const TBackupFailure &aFailure);

} // namespace maplewick
