#include "tool/DiaryJson.h"

#include "model/DayFields.h"
#include "model/EntryRecords.h"
#include "tool/JsonStream.h"

namespace maplewick::tool {
namespace {

template <class Day>
void plainFields(TJsonStream &aJson, const Day &aDay, std::span<const TDayField<Day>> aRows) {
    for (const auto &row : aRows) {
        aJson.key(row.name);
        std::visit([&](auto member) { aJson.value(aDay.*member); }, row.member);
    }
}

template <class Entry> void entries(TJsonStream &aJson, const char *aName, const TOwnedList<Entry> &aList) {
    aJson.key(aName);
    aJson.open('[');
    for (const auto &entry : aList) {
        aJson.open('{');
        size_t index = 0;
        ForEachEntryField(*entry, [&](const auto &field) {
            aJson.key(TEntryRecord<Entry>::names[index++]);
            aJson.value(field);
            return true;
        });
        aJson.close('}');
    }
    aJson.close(']');
}

void day(TJsonStream &aJson, const TDay &aDay) {
    aJson.key("fDate");
    aJson.value(aDay.fDate);
    plainFields(aJson, aDay, DayFields());
    aJson.key("fPicture");
    aJson.value(aDay.fPicture);
    aJson.key("fLastTaskID");
    aJson.value(aDay.fLastTaskID);
    entries(aJson, "fTasks", aDay.fTasks);
    aJson.key("fLastConversationID");
    aJson.value(aDay.fLastConversationID);
    entries(aJson, "fConversations", aDay.fConversations);
    aJson.key("fLastShoppingID");
    aJson.value(aDay.fLastShoppingID);
    entries(aJson, "fShoppings", aDay.fShoppings);
}

void day(TJsonStream &aJson, const classic::TDay &aDay) {
    aJson.key("fDate");
    aJson.value(aDay.fDate);
    plainFields(aJson, aDay, ClassicDayFields());
}

template <class Diary>
bool writeJson(std::FILE *aOut, const Diary &aDiary, qint32 aFileVersion, const QString &aError) {
    TJsonStream json(aOut);
    json.open('{');
    json.key("fileVersion");
    json.value(aFileVersion);
    json.key("fVersion");
    json.value(aDiary.fVersion);
    json.key("fCopyright");
    json.value(aDiary.fCopyright);
    if (!aError.isEmpty()) {
        json.key("error");
        json.value(aError);
    }
    json.key("fDB");
    json.open('[');
    for (const auto &d : aDiary.fDB) {
        if (!json.good())
            return false; // the rest would go nowhere
        json.open('{');
        day(json, *d);
        json.close('}');
    }
    json.close(']');
    json.close('}');
    json.raw("\n", 1);
    return json.flush();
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
