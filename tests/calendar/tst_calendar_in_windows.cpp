// The date picker's pop-up in both real windows: the diary's filled days in
// bold, pictures marked, today framed, the picker's date selected, and the
// day shown marked as its form stands, before any commit.

#include "app/main/UnitMainForm.h"
#include "calendar/MarkedCalendar.h"
#include "classic/UnitMainForm.h"
#include "model/DateTimeConv.h"
#include "model/DiaryWriter.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>

#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kToday = TodayDateTime().date();

// Opens the picker's pop-up as a click on its arrow does, lets the
// calendar take its marks, and closes it again.
TMarkedCalendar *openedCalendar(QWidget &aWindow) {
    auto *picker = Find<QDateTimeEdit>(aWindow, "DateTimePicker1");
    auto *calendar = qobject_cast<TMarkedCalendar *>(picker ? picker->calendarWidget() : nullptr);
    if (!calendar)
        return nullptr;
    calendar->window()->show();
    calendar->window()->hide();
    return calendar;
}

bool bold(const TMarkedCalendar &aCalendar, QDate aDate) {
    return aCalendar.dateTextFormat(aDate).fontWeight() == QFont::Bold;
}

void typeInto(QWidget &aWindow, const char *aName, const QString &aText) {
    auto *edit = Find<QPlainTextEdit>(aWindow, aName);
    QVERIFY(edit);
    QTest::keyClicks(edit, aText);
}

void clearText(QWidget &aWindow, const char *aName) {
    auto *edit = Find<QPlainTextEdit>(aWindow, aName);
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
}

} // namespace

class TestCalendarInWindows : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ClearSettings();
        fDir = std::make_unique<QTemporaryDir>();
    }

    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // 3 March holds a thought, 5 March nothing, 7 March damaged picture
    // bytes, 12 March (today, the day shown) nothing yet.
    void marksOfTheDiary() {
        auto window = maplewickWindow();
        TMarkedCalendar *calendar = openedCalendar(*window);
        QVERIFY(calendar);
        QVERIFY(bold(*calendar, QDate(2026, 3, 3)));
        QVERIFY(!calendar->MarkOf(QDate(2026, 3, 3)).picture);
        QVERIFY(!bold(*calendar, QDate(2026, 3, 5)));
        QVERIFY(bold(*calendar, QDate(2026, 3, 7)));
        QVERIFY(calendar->MarkOf(QDate(2026, 3, 7)).picture);
        QVERIFY(!bold(*calendar, kToday));
        QCOMPARE(calendar->Today(), kToday);
        QCOMPARE(calendar->selectedDate(), kToday);
    }

    // Typing into the empty day shown marks it at the next opening; taking
    // the text away unmarks it; an entry marks it too. Nothing is committed
    // and no day is created by looking.
    void dayShownFollowsItsForm() {
        auto window = maplewickWindow();
        const size_t days = window->Diary()->fDB.size();
        typeInto(*window, "RichEditThoughts", QStringLiteral("rain"));
        TMarkedCalendar *calendar = openedCalendar(*window);
        QVERIFY(bold(*calendar, kToday));
        QVERIFY(window->CurrentDay()->fThoughts.isEmpty());

        clearText(*window, "RichEditThoughts");
        openedCalendar(*window);
        QVERIFY(!bold(*calendar, kToday));

        Find<QLineEdit>(*window, "EditWeatherTemperatureMorning")->setText(QStringLiteral("-"));
        openedCalendar(*window);
        QVERIFY(bold(*calendar, kToday)); // not a number yet, but typed

        Find<QLineEdit>(*window, "EditWeatherTemperatureMorning")->setText(QStringLiteral("0"));
        Find<QPushButton>(*window, "ButtonAddTask")->click();
        openedCalendar(*window);
        QVERIFY(bold(*calendar, kToday));
        QCOMPARE(window->Diary()->fDB.size(), days);
    }

    // A day emptied and left loses its mark; the day it went to is judged
    // by its form.
    void markFollowsTheCommit() {
        auto window = maplewickWindow();
        auto *picker = Find<QDateTimeEdit>(*window, "DateTimePicker1");
        picker->setDate(QDate(2026, 3, 3));
        clearText(*window, "RichEditThoughts");
        picker->setDate(QDate(2026, 3, 5));
        TMarkedCalendar *calendar = openedCalendar(*window);
        QVERIFY(!bold(*calendar, QDate(2026, 3, 3)));
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 5));
    }

    // Maplewick Classic: the same marks by the filled rule over its fields.
    void classicWindow() {
        classic::TDiary diary;
        diary.GetDay(At(2026, 3, 3)).fTasks = QStringLiteral("call the bank");
        diary.GetDay(At(2026, 3, 4)).fPulseAtLunch = 70;
        diary.GetDay(At(2026, 3, 5));
        const QString path = fDir->filePath(QStringLiteral("Classic.Maplewick"));
        WriteDiaryFile(path, diary);
        StoreSettings(path, {});
        TDialogAnswerer answerer; // the save question when the window closes
        answerer.PushMessageBox(QMessageBox::No);
        {
            classic::TmainForm window(FixedClock());
            TMarkedCalendar *calendar = openedCalendar(window);
            QVERIFY(calendar);
            QVERIFY(bold(*calendar, QDate(2026, 3, 3)));
            QVERIFY(bold(*calendar, QDate(2026, 3, 4)));
            QVERIFY(!bold(*calendar, QDate(2026, 3, 5)));
            QVERIFY(!calendar->MarkOf(QDate(2026, 3, 3)).picture);
            QCOMPARE(calendar->Today(), kToday);
            QVERIFY(!bold(*calendar, kToday));

            typeInto(window, "RichEditTasks", QStringLiteral("dentist"));
            openedCalendar(window);
            QVERIFY(bold(*calendar, kToday));
            window.close();
        }
        QVERIFY(answerer.Idle());
    }

private:
    std::unique_ptr<TmainForm> maplewickWindow() {
        TDiary diary;
        diary.GetDay(At(2026, 3, 3)).fThoughts = QStringLiteral("sun");
        diary.GetDay(At(2026, 3, 5));
        diary.GetDay(At(2026, 3, 7)).fPicture = QByteArray("not a picture");
        diary.GetDay(At(2026, 3, 12));
        const QString path = fDir->filePath(QStringLiteral("Diary.Maplewick"));
        WriteDiaryFile(path, diary);
        StoreSettings(path, {});
        return std::make_unique<TmainForm>(FixedClock());
    }

    std::unique_ptr<QTemporaryDir> fDir;
};

QTEST_MAIN(TestCalendarInWindows)
#include "tst_calendar_in_windows.moc"
