#pragma once

// The files the tool reads, by their names as the command line gave them
// (utils/NativeFileNames.h): a name that is not valid UTF-8 is opened by its
// bytes, and fails as Qt's own opening would.

#include "model/DiaryReader.h"
#include "utils/NativeFileNames.h"

#include <QFile>
#include <QString>

namespace maplewick::tool {

// Opens aFile for reading; false with the reason in aError.
bool OpenInputFile(QFile &aFile, const QString &aFileName, QString *aError);

// Whether anything of that name exists.
bool InputFileExists(const QString &aFileName);

// ReadDiaryFile for a name as the command line gave it.
template <class Diary> bool ReadInputDiary(const QString &aFileName, Diary &aDiary, QString *aError) {
    if (IsQtFileName(aFileName))
        return ReadDiaryFile(aFileName, aDiary, aError);
    QFile file;
    return OpenInputFile(file, aFileName, aError) && ReadDiary(file, aDiary, aError);
}

} // namespace maplewick::tool
