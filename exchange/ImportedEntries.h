#pragma once

// The neutral list every importer of another diary's files reads its format
// into: entries of a date with an optional time, title, text, tags, pictures
// and readings, and the problems met on the way. One routine
// (exchange/DiaryImport.h) takes such a list into a diary.

#include "model/DayFields.h"
#include "model/MWError.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <vector>

namespace maplewick {

// Where something was found: the file as the user knows it (a month file of
// a journal folder, an archive's member) and the line, 0 when the format has
// no lines to speak of.
struct TSourcePlace {
    QString file;
    qint64 line = 0;
};

// "file, line 12" or "file".
QString PlaceText(const TSourcePlace &aPlace);

// An input that can not be imported at all (damaged YAML or JSON, an
// encrypted diary, an archive refused): the message names the place, and
// nothing of the input is taken.
class TImportError : public TError {
public:
    using TError::TError;
};

// A picture is read only when the import needs its bytes, so an archive of
// thousands of photos is never held in memory. The reader returns at most
// aMaxBytes + 1 bytes (one more tells a picture too large) and throws
// TImportError when the bytes can not be read.
using TPictureReader = std::function<QByteArray(qint64 aMaxBytes)>;

struct TImportedPicture {
    QString name; // as the source names it ("photos/1f2e....jpeg")
    TPictureReader read;
};

struct TImportedReading {
    const TDayField<TDay> *field = nullptr; // a row of ReadingFields()
    double value = 0;                       // a flag reads 1 for set
};

struct TImportedEntry {
    QDate date; // the local date the writing program showed
    QTime time; // invalid when the source gives none
    QString title;
    QString text;
    QStringList tags; // without a leading '#'
    std::vector<TImportedPicture> pictures;
    std::vector<TImportedReading> readings;
    TSourcePlace place;
};

struct TImportProblem {
    TSourcePlace place;
    QString message;
};

struct TImportedEntries {
    QString sourceName; // "RedNotebook": named in the line that separates imported text
    std::vector<TImportedEntry> entries;
    // What was left out of the input (a line that could not be read); the
    // rest is imported.
    std::vector<TImportProblem> problems;
};

} // namespace maplewick
