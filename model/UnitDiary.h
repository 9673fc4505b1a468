#pragma once

// The in-memory diary: plain data with constructors, one look-up (GetDay) and
// the ID numbering of timed entries. Both program variants live here: the full
// model in namespace maplewick, the first edition's smaller day in
// maplewick::classic.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace maplewick {

// A date-time counts days since 30 December 1899 00:00; the fraction is the
// time of day.
using TDateTime = double;

// Two date-times denote the same day when their integral parts, truncated
// toward zero, are equal.
bool SameDay(TDateTime a, TDateTime b);
// Day order: equal days are not earlier; otherwise the smaller full value is.
bool DayBefore(TDateTime a, TDateTime b);

// The current local date and time as a date-time.
TDateTime Now();

template <class T> using TOwnedList = std::vector<std::unique_ptr<T>>;

struct TTask {
    qint64 fID = 0;
    TDateTime fFromTime = 0.0;
    TDateTime fToTime = 1.0 / 1440.0;
    QString fTask = QStringLiteral("New Task");
    QString fNotes;
};

struct TConversation {
    qint64 fID = 0;
    TDateTime fFromTime = 0.0;
    TDateTime fToTime = 1.0 / 1440.0;
    QString fTitle = QStringLiteral("New Conversation");
    QString fConversation;
};

struct TShopping {
    qint64 fID = 0;
    TDateTime fFromTime = 0.0;
    TDateTime fToTime = 1.0 / 1440.0;
    QString fShop = QStringLiteral("New Shop");
    QString fShoppingList;
    double fTotalPurchaseAmount = 0.0;
};

// One row read from a task import file.
struct TTaskOfTheDay {
    TTaskOfTheDay();
    TDateTime fStartDateTime;
    TDateTime fEndDateTime;
    QString fTask;
    QString fNotice;
};

struct TDay {
    explicit TDay(TDateTime aDate) : fDate(aDate) {}

    void SetEmptyPicture() { fPicture.clear(); }

    TDateTime fDate;
    QString fWhatHappenedAdditionalyToTheTasks;
    QString fBreakfast;
    QString fLunch;
    QString fBrunch;
    QString fTeeCoffeeTime;
    QString fDinner;

    double fTemperatureAtMorning = 0;
    double fPulseAtMorning = 0;
    bool fHeartArrhythmiaSymbolAppearsAtMorning = false;
    double fBloodPressureSysAtMorning = 0;
    double fBloodPressureDiaAtMorning = 0;
    double fOxygenSaturationAtMorning = 0;
    double fGlucoseLevelAtMorning = 0;
    double fWeightAtMorning = 0;

    double fTemperatureAtLunch = 0;
    double fPulseAtLunch = 0;
    bool fHeartArrhythmiaSymbolAppearsAtLunch = false;
    double fBloodPressureSysAtLunch = 0;
    double fBloodPressureDiaAtLunch = 0;
    double fOxygenSaturationAtLunch = 0;
    double fGlucoseLevelAtLunch = 0;
    double fWeightAtLunch = 0;

    double fTemperatureAtEvening = 0;
    double fPulseAtEvening = 0;
    bool fHeartArrhythmiaSymbolAppearsAtEvening = false;
    double fBloodPressureSysAtEvening = 0;
    double fBloodPressureDiaAtEvening = 0;
    double fOxygenSaturationAtEvening = 0;
    double fGlucoseLevelAtEvening = 0;
    double fWeightAtEvening = 0;

    QString fHealthCondition;
    qint32 fWeatherHumidity = 0;
    QString fWeatherMoonPhase;
    double fWeatherPressure = 0;
    qint32 fWeatherTemperatureAfternoon = 0;
    qint32 fWeatherTemperatureEvening = 0;
    qint32 fWeatherTemperatureMorning = 0;
    qint32 fWeatherTemperatureOvernight = 0;
    qint32 fWeatherUVIndex = 0;
    QString fWeatherWindDirection;
    qint32 fWeatherWindSpeed = 0;
    QString fWeather;
    QString fThoughts;
    QByteArray fPicture;

    qint64 fLastTaskID = 0;
    TOwnedList<TTask> fTasks;
    qint64 fLastConversationID = 0;
    TOwnedList<TConversation> fConversations;
    qint64 fLastShoppingID = 0;
    TOwnedList<TShopping> fShoppings;
};

