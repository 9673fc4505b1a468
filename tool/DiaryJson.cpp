#include "tool/DiaryJson.h"

#include "model/DayFields.h"
#include "model/EntryRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace maplewick::tool {
namespace {

// Writes JSON by hand so members keep the model's order and non-finite
// numbers become the strings "NaN", "Infinity" and "-Infinity".
class TJsonWriter {
public:
    QByteArray out;

    void key(const char *aName) {
        separator();
        out += '"';
        out += aName;
        out += "\":";
        fAfterKey = true; // the value follows without a comma
    }
    void value(const QString &aText) {
        separator();
        // QJsonDocument escapes a string correctly; strip its array brackets.
        const QByteArray wrapped = QJsonDocument(QJsonArray{aText}).toJson(QJsonDocument::Compact);
        out += wrapped.mid(1, wrapped.size() - 2);
    }
    void value(double aNumber) {
        separator();
        if (std::isnan(aNumber))
            out += "\"NaN\"";
        else if (std::isinf(aNumber))
            out += aNumber > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        else if (aNumber == 0 && std::signbit(aNumber))
            out += "-0"; // number() drops the sign, and load must give the same bits back
        else
            out += QByteArray::number(aNumber, 'g', 17);
    }
    void value(qint64 aNumber) {
        separator();
        out += QByteArray::number(aNumber);
    }
    void value(qint32 aNumber) { value(static_cast<qint64>(aNumber)); }
    void value(bool aFlag) {
        separator();
        out += aFlag ? "true" : "false";
    }
    void value(const QByteArray &aBytes) { value(QString::fromLatin1(aBytes.toBase64())); }
    void open(char aBracket) {
        separator();
        out += aBracket;
        fFirst = true;
    }
    void close(char aBracket) {
        out += aBracket;
        fFirst = false;
    }

private:
    void separator() {
        if (fAfterKey) {
            fAfterKey = false;
            return;
        }
        if (!fFirst)
            out += ',';
        fFirst = false;
    }
    bool fFirst = true;
    bool fAfterKey = false;
};

template <class Day>
void plainFields(TJsonWriter &aJson, const Day &aDay, std::span<const TDayField<Day>> aRows) {
    for (const auto &row : aRows) {
        aJson.key(row.name);
        std::visit([&](auto member) { aJson.value(aDay.*member); }, row.member);
    }
}

template <class Entry> void entries(TJsonWriter &aJson, const char *aName, const OwnedList<Entry> &aList) {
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

void day(TJsonWriter &aJson, const TDay &aDay) {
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

void day(TJsonWriter &aJson, const classic::TDay &aDay) {
    aJson.key("fDate");
    aJson.value(aDay.fDate);
    plainFields(aJson, aDay, ClassicDayFields());
}

template <class Diary> QByteArray toJson(const Diary &aDiary, qint32 aFileVersion, const QString &aError) {
    TJsonWriter json;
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
        json.open('{');
        day(json, *d);
        json.close('}');
    }
    json.close(']');
    json.close('}');
    json.out += '\n';
    return json.out;
}

} // namespace

QByteArray DiaryToJson(const TDiary &aDiary, qint32 aFileVersion, const QString &aError) {
    return toJson(aDiary, aFileVersion, aError);
}

QByteArray DiaryToJson(const classic::TDiary &aDiary, qint32 aFileVersion, const QString &aError) {
    return toJson(aDiary, aFileVersion, aError);
}

} // namespace maplewick::tool
