#include "common/FileDialogCompletion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

namespace maplewick {

void CloseCompletionWithDialog(QFileDialog &aDialog) {
    QObject::connect(&aDialog, &QDialog::finished, &aDialog, [&aDialog] {
        for (const QCompleter *completer : aDialog.findChildren<QCompleter *>())
            if (QAbstractItemView *list = completer->popup(); list && list->isVisible())
                list->hide();
    });
}

} // namespace maplewick