// Hands out the next number of an entry kind: the day's counter is
// incremented first and its new value is the entry's ID, so numbers are never
// reused within a day.
inline qint64 NextEntryID(qint64 &aLastID) {
    return ++aLastID;
}

// Appends a new entry numbered by the day's counter and returns it; the list
// keeps ownership.
template <class Entry> Entry &AddEntry(TOwnedList<Entry> &aList, qint64 &aLastID) {
    auto entry = std::make_unique<Entry>();
    entry->fID = NextEntryID(aLastID);
    aList.push_back(std::move(entry));
    return *aList.back();
}

inline TTask &AddTask(TDay &aDay) {
    return AddEntry(aDay.fTasks, aDay.fLastTaskID);
}
inline TConversation &AddConversation(TDay &aDay) {
    return AddEntry(aDay.fConversations, aDay.fLastConversationID);
}
inline TShopping &AddShopping(TDay &aDay) {
    return AddEntry(aDay.fShoppings, aDay.fLastShoppingID);
}

// Sorts days ascending by the day order (not stable: equal dates may swap).
template <class Day> void SortDays(TOwnedList<Day> &aDays);

extern const QString kDefaultCopyright;

// The day list as GetDay last found it in date order: its buffer and its
// length. Days are only appended by the reader, dropped by a save or put in
// place by GetDay, and each of those changes the length or the buffer; while
// both are as they were, the list is still in order and GetDay searches it
// in logarithmic time instead of walking it. (Code that appends a day out of
// order and drops another must look a day up in between.)
struct TSortedDays {
    const void *data = nullptr;
    size_t size = 0;
};

struct TDiary {
    // Returns the day of aDate's calendar date, creating and inserting it
    // (then sorting all days) when the diary has none. The diary keeps
    // ownership.
    TDay &GetDay(TDateTime aDate);

    QString fCopyright = kDefaultCopyright;
    TOwnedList<TDay> fDB;
    qint32 fVersion = 10;
    mutable TSortedDays fSortedDays;
};

// aDays are in date order (every date a number): remembered in aKnown (a
// diary's fSortedDays), so that searches by date may halve the list.
template <class Day> bool InDateOrder(const TOwnedList<Day> &aDays, TSortedDays &aKnown);
template <class Diary> bool InDateOrder(const Diary &aDiary) {
    return InDateOrder(aDiary.fDB, aDiary.fSortedDays);
}

namespace classic {

struct TDay {
    explicit TDay(TDateTime aDate) : fDate(aDate) {}

    TDateTime fDate;
    QString fTasks;
    QString fWhatHappenedAdditionalyToTheTasks;
    QString fBreakfast;
    QString fLunch;
    QString fDinner;

    double fTemperatureAtMorning = 0;
    double fPulseAtMorning = 0;
    bool fHeartArrhythmiaSymbolAppearsAtMorning = false;
    double fBloodPressureSysAtMorning = 0;
    double fBloodPressureDiaAtMorning = 0;
    double fOxygenSaturationAtMorning = 0;
    double fGlucoseLevelAtMorning = 0;
    double fWeightAtMorning = 0;

    double fTemperatureAtMorningAtLunch = 0;
    double fPulseAtLunch = 0;
    bool fHeartArrhythmiaSymbolAppearsAtLunch = false;
    double fBloodPressureSysAtLunch = 0;
    double fBloodPressureDiaAtLunch = 0;
    double fOxygenSaturationAtLunch = 0;
    double fGlucoseLevelAtLunch = 0;
    double fWeightAtLunch = 0;

    double fTemperatureAtEvening = 0;
    double fPulseAtEvening = 0;
    bool fHeartArrhythmiaSymbolAppearsAtEvening = false;
    double fBloodPressureSysAtEvening = 0;
    double fBloodPressureDiaAtEvening = 0;
    double fOxygenSaturationAtEvening = 0;
    double fGlucoseLevelAtEvening = 0;
    double fWeightAtEvening = 0;

    QString fHealthCondition;
    QString fWeather;
    QString fThoughts;
};

extern const QString kDefaultCopyright;

struct TDiary {
    TDay &GetDay(TDateTime aDate);

    QString fCopyright = kDefaultCopyright;
    TOwnedList<TDay> fDB;
    qint32 fVersion = 2;
    mutable TSortedDays fSortedDays;
};

} // namespace classic
} // namespace maplewick
