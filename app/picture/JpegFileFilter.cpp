#include "app/picture/JpegFileFilter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>

namespace maplewick {

void ShowJpegFiles(QFileDialog &aDialog) {
    aDialog.setNameFilter(QStringLiteral("JPG Files (*.jpg)"));
    // The caption names one pattern; the list the dialog shows is its file
    // system model's, which takes more (until the next name filter is set).
    aDialog.setFilter(aDialog.filter() & ~QDir::CaseSensitive);
    if (auto *files = aDialog.findChild<QFileSystemModel *>())
        files->setNameFilters({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")});
}

} // namespace maplewick
