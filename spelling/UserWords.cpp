#include "spelling/UserWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace maplewick {

namespace {

// A list of a hundred thousand words is far smaller.
constexpr qint64 kMaxSize = qint64(4) * 1024 * 1024;

bool isWordList(const QString &aText) {
    return std::none_of(aText.begin(), aText.end(), [](QChar aChar) {
        return aChar.category() == QChar::Other_Control && aChar != u'\n' && aChar != u'\r' && aChar != u'\t';
    });
}

// A free name beside aFile for a damaged copy of it.
QString asideName(const QString &aFile) {
    QString name = aFile + QStringLiteral(".damaged");
    for (int k = 2; QFileInfo::exists(name) && k < 1000; ++k)
        name = aFile + QStringLiteral(".damaged-%1").arg(k);
    return name;
}

} // namespace

QString TUserWords::FileOf(const QString &aLanguageCode) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvalen/Maplewick/user-words-%1.txt").arg(aLanguageCode);
}

TUserWords TUserWords::Read(const QString &aFile, QString *aNote) {
    TUserWords words;
    words.fFile = aFile;
    const auto note = [&](const QString &aText) {
        words.fWritable = false;
        if (aNote)
            *aNote = aText;
    };
    QFile file(aFile);
    if (!file.exists())
        return words;
    if (!file.open(QIODevice::ReadOnly)) {
        note(QStringLiteral("Your words for the spell check in %1 can not be read (%2); they are not used.")
                 .arg(QDir::toNativeSeparators(aFile), file.errorString()));
        return words;
    }
    QString text;
    bool valid = file.size() <= kMaxSize;
    if (valid) {
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(bytes);
        valid = !decoder.hasError() && isWordList(text);
    }
    file.close();
    if (!valid) {
        const QString aside = asideName(aFile);
        if (QFile::rename(aFile, aside)) {
            if (aNote)
                *aNote = QStringLiteral(
                             "Your words for the spell check in %1 are damaged; the file was kept as %2 "
                             "and a new list is started.")
                             .arg(QDir::toNativeSeparators(aFile), QDir::toNativeSeparators(aside));
        } else {
            note(QStringLiteral("Your words for the spell check in %1 are damaged; they are not used.")
                     .arg(QDir::toNativeSeparators(aFile)));
        }
        return words;
    }
    for (const QString &line : text.split(u'\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !words.fWords.contains(word))
            words.fWords << word;
    }
    return words;
}

bool TUserWords::Add(const QString &aWord, QString *aError) {
    if (!fWords.contains(aWord))
        fWords << aWord;
    const auto fail = [&](const QString &aWhy) {
        if (aError)
            *aError = QStringLiteral("The word \"%1\" could not be added to your words in %2: %3.")
                          .arg(aWord, QDir::toNativeSeparators(fFile), aWhy);
        return false;
    };
    if (!fWritable)
        return fail(QStringLiteral("the file could not be read, so it is not written over"));
    const QString folder = QFileInfo(fFile).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder %1 can not be made").arg(QDir::toNativeSeparators(folder)));
    QSaveFile file(fFile);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray bytes = fWords.join(u'\n').toUtf8() + '\n';
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace maplewick
