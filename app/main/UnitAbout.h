#pragma once

// The about box: product name, version and a notice line above "Ok".

#include <QDialog>

namespace maplewick {

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *aParent = nullptr);

private:
    void ButtonOkClick();
};

} // namespace maplewick
