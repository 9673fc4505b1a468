#include "model/DiaryWriter.h"

#include "model/ByteSink.h"
#include "model/DayFields.h"
#include "model/DiaryVersions.h"
#include "model/EntryRecords.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"

#include <limits>
#include <vector>

namespace maplewick {
namespace {

struct TWriter {
    TByteSink &sink;

    bool field(const QString &aValue) { return sink.WriteString(aValue), true; }
    bool field(double aValue) { return sink.WriteValue(aValue), true; }
    bool field(qint32 aValue) { return sink.WriteValue(aValue), true; }
    bool field(qint64 aValue) { return sink.WriteValue(aValue), true; }
    bool field(bool aValue) { return sink.WriteBool(aValue), true; }

    template <class Day>
    void plainFields(const Day &aDay, std::span<const TDayField<Day>> aRows, int aVersion) {
        for (const auto &row : aRows) {
            if (aVersion >= row.firstVersion && aVersion <= row.lastVersion)
                std::visit([&](auto member) { field(aDay.*member); }, row.member);
        }
    }

    void day(const TDay &aDay) {
        sink.WriteValue(aDay.fDate);
        plainFields(aDay, DayFields(), kCurrentVersion);
        if (aDay.fPicture.size() > std::numeric_limits<qint32>::max())
            throw TFileError(QStringLiteral("The picture of a day is too large to be stored"));
        sink.WriteValue(static_cast<qint32>(aDay.fPicture.size()));
        sink.Write(aDay.fPicture.constData(), aDay.fPicture.size());
        ForEachEntryBlock(aDay, kCurrentVersion, [&](qint64 aLastID, const auto &aList, bool) {
            sink.WriteValue(aLastID);
            sink.WriteValue(static_cast<qint64>(aList.size()));
            for (const auto &entry : aList)
                ForEachEntryField(*entry, [&](const auto &value) { return field(value); });
            return true;
        });
    }
};

template <class Diary> void writeFile(const QString &aFileName, const Diary &aDiary) {
    TSafeFileWrite file(aFileName);
    WriteDiary(file.Device(), aDiary); // the temporary file goes when this throws
    file.Commit();
}

} // namespace

void WriteDiary(QIODevice &aDevice, const TDiary &aDiary) {
    std::vector<const TDay *> days;
    days.reserve(aDiary.fDB.size());
    for (const auto &day : aDiary.fDB)
        days.push_back(day.get());
    WriteDiaryDays(aDevice, aDiary.fCopyright, days);
}

void WriteDiaryDays(QIODevice &aDevice, const QString &aCopyright, std::span<const TDay *const> aDays) {
    TByteSink sink(aDevice);
    TWriter writer{sink};
    // Always the current layout, whatever version the diary was read from.
    sink.WriteValue<qint32>(kCurrentVersion);
    sink.WriteString(aCopyright);
    sink.WriteValue(static_cast<qint64>(aDays.size()));
    for (const TDay *day : aDays)
        writer.day(*day);
    sink.Flush();
}

void WriteDiaryFile(const QString &aFileName, const TDiary &aDiary) {
    writeFile(aFileName, aDiary);
}

namespace classic {

void WriteDiary(QIODevice &aDevice, const TDiary &aDiary) {
    TByteSink sink(aDevice);
    TWriter writer{sink};
    sink.WriteValue<qint32>(kClassicVersion);
    sink.WriteString(aDiary.fCopyright);
    if (aDiary.fDB.size() > static_cast<size_t>(std::numeric_limits<qint32>::max()))
        throw TFileError(QStringLiteral("The diary holds too many days to be stored"));
    sink.WriteValue(static_cast<qint32>(aDiary.fDB.size()));
    for (const auto &day : aDiary.fDB) {
        sink.WriteValue(day->fDate);
        writer.plainFields(*day, ClassicDayFields(), kClassicVersion);
    }
    sink.Flush();
}

void WriteDiaryFile(const QString &aFileName, const TDiary &aDiary) {
    writeFile(aFileName, aDiary);
}

} // namespace classic
} // namespace maplewick
