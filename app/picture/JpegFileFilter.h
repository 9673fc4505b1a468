#pragma once

// The picture dialog's filter. Its caption is "JPG Files (*.jpg)", but camera
// files are often named IMG_0001.JPG or photo.jpeg, and the dialog's own
// filter would hide those on a case-sensitive file system: the list shows
// .jpg and .jpeg files in any letter case.

class QFileDialog;

namespace maplewick {

void ShowJpegFiles(QFileDialog &aDialog);

} // namespace maplewick
