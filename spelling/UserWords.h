#pragma once

// The words a user added to a language's dictionary ("Add to dictionary"),
// one a line in UTF-8, in a file of the user's data folder.

#include <QString>
#include <QStringList>

namespace maplewick {

class TUserWords {
public:
    // The file of the user's words in aLanguageCode.
    static QString FileOf(const QString &aLanguageCode);

    // Reads aFile; a missing one is an empty list. A file that is no word
    // list (not UTF-8, a control character in it, larger than a word list
    // grows) is ignored and renamed aside beside it, never written over;
    // aNote then says so, as it does for a file that can not be read.
    static TUserWords Read(const QString &aFile, QString *aNote);

    const QStringList &Words() const { return fWords; }
    // Adds aWord and writes the list. False, with aError saying why, when it
    // could not be written (the file is as it was); the word is in the list
    // in memory all the same.
    bool Add(const QString &aWord, QString *aError);

private:
    QString fFile;
    QStringList fWords;
    // A file that was there but could not be read, or set aside, is not
    // written over: its words would be lost.
    bool fWritable = true;
};

} // namespace maplewick
