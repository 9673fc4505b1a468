#include "exchange/DiaryImport.h"
#include "exchange/ImportReportText.h"
#include "model/DateTimeConv.h"
#include "tests/support/DiaryBytes.h"

#include <QTest>

using namespace maplewick;

namespace {

const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray("a small picture");
const QByteArray kOtherJpeg = QByteArray("\xFF\xD8\xFF\xE1", 4) + QByteArray("another picture");

TImportedEntry entry(QDate aDate, const QString &aText, QTime aTime = {}, const QString &aTitle = {}) {
    TImportedEntry entry;
    entry.date = aDate;
    entry.time = aTime;
    entry.title = aTitle;
    entry.text = aText;
    entry.place = {QStringLiteral("journal.json"), 0};
    return entry;
}

TImportedPicture picture(const QString &aName, const QByteArray &aBytes) {
    return {aName, [aBytes](qint64 aMax) { return aBytes.left(aMax + 1); }};
}

TImportedEntries source(std::vector<TImportedEntry> aEntries) {
    return {QStringLiteral("jrnl"), std::move(aEntries), {}};
}

const TDayField<TDay> &field(const char *aName) {
    return *FindDayField(aName);
}

TImportedEntry reading(QDate aDate, const char *aField, double aValue, qint64 aLine = 2) {
    TImportedEntry entry;
    entry.date = aDate;
    entry.readings.push_back({&field(aField), aValue});
    entry.place = {QStringLiteral("scale.csv"), aLine};
    return entry;
}

const TDay *dayOf(const TDiary &aDiary, QDate aDate) {
    for (const auto &day : aDiary.fDB) {
        if (ToQDate(day->fDate) == aDate)
            return day.get();
    }
    return nullptr;
}

QString thoughtsOf(const TDiary &aDiary, QDate aDate) {
    const TDay *day = dayOf(aDiary, aDate);
    return day ? day->fThoughts : QStringLiteral("(no day)");
}

const QDate kDay(2026, 12, 21);

} // namespace

