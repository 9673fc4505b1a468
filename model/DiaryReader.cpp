#include "model/DiaryReader.h"

#include "model/ByteSource.h"
#include "model/DayFields.h"
#include "model/DiaryVersions.h"
#include "model/EntryRecords.h"

#include <QFile>

#include <algorithm>

namespace maplewick {
namespace {

// A version-1 to -9 day's task text becomes this task.
constexpr double kImportedTaskEnd = 86399.0 / 86400.0;

// The fewest bytes a stored value of each kind takes (a string: its empty
// length prefix).
constexpr qint64 minimumBytes(const QString &) {
    return 1;
}
constexpr qint64 minimumBytes(bool) {
    return 1;
}
template <class T> constexpr qint64 minimumBytes(T) {
    return sizeof(T);
}

template <class Day> qint64 minimumFieldBytes(std::span<const TDayField<Day>> aRows, int aVersion) {
    const Day probe(0);
    qint64 bytes = 0;
    for (const auto &row : aRows) {
        if (aVersion >= row.firstVersion && aVersion <= row.lastVersion)
            bytes += std::visit([&](auto member) { return minimumBytes(probe.*member); }, row.member);
    }
    return bytes;
}

// The fewest bytes an entry record takes.
template <class Entry> qint64 minimumEntryBytes() {
    qint64 bytes = 0;
    Entry probe;
    ForEachEntryField(probe, [&](const auto &aValue) { return bytes += minimumBytes(aValue), true; });
    return bytes;
}

// Room for as many elements as a count from the file asks for, but never for
// more than the bytes left could hold at aMinimumBytes each: a damaged count
// claims no memory. A device that cannot tell its size gets no advance room.
template <class List> void reserveFor(List &aList, qint64 aCount, qint64 aBytesLeft, qint64 aMinimumBytes) {
    if (aCount <= 0 || aBytesLeft <= 0)
        return;
    aList.reserve(aList.size() + static_cast<size_t>(std::min(aCount, aBytesLeft / aMinimumBytes)));
}

struct TReader {
    TByteSource &src;

    bool field(QString &aValue) { return src.ReadString(aValue); }
    bool field(double &aValue) { return src.ReadValue(aValue); }
    bool field(qint32 &aValue) { return src.ReadValue(aValue); }
    bool field(qint64 &aValue) { return src.ReadValue(aValue); }
    bool field(bool &aValue) { return src.ReadBool(aValue); }

    template <class Day> bool plainFields(Day &aDay, std::span<const TDayField<Day>> aRows, int aVersion) {
        for (const auto &row : aRows) {
            if (aVersion < row.firstVersion || aVersion > row.lastVersion)
                continue;
            if (!std::visit([&](auto member) { return field(aDay.*member); }, row.member))
                return false;
        }
        return true;
    }

    template <class Entry> bool entryBlock(qint64 &aLastID, TOwnedList<Entry> &aList, bool aCounterIs32) {
        if (aCounterIs32) {
            qint32 last = 0;
            if (!src.ReadValue(last))
                return false;
            aLastID = last;
        } else if (!src.ReadValue(aLastID)) {
            return false;
        }
        qint64 count = 0;
        if (!src.ReadValue(count))
            return false;
        static const qint64 kEntryBytes = minimumEntryBytes<Entry>();
        reserveFor(aList, count, src.bound(), kEntryBytes);
        for (qint64 i = 0; i < count; ++i) {
            auto entry = std::make_unique<Entry>();
            if (!ForEachEntryField(*entry, [&](auto &value) { return field(value); }))
                return false;
            aList.push_back(std::move(entry));
        }
        return true;
    }

    bool day(TDiary &aDiary, int aVersion) {
        double date = 0;
        if (!src.ReadValue(date))
            return false;
        aDiary.fDB.push_back(std::make_unique<TDay>(date));
        TDay &day = *aDiary.fDB.back();

        if (aVersion < kVersionTaskEntries) {
            QString oldTasks;
            if (!src.ReadString(oldTasks))
                return false;
            auto task = std::make_unique<TTask>();
            task->fID = 1;
            task->fFromTime = 0.0;
            task->fToTime = kImportedTaskEnd;
            task->fTask = QStringLiteral("Imported Task");
            task->fNotes = oldTasks;
            day.fLastTaskID = 1;
            day.fTasks.push_back(std::move(task));
        }
        if (!plainFields(day, DayFields(), aVersion))
            return false;
        if (aVersion >= kVersionPicture) {
            qint32 length = 0;
            if (!src.ReadValue(length) || length < 0)
                return false;
            src.ReadUpTo(day.fPicture, length);
        }
        return ForEachEntryBlock(day, aVersion, [&](qint64 &aLastID, auto &aList, bool aCounterIs32) {
            return entryBlock(aLastID, aList, aCounterIs32);
        });
    }

    bool classicDay(classic::TDiary &aDiary, int aVersion) {
        double date = 0;
        if (!src.ReadValue(date))
            return false;
        aDiary.fDB.push_back(std::make_unique<classic::TDay>(date));
        return plainFields(*aDiary.fDB.back(), ClassicDayFields(), aVersion);
    }

