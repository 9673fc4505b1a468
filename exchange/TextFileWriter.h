#pragma once

// The text files the programs write for people and spreadsheets: UTF-8 with a
// byte-order mark, CR LF after every line, the last one included.

#include <QAnyStringView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace maplewick {

class TTextFileWriter {
public:
    // Writes the byte-order mark. Every write is checked: a failure throws
    // TFileError with the device's error text.
    explicit TTextFileWriter(QIODevice &aDevice);

    // The text as stored (inner line breaks included), then CR LF.
    void WriteLine(QAnyStringView aText = {});

private:
    void Write(const QByteArray &aBytes);

    QIODevice &fDevice;
};

// Writes all of aBytes; a failure throws TFileError with the device's error
// text.
void WriteBytes(QIODevice &aDevice, const QByteArray &aBytes);

// Creates or replaces aFileName with the lines aWriteLines writes. The file
// goes through QSaveFile: when anything fails (TFileError with the device's
// error text, or whatever aWriteLines throws) no file is left half-written and
// an existing one stays as it was.
void WriteTextFile(const QString &aFileName, const std::function<void(TTextFileWriter &)> &aWriteLines);

} // namespace maplewick
