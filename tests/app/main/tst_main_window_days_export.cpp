// Export > Days as HTML / Markdown / PDF in the real window: the range
// dialog with the month shown proposed, the save dialog, the file written
// (what was typed last included), the error box of a target that cannot be
// written, and the progress window whose Cancel leaves no file.

#include "app/main/UnitMainForm.h"
#include "exchange/DaysExport.h"
#include "tests/app/main/MainWindowFixture.h"
#include "tests/support/DialogHelper.h"
#include "tests/support/ExportCheckers.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kShownDate(2025, 3, 20);

const char *itemOf(TDaysFormat aFormat) {
    switch (aFormat) {
    case TDaysFormat::Html:
        return "MenuItemExportDaysAsHtml";
    case TDaysFormat::Markdown:
        return "MenuItemExportDaysAsMarkdown";
    case TDaysFormat::Pdf:
        return "MenuItemExportDaysAsPdf";
    }
    return "";
}

// February to April 2025, one filled day each on the 28th of February, the
// 7th and 20th of March and the 1st of April.
TDiary monthsDiary() {
    TDiary diary;
    for (const auto &[month, day, thought] : {std::tuple(2, 28, "February"), std::tuple(3, 7, "Seventh"),
                                              std::tuple(3, 20, "Twentieth"), std::tuple(4, 1, "April")}) {
        diary.fDB.push_back(std::make_unique<TDay>(At(2025, month, day)));
        diary.fDB.back()->fThoughts = QString::fromLatin1(thought);
    }
    return diary;
}

} // namespace

Q_DECLARE_METATYPE(TDaysFormat)

