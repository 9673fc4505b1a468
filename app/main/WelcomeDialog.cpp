#include "app/main/WelcomeDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace maplewick {

namespace {

// The ways to begin besides a new diary, left to right.
struct TOtherChoice {
    const char *caption;
    const char *objectName;
    TWelcomeDialog::TChoice choice;
};
// "Import from another diary..." joins here once an import exists.
constexpr std::array kOtherChoices = {
    TOtherChoice{"Open an existing diary...", "ButtonOpenExistingDiary", TWelcomeDialog::TChoice::OpenDiary},
};

} // namespace

TWelcomeDialog::TWelcomeDialog(const QString &aFolder, QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("DialogWelcome"));
    setWindowTitle(QStringLiteral("Welcome to Maplewick"));
    auto *layout = new QVBoxLayout(this);

    auto *heading = new QLabel(QStringLiteral("Welcome to Maplewick"), this);
    QFont large = heading->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    heading->setFont(large);
    layout->addWidget(heading);

    auto *where =
        new QLabel(QStringLiteral("Maplewick keeps your diary in one file, with a dated backup "
                                  "beside it at every save. The first save puts it in this folder:"),
                   this);
    where->setWordWrap(true);
    layout->addWidget(where);

    auto *folderRow = new QHBoxLayout;
    fFolder = new QLineEdit(QDir::toNativeSeparators(aFolder), this);
    fFolder->setObjectName(QStringLiteral("EditDiaryFolder"));
    fFolder->setReadOnly(true);
    fFolder->setMinimumWidth(fFolder->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    where->setBuddy(fFolder);
    auto *change = new QPushButton(QStringLiteral("&Change..."), this);
    change->setObjectName(QStringLiteral("ButtonChangeDiaryFolder"));
    change->setAutoDefault(false);
    folderRow->addWidget(fFolder, 1);
    folderRow->addWidget(change);
    layout->addLayout(folderRow);

    auto *later =
        new QLabel(QStringLiteral("The File menu opens and starts other diaries at any time."), this);
    later->setWordWrap(true);
    layout->addWidget(later);
    layout->addSpacing(later->fontMetrics().height() / 2);

    auto *buttons = new QHBoxLayout;
    for (const TOtherChoice &other : kOtherChoices) {
        auto *button = new QPushButton(QString::fromLatin1(other.caption), this);
        button->setObjectName(QString::fromLatin1(other.objectName));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, choice = other.choice] {
            fChoice = choice;
            accept();
        });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *start = new QPushButton(QStringLiteral("&Start a new diary"), this);
    start->setObjectName(QStringLiteral("ButtonStartNewDiary"));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, [this] {
        fChoice = TChoice::NewDiary;
        accept();
    });
    buttons->addWidget(start);
    layout->addLayout(buttons);

    connect(change, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    // Escape: a new diary, as every start without a last diary begins.
    connect(this, &QDialog::rejected, this, [this] { fChoice = TChoice::NewDiary; });
    start->setFocus();
}

QString TWelcomeDialog::Folder() const {
    return QDir::fromNativeSeparators(fFolder->text());
}

void TWelcomeDialog::ChooseFolder() {
    QFileDialog dialog(this, QStringLiteral("Where the diary will be kept"), Folder());
    dialog.setObjectName(QStringLiteral("DialogDiaryFolder"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        fFolder->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

} // namespace maplewick
