// The very first start (no settings at all): the welcome says where the
// diary will be kept and offers an existing diary instead, before the usual
// start-up.

#include "app/main/UnitMainForm.h"

#include "app/main/WelcomeDialog.h"
#include "exchange/ExchangeTexts.h"
#include "utils/DiaryFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace maplewick {

QString TmainForm::Welcome() {
    TWelcomeDialog welcome(DocumentsFolder(), this);
    for (;;) {
        if (welcome.exec() != QDialog::Accepted)
            return {}; // Escape: a new diary, nothing stored
        if (welcome.Choice() == TWelcomeDialog::TChoice::NewDiary) {
            // The folder the user saw, or chose, is where the first save goes.
            QDir().mkpath(welcome.Folder());
            StoreNewDiaryFolder(kSettingsKey, welcome.Folder());
            return {};
        }
        OpenDialog1->setDirectory(welcome.Folder());
        OpenDialog1->selectFile(QString());
        PrepareDiaryDialog(*OpenDialog1);
        if (OpenDialog1->exec() == QDialog::Accepted) {
            QString chosen = OpenDialog1->selectedFiles().value(0);
            if (QFileInfo(chosen).isFile())
                return chosen;
            ShowMessage(FileDoesNotExistMessage(chosen));
        }
        // Nothing picked: back to the welcome.
    }
}

} // namespace maplewick
