#include "writing/DayBytes.h"

#include "model/DiaryWriter.h"

#include <QBuffer>

#include <array>

namespace maplewick {

QByteArray DayBytes(const TDay &aDay) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const std::array<const TDay *, 1> days{&aDay};
    WriteDiaryDays(buffer, QString(), days);
    return bytes;
}

} // namespace maplewick
