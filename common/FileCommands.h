#pragma once

// The file commands both windows run over their document, written once: the
// question whether to save before the diary could be lost, Save, and Save As,
// with the questions a save asks on its way (a file another program changed,
// a backup that can not be made) and the message for a file another window
// has. The document does the work; the window gives what differs (how its
// form is taken into the diary, its Save As dialog, what it shows after a
// save) through TFileCommandsWindow.
//
// These run inside a command that holds the window's busy flag; a failed save
// throws TFileError with the document's message, for the command's error box.

#include "common/FileQuestions.h"
#include "document/DocumentFile.h"

#include <QString>

#include <optional>

class QWidget;

namespace maplewick {

class TFileCommandsWindow {
public:
    virtual ~TFileCommandsWindow() = default;

    // Takes what the window shows into the diary before it is written; may
    // throw (a number field that is no number), and then nothing is written.
    virtual void TakeFormForSave() = 0;
    // The name chosen in the window's Save As dialog; none when cancelled.
    virtual std::optional<QString> ChooseSaveAsName() = 0;
    // A save was done (aRenamed: by Save As, which gave the diary its file).
    virtual void ShowSaved(const TDocumentOutcome &aOutcome, bool aRenamed) = 0;
    // Another program wrote aFileName, the diary's file: whether the window
    // can merge it into the diary (read whole, and with the version both
    // grew from or without), asked before the question about it. A window
    // that merges no diaries leaves it at None.
    virtual TChangedFileMerge PrepareChangedFileMerge(const QString & /*aFileName*/) {
        return TChangedFileMerge::None;
    }
    // The user chose to merge it: the window shows the merge, and when the
    // user accepts, the diary is the merged one, marked changed (not yet
    // saved). Called only after PrepareChangedFileMerge offered it.
    virtual void MergeChangedFile() {}
};

class TFileCommands {
public:
    // aWindow parents the questions and messages.
    TFileCommands(QWidget &aWindow, TDocumentFile &aDocument, TFileCommandsWindow &aCommands);

    // Asks whether to save the unsaved changes (Yes, No, Cancel). True when
    // the calling command may go on: No, or Yes and the diary was saved.
    bool AskToSave();
    // Saves the diary to its file (a new diary: Save As). True when saved.
    bool Save();
    // Saves the diary under the name the dialog gives. True when saved.
    bool SaveAs();

private:
    // Writes the diary to aFileName: its own file, or by Save As.
    bool Write(const QString &aFileName, bool aSaveAs);
    void ShowMessage(const QString &aText);

    QWidget &fWindow;
    TDocumentFile &fDocument;
    TFileCommandsWindow &fCommands;
};

} // namespace maplewick
