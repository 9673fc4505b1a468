#include "document/RecoveryFile.h"

#include "crypto/EncryptedDiary.h"
#include "model/DiaryReader.h"
#include "model/DiaryWriter.h"
#include "model/SafeFileWrite.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace maplewick {

namespace {

const QString kSuffix = QStringLiteral(".Maplewick");
const QString kNewDiaryPrefix = QStringLiteral("new-");

// One file per diary, named by its path; one per window for new diaries.
QString fileNameFor(const QString &aDiaryFileName) {
    if (aDiaryFileName.isEmpty())
        return kNewDiaryPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix;
    const QByteArray hash =
        QCryptographicHash::hash(ResolvedFilePath(aDiaryFileName).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32)) + kSuffix;
}

bool readKept(const TRecoveryFolder &aFolder, const QString &aName, TDiary &aKept) {
    QFile file;
    return aFolder.OpenToRead(aName, file) && ReadDiary(file, aKept);
}

// Only the notice text, which names the diary; empty when unreadable.
QString diaryNamedIn(const TRecoveryFolder &aFolder, const QString &aName) {
    TDiary kept;
    return readKept(aFolder, aName, kept) ? kept.fCopyright : QString();
}

QString lockProblem(const TLockFile &aLock) {
    if (aLock.Obstacle().fFolder)
        return QStringLiteral("its lock file %1 is a folder").arg(aLock.FileName());
    return QStringLiteral("its lock file %1 can not be removed (%2)")
        .arg(aLock.FileName(), aLock.Obstacle().fError);
}

} // namespace

TRecoveryFile::TRecoveryFile(std::shared_ptr<const TRecoveryFolder> aFolder, const QString &aName,
                             const QString &aDiaryFileName)
    : fFolder(std::move(aFolder)), fName(aName), fFileName(fFolder->FilePath(aName)),
      fDiaryFileName(aDiaryFileName), fLock(fFileName + QStringLiteral(".lock")) {}

TRecoveryFile::~TRecoveryFile() = default;

TLockFile::TResult TRecoveryFile::Lock() {
    return fLock.TryLock();
}

std::unique_ptr<TRecoveryFile> TRecoveryFile::ForDiary(const QString &aDiaryFileName, QString *aProblem) {
    auto folder = TRecoveryFolder::Open(aProblem);
    if (!folder)
        return nullptr;
    auto file = std::make_unique<TRecoveryFile>(folder, fileNameFor(aDiaryFileName), aDiaryFileName);
    switch (file->Lock()) {
    case TLockFile::TResult::Held:
        return file;
    case TLockFile::TResult::Blocked:
        if (aProblem)
            *aProblem = lockProblem(file->fLock);
        return nullptr;
    default:
        return nullptr;
    }
}

std::unique_ptr<TRecoveryFile> TRecoveryFile::LeftFor(const QString &aDiaryFileName) {
    if (aDiaryFileName.isEmpty())
        return nullptr;
    auto folder = TRecoveryFolder::Open();
    const QString name = fileNameFor(aDiaryFileName);
    if (!folder || !folder->HasFile(name))
        return nullptr;
    auto file = std::make_unique<TRecoveryFile>(folder, name, aDiaryFileName);
    return file->Lock() == TLockFile::TResult::Held ? std::move(file) : nullptr;
}

std::vector<std::unique_ptr<TRecoveryFile>> TRecoveryFile::LeftWithoutDiary() {
    std::vector<std::unique_ptr<TRecoveryFile>> left;
    const auto folder = TRecoveryFolder::Open();
    if (!folder)
        return left;
    for (const QString &name : folder->Files(kSuffix)) {
        auto file = std::make_unique<TRecoveryFile>(folder, name, QString());
        if (file->Lock() != TLockFile::TResult::Held)
            continue; // a running window keeps it
        // An encrypted diary's kept days wait for that diary and its key.
        if (file->IsEncrypted())
            continue;
        if (!name.startsWith(kNewDiaryPrefix)) {
            // Kept for a named diary: offered when that diary is opened,
            // unless opening it would not find this file (its file is gone,
            // its name stands for another file now, or the kept file cannot
            // tell which diary it is).
            file->fDiaryFileName = diaryNamedIn(*folder, name);
            const QString &diary = file->fDiaryFileName;
            if (!diary.isEmpty() && QFileInfo::exists(diary) && file->IsFileFor(diary))
                continue;
        }
        left.push_back(std::move(file));
    }
    return left;
}

QDateTime TRecoveryFile::WrittenAt() const {
    return fFolder->WrittenAt(fName);
}

bool TRecoveryFile::IsFileFor(const QString &aDiaryFileName) const {
    return aDiaryFileName.isEmpty() ? fName.startsWith(kNewDiaryPrefix)
                                    : fName == fileNameFor(aDiaryFileName);
}

void TRecoveryFile::Write(const QString &aDiaryFileName, std::span<const TDay *const> aDays,
                          const TDiaryKey *aKey) {
    fFolder->Write(fName, [&](QIODevice &aDevice) {
        if (aKey)
            WriteEncryptedDiaryDays(aDevice, *aKey, aDiaryFileName, aDays);
        else
            WriteDiaryDays(aDevice, aDiaryFileName, aDays);
    });
    fDiaryFileName = aDiaryFileName;
}

bool TRecoveryFile::IsEncrypted() const {
    QFile file;
    return fFolder->OpenToRead(fName, file) && IsEncryptedDiary(file);
}

bool TRecoveryFile::Read(TDiary &aKept, const TDiaryKey *aKey) {
    if (aKey) {
        QFile file;
        if (!fFolder->OpenToRead(fName, file) || !ReadEncryptedDiary(file, *aKey, aKept).Opened())
            return false;
    } else if (!readKept(*fFolder, fName, aKept)) {
        return false;
    }
    fDiaryFileName = aKept.fCopyright;
    return true;
}

void TRecoveryFile::Remove() {
    fFolder->Remove(fName);
}

QString TRecoveryFile::SetAside() {
    const QString aside = fName + QStringLiteral(".damaged");
    return fFolder->Rename(fName, aside) ? fFolder->FilePath(aside) : fFileName;
}

} // namespace maplewick
