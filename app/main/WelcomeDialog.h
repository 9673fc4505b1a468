#pragma once

// The welcome of the very first start (no settings at all): where the diary
// will be kept (the Documents folder proposed, shown and changeable), and the
// other ways to begin: open an existing diary. Escape starts a new diary as
// any start without a last diary does.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace maplewick {

class TWelcomeDialog : public QDialog {
    Q_OBJECT

public:
    // How the user chose to begin. An import from other diaries joins the
    // choices (and the dialog's table of them) once there is one.
    enum class TChoice {
        NewDiary,  // a new diary, kept in Folder() (also when the user pressed Escape)
        OpenDiary, // an existing diary, which the window lets the user pick
    };

    // aFolder: the folder proposed for the diary.
    explicit TWelcomeDialog(const QString &aFolder, QWidget *aParent = nullptr);

    TChoice Choice() const { return fChoice; }
    // The folder the diary will be kept in, as shown.
    QString Folder() const;

private:
    void ChooseFolder();

    QLineEdit *fFolder;
    TChoice fChoice = TChoice::NewDiary;
};

} // namespace maplewick
