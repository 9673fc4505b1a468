#include "exchange/TextFileWriter.h"

#include "model/ByteSink.h"
#include "model/MWError.h"

#include <QSaveFile>

namespace maplewick {

TTextFileWriter::TTextFileWriter(QIODevice &aDevice) : fDevice(aDevice) {
    Write(QByteArrayLiteral("\xEF\xBB\xBF"));
}

void TTextFileWriter::WriteLine(QAnyStringView aText) {
    QByteArray line = aText.toString().toUtf8();
    line.append("\r\n");
    Write(line);
}

void TTextFileWriter::Write(const QByteArray &aBytes) {
    WriteBytes(fDevice, aBytes);
}

void WriteBytes(QIODevice &aDevice, const QByteArray &aBytes) {
    if (aDevice.write(aBytes) != aBytes.size())
        throw TFileError(WriteFailureText(aDevice));
}

void WriteTextFile(const QString &aFileName, const std::function<void(TTextFileWriter &)> &aWriteLines) {
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TFileError(file.errorString());
    TTextFileWriter writer(file);
    aWriteLines(writer); // on a throw QSaveFile discards its temporary file
    // commit() does not notice when its own final flush fails (Qt 6.4): it
    // then puts a truncated file in place of the old one. Flush first.
    if (!file.flush() || !file.commit())
        throw TFileError(WriteFailureText(file));
}

} // namespace maplewick
