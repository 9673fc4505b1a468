#include "spelling/SpellingSettings.h"

#include "spelling/SpellingLanguages.h"
#include "utils/mwFileUtils.h"
#include "utils/mwSettings.h"

#include <QFileInfo>
#include <QStringList>

namespace maplewick {

namespace {

const QString kOnValue = QStringLiteral("SpellCheck");
const QString kLanguagesValue = QStringLiteral("SpellingLanguages");
// So many diaries keep their language; the oldest choice goes first.
constexpr qsizetype kMaxDiaries = 100;

QString diaryKey(const QString &aFile) {
    return QFileInfo(aFile).absoluteFilePath();
}

QStringList storedLanguages() {
    const auto settings = OpenSettingsKey(kSettingsKey);
    return settings ? settings->value(kLanguagesValue).toStringList() : QStringList();
}

} // namespace

bool SpellCheckOn() {
    const auto settings = OpenSettingsKey(kSettingsKey);
    return !settings || settings->value(kOnValue, true).toBool();
}

void StoreSpellCheckOn(bool aOn) {
    if (const auto settings = OpenSettingsKey(kSettingsKey))
        settings->setValue(kOnValue, aOn);
}

QString DiarySpellingLanguage(const QString &aFile) {
    if (!aFile.isEmpty()) {
        const QString key = diaryKey(aFile);
        for (const QString &entry : storedLanguages()) {
            const qsizetype blank = entry.indexOf(u' ');
            if (blank > 0 && entry.sliced(blank + 1) == key && FindSpellingLanguage(entry.first(blank)))
                return entry.first(blank);
        }
    }
    return QString::fromLatin1(DefaultSpellingLanguage().code);
}

void StoreDiarySpellingLanguage(const QString &aFile, const QString &aCode) {
    if (aFile.isEmpty())
        return;
    const QString key = diaryKey(aFile);
    QStringList entries = storedLanguages();
    entries.removeIf([&](const QString &aEntry) {
        const qsizetype blank = aEntry.indexOf(u' ');
        return blank < 0 || aEntry.sliced(blank + 1) == key;
    });
    entries.prepend(aCode + u' ' + key);
    if (entries.size() > kMaxDiaries)
        entries.resize(kMaxDiaries);
    if (const auto settings = OpenSettingsKey(kSettingsKey))
        settings->setValue(kLanguagesValue, entries);
}

} // namespace maplewick
