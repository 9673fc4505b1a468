#include "app/picture/ImageOfTheDay.h"

#include "model/MWError.h"
#include "picture/PictureFormat.h"
#include "picture/PictureSize.h"

#include <QFile>
#include <QPainter>

namespace maplewick {

TImageOfTheDay::TImageOfTheDay(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("ImageOfTheDay"));
    setFixedSize(kPictureBoxSize);
}

void TImageOfTheDay::LoadFromBytes(const QByteArray &aBytes) {
    fBytes = aBytes;
    fDecodeError.clear();
    try {
        fImage = DecodePictureBytes(aBytes, size());
    } catch (const TError &error) {
        fImage = QImage();
        fDecodeError = error.Message();
    }
    update();
}

void TImageOfTheDay::LoadFromFile(const QString &aFileName) {
    const TPictureFormat format = FormatOfFileName(aFileName);
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TFileError(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TFileError(file.errorString());
    QImage image = DecodePicture(bytes, format, size());
    fBytes = std::move(bytes);
    fImage = std::move(image);
    fDecodeError.clear();
    update();
}

void TImageOfTheDay::Clear() {
    fBytes.clear();
    fImage = QImage();
    fDecodeError.clear();
    update();
}

void TImageOfTheDay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (!fImage.isNull()) {
        painter.drawImage(QPoint(0, 0), fImage);
    } else if (!fDecodeError.isEmpty()) {
        painter.drawText(
            rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            QStringLiteral("The picture of this day cannot be shown: its data is not a picture "
                           "this program can read (%1). The day keeps it unchanged until another "
                           "picture is loaded or the picture is deleted.")
                .arg(fDecodeError));
    }
}

} // namespace maplewick
