#pragma once

// Failures travel as exceptions carrying the text the user sees.

#include <QString>

#include <exception>

namespace maplewick {

class Error : public std::exception {
public:
    explicit Error(QString aMessage) : fMessage(std::move(aMessage)), fUtf8(fMessage.toUtf8()) {}
    const QString &message() const { return fMessage; }
    const char *what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};

// A text that is not a number of the wanted kind.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A file that could not be written or read; the message is the platform's.
class FileError : public Error {
public:
    using Error::Error;
};

} // namespace maplewick
