#include "classic/UnitAbout.h"

#include "utils/ProgramVersion.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace maplewick::classic {
namespace {

constexpr int kClientWidth = 482;
constexpr int kClientHeight = 194;
constexpr int kTitlePoints = 26;
constexpr int kLinePoints = 16;

QLabel *line(const QString &aText, int aPoints, QWidget *aParent) {
    auto *label = new QLabel(aText, aParent);
    QFont font = label->font();
    font.setPointSize(aPoints);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget *aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(line(QStringLiteral("Maplewick"), kTitlePoints, this));
    layout->addWidget(line(QStringLiteral("Version ") + kClassicProgramVersion, kLinePoints, this));
    layout->addWidget(line(QStringLiteral("Copyright (c) Orvalen"), kLinePoints, this));
    layout->addWidget(line(QStringLiteral("Your diary, one day at a time"), kLinePoints, this));

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormAbout::ButtonOkClick);
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormAbout::ButtonOkClick() {
    accept();
}

} // namespace maplewick::classic
