#include "app/main/UnitAbout.h"

#include "utils/ProgramVersion.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace maplewick {

namespace {

QLabel *centredLine(const QString &aText, int aPixelSize, QWidget *aParent) {
    auto *label = new QLabel(aText, aParent);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(aPixelSize);
    label->setFont(font);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget *aParent)
    : QDialog(aParent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(482, 194);

    auto *layout = new QVBoxLayout(this);
    QLabel *product = centredLine(QStringLiteral("Maplewick"), 35, this);
    product->setObjectName(QStringLiteral("LabelProductName"));
    QLabel *version = centredLine(QStringLiteral("Version ") + kMaplewickProgramVersion, 21, this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    QLabel *notice = centredLine(QStringLiteral("Your personal diary, one day at a time"), 21, this);
    notice->setObjectName(QStringLiteral("LabelNotice"));
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(notice);
    layout->addStretch(1);

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFormAbout::ButtonOkClick() {
    accept();
}

} // namespace maplewick