class TestDiaryImport : public QObject {
    Q_OBJECT

private slots:
    void entryText_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("time, title, text, tags") << QTime(14, 5) << "At the lake"
                                                 << "Thin ice." << QStringList{"walks", "family"}
                                                 << "14:05 At the lake\nThin ice.\n#walks #family";
        QTest::newRow("text only, seconds not shown") << QTime(9, 0, 59) << ""
                                                      << "Dentist" << QStringList{} << "09:00\nDentist";
        QTest::newRow("no time") << QTime() << "Title"
                                 << "Body" << QStringList{} << "Title\nBody";
        QTest::newRow("line ends and blank edges")
            << QTime() << ""
            << "\r\n\r\none\r\ntwo\rthree\n\n  " << QStringList{} << "one\ntwo\nthree";
        QTest::newRow("tags the text holds are not repeated")
            << QTime() << ""
            << "Out with #Family, see @work" << QStringList{"family", "@work", "#rain"}
            << "Out with #Family, see @work\n#work #rain";
        QTest::newRow("a tag that only starts a word of the text")
            << QTime() << ""
            << "#walkscape" << QStringList{"walks"} << "#walkscape\n#walks";
        QTest::newRow("tag with blanks, doubled tag, empty tag")
            << QTime() << ""
            << "x" << QStringList{"Family trip", "family  trip", "#", ""} << "x\n#Family_trip";
        QTest::newRow("a title of several lines is one line") << QTime() << "one\ntwo"
                                                              << "" << QStringList{} << "one two";
        QTest::newRow("only a time is no text") << QTime(8, 0) << ""
                                                << "  \n"
                                                << QStringList{} << "";
    }
    void entryText() {
        QFETCH(QTime, time);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        QFETCH(QString, expected);
        TImportedEntry e = entry(kDay, text, time, title);
        e.tags = tags;
        QCOMPARE(EntryText(e), expected);
    }

    void entriesOfADayInTimeOrder() {
        TDiary diary;
        const TImportReport report =
            ImportEntries(diary,
                          source({entry(kDay, "evening", QTime(20, 0)), entry(kDay, "untimed"),
                                  entry(kDay, "morning", QTime(7, 30)), entry(kDay.addDays(1), "next day")}),
                          TImportMode::Apply);
        QCOMPARE(thoughtsOf(diary, kDay), "untimed\n\n07:30\nmorning\n\n20:00\nevening");
        QCOMPARE(thoughtsOf(diary, kDay.addDays(1)), "next day");
        QCOMPARE(report.daysNew, 2);
        QCOMPARE(report.daysAddedTo, 0);
        QCOMPARE(report.entries, 4);
        QCOMPARE(report.changedDays, (std::vector<QDate>{kDay, kDay.addDays(1)}));
    }

    // A day's own text stays as it was, the import follows a separator; a
    // second import adds nothing and says so.
    void appendsAndSkipsOnASecondImport_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("afterImport");
        const QString sep = ImportSeparator("jrnl");
        QTest::newRow("own text") << "Mine."
                                  << "Mine.\n\n" + sep + "\n\nRain\n\n10:00\nSun";
        QTest::newRow("own text ending in a line end") << "Mine.\n"
                                                       << "Mine.\n\n" + sep + "\n\nRain\n\n10:00\nSun";
        QTest::newRow("an entry's text only inside a line of it")
            << "Rain today"
            << "Rain today\n\n" + sep + "\n\nRain\n\n10:00\nSun";
        QTest::newRow("one entry already there as a whole line")
            << "Rain\nother"
            << "Rain\nother\n\n" + sep + "\n\n10:00\nSun";
    }
    void appendsAndSkipsOnASecondImport() {
        QFETCH(QString, own);
        QFETCH(QString, afterImport);
        TDiary diary;
        TDay &day = diary.GetDay(FromQDate(kDay));
        day.fThoughts = own;
        day.fBreakfast = QStringLiteral("Porridge");
        const TImportedEntries entries = source({entry(kDay, "Rain"), entry(kDay, "Sun", QTime(10, 0))});

        const TImportReport first = ImportEntries(diary, entries, TImportMode::Apply);
        QCOMPARE(thoughtsOf(diary, kDay), afterImport);
        QCOMPARE(dayOf(diary, kDay)->fBreakfast, "Porridge");
        QCOMPARE(first.daysAddedTo, 1);
        QCOMPARE(first.daysNew, 0);
        QCOMPARE(first.entries + first.entriesSkipped, 2);

        const QByteArray before = test::WriteToBytes(diary);
        const TImportReport second = ImportEntries(diary, entries, TImportMode::Apply);
        QCOMPARE(test::WriteToBytes(diary), before);
        QVERIFY(!second.Changes());
        QCOMPARE(second.entries, 0);
        QCOMPARE(second.entriesSkipped, 2);
        QCOMPARE(second.daysAddedTo + second.daysNew, 0);
    }

    void sameEntryTwiceInOneInputGoesInOnce() {
        TDiary diary;
        const TImportReport report =
            ImportEntries(diary, source({entry(kDay, "Same"), entry(kDay, "Same")}), TImportMode::Apply);
        QCOMPARE(thoughtsOf(diary, kDay), "Same");
        QCOMPARE(report.entriesSkipped, 1);
    }

    void readings_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<double>("held");
        QTest::addColumn<double>("imported");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<double>("after");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("conflicts");
        QTest::newRow("empty field") << "fWeightAtMorning" << 0.0 << 71.5 << false << 71.5 << 1 << 0;
        QTest::newRow("same value") << "fWeightAtMorning" << 71.5 << 71.5 << false << 71.5 << 0 << 0;
        QTest::newRow("other value kept") << "fWeightAtMorning" << 70.0 << 71.5 << false << 70.0 << 0 << 1;
        QTest::newRow("other value replaced") << "fWeightAtMorning" << 70.0 << 71.5 << true << 71.5 << 1 << 1;
        QTest::newRow("a reading of 0 is none")
            << "fPulseAtEvening" << 60.0 << 0.0 << false << 60.0 << 0 << 0;
        QTest::newRow("flag set") << "fHeartArrhythmiaSymbolAppearsAtLunch" << 0.0 << 1.0 << false << 1.0 << 1
                                  << 0;
        QTest::newRow("flag set already")
            << "fHeartArrhythmiaSymbolAppearsAtLunch" << 1.0 << 1.0 << false << 1.0 << 0 << 0;
    }
    void readings() {
        QFETCH(QString, fieldName);
        QFETCH(double, held);
        QFETCH(double, imported);
        QFETCH(bool, replace);
        QFETCH(double, after);
        QFETCH(int, set);
        QFETCH(int, conflicts);
        const QByteArray name = fieldName.toLatin1();
        const TDayField<TDay> &row = field(name.constData());
        TDiary diary;
        TDay &day = diary.GetDay(FromQDate(kDay));
        day.fThoughts = QStringLiteral("own");
        std::visit(
            [&](auto aMember) {
                if constexpr (std::is_same_v<decltype(aMember), double TDay::*>)
                    day.*aMember = held;
                else if constexpr (std::is_same_v<decltype(aMember), bool TDay::*>)
                    day.*aMember = held != 0;
            },
            row.member);
        TImportOptions options;
        options.replaceConflictingReadings = replace;
        const TImportReport report = ImportEntries(
            diary, source({reading(kDay, name.constData(), imported, 7)}), TImportMode::Apply, options);
        const double value = std::visit(
            [&](auto aMember) -> double {
                if constexpr (std::is_same_v<decltype(aMember), QString TDay::*>)
                    return -1;
                else
                    return double(day.*aMember);
            },
            row.member);
        QCOMPARE(value, after);
        QCOMPARE(report.readings, set);
        QCOMPARE(qsizetype(report.conflicts.size()), conflicts);
        if (conflicts) {
            QCOMPARE(report.conflicts[0].held, held);
            QCOMPARE(report.conflicts[0].imported, imported);
            QCOMPARE(report.conflicts[0].place.line, 7);
        }
        QCOMPARE(report.Changes(), set > 0);
    }

    // Two readings of one field in one input: the first is taken, the second
    // is a conflict with it.
    void twoReadingsOfOneField() {
        TDiary diary;
        const TImportReport report = ImportEntries(
            diary, source({reading(kDay, "fPulseAtMorning", 61, 2), reading(kDay, "fPulseAtMorning", 64, 3)}),
            TImportMode::Apply);
        QCOMPARE(dayOf(diary, kDay)->fPulseAtMorning, 61.0);
        QCOMPARE(report.conflicts.size(), size_t(1));
        QCOMPARE(report.conflicts[0].held, 61.0);
        QCOMPARE(report.conflicts[0].place.line, 3);
        QCOMPARE(ImportDetails(report),
                 QStringList{"Conflict: 2026-12-21 Pulse (Morning): the diary holds 61, the import 64 "
                             "(scale.csv, line 3)"});
    }

    void pictures() {
        TDiary diary;
        TDay &held = diary.GetDay(FromQDate(kDay.addDays(1)));
        held.fPicture = kOtherJpeg;
        TImportedEntry first = entry(kDay, "first", QTime(9, 0));
        first.pictures = {picture("photos/a.png", "\x89PNG\r\n"), picture("photos/b.jpeg", kJpeg)};
        TImportedEntry second = entry(kDay, "second", QTime(10, 0));
        second.pictures = {picture("photos/c.jpeg", kOtherJpeg)};
        TImportedEntry onHeld = entry(kDay.addDays(1), "third");
        onHeld.pictures = {picture("photos/d.jpeg", kJpeg)};
        TImportedEntry broken = entry(kDay.addDays(2), "fourth");
        broken.pictures = {{QStringLiteral("photos/e.jpeg"), [](qint64) -> QByteArray {
                                throw TImportError(QStringLiteral("damaged in the archive"));
                            }}};
        // Listed in time order: the second entry of the day is earlier.
        const TImportedEntries entries = source({second, first, onHeld, broken});

        const TImportReport report = ImportEntries(diary, entries, TImportMode::Apply);
        QCOMPARE(dayOf(diary, kDay)->fPicture, kJpeg);
        QCOMPARE(dayOf(diary, kDay.addDays(1))->fPicture, kOtherJpeg);
        QVERIFY(dayOf(diary, kDay.addDays(2))->fPicture.isEmpty());
        QCOMPARE(report.pictures, 1);
        QCOMPARE(ImportDetails(report),
                 (QStringList{"Picture listed: 2026-12-21 photos/c.jpeg",
                              "Picture listed: 2026-12-22 photos/d.jpeg",
                              "Picture left out: 2026-12-21 photos/a.png: not a JPEG picture",
                              "Picture left out: 2026-12-23 photos/e.jpeg: damaged in the "
                              "archive"}));

        // Again: the day's picture is the one the first import took.
        const QByteArray before = test::WriteToBytes(diary);
        const TImportReport again = ImportEntries(diary, entries, TImportMode::Apply);
        QCOMPARE(test::WriteToBytes(diary), before);
        QCOMPARE(again.pictures, 0);
        QVERIFY(!again.Changes());
    }

    void tooLargeAPictureIsLeftOut() {
        TDiary diary;
        TImportedEntry e = entry(kDay, "big");
        e.pictures = {{QStringLiteral("photos/big.jpeg"), [](qint64 aMax) {
                           return aMax < 8 ? kJpeg.left(aMax + 1) : QByteArray(aMax + 1, '\xFF');
                       }}};
        const TImportReport report = ImportEntries(diary, source({e}), TImportMode::Apply);
        QVERIFY(dayOf(diary, kDay)->fPicture.isEmpty());
        QCOMPARE(report.leftOut.size(), size_t(1));
        QCOMPARE(report.leftOut[0].reason, "larger than 64 MB");
    }

    void datesNoDiaryHolds() {
        TDiary diary;
        TImportedEntry early = entry(QDate(0, 1, 1), "year 0");
        early.place.line = 4;
        TImportedEntry late = entry(QDate(10000, 1, 1), "year 10000");
        late.place.line = 5;
        const TImportReport report =
            ImportEntries(diary, source({early, entry(QDate(), "none"), late}), TImportMode::Apply);
        QVERIFY(diary.fDB.empty());
        QCOMPARE(ImportDetails(report).size(), 3);
        QCOMPARE(
            ImportDetails(report).last(),
            "Problem: journal.json, line 5: 10000-01-01 lies outside the diary's calendar (0001-01-01 to "
            "9999-12-31), left out");
    }

    // The preview is the import's own plan: a dry run reports what the
    // import then does, and changes nothing.
    void dryRunReportsWhatTheImportDoes() {
        TDiary diary;
        diary.GetDay(FromQDate(kDay)).fThoughts = QStringLiteral("own");
        TImportedEntry withPicture = entry(kDay.addDays(3), "pictured");
        withPicture.pictures = {picture("p.jpeg", kJpeg), picture("q.jpeg", kJpeg)};
        const TImportedEntries entries = source(
            {entry(kDay, "a"), withPicture, reading(kDay, "fWeightAtEvening", 80), entry(QDate(), "x")});
        const QByteArray before = test::WriteToBytes(diary);
        const TImportReport preview = ImportEntries(diary, entries, TImportMode::DryRun);
        QCOMPARE(test::WriteToBytes(diary), before);
        const TImportReport done = ImportEntries(diary, entries, TImportMode::Apply);
        QCOMPARE(ImportFigures(preview), ImportFigures(done));
        QCOMPARE(ImportDetails(preview), ImportDetails(done));
        QCOMPARE(preview.changedDays, done.changedDays);
        QCOMPARE(ImportFigures(done),
                 (QStringList{"Days new: 1", "Days added to: 1", "Entries: 2",
                              "Entries already in the diary: 0", "Pictures: 1", "Pictures listed: 1",
                              "Pictures left out: 0", "Readings: 1", "Conflicts: 0", "Problems: 1"}));
        QCOMPARE(dayOf(diary, kDay.addDays(3))->fPicture, kJpeg);
    }

    // A plan that reads its pictures again on applying reads them all before
    // any day changes.
    void applyReadsPicturesBeforeChangingDays() {
        TDiary diary;
        bool fail = false;
        TImportedEntry e = entry(kDay.addDays(1), "pictured");
        e.pictures = {{QStringLiteral("p.jpeg"), [&](qint64 aMax) {
                           if (fail)
                               throw TImportError(QStringLiteral("gone"));
                           return kJpeg.left(aMax + 1);
                       }}};
        TImportOptions options;
        options.keepPictures = false;
        const TImportPlan plan = PlanImport(diary, source({entry(kDay, "text"), e}), options);
        QCOMPARE(plan.report.pictures, 1);
        fail = true;
        QVERIFY_THROWS_EXCEPTION(TImportError, ApplyImport(diary, plan));
        QVERIFY(diary.fDB.empty());
        fail = false;
        ApplyImport(diary, plan);
        QCOMPARE(dayOf(diary, kDay.addDays(1))->fPicture, kJpeg);
    }
};

QTEST_GUILESS_MAIN(TestDiaryImport)
#include "tst_diary_import.moc"
