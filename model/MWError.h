#pragma once

// Failures travel as exceptions carrying the text the user sees.

#include <QString>

#include <exception>

namespace maplewick {

class TError : public std::exception {
public:
    explicit TError(QString aMessage) : fMessage(std::move(aMessage)), fUtf8(fMessage.toUtf8()) {}
    const QString &Message() const { return fMessage; }
    const char *what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};

// A text that is not a number of the wanted kind.
class TConvertError : public TError {
public:
    using TError::TError;
};

// A file that could not be written or read; the message is the platform's.
class TFileError : public TError {
public:
    using TError::TError;
};

} // namespace maplewick
