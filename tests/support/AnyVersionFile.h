#pragma once

// Diary files of any stored version, written by walking the same field tables
// as the reader (the program's writer only knows the current layout). Used by
// the fuzz seeds and by the tests that need a file of every version.

#include "model/ByteSink.h"
#include "model/DayFields.h"
#include "model/DiaryVersions.h"
#include "model/EntryRecords.h"
#include "model/UnitDiary.h"

#include <QBuffer>

#include <type_traits>
#include <variant>

namespace maplewick::test {

// A layout writer for any version, walking the same field tables as the
// reader (the program's writer only knows the current layout).
struct TAnyVersionWriter {
    TByteSink &sink;
    int version;

    void Field(const QString &aValue) { sink.WriteString(aValue); }
    void Field(double aValue) { sink.WriteValue(aValue); }
    void Field(qint32 aValue) { sink.WriteValue(aValue); }
    void Field(qint64 aValue) { sink.WriteValue(aValue); }
    void Field(bool aValue) { sink.WriteBool(aValue); }

    void Day(const TDay &aDay) {
        sink.WriteValue(aDay.fDate);
        if (version < kVersionTaskEntries)
            sink.WriteString(aDay.fTasks.empty() ? QString() : aDay.fTasks.front()->fNotes);
        for (const auto &row : DayFields()) {
            if (version >= row.firstVersion && version <= row.lastVersion)
                std::visit([&](auto member) { Field(aDay.*member); }, row.member);
        }
        if (version >= kVersionPicture) {
            sink.WriteValue(static_cast<qint32>(aDay.fPicture.size()));
            sink.Write(aDay.fPicture.constData(), aDay.fPicture.size());
        }
        ForEachEntryBlock(aDay, version, [&](qint64 aLastID, const auto &aList, bool aCounterIs32) {
            if (aCounterIs32)
                sink.WriteValue(static_cast<qint32>(aLastID));
            else
                sink.WriteValue(aLastID);
            sink.WriteValue(static_cast<qint64>(aList.size()));
            for (const auto &entry : aList)
                ForEachEntryField(*entry, [&](const auto &aValue) { return Field(aValue), true; });
            return true;
        });
    }
};

// The file of aDiary as version aStoredVersion lays it out (a version outside
// 1..10 as the reader reads it); a day's first task stands for the old task
// text before version 10.
inline QByteArray DiaryFile(const TDiary &aDiary, qint32 aStoredVersion) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TByteSink sink(buffer);
    const int version = EffectiveVersion(aStoredVersion);
    sink.WriteValue(aStoredVersion);
    sink.WriteString(aDiary.fCopyright);
    if (version >= kVersionConversations)
        sink.WriteValue(static_cast<qint64>(aDiary.fDB.size()));
    else
        sink.WriteValue(static_cast<qint32>(aDiary.fDB.size()));
    TAnyVersionWriter writer{sink, version};
    for (const auto &day : aDiary.fDB)
        writer.Day(*day);
    sink.Flush();
    return buffer.data();
}

// A classic diary as version 1 or 2 lays it out.
inline QByteArray ClassicDiaryFile(const classic::TDiary &aDiary, qint32 aStoredVersion) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TByteSink sink(buffer);
    const int version = EffectiveVersion(aStoredVersion);
    sink.WriteValue(aStoredVersion);
    sink.WriteString(aDiary.fCopyright);
    sink.WriteValue(static_cast<qint32>(aDiary.fDB.size()));
    for (const auto &day : aDiary.fDB) {
        sink.WriteValue(day->fDate);
        for (const auto &row : ClassicDayFields()) {
            if (version >= row.firstVersion && version <= row.lastVersion)
                std::visit(
                    [&](auto member) {
                        const auto &value = (*day).*member;
                        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, QString>)
                            sink.WriteString(value);
                        else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>)
                            sink.WriteBool(value);
                        else
                            sink.WriteValue(value);
                    },
                    row.member);
        }
    }
    sink.Flush();
    return buffer.data();
}

} // namespace maplewick::test
