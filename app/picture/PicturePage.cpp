#include "app/picture/PicturePage.h"

#include "app/picture/ImageOfTheDay.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/ErrorHandler.h"
#include "model/UnitDiary.h"
#include "utils/mwByteUtils.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace maplewick {
namespace {

// The filter "JPG Files (*.jpg)|*.jpg" in Qt's notation.
const QString kJpgFilter = QStringLiteral("JPG Files (*.jpg)");

void showMessage(QWidget *aParent, const QString &aText) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, aText, QMessageBox::Ok, aParent);
    box.exec();
}

} // namespace

TPicturePage::TPicturePage(TPicturePageHost &aHost, QWidget *aParent)
    : QWidget(aParent), fHost(aHost), fImage(new TImageOfTheDay(this)),
      fLoadButton(new QPushButton(QStringLiteral("Load &jpg picture from file"), this)),
      fDeleteButton(new QPushButton(QStringLiteral("&Delete jpg"), this)) {
    setObjectName(QStringLiteral("PicturePage"));
    fLoadButton->setObjectName(QStringLiteral("ButtonLoadPictureFromFile"));
    fDeleteButton->setObjectName(QStringLiteral("ButtonDeleteJpg"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(fLoadButton);
    buttons->addWidget(fDeleteButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fImage, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(fLoadButton, &QPushButton::clicked, this, [this] { ButtonLoadPictureFromFileClick(); });
    connect(fDeleteButton, &QPushButton::clicked, this, [this] { ButtonDeleteJpgClick(); });
}

void TPicturePage::ShowDay(TDay &aDay) {
    const QByteArray &picture = aDay.fPicture;
    if (picture.isEmpty()) {
        fImage->Clear();
        fHost.PictureBytes().clear();
        return;
    }
    const QByteArray &shown = fImage->Bytes();
    if (shown.constData() != picture.constData() || shown.size() != picture.size())
        fImage->LoadFromBytes(picture);
}

void TPicturePage::TakeIntoDay(TDay &aDay) {
    QByteArray &bytes = fHost.PictureBytes();
    if (bytes.isEmpty())
        aDay.SetEmptyPicture();
    else
        aDay.fPicture = bytes;
    bytes.clear();
}

bool TPicturePage::Differs(const TDay &aDay) const {
    return !TMWByteUtils::SameByteArray(aDay.fPicture, fHost.PictureBytes());
}

void TPicturePage::PictureToBytes() {
    if (fImage->HasPicture())
        fHost.PictureBytes() = fImage->Bytes();
}

void TPicturePage::ButtonLoadPictureFromFileClick() {
    RunGuarded(this, kApplicationTitle, [this] {
        TBusyGuard guard(fHost.Busy());
        if (guard.entered())
            loadPictureFromFile();
    });
}

void TPicturePage::loadPictureFromFile() {
    QFileDialog &dialog = fHost.OpenDialog();
    // Starts in the diary's folder; a new diary leaves the dialog where it was.
    const QString diaryFileName = fHost.DiaryFileName();
    if (!diaryFileName.isEmpty())
        dialog.setDirectory(QFileInfo(diaryFileName).absolutePath());
    dialog.selectFile(QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a missing file is accepted and answered below.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kJpgFilter);
    dialog.setDefaultSuffix(QString());

    if (dialog.exec() == QDialog::Accepted) {
        const QString fileName = dialog.selectedFiles().value(0);
        if (QFileInfo(fileName).isFile()) {
            TWaitCursor cursor;
            fImage->LoadFromFile(fileName);
        } else {
            showMessage(this, QStringLiteral("File ") + fileName + QStringLiteral(" does not exist."));
        }
    }
    fHost.CheckForChanges();
}

void TPicturePage::ButtonDeleteJpgClick() {
    RunGuarded(this, kApplicationTitle, [this] {
        TBusyGuard guard(fHost.Busy());
        if (!guard.entered())
            return;
        fImage->Clear();
        fHost.PictureBytes().clear();
        fHost.CheckForChanges();
    });
}

} // namespace maplewick
