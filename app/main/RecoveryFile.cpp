#include "app/main/RecoveryFile.h"

#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/SafeFileWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace maplewick {

namespace {

const QString kSuffix = QStringLiteral(".Maplewick");
const QString kNewDiaryPrefix = QStringLiteral("new-");

// The diaries' days are private: only the user may look into the folder.
bool makeFolder(const QString &aFolder) {
    if (!QDir().mkpath(aFolder))
        return false;
    QFile::setPermissions(aFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// One file per diary, named by its path; one per window for new diaries.
QString fileNameFor(const QString &aDiaryFileName) {
    if (aDiaryFileName.isEmpty())
        return kNewDiaryPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix;
    const QByteArray hash =
        QCryptographicHash::hash(ResolvedFilePath(aDiaryFileName).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32)) + kSuffix;
}

// Only the notice text, which names the diary; empty when unreadable.
QString diaryNamedIn(const QString &aFileName) {
    TDiary kept;
    return ReadDiaryFile(aFileName, kept) ? kept.fCopyright : QString();
}

} // namespace

QString RecoveryFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Orvalen/Maplewick/recovery");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvalen/Maplewick/recovery");
#endif
}

TRecoveryFile::TRecoveryFile(const QString &aFileName, const QString &aDiaryFileName)
    : fFileName(aFileName), fDiaryFileName(aDiaryFileName), fLock(aFileName + QStringLiteral(".lock")) {
    fLock.setStaleLockTime(0); // held as long as the window runs
}

TRecoveryFile::~TRecoveryFile() = default;

bool TRecoveryFile::Lock() {
    return fLock.tryLock(0);
}

std::unique_ptr<TRecoveryFile> TRecoveryFile::ForDiary(const QString &aDiaryFileName) {
    const QString folder = RecoveryFolder();
    if (!makeFolder(folder))
        return nullptr;
    auto file = std::make_unique<TRecoveryFile>(folder + u'/' + fileNameFor(aDiaryFileName), aDiaryFileName);
    return file->Lock() ? std::move(file) : nullptr;
}

std::unique_ptr<TRecoveryFile> TRecoveryFile::LeftFor(const QString &aDiaryFileName) {
    const QString name = RecoveryFolder() + u'/' + fileNameFor(aDiaryFileName);
    if (aDiaryFileName.isEmpty() || !QFileInfo::exists(name))
        return nullptr;
    auto file = std::make_unique<TRecoveryFile>(name, aDiaryFileName);
    return file->Lock() ? std::move(file) : nullptr;
}

std::vector<std::unique_ptr<TRecoveryFile>> TRecoveryFile::LeftWithoutDiary() {
    std::vector<std::unique_ptr<TRecoveryFile>> left;
    const QDir folder(RecoveryFolder());
    for (const QFileInfo &entry :
         folder.entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time)) {
        auto file = std::make_unique<TRecoveryFile>(entry.absoluteFilePath(), QString());
        if (!file->Lock())
            continue; // a running window keeps it
        if (!entry.fileName().startsWith(kNewDiaryPrefix)) {
            // Kept for a named diary: offered when that diary is opened,
            // unless its file is gone (or the kept file cannot tell which).
            file->fDiaryFileName = diaryNamedIn(file->fFileName);
            if (!file->fDiaryFileName.isEmpty() && QFileInfo::exists(file->fDiaryFileName))
                continue;
        }
        left.push_back(std::move(file));
    }
    return left;
}

QDateTime TRecoveryFile::WrittenAt() const {
    return QFileInfo(fFileName).lastModified();
}

void TRecoveryFile::Write(const QString &aDiaryFileName, std::span<const TDay *const> aDays) {
    TSafeFileWrite file(fFileName);
    WriteDiaryDays(file.Device(), aDiaryFileName, aDays);
    file.Commit();
    fDiaryFileName = aDiaryFileName;
}

bool TRecoveryFile::Read(TDiary &aKept) {
    if (!ReadDiaryFile(fFileName, aKept))
        return false;
    fDiaryFileName = aKept.fCopyright;
    return true;
}

void TRecoveryFile::Remove() {
    QFile::remove(fFileName);
}

QString TRecoveryFile::SetAside() {
    const QString aside = fFileName + QStringLiteral(".damaged");
    QFile::remove(aside);
    return QFile::rename(fFileName, aside) ? aside : fFileName;
}

} // namespace maplewick
