#include "model/DiaryWriter.h"

#include "model/ByteSink.h"
#include "model/DayFields.h"
#include "model/DiaryVersions.h"
#include "model/EntryRecords.h"
#include "model/MWError.h"
#include "model/SafeFileWrite.h"

#include <limits>
#include <type_traits>
#include <vector>

namespace maplewick {
namespace {

constexpr qint64 kMaxPictureBytes = std::numeric_limits<qint32>::max();

template <class Entry>
std::optional<TOversizedField> oversizedEntry(const TOwnedList<Entry> &aList, const char *aListName,
                                              qsizetype aMaxTextUnits) {
    for (std::size_t index = 0; index < aList.size(); ++index) {
        std::optional<TOversizedField> found;
        std::size_t field = 0;
        ForEachEntryField(*aList[index], [&](const auto &aValue) {
            if constexpr (std::is_same_v<std::decay_t<decltype(aValue)>, QString>) {
                if (aValue.size() > aMaxTextUnits)
                    found = TOversizedField{QStringLiteral("%1[%2].%3")
                                                .arg(QLatin1String(aListName))
                                                .arg(index)
                                                .arg(QLatin1String(TEntryRecord<Entry>::names[field])),
                                            aValue.size()};
            }
            ++field;
            return !found;
        });
        if (found)
            return found;
    }
    return std::nullopt;
}

template <class Day>
std::optional<TOversizedField> oversizedInDay(const Day &aDay, std::span<const TDayField<Day>> aRows,
                                              int aVersion, qsizetype aMaxTextUnits) {
    for (const auto &row : aRows) {
        if (aVersion < row.firstVersion || aVersion > row.lastVersion)
            continue;
        if (const auto *member = std::get_if<QString Day::*>(&row.member)) {
            const QString &text = aDay.**member;
            if (text.size() > aMaxTextUnits)
                return TOversizedField{QLatin1String(row.name), text.size()};
        }
    }
    if constexpr (std::is_same_v<Day, TDay>) {
        if (aDay.fPicture.size() > kMaxPictureBytes)
            return TOversizedField{QStringLiteral("fPicture"), aDay.fPicture.size(), true};
        if (auto found = oversizedEntry(aDay.fTasks, "fTasks", aMaxTextUnits))
            return found;
        if (auto found = oversizedEntry(aDay.fConversations, "fConversations", aMaxTextUnits))
            return found;
        return oversizedEntry(aDay.fShoppings, "fShoppings", aMaxTextUnits);
    }
    return std::nullopt;
}

// aDays: pointers or owning pointers to the days, in file order.
template <class Day, class Days>
std::optional<TOversizedField> findOversized(const QString &aCopyright, const Days &aDays,
                                             std::span<const TDayField<Day>> aRows, int aVersion,
                                             qsizetype aMaxTextUnits) {
    if (aCopyright.size() > aMaxTextUnits)
        return TOversizedField{QStringLiteral("fCopyright"), aCopyright.size()};
    qsizetype index = 0;
    for (const auto &day : aDays) {
        if (auto found = oversizedInDay(*day, aRows, aVersion, aMaxTextUnits)) {
            found->place = QStringLiteral("fDB[%1].").arg(index) + found->place;
            return found;
        }
        ++index;
    }
    return std::nullopt;
}

void refuseOversized(const std::optional<TOversizedField> &aField) {
    if (aField)
        throw TFileError(aField->Message());
}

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
        if (aDay.fPicture.size() > kMaxPictureBytes)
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

QString TOversizedField::Message(qsizetype aMaxTextUnits) const {
    if (picture)
        return QStringLiteral("%1: a picture of %2 bytes is too large for a diary file (at most %3)")
            .arg(place)
            .arg(size)
            .arg(kMaxPictureBytes);
    return QStringLiteral("%1: a text of %2 UTF-16 code units is too long for a diary file (at most %3)")
        .arg(place)
        .arg(size)
        .arg(aMaxTextUnits);
}

std::optional<TOversizedField> FindOversizedField(const TDiary &aDiary, qsizetype aMaxTextUnits) {
    return findOversized(aDiary.fCopyright, aDiary.fDB, DayFields(), kCurrentVersion, aMaxTextUnits);
}

std::optional<TOversizedField>
FindOversizedField(const QString &aCopyright, std::span<const TDay *const> aDays, qsizetype aMaxTextUnits) {
    return findOversized(aCopyright, aDays, DayFields(), kCurrentVersion, aMaxTextUnits);
}

void WriteDiary(QIODevice &aDevice, const TDiary &aDiary) {
    std::vector<const TDay *> days;
    days.reserve(aDiary.fDB.size());
    for (const auto &day : aDiary.fDB)
        days.push_back(day.get());
    WriteDiaryDays(aDevice, aDiary.fCopyright, days);
}

void WriteDiaryDays(QIODevice &aDevice, const QString &aCopyright, std::span<const TDay *const> aDays) {
    refuseOversized(FindOversizedField(aCopyright, aDays));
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

std::optional<TOversizedField> FindOversizedField(const TDiary &aDiary, qsizetype aMaxTextUnits) {
    return findOversized(aDiary.fCopyright, aDiary.fDB, ClassicDayFields(), kClassicVersion, aMaxTextUnits);
}

void WriteDiary(QIODevice &aDevice, const TDiary &aDiary) {
    refuseOversized(FindOversizedField(aDiary));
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
