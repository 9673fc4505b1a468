#pragma once

// The about box of Maplewick Classic: program name, version and two notice
// lines in a fixed-size dialog closed by its OK button.

#include <QDialog>

namespace maplewick::classic {

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *aParent = nullptr);

    void ButtonOkClick();
};

} // namespace maplewick::classic
