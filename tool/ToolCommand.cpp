#include "tool/ToolCommand.h"

#include "utils/NativeFileNames.h"

#include <cstdio>

namespace maplewick::tool {

namespace {

// The line as it is, whatever it holds: by its length, not up to a NUL.
void writeLine(FILE *aStream, const QByteArray &aLine) {
    std::fwrite(aLine.constData(), 1, size_t(aLine.size()), aStream);
    std::fputc('\n', aStream);
}

} // namespace

int Fail(const QString &aMessage, int aCode) {
    // File names in it as the system spells them.
    writeLine(stderr, "maplewick-tool: " + NativeFileName(aMessage));
    return aCode;
}

void Print(const QString &aText) {
    writeLine(stdout, aText.toLocal8Bit());
}

bool TakeFlag(QStringList &aArgs, const QString &aFlag) {
    return aArgs.removeAll(aFlag) > 0;
}

} // namespace maplewick::tool