class TestMainWindowDaysExport : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ClearSettings();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fDir = std::make_unique<QTemporaryDir>();
        fAnswerer = std::make_unique<TDialogAnswerer>();
    }
    void cleanup() {
        QVERIFY2(fAnswerer->Unexpected().isEmpty(), qPrintable(fAnswerer->Unexpected().join(" | ")));
        QVERIFY(fAnswerer->Idle());
        fAnswerer.reset();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QLocale::setDefault(QLocale::c());
    }

    void formats_data() {
        QTest::addColumn<TDaysFormat>("format");
        QTest::newRow("html") << TDaysFormat::Html;
        QTest::newRow("markdown") << TDaysFormat::Markdown;
        QTest::newRow("pdf") << TDaysFormat::Pdf;
    }

    void dialogsProposeTheMonthShown_data() { formats_data(); }
    void dialogsProposeTheMonthShown() {
        QFETCH(TDaysFormat, format);
        auto window = windowOn(monthsDiary());
        QDate from;
        QDate to;
        fAnswerer->Push([&](QWidget *aDialog) {
            QCOMPARE(aDialog->objectName(), QStringLiteral("DialogExportDays"));
            from = Find<QDateEdit>(*aDialog, "DateEditExportFrom")->date();
            to = Find<QDateEdit>(*aDialog, "DateEditExportTo")->date();
            // A range that ends before it starts cannot be exported.
            Find<QDateEdit>(*aDialog, "DateEditExportTo")->setDate(QDate(2025, 2, 1));
            QVERIFY(!aDialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
            Find<QDateEdit>(*aDialog, "DateEditExportTo")->setDate(to);
            aDialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        fAnswerer->PushFileDialog(QString()); // cancel
        trigger(*window, format);
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(from, QDate(2025, 3, 1));
        QCOMPARE(to, QDate(2025, 3, 31));
        const auto &dialog = fAnswerer->LastFileDialog();
        const TDaysFormatTexts &texts = DaysFormatTexts(format);
        QCOMPARE(dialog.objectName, QStringLiteral("SaveDialog1"));
        QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
        QCOMPARE(dialog.directory, fDir->path());
        QCOMPARE(dialog.selectedFiles, QStringList{fDir->filePath("2025-03-Diary" + texts.extension)});
        QCOMPARE(dialog.nameFilters, QStringList{texts.filter});
        QCOMPARE(dialog.defaultSuffix, texts.suffix);
        QVERIFY(!dialog.options.testFlag(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(QDir(fDir->path()).entryList(QDir::Files), QStringList{"Diary.Maplewick"});
        QVERIFY(!window->Busy());
    }

    // From and To show and read dates as the window's date field does, in the
    // user's locale.
    void rangeFieldsUseTheLocaleDate_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shownFrom");
        QTest::addColumn<QString>("shownTo");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/1/2025"
                               << "3/31/2025";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "01.03.2025"
                               << "31.03.2025";
    }
    void rangeFieldsUseTheLocaleDate() {
        QFETCH(QLocale, locale);
        QFETCH(QString, shownFrom);
        QFETCH(QString, shownTo);
        QLocale::setDefault(locale);
        auto window = windowOn(monthsDiary());
        const QString pickerFormat = Find<QDateTimeEdit>(*window, "DateTimePicker1")->displayFormat();
        QString formats;
        QString texts;
        bool accepted = false;
        fAnswerer->Push([&](QWidget *aDialog) {
            auto *from = Find<QDateEdit>(*aDialog, "DateEditExportFrom");
            auto *to = Find<QDateEdit>(*aDialog, "DateEditExportTo");
            formats = from->displayFormat() + u' ' + to->displayFormat();
            texts = from->text() + u' ' + to->text();
            // The 5th typed over the day, wherever the locale puts it.
            QApplication::setActiveWindow(aDialog);
            QVERIFY(QTest::qWaitForWindowActive(aDialog));
            from->setFocus();
            from->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(from, QStringLiteral("05"));
            QTest::keyClick(from, Qt::Key_Return); // the date typed, then the dialog's Export
            accepted = static_cast<QDialog *>(aDialog)->result() == QDialog::Accepted;
        });
        fAnswerer->PushFileDialog(QString()); // cancel
        trigger(*window, TDaysFormat::Html);
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(formats, pickerFormat + u' ' + pickerFormat);
        QCOMPARE(texts, shownFrom + u' ' + shownTo);
        QVERIFY(accepted);
        // The range typed is the one exported, as its proposed file name shows.
        QCOMPARE(QFileInfo(fAnswerer->LastFileDialog().selectedFiles.value(0)).fileName(),
                 QStringLiteral("2025-03-05-2025-03-31-Diary.html"));
    }

    void cancelledRangeWritesNothing() {
        auto window = windowOn(monthsDiary());
        fAnswerer->Push([](QWidget *aDialog) { static_cast<QDialog *>(aDialog)->reject(); });
        trigger(*window, TDaysFormat::Html);
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(fAnswerer->FileDialogCount(), 0);
        QCOMPARE(QDir(fDir->path()).entryList(QDir::Files), QStringList{"Diary.Maplewick"});
    }

    void exportWritesTheRange_data() { formats_data(); }
    // The filled days of the range chosen, with what was typed into the day
    // shown a moment ago, in the file the library writes for them.
    void exportWritesTheRange() {
        QFETCH(TDaysFormat, format);
        auto window = windowOn(monthsDiary());
        auto *thoughts = Find<QPlainTextEdit>(*window, "RichEditThoughts");
        thoughts->moveCursor(QTextCursor::End);
        QTest::keyClicks(thoughts, " typed now");
        answerRange(QDate(2025, 3, 5), QDate(2025, 3, 20));
        fAnswerer->PushFileDialog(fDir->filePath("days"));
        trigger(*window, format);
        QVERIFY(fAnswerer->Idle());

        const QString written = fDir->filePath("days" + DaysFormatTexts(format).extension);
        QVERIFY(QFileInfo::exists(written));
        const TDaysDocument document = DescribeDays(*window->Diary(), QDate(2025, 3, 5), QDate(2025, 3, 20));
        QCOMPARE(document.days.size(), size_t(2));
        if (format == TDaysFormat::Pdf) {
            const QString text = PdfText(written);
            QVERIFY(text.contains("Diary from 2025-03-05 to 2025-03-20"));
            QVERIFY(text.contains("Seventh") && text.contains("Twentieth typed now"));
            QVERIFY(!text.contains("February") && !text.contains("April"));
        } else {
            WriteDaysFile(document, format, fDir->filePath("expected"));
            QCOMPARE(FileBytes(written), FileBytes(fDir->filePath("expected")));
            QVERIFY(FileBytes(written).contains("Twentieth typed now"));
        }
        QVERIFY(window->GetDialogUpdated()); // the typing, not the export
        QVERIFY(!window->Busy());
    }

    void unwritableTargetShowsTheErrorAndLeavesNothing() {
        auto window = windowOn(monthsDiary());
        answerRange(QDate(2025, 3, 1), QDate(2025, 3, 31));
        // A name whose folder is a file: the dialog takes it, the write fails.
        QVERIFY(WriteFileBytes(fDir->filePath("plain"), "a file"));
        const QStringList before = FolderEntries(fDir->path());
        fAnswerer->PushFileDialog(fDir->filePath("plain/days.html"));
        fAnswerer->PushMessageBox(QMessageBox::Ok);
        trigger(*window, TDaysFormat::Html);
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(fAnswerer->Icons().value(0), QMessageBox::Critical);
        QCOMPARE(fAnswerer->Titles().value(0), QStringLiteral("Maplewick"));
        QVERIFY(fAnswerer->Texts().value(0).endsWith(u'.'));
        QCOMPARE(FolderEntries(fDir->path()), before);
        QVERIFY(!window->Busy());
    }

    // A long range shows its progress; Cancel stops the export and leaves no
    // file, and no error box.
    void cancelInTheProgressLeavesNoFile() {
        TDiary diary;
        for (int i = 0; i < 300; ++i) {
            diary.fDB.push_back(std::make_unique<TDay>(At(2024, 1, 1) + i));
            diary.fDB.back()->fThoughts = QStringLiteral("Day %1 ").arg(i).repeated(40);
        }
        auto window = windowOn(diary);
        const QStringList before = FolderEntries(fDir->path());
        answerRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        fAnswerer->PushFileDialog(fDir->filePath("year.pdf"));
        QString progressName;
        fAnswerer->Push([&](QWidget *aDialog) {
            progressName = aDialog->objectName();
            if (auto *progress = qobject_cast<QProgressDialog *>(aDialog))
                progress->cancel();
        });
        trigger(*window, TDaysFormat::Pdf);
        QVERIFY(fAnswerer->Idle());
        QCOMPARE(progressName, QStringLiteral("ProgressDialogExportDays"));
        QCOMPARE(FolderEntries(fDir->path()), before);
        QVERIFY(!window->Busy());
    }

private:
    std::unique_ptr<TmainForm> windowOn(const TDiary &aDiary) {
        const QString file = fDir->filePath("Diary.Maplewick");
        WriteDiaryFile(file, aDiary);
        StoreSettings(file, {});
        auto window = std::make_unique<TmainForm>(FixedClock());
        Find<QDateTimeEdit>(*window, "DateTimePicker1")->setDate(kShownDate);
        return window;
    }
    void trigger(QWidget &aWindow, TDaysFormat aFormat) {
        Find<QAction>(aWindow, itemOf(aFormat))->trigger();
    }
    void answerRange(QDate aFrom, QDate aTo) {
        fAnswerer->Push([aFrom, aTo](QWidget *aDialog) {
            Find<QDateEdit>(*aDialog, "DateEditExportFrom")->setDate(aFrom);
            Find<QDateEdit>(*aDialog, "DateEditExportTo")->setDate(aTo);
            aDialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
    }

    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TDialogAnswerer> fAnswerer;
};

QTEST_MAIN(TestMainWindowDaysExport)
#include "tst_main_window_days_export.moc"
