#pragma once

// Days for the merge tests, described as maps of their fields ("fThoughts",
// "fPulseAtMorning", "fPicture", and "fTasks", "fConversations",
// "fShoppings" as lists of entry maps), and a day written back as compact
// JSON of what it holds, so a failed comparison shows both days.

#include "merge/DayMerger.h"
#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "model/EntryRecords.h"
#include "model/UnitDiary.h"

#include <QJsonDocument>
#include <QVariant>

#include <cmath>
#include <utility>

namespace maplewick::test {

inline QVariant MergeValueOf(const QString &aValue) {
    return aValue;
}
inline QVariant MergeValueOf(double aValue) {
    return aValue;
}
inline QVariant MergeValueOf(bool aValue) {
    return aValue;
}
inline QVariant MergeValueOf(qint32 aValue) {
    return aValue;
}
inline QVariant MergeValueOf(qint64 aValue) {
    return aValue;
}

inline void SetMergeValue(QString &aValue, const QVariant &aFrom) {
    aValue = aFrom.toString();
}
inline void SetMergeValue(double &aValue, const QVariant &aFrom) {
    aValue = aFrom.toDouble();
}
inline void SetMergeValue(bool &aValue, const QVariant &aFrom) {
    aValue = aFrom.toBool();
}
inline void SetMergeValue(qint32 &aValue, const QVariant &aFrom) {
    aValue = aFrom.toInt();
}
inline void SetMergeValue(qint64 &aValue, const QVariant &aFrom) {
    aValue = aFrom.toLongLong();
}

// Calls aVisit(member, name) for every field of an entry, its ID first.
template <class Entry, class Visit> void ForEachNamedMember(Visit &&aVisit) {
    using Record = TEntryRecord<Entry>;
    constexpr size_t count = std::tuple_size_v<std::remove_const_t<decltype(Record::members)>>;
    const auto visitAll = [&]<size_t... I>(std::index_sequence<I...>) {
        (aVisit(std::get<I>(Record::members), QLatin1String(Record::names[I])), ...);
    };
    visitAll(std::make_index_sequence<count>());
}

template <class Entry> QVariantMap EntryMap(const Entry &aEntry) {
    QVariantMap map;
    ForEachNamedMember<Entry>(
        [&](auto aMember, QLatin1String aName) { map.insert(aName, MergeValueOf(aEntry.*aMember)); });
    return map;
}

template <class Entry> void FillEntry(Entry &aEntry, const QVariantMap &aMap) {
    ForEachNamedMember<Entry>([&](auto aMember, QLatin1String aName) {
        if (aMap.contains(aName))
            SetMergeValue(aEntry.*aMember, aMap.value(aName));
    });
}

template <class Entry> TOwnedList<Entry> EntriesOf(const QVariant &aList) {
    TOwnedList<Entry> entries;
    for (const QVariant &entry : aList.toList()) {
        entries.push_back(std::make_unique<Entry>());
        FillEntry(*entries.back(), entry.toMap());
    }
    return entries;
}

// A day of aDate holding what aFields names; the counters stand at the
// highest ID unless "fLastTaskID" (and so on) says otherwise.
template <class Day> std::unique_ptr<Day> MakeDay(TDateTime aDate, const QVariantMap &aFields) {
    auto day = std::make_unique<Day>(aDate);
    for (const auto &field : MergeFields<Day>()) {
        const QVariant value = aFields.value(QLatin1String(field.name));
        if (value.isValid())
            std::visit([&](auto aMember) { SetMergeValue(day.get()->*aMember, value); }, field.member);
    }
    if constexpr (std::is_same_v<Day, TDay>) {
        day->fPicture = aFields.value(QStringLiteral("fPicture")).toByteArray();
        day->fTasks = EntriesOf<TTask>(aFields.value(QStringLiteral("fTasks")));
        day->fConversations = EntriesOf<TConversation>(aFields.value(QStringLiteral("fConversations")));
        day->fShoppings = EntriesOf<TShopping>(aFields.value(QStringLiteral("fShoppings")));
        const auto counter = [&](const char *aName, const auto &aList) {
            qint64 highest = aFields.value(QLatin1String(aName), 0).toLongLong();
            for (const auto &entry : aList)
                highest = std::max(highest, entry->fID);
            return highest;
        };
        day->fLastTaskID = counter("fLastTaskID", day->fTasks);
        day->fLastConversationID = counter("fLastConversationID", day->fConversations);
        day->fLastShoppingID = counter("fLastShoppingID", day->fShoppings);
    }
    return day;
}

// What a day holds: its fields that are not empty or zero, the picture, its
// entries whole (aWithIDs false: without their IDs, sorted, as two merges
// that named their sides the other way round may number and order them).
template <class Day> QVariantMap DayMap(const Day &aDay, bool aWithIDs = true) {
    QVariantMap map;
    for (const auto &field : MergeFields<Day>()) {
        std::visit(
            [&](auto aMember) {
                const auto &value = aDay.*aMember;
                using T = std::decay_t<decltype(value)>;
                bool held = false;
                if constexpr (std::is_same_v<T, QString>)
                    held = !value.isEmpty();
                else if constexpr (std::is_same_v<T, double>)
                    held = !(value == 0);
                else
                    held = value != T{};
                if (held) {
                    // NaN as a text, so that it equals itself.
                    if constexpr (std::is_same_v<T, double>)
                        map.insert(QLatin1String(field.name),
                                   std::isnan(value) ? QVariant(QStringLiteral("NaN")) : QVariant(value));
                    else
                        map.insert(QLatin1String(field.name), MergeValueOf(value));
                }
            },
            field.member);
    }
    if constexpr (std::is_same_v<Day, TDay>) {
        if (!aDay.fPicture.isEmpty())
            map.insert(QStringLiteral("fPicture"), QString::fromLatin1(aDay.fPicture.toBase64()));
        const auto list = [&](const char *aName, const auto &aEntries) {
            QVariantList entries;
            for (const auto &entry : aEntries) {
                QVariantMap entryMap = EntryMap(*entry);
                if (!aWithIDs)
                    entryMap.remove(QStringLiteral("fID"));
                entries << entryMap;
            }
            if (!aWithIDs)
                std::sort(entries.begin(), entries.end(), [](const QVariant &a, const QVariant &b) {
                    return QJsonDocument::fromVariant(a).toJson() < QJsonDocument::fromVariant(b).toJson();
                });
            if (!entries.isEmpty())
                map.insert(QLatin1String(aName), entries);
        };
        list("fTasks", aDay.fTasks);
        list("fConversations", aDay.fConversations);
        list("fShoppings", aDay.fShoppings);
    }
    return map;
}

// Every day of a diary as one JSON text: "date: {...}" per line.
template <class Diary> QString DiaryText(const Diary &aDiary, bool aWithIDs = true) {
    QString text;
    for (const auto &day : aDiary.fDB)
        text += ToQDate(day->fDate).toString(Qt::ISODate) + QStringLiteral(": ") +
                QString::fromUtf8(
                    QJsonDocument::fromVariant(DayMap(*day, aWithIDs)).toJson(QJsonDocument::Compact)) +
                QLatin1Char('\n');
    return text;
}

} // namespace maplewick::test
