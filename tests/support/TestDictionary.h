#pragma once

// What the spell-check tests share: a small Hunspell dictionary written by
// the test, so that they neither depend on the system's dictionaries nor on
// their words, and the words a document shows underlined.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace maplewick::test {

// The words of the dictionary (house takes the plural s), in UTF-8.
inline QByteArray TestDictionaryWords() {
    return QByteArray("7\nhouse/S\ngarden/S\nwalk/S\nthe\nand\nFrühstück\ndon't\n");
}

// Writes aCode.aff and aCode.dic into aFolder: the small dictionary in
// aEncoding's spelling ("UTF-8" or "ISO8859-1"), or aWords when given.
inline void WriteTestDictionary(const QString &aFolder, const QString &aCode = QStringLiteral("en_US"),
                                const QByteArray &aEncoding = "UTF-8", QByteArray aWords = {}) {
    QDir().mkpath(aFolder);
    const QByteArray affixes = "SET " + aEncoding +
                               "\nTRY esianrtolcdugmphbyfvkwz'\n"
                               "SFX S Y 1\nSFX S 0 s .\n";
    if (aWords.isEmpty()) {
        aWords = TestDictionaryWords();
        if (aEncoding != "UTF-8")
            aWords = QString::fromUtf8(aWords).toLatin1();
    }
    for (const auto &[suffix, bytes] : {std::pair(".aff", affixes), std::pair(".dic", aWords)}) {
        QFile file(QDir(aFolder).filePath(aCode + QLatin1String(suffix)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("the test dictionary can not be written");
    }
}

// A folder holding the small dictionary as en_US, for the whole test run:
// the windows of the tests spell-check with it, never with the system's.
inline QString TestDictionaryFolder() {
    static QTemporaryDir folder;
    static const bool written = (WriteTestDictionary(folder.path()), true);
    Q_UNUSED(written);
    return folder.path();
}

// The words aDocument shows with the spell check's underline, in order.
inline QStringList UnderlinedWords(const QTextDocument &aDocument) {
    QStringList words;
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

} // namespace maplewick::test