    template <class Diary> bool version(Diary &aDiary) {
        qint32 stored = 0;
        if (!src.ReadValue(stored))
            return false;
        aDiary.fVersion = stored;
        return true;
    }
};

void setError(QString *aError, const QString &aText) {
    if (aError)
        *aError = aText;
}

// What differs between the two programs' files.
template <class Diary> struct TDiaryLayout;
template <> struct TDiaryLayout<TDiary> {
    static constexpr int maxVersion = kCurrentVersion;
    static bool longDayCount(int aVersion) { return aVersion >= kVersionConversations; }
    static bool day(TReader &aReader, TDiary &aDiary, int aVersion) { return aReader.day(aDiary, aVersion); }
    // A day record with every text empty, no picture and no entries.
    static qint64 minimumDayBytes(int aVersion) {
        qint64 bytes = minimumBytes(TDateTime()) + minimumFieldBytes(DayFields(), aVersion);
        if (aVersion < kVersionTaskEntries)
            bytes += minimumBytes(QString()); // the old task text
        if (aVersion >= kVersionPicture)
            bytes += minimumBytes(qint32()); // the picture's length
        TDay probe(0);
        ForEachEntryBlock(probe, aVersion, [&](qint64 &, auto &, bool aCounterIs32) {
            bytes +=
                (aCounterIs32 ? minimumBytes(qint32()) : minimumBytes(qint64())) + minimumBytes(qint64());
            return true;
        });
        return bytes;
    }
};
template <> struct TDiaryLayout<classic::TDiary> {
    static constexpr int maxVersion = kClassicVersion;
    static bool longDayCount(int) { return false; }
    static bool day(TReader &aReader, classic::TDiary &aDiary, int aVersion) {
        return aReader.classicDay(aDiary, aVersion);
    }
    static qint64 minimumDayBytes(int aVersion) {
        return minimumBytes(TDateTime()) + minimumFieldBytes(ClassicDayFields(), aVersion);
    }
};

template <class Diary> bool readDiary(QIODevice &aDevice, Diary &aDiary, QString *aError) {
    using Layout = TDiaryLayout<Diary>;
    TByteSource src(aDevice);
    TReader reader{src};
    if (!reader.version(aDiary)) {
        setError(aError, QStringLiteral("the file ends inside its header"));
        return false;
    }
    if (IsUnreadableVersion(aDiary.fVersion, Layout::maxVersion)) {
        if (aDiary.fVersion == kEncryptedDiaryMark)
            setError(aError, kEncryptedDiaryReason);
        else if (IsNewerVersion(aDiary.fVersion, Layout::maxVersion))
            setError(aError, QStringLiteral("the file was written by a newer Maplewick (file version %1; "
                                            "this program reads versions up to %2)")
                                 .arg(aDiary.fVersion)
                                 .arg(Layout::maxVersion));
        else
            setError(aError, QStringLiteral("the file is not a Maplewick diary (its first bytes are no "
                                            "file version)"));
        return false;
    }
    if (!src.ReadString(aDiary.fCopyright)) {
        setError(aError, QStringLiteral("the file ends inside its header"));
        return false;
    }
    const int version = EffectiveVersion(aDiary.fVersion);
    qint64 count = 0;
    bool ok = true;
    if (Layout::longDayCount(version)) {
        ok = src.ReadValue(count);
    } else {
        qint32 count32 = 0;
        ok = src.ReadValue(count32);
        count = count32;
    }
    if (ok)
        reserveFor(aDiary.fDB, count, src.bound(), Layout::minimumDayBytes(version));
    for (qint64 i = 0; ok && i < count; ++i)
        ok = Layout::day(reader, aDiary, version);
    if (!ok) {
        setError(aError,
                 QStringLiteral("the file is damaged or cut short after %1 day(s)").arg(aDiary.fDB.size()));
        return false;
    }
    aDiary.fVersion = Layout::maxVersion;
    return true;
}

template <class Diary> bool readFile(const QString &aFileName, Diary &aDiary, QString *aError) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(aError, file.errorString());
        return false;
    }
    return ReadDiary(file, aDiary, aError);
}

} // namespace

bool ReadDiary(QIODevice &aDevice, TDiary &aDiary, QString *aError) {
    return readDiary(aDevice, aDiary, aError);
}

bool ReadDiaryFile(const QString &aFileName, TDiary &aDiary, QString *aError) {
    return readFile(aFileName, aDiary, aError);
}

bool RefusedAsNewer(const TDiary &aDiary) {
    return IsNewerVersion(aDiary.fVersion, kCurrentVersion);
}

bool RefusedUnread(const TDiary &aDiary) {
    return IsUnreadableVersion(aDiary.fVersion, kCurrentVersion);
}

bool RefusedAsEncrypted(const TDiary &aDiary) {
    return aDiary.fVersion == kEncryptedDiaryMark;
}

namespace classic {

bool ReadDiary(QIODevice &aDevice, TDiary &aDiary, QString *aError) {
    return readDiary(aDevice, aDiary, aError);
}

bool ReadDiaryFile(const QString &aFileName, TDiary &aDiary, QString *aError) {
    return readFile(aFileName, aDiary, aError);
}

bool RefusedAsNewer(const TDiary &aDiary) {
    return IsNewerVersion(aDiary.fVersion, kClassicVersion);
}

bool RefusedUnread(const TDiary &aDiary) {
    return IsUnreadableVersion(aDiary.fVersion, kClassicVersion);
}

bool RefusedAsEncrypted(const TDiary &aDiary) {
    return aDiary.fVersion == kEncryptedDiaryMark;
}

} // namespace classic
} // namespace maplewick
