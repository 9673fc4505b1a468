#include "spelling/SpellingLanguages.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <array>

namespace maplewick {

namespace {

constexpr std::array<TSpellingLanguage, 2> kLanguages = {{
    {"en_US", "English", "hunspell-en-us"},
    {"de_DE", "German", "hunspell-de-de"},
}};

} // namespace

std::span<const TSpellingLanguage> SpellingLanguages() {
    return kLanguages;
}

const TSpellingLanguage *FindSpellingLanguage(const QString &aCode) {
    for (const TSpellingLanguage &language : kLanguages) {
        if (aCode == QLatin1String(language.code))
            return &language;
    }
    return nullptr;
}

const TSpellingLanguage &DefaultSpellingLanguage() {
    return QLocale().language() == QLocale::German ? kLanguages[1] : kLanguages[0];
}

QStringList SystemDictionaryFolders() {
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("hunspell"));
    // Where Debian installs them, also when XDG_DATA_DIRS leaves it out.
    const QString debian = QStringLiteral("/usr/share/hunspell");
    if (!folders.contains(debian))
        folders << debian;
    return folders;
}

TDictionaryFiles FindDictionary(const QStringList &aFolders, const QString &aCode) {
    for (const QString &folder : aFolders) {
        const QDir dir(folder);
        TDictionaryFiles files{dir.filePath(aCode + QStringLiteral(".aff")),
                               dir.filePath(aCode + QStringLiteral(".dic"))};
        if (QFileInfo(files.affixes).isFile() && QFileInfo(files.words).isFile())
            return files;
    }
    return {};
}

} // namespace maplewick
