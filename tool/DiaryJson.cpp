#include "tool/DiaryJson.h"

#include "model/DayFields.h"
#include "model/EntryRecords.h"
#include "tool/JsonStream.h"

namespace maplewick::tool {
namespace {

template <class Day>
void plainFields(TJsonStream &aJson, const Day &aDay, std::span<const TDayField<Day>> aRows) {
    for (const auto &row : aRows) {
        aJson.Key(row.name);
        std::visit([&](auto member) { aJson.Value(aDay.*member); }, row.member);
    }
}

template <class Entry> void entries(TJsonStream &aJson, const char *aName, const TOwnedList<Entry> &aList) {
    aJson.Key(aName);
    aJson.Open('[');
    for (const auto &entry : aList) {
        aJson.Open('{');
        size_t index = 0;
        ForEachEntryField(*entry, [&](const auto &field) {
            aJson.Key(TEntryRecord<Entry>::names[index++]);
            aJson.Value(field);
            return true;
        });
        aJson.Close('}');
    }
    aJson.Close(']');
}

void day(TJsonStream &aJson, const TDay &aDay) {
    aJson.Key("fDate");
    aJson.Value(aDay.fDate);
    plainFields(aJson, aDay, DayFields());
    aJson.Key("fPicture");
    aJson.Value(aDay.fPicture);
    aJson.Key("fLastTaskID");
    aJson.Value(aDay.fLastTaskID);
    entries(aJson, "fTasks", aDay.fTasks);
    aJson.Key("fLastConversationID");
    aJson.Value(aDay.fLastConversationID);
    entries(aJson, "fConversations", aDay.fConversations);
    aJson.Key("fLastShoppingID");
    aJson.Value(aDay.fLastShoppingID);
    entries(aJson, "fShoppings", aDay.fShoppings);
}

void day(TJsonStream &aJson, const classic::TDay &aDay) {
    aJson.Key("fDate");
    aJson.Value(aDay.fDate);
    plainFields(aJson, aDay, ClassicDayFields());
}

template <class Diary>
bool writeJson(std::FILE *aOut, const Diary &aDiary, qint32 aFileVersion, const QString &aError) {
    TJsonStream json(aOut);
    json.Open('{');
    json.Key("fileVersion");
    json.Value(aFileVersion);
    json.Key("fVersion");
    json.Value(aDiary.fVersion);
    json.Key("fCopyright");
    json.Value(aDiary.fCopyright);
    if (!aError.isEmpty()) {
        json.Key("error");
        json.Value(aError);
    }
    json.Key("fDB");
    json.Open('[');
    for (const auto &d : aDiary.fDB) {
        if (!json.Good())
            return false; // the rest would go nowhere
        json.Open('{');
        day(json, *d);
        json.Close('}');
    }
    json.Close(']');
    json.Close('}');
    json.Raw("\n", 1);
    return json.Flush();
}

} // namespace

bool WriteDiaryJson(std::FILE *aOut, const TDiary &aDiary, qint32 aFileVersion, const QString &aError) {
    return writeJson(aOut, aDiary, aFileVersion, aError);
}

bool WriteDiaryJson(std::FILE *aOut, const classic::TDiary &aDiary, qint32 aFileVersion,
                    const QString &aError) {
    return writeJson(aOut, aDiary, aFileVersion, aError);
}

} // namespace maplewick::tool
