#pragma once

// A file dialog that is kept and shown again (the windows' OpenDialog1 and
// SaveDialog1) can close while the completion list of its name field is
// still open: Enter accepts the name without taking a completion. The list
// then stays over the window and swallows the next key.

class QFileDialog;

namespace maplewick {

// Closes aDialog's completion list whenever the dialog closes.
void CloseCompletionWithDialog(QFileDialog &aDialog);

} // namespace maplewick
