// The inverse of WriteDiaryJson: a diary built from the JSON that dump prints.
// Every field that dump prints must be there once, with its type; anything
// else is an error that names its place.

#include "model/DateTimeConv.h"
#include "model/DayFields.h"
#include "model/EntryRecords.h"
#include "model/MWError.h"
#include "tool/DiaryJson.h"
#include "tool/JsonReader.h"

#include <QHash>

#include <functional>
#include <vector>

namespace maplewick::tool {
namespace {

// The members of one JSON object and how each is read; the object is done
// when every member was read exactly once.
template <class Target> class TMembers {
public:
    using Read = std::function<void(TJsonReader &, Target &)>;

    // A member dump always prints.
    void required(const QString &aName, Read aRead) { add(aName, std::move(aRead), true); }
    // A member that may be left out ("error" of a damaged diary).
    void optional(const QString &aName, Read aRead) { add(aName, std::move(aRead), false); }

    void read(TJsonReader &aJson, Target &aTarget) const {
        std::vector<bool> seen(fReads.size(), false);
        aJson.BeginObject();
        QString key;
        while (aJson.NextMember(key)) {
            const auto found = fIndex.constFind(key);
            if (found == fIndex.constEnd())
                aJson.Fail(QStringLiteral("unknown field"));
            if (seen[*found])
                aJson.Fail(QStringLiteral("given twice"));
            seen[*found] = true;
            fReads[*found](aJson, aTarget);
        }
        for (size_t i = 0; i < fReads.size(); ++i) {
            if (!seen[i] && fRequired[i])
                aJson.Fail(QStringLiteral("missing"), fNames[i]);
        }
    }

private:
    void add(const QString &aName, Read aRead, bool aRequired) {
        fIndex.insert(aName, fReads.size());
        fNames.push_back(aName);
        fReads.push_back(std::move(aRead));
        fRequired.push_back(aRequired);
    }

    QHash<QString, size_t> fIndex;
    std::vector<QString> fNames;
    std::vector<Read> fReads;
    std::vector<bool> fRequired;
};

void readValue(TJsonReader &aJson, QString &aValue) {
    aValue = aJson.String();
}
void readValue(TJsonReader &aJson, double &aValue) {
    aValue = aJson.Decimal();
}
void readValue(TJsonReader &aJson, qint32 &aValue) {
    aValue = aJson.Integer32();
}
void readValue(TJsonReader &aJson, qint64 &aValue) {
    aValue = aJson.Integer64();
}
void readValue(TJsonReader &aJson, bool &aValue) {
    aValue = aJson.Boolean();
}
void readValue(TJsonReader &aJson, QByteArray &aValue) {
    aValue = aJson.Base64();
}

// A day's date: a day of the calendar, not any number.
template <class Day> void readDate(TJsonReader &aJson, Day &aDay) {
    const double date = aJson.Decimal();
    if (!IsCalendarDay(date))
        aJson.Fail(
            QStringLiteral("not a day of the calendar (%1 to %2)")
                .arg(FirstCalendarDay().toString(Qt::ISODate), LastCalendarDay().toString(Qt::ISODate)));
    aDay.fDate = date;
}

// A member read straight into a field of the target.
template <class Target, class Value> typename TMembers<Target>::Read into(Value Target::*aMember) {
    return [aMember](TJsonReader &aJson, Target &aTarget) { readValue(aJson, aTarget.*aMember); };
}

template <class Day> void addPlainFields(TMembers<Day> &aMembers, std::span<const TDayField<Day>> aRows) {
    for (const auto &row : aRows)
        std::visit(
            [&](auto aMember) { aMembers.required(QString::fromLatin1(row.name), into<Day>(aMember)); },
            row.member);
}

template <class Entry> const TMembers<Entry> &entryMembers() {
    static const TMembers<Entry> members = [] {
        TMembers<Entry> result;
        size_t index = 0;
        std::apply(
            [&](auto... aMember) {
                ((result.required(QString::fromLatin1(TEntryRecord<Entry>::names[index++]),
                                  into<Entry>(aMember))),
                 ...);
            },
            TEntryRecord<Entry>::members);
        return result;
    }();
    return members;
}

template <class Entry> typename TMembers<TDay>::Read entryList(TOwnedList<Entry> TDay::*aList) {
    return [aList](TJsonReader &aJson, TDay &aDay) {
        aJson.BeginArray();
        while (aJson.NextItem()) {
            auto entry = std::make_unique<Entry>();
            entryMembers<Entry>().read(aJson, *entry);
            (aDay.*aList).push_back(std::move(entry));
        }
    };
}

const TMembers<TDay> &dayMembers() {
    static const TMembers<TDay> members = [] {
        TMembers<TDay> result;
        result.required(QStringLiteral("fDate"), readDate<TDay>);
        addPlainFields(result, DayFields());
        result.required(QStringLiteral("fPicture"), into<TDay>(&TDay::fPicture));
        result.required(QStringLiteral("fLastTaskID"), into<TDay>(&TDay::fLastTaskID));
        result.required(QStringLiteral("fTasks"), entryList(&TDay::fTasks));
        result.required(QStringLiteral("fLastConversationID"), into<TDay>(&TDay::fLastConversationID));
        result.required(QStringLiteral("fConversations"), entryList(&TDay::fConversations));
        result.required(QStringLiteral("fLastShoppingID"), into<TDay>(&TDay::fLastShoppingID));
        result.required(QStringLiteral("fShoppings"), entryList(&TDay::fShoppings));
        return result;
    }();
    return members;
}

const TMembers<classic::TDay> &classicDayMembers() {
    static const TMembers<classic::TDay> members = [] {
        TMembers<classic::TDay> result;
        result.required(QStringLiteral("fDate"), readDate<classic::TDay>);
        addPlainFields(result, ClassicDayFields());
        return result;
    }();
    return members;
}

const TMembers<TDay> &membersOf(const TDay *) {
    return dayMembers();
}
const TMembers<classic::TDay> &membersOf(const classic::TDay *) {
    return classicDayMembers();
}

template <class Diary> void diaryFromJson(QByteArrayView aJson, Diary &aDiary) {
    using Day = typename decltype(Diary::fDB)::value_type::element_type;
    TMembers<Diary> members;
    // What dump prints besides the days: the version stored in the file and
    // the one read (the writer always writes its own), and the reader's
    // complaint about a damaged file, whose days are loaded all the same.
    const auto skipInteger = [](TJsonReader &aReader, Diary &) { aReader.Integer64(); };
    members.optional(QStringLiteral("fileVersion"), skipInteger);
    members.optional(QStringLiteral("fVersion"), skipInteger);
    members.optional(QStringLiteral("error"), [](TJsonReader &aReader, Diary &) { aReader.String(); });
    members.required(QStringLiteral("fCopyright"), into<Diary>(&Diary::fCopyright));
    members.required(QStringLiteral("fDB"), [](TJsonReader &aReader, Diary &aTarget) {
        aReader.BeginArray();
        while (aReader.NextItem()) {
            auto day = std::make_unique<Day>(0.0);
            membersOf(static_cast<const Day *>(nullptr)).read(aReader, *day);
            aTarget.fDB.push_back(std::move(day));
        }
    });
    TJsonReader json(aJson);
    members.read(json, aDiary);
    json.End();
}

} // namespace

void DiaryFromJson(QByteArrayView aJson, TDiary &aDiary) {
    diaryFromJson(aJson, aDiary);
}

void DiaryFromJson(QByteArrayView aJson, classic::TDiary &aDiary) {
    diaryFromJson(aJson, aDiary);
}

} // namespace maplewick::tool
