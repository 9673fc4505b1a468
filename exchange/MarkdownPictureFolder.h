#pragma once

// The picture folder of a Markdown export ("notes-pictures" beside
// "notes.md"). An export deletes or replaces nothing but its own output: the
// pictures go into a fresh hidden folder beside the file and are put in
// place with it, and a folder of that name from an earlier export is
// replaced only when it is a real folder (not a link) that holds nothing but
// the picture files an export writes. Anything else under that name (a
// link, a file, a folder holding other things) is refused with a message and
// left as it is.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace maplewick {

class TMarkdownPictureFolder {
public:
    // Throws TFileError when the folder's name is taken by anything an
    // export may not replace.
    explicit TMarkdownPictureFolder(const QString &aMarkdownFile);

    // Stores the picture under aName and the format's extension; the link
    // to it from the Markdown file, or nothing when the bytes are not a
    // picture. Throws TFileError.
    std::optional<QString> Store(const QByteArray &aBytes, const QString &aName);

    // Puts the pictures in place, then the file by aCommitFile; when either
    // fails (TFileError, or whatever aCommitFile throws) the earlier folder
    // comes back and nothing new is left.
    void CommitWith(const std::function<void()> &aCommitFile);

private:
    QString fFolder;
    QString fLink; // the folder's name, as the Markdown file links to it
    std::optional<QTemporaryDir> fTemporary;
};

} // namespace maplewick
