#include "exchange/DiaryImport.h"

#include "model/DateTimeConv.h"
#include "model/FilledDays.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <variant>

namespace maplewick {
namespace {

bool isJpeg(const QByteArray &aBytes) {
    return aBytes.startsWith("\xFF\xD8\xFF");
}

// Whether aText holds aBlock as whole lines: at its start or after a line
// end, and followed by its end or a line end. "Rain" is not contained in a
// day that reads "Rain today".
bool containsBlock(const QString &aText, const QString &aBlock) {
    for (qsizetype at = aText.indexOf(aBlock); at >= 0; at = aText.indexOf(aBlock, at + 1)) {
        const qsizetype end = at + aBlock.size();
        if ((at == 0 || aText[at - 1] == u'\n') && (end == aText.size() || aText[end] == u'\n'))
            return true;
    }
    return false;
}

QString withLfLineEnds(QString aText) {
    aText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    aText.replace(u'\r', u'\n');
    return aText;
}

// The text without the blank lines and spaces around it.
QString trimmedText(const QString &aText) {
    qsizetype first = 0;
    while (first < aText.size() && (aText[first] == u'\n'))
        ++first;
    qsizetype end = aText.size();
    while (end > first && aText[end - 1].isSpace())
        --end;
    return aText.sliced(first, end - first);
}

// A tag as one #word: blanks inside become '_', a leading '#' or '@' (the
// tag marks of other diaries) is dropped.
QString tagWord(const QString &aTag) {
    QString tag = aTag.simplified();
    while (!tag.isEmpty() && (tag.front() == u'#' || tag.front() == u'@'))
        tag.remove(0, 1);
    if (tag.isEmpty())
        return {};
    tag.replace(u' ', u'_');
    return u'#' + tag;
}

// Whether aText holds aWord as a word of its own (not followed by a letter,
// digit or '_').
bool holdsWord(const QString &aText, const QString &aWord) {
    for (qsizetype at = aText.indexOf(aWord, 0, Qt::CaseInsensitive); at >= 0;
         at = aText.indexOf(aWord, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + aWord.size();
        const bool startsWord = at == 0 || !(aText[at - 1].isLetterOrNumber() || aText[at - 1] == u'_');
        const bool endsWord = end == aText.size() || !(aText[end].isLetterOrNumber() || aText[end] == u'_');
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// A field's value as a number: a flag reads 1 when set.
double valueOf(const TDay &aDay, const TDayField<TDay> &aField) {
    return std::visit(
        [&](auto aMember) -> double {
            using Value = std::remove_cvref_t<decltype(aDay.*aMember)>;
            if constexpr (std::is_same_v<Value, QString>)
                return 0;
            else
                return static_cast<double>(aDay.*aMember);
        },
        aField.member);
}

void setValue(TDay &aDay, const TDayField<TDay> &aField, double aValue) {
    std::visit(
        [&](auto aMember) {
            using Value = std::remove_cvref_t<decltype(aDay.*aMember)>;
            if constexpr (std::is_same_v<Value, bool>)
                aDay.*aMember = aValue != 0;
            else if constexpr (std::is_same_v<Value, double>)
                aDay.*aMember = aValue;
        },
        aField.member);
}

bool isFlag(const TDayField<TDay> &aField) {
    return std::holds_alternative<bool TDay::*>(aField.member);
}

// Two readings are the same when a flag is set in both or in neither, or
// when two numbers are equal.
bool sameReading(const TDayField<TDay> &aField, double aHeld, double aImported) {
    if (isFlag(aField))
        return (aHeld != 0) == (aImported != 0);
    return aHeld == aImported || (std::isnan(aHeld) && std::isnan(aImported));
}

// A date as year-month-day, also beyond year 9999 (where ISO texts stop).
QString dateText(QDate aDate) {
    return QStringLiteral("%1-%2-%3")
        .arg(aDate.year(), 4, 10, QLatin1Char('0'))
        .arg(aDate.month(), 2, 10, QLatin1Char('0'))
        .arg(aDate.day(), 2, 10, QLatin1Char('0'));
}

QString megabytes(qint64 aBytes) {
    return QString::number(aBytes / (qint64{1024} * 1024));
}

// The entries of one date in the order they go into the day: by time, those
// without one first, ties in the input's order.
using TDateEntries = std::vector<const TImportedEntry *>;

class TDayPlanner {
public:
    TDayPlanner(const TDay *aDay, const QString &aSeparator, const TImportOptions &aOptions,
                TImportReport &aReport)
        : fDay(aDay), fSeparator(aSeparator), fOptions(aOptions), fReport(aReport) {}

    // Plans one date; false when nothing of it changes.
    bool plan(QDate aDate, const TDateEntries &aEntries, TDayImport &aImport) {
        aImport.date = aDate;
        QStringList added;
        const QString held = fDay ? fDay->fThoughts : QString();
        for (const TImportedEntry *entry : aEntries) {
            const QString text = EntryText(*entry);
            if (!text.isEmpty()) {
                if (containsBlock(held, text) || added.contains(text)) {
                    ++fReport.entriesSkipped;
                } else {
                    added << text;
                    ++fReport.entries;
                }
            }
            for (const TImportedReading &reading : entry->readings)
                planReading(aDate, *entry, reading, aImport);
            for (const TImportedPicture &picture : entry->pictures)
                planPicture(aDate, picture, aImport);
        }
        if (!added.isEmpty()) {
            aImport.setThoughts = true;
            const QString joined = added.join(QStringLiteral("\n\n"));
            aImport.thoughts =
                held.isEmpty()
                    ? joined
                    : held + (held.endsWith(u'\n') ? QStringLiteral("\n") : QStringLiteral("\n\n")) +
                          fSeparator + QStringLiteral("\n\n") + joined;
        }
        return aImport.setThoughts || aImport.setPicture || !aImport.readings.empty();
    }

private:
    // The value a field holds with what this import sets before.
    double heldValue(const TDayField<TDay> &aField, const TDayImport &aImport) const {
        for (const TImportedReading &set : aImport.readings) {
            if (set.field == &aField)
                return set.value;
        }
        return fDay ? valueOf(*fDay, aField) : 0.0;
    }

    void planReading(QDate aDate, const TImportedEntry &aEntry, const TImportedReading &aReading,
                     TDayImport &aImport) {
        if (!aReading.field || (aReading.value == 0 && ZeroMeansNotRead(*aReading.field)))
            return; // a reading of 0 is none
        const TDayField<TDay> &field = *aReading.field;
        const double held = heldValue(field, aImport);
        if (sameReading(field, held, aReading.value))
            return;
        const bool holdsNone = held == 0 && ZeroMeansNotRead(field);
        if (!holdsNone) {
            fReport.conflicts.push_back({aDate, &field, held, aReading.value, aEntry.place});
            if (!fOptions.replaceConflictingReadings)
                return;
        }
        auto set = std::find_if(aImport.readings.begin(), aImport.readings.end(),
                                [&](const TImportedReading &aSet) { return aSet.field == &field; });
        if (set != aImport.readings.end()) {
            set->value = aReading.value;
        } else {
            aImport.readings.push_back(aReading);
            ++fReport.readings;
        }
    }

    void leaveOut(QDate aDate, const TImportedPicture &aPicture, const QString &aReason) {
        fReport.leftOut.push_back({aDate, aPicture.name, aReason});
    }

    void planPicture(QDate aDate, const TImportedPicture &aPicture, TDayImport &aImport) {
        try {
            const QByteArray head = aPicture.read(3);
            if (!isJpeg(head)) {
                leaveOut(aDate, aPicture, QStringLiteral("not a JPEG picture"));
                return;
            }
            const QByteArray &own = fDay ? fDay->fPicture : QByteArray();
            if (!own.isEmpty() && aPicture.read(own.size()) == own)
                return; // the day's picture already (an earlier import's)
            if (!own.isEmpty() || aImport.setPicture) {
                fReport.otherPictures.push_back({aDate, aPicture.name, {}});
                return;
            }
            QByteArray bytes = aPicture.read(kMaxImportedPictureBytes);
            if (bytes.size() > kMaxImportedPictureBytes) {
                leaveOut(aDate, aPicture,
                         QStringLiteral("larger than %1 MB").arg(megabytes(kMaxImportedPictureBytes)));
                return;
            }
            aImport.setPicture = true;
            if (fOptions.keepPictures)
                aImport.picture = std::move(bytes);
            else
                aImport.pictureReader = aPicture.read;
            ++fReport.pictures;
        } catch (const TImportError &error) {
            leaveOut(aDate, aPicture, error.Message());
        }
    }

    const TDay *fDay;
    const QString &fSeparator;
    const TImportOptions &fOptions;
    TImportReport &fReport;
};

} // namespace

QString PlaceText(const TSourcePlace &aPlace) {
    if (aPlace.line <= 0)
        return aPlace.file;
    return QStringLiteral("%1, line %2").arg(aPlace.file).arg(aPlace.line);
}

QString ImportSeparator(const QString &aSourceName) {
    return QStringLiteral("——— Imported from %1 ———").arg(aSourceName);
}

QString EntryText(const TImportedEntry &aEntry) {
    const QString title = aEntry.title.simplified();
    const QString text = trimmedText(withLfLineEnds(aEntry.text));
    QStringList tags;
    for (const QString &tag : aEntry.tags) {
        const QString word = tagWord(tag);
        if (!word.isEmpty() && !tags.contains(word, Qt::CaseInsensitive) && !holdsWord(text, word) &&
            !holdsWord(title, word))
            tags << word;
    }
    if (title.isEmpty() && text.isEmpty() && aEntry.tags.isEmpty())
        return {};
    QStringList lines;
    QString first = aEntry.time.isValid() ? aEntry.time.toString(QStringLiteral("HH:mm")) : QString();
    if (!title.isEmpty())
        first += (first.isEmpty() ? QString() : QStringLiteral(" ")) + title;
    if (!first.isEmpty())
        lines << first;
    if (!text.isEmpty())
        lines << text;
    if (!tags.isEmpty())
        lines << tags.join(u' ');
    return lines.join(u'\n');
}

TImportPlan PlanImport(const TDiary &aDiary, const TImportedEntries &aEntries,
                       const TImportOptions &aOptions) {
    TImportPlan plan;
    TImportReport &report = plan.report;
    report.problems = aEntries.problems;

    // The first day of each date in list order, as GetDay finds it.
    std::unordered_map<qint64, const TDay *> days;
    days.reserve(aDiary.fDB.size());
    for (const auto &day : aDiary.fDB) {
        if (IsCalendarDay(day->fDate))
            days.try_emplace(ToQDate(day->fDate).toJulianDay(), day.get());
    }

    std::map<qint64, TDateEntries> byDate;
    const QDate first = FirstCalendarDay();
    const QDate last = LastCalendarDay();
    for (const TImportedEntry &entry : aEntries.entries) {
        if (!entry.date.isValid()) {
            report.problems.push_back({entry.place, QStringLiteral("the entry has no valid date, left out")});
        } else if (entry.date < first || entry.date > last) {
            report.problems.push_back(
                {entry.place, QStringLiteral("%1 lies outside the diary's calendar (%2 to %3), left out")
                                  .arg(dateText(entry.date), dateText(first), dateText(last))});
        } else {
            byDate[entry.date.toJulianDay()].push_back(&entry);
        }
    }

    const QString separator = ImportSeparator(aEntries.sourceName);
    for (auto &[julianDay, entries] : byDate) {
        std::stable_sort(
            entries.begin(), entries.end(), [](const TImportedEntry *a, const TImportedEntry *b) {
                return a->time.isValid() && b->time.isValid() ? a->time < b->time
                                                              : !a->time.isValid() && b->time.isValid();
            });
        const auto found = days.find(julianDay);
        const TDay *day = found == days.end() ? nullptr : found->second;
        TDayImport import;
        if (!TDayPlanner(day, separator, aOptions, report)
                 .plan(QDate::fromJulianDay(julianDay), entries, import))
            continue;
        ++(day && IsDayFilled(*day) ? report.daysAddedTo : report.daysNew);
        report.changedDays.push_back(import.date);
        plan.days.push_back(std::move(import));
    }
    return plan;
}

void ApplyImport(TDiary &aDiary, const TImportPlan &aPlan) {
    // Every picture first: a picture that can not be read now fails the
    // import before any day changes.
    std::vector<QByteArray> pictures(aPlan.days.size());
    for (size_t i = 0; i < aPlan.days.size(); ++i) {
        const TDayImport &day = aPlan.days[i];
        if (!day.setPicture)
            continue;
        pictures[i] = day.pictureReader ? day.pictureReader(kMaxImportedPictureBytes) : day.picture;
        if (!isJpeg(pictures[i]) || pictures[i].size() > kMaxImportedPictureBytes)
            throw TImportError(QStringLiteral("a picture of %1 changed while it was imported")
                                   .arg(day.date.toString(Qt::ISODate)));
    }
    for (size_t i = 0; i < aPlan.days.size(); ++i) {
        const TDayImport &import = aPlan.days[i];
        TDay &day = aDiary.GetDay(FromQDate(import.date));
        if (import.setThoughts)
            day.fThoughts = import.thoughts;
        if (import.setPicture)
            day.fPicture = pictures[i];
        for (const TImportedReading &reading : import.readings)
            setValue(day, *reading.field, reading.value);
    }
}

TImportReport ImportEntries(TDiary &aDiary, const TImportedEntries &aEntries, TImportMode aMode,
                            TImportOptions aOptions) {
    aOptions.keepPictures = aMode == TImportMode::Apply;
    TImportPlan plan = PlanImport(aDiary, aEntries, aOptions);
    if (aMode == TImportMode::Apply)
        ApplyImport(aDiary, plan);
    return std::move(plan.report);
}

} // namespace maplewick
