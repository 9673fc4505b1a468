#include "app/picture/PicturePage.h"

#include "app/picture/ImageOfTheDay.h"
#include "app/picture/JpegFileFilter.h"
#include "common/ApplicationTitle.h"
#include "common/BusyGuard.h"
#include "common/ErrorHandler.h"
#include "exchange/ExchangeTexts.h"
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

void showMessage(QWidget *aParent, const QString &aText) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, aText, QMessageBox::Ok, aParent);
    box.exec();
}

} // namespace

TPicturePage::TPicturePage(TPageHost &aHost, const QString &aDiaryFileName, QFileDialog &aOpenDialog,
                           QByteArray &aBytes, QWidget *aParent)
    : QWidget(aParent), fHost(aHost), fDiaryFileName(aDiaryFileName), fOpenDialog(aOpenDialog),
      fBytes(aBytes), fImage(new TImageOfTheDay(this)),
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
        fBytes.clear();
        return;
    }
    const QByteArray &shown = fImage->Bytes();
    if (shown.constData() != picture.constData() || shown.size() != picture.size())
        fImage->LoadFromBytes(picture);
}

void TPicturePage::TakeIntoDay(TDay &aDay) {
    if (fBytes.isEmpty())
        aDay.SetEmptyPicture();
    else
        aDay.fPicture = fBytes;
    fBytes.clear();
}

bool TPicturePage::Differs(const TDay &aDay) const {
    return !TMWByteUtils::SameByteArray(aDay.fPicture, fBytes);
}

void TPicturePage::PictureToBytes() {
    if (fImage->HasPicture())
        fBytes = fImage->Bytes();
}

void TPicturePage::ButtonLoadPictureFromFileClick() {
    RunGuarded(this, kApplicationTitle, [this] {
        TBusyGuard guard(fHost.Busy());
        if (guard.Entered())
            LoadPictureFromFile();
    });
}

void TPicturePage::LoadPictureFromFile() {
    // Starts in the diary's folder; a new diary leaves the dialog where it was.
    if (!fDiaryFileName.isEmpty())
        fOpenDialog.setDirectory(QFileInfo(fDiaryFileName).absolutePath());
    fOpenDialog.selectFile(QString());
    fOpenDialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a missing file is accepted and answered below.
    fOpenDialog.setFileMode(QFileDialog::AnyFile);
    ShowJpegFiles(fOpenDialog);
    fOpenDialog.setDefaultSuffix(QString());

    if (fOpenDialog.exec() == QDialog::Accepted) {
        const QString fileName = fOpenDialog.selectedFiles().value(0);
        if (QFileInfo(fileName).isFile()) {
            TWaitCursor cursor;
            fImage->LoadFromFile(fileName);
        } else {
            showMessage(this, FileDoesNotExistMessage(fileName));
        }
    }
    fHost.CheckForChanges();
}

void TPicturePage::ButtonDeleteJpgClick() {
    RunGuarded(this, kApplicationTitle, [this] {
        TBusyGuard guard(fHost.Busy());
        if (!guard.Entered())
            return;
        fImage->Clear();
        fBytes.clear();
        fHost.CheckForChanges();
    });
}

} // namespace maplewick
