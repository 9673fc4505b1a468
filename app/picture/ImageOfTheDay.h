#pragma once

// The picture control of the picture page. It keeps the exact bytes it was
// loaded with and hands the same shared array back, so serialising a shown
// picture copies nothing and always gives back what was loaded; it decodes
// once per load and paints the scaled picture from its top left corner.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

namespace maplewick {

class TImageOfTheDay : public QWidget {
public:
    explicit TImageOfTheDay(QWidget *aParent = nullptr);

    // Shows a day's picture, its format recognised from the content. Bytes
    // that cannot be decoded are kept all the same (the day must not lose
    // them), and the control says in words that the picture cannot be shown.
    void LoadFromBytes(const QByteArray &aBytes);
    // Loads a picture file, its format chosen by the extension. Throws the
    // format's TError when the file cannot be read as a picture; the control
    // then stays as it was.
    void LoadFromFile(const QString &aFileName);
    void Clear();

    bool HasPicture() const { return !fBytes.isEmpty(); }
    // The bytes exactly as loaded, sharing their data with the array loaded.
    const QByteArray &Bytes() const { return fBytes; }
    // The decoded picture as shown; null when empty or undecodable.
    const QImage &ShownImage() const { return fImage; }
    // Why the bytes held cannot be shown; empty when they can.
    const QString &DecodeError() const { return fDecodeError; }

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    QByteArray fBytes;
    QImage fImage;
    QString fDecodeError;
};

} // namespace maplewick
