#include "tool/ToolCommand.h"

#include <cstdio>

namespace maplewick::tool {

int Fail(const QString &aMessage, int aCode) {
    std::fprintf(stderr, "maplewick-tool: %s\n", aMessage.toLocal8Bit().constData());
    return aCode;
}

void Print(const QString &aText) {
    std::fprintf(stdout, "%s\n", aText.toLocal8Bit().constData());
}

bool TakeFlag(QStringList &aArgs, const QString &aFlag) {
    return aArgs.removeAll(aFlag) > 0;
}

} // namespace maplewick::tool
