// The exports of days as HTML, Markdown and PDF, each read back by a real
// parser: html5lib for the page, cmark-gfm for the Markdown, poppler for the
// PDF. Texts with markup characters come out as text; failed and cancelled
// exports leave nothing behind.

#include "exchange/DaysExport.h"
#include "exchange/DaysHtml.h"
#include "exchange/DaysMarkdown.h"
#include "exchange/LayoutBreaks.h"
#include "model/DateTimeConv.h"
#include "model/MWError.h"
#include "tests/app/picture/TestPictures.h"
#include "tests/support/ExportCheckers.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

using namespace maplewick;
using namespace maplewick::test;

namespace {

const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);
const QByteArray kBrokenPicture("\xFF\xD8\xFF\xE0 not a picture at all", 26);

TDay &addDay(TDiary &aDiary, QDate aDate) {
    aDiary.fDB.push_back(std::make_unique<TDay>(FromQDateTime(QDateTime(aDate, QTime(8, 0)))));
    return *aDiary.fDB.back();
}

TTask &addTask(TDay &aDay, QTime aFrom, QTime aTo, const QString &aTitle, const QString &aNotes) {
    TTask &task = AddTask(aDay);
    task.fFromTime = FromQTime(aFrom);
    task.fToTime = FromQTime(aTo);
    task.fTask = aTitle;
    task.fNotes = aNotes;
    return task;
}

// March 2026 with three filled days (a wide picture, a small one, one that
// does not decode), an empty day, and days before and after the month.
TDiary monthDiary() {
    TDiary diary;
    addDay(diary, QDate(2026, 2, 28)).fThoughts = "February";
    TDay &full = addDay(diary, QDate(2026, 3, 2));
    addTask(full, QTime(9, 0), QTime(9, 45), "Dentist", "Bring card");
    addTask(full, QTime(14, 0), QTime(15, 0), "Walk", "");
    TConversation &talk = AddConversation(full);
    talk.fTitle = "Anna";
    talk.fConversation = "The garden";
    TShopping &market = AddShopping(full);
    market.fShop = "Market";
    market.fShoppingList = "Apples\r\nPears";
    market.fTotalPurchaseAmount = 23.75;
    full.fBreakfast = "Porridge";
    full.fTemperatureAtMorning = 36.6;
    full.fOxygenSaturationAtMorning = 97;
    full.fWeatherPressure = 1013.5;
    full.fWeather = "Sunny";
    full.fThoughts = "A good day";
    full.fPicture = Jpeg(QSize(2000, 1000), Qt::red);
    TDay &small = addDay(diary, QDate(2026, 3, 5));
    small.fThoughts = "Line one\r\nline two";
    small.fPicture = Jpeg(QSize(400, 300), Qt::blue);
    addDay(diary, QDate(2026, 3, 9)).fPicture = kBrokenPicture;
    diary.fDB.back()->fBreakfast = "Toast";
    addDay(diary, QDate(2026, 3, 10));
    addDay(diary, QDate(2026, 4, 1)).fThoughts = "April";
    return diary;
}

QStringList strings(const QJsonValue &aArray) {
    QStringList list;
    for (const QJsonValue &value : aArray.toArray())
        list << value.toString();
    return list;
}

// The tables of a parsed page, as rows of cells.
QList<QList<QStringList>> tables(const QJsonObject &aPage) {
    QList<QList<QStringList>> result;
    for (const QJsonValue &table : aPage["tables"].toArray()) {
        QList<QStringList> rows;
        for (const QJsonValue &row : table.toArray())
            rows << strings(row);
        result << rows;
    }
    return result;
}

QByteArray fileBytes(const QString &aFileName) {
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether aImage has a pixel near aColor.
bool showsColour(const QImage &aImage, QColor aColor) {
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) {
            const QColor pixel = aImage.pixelColor(x, y);
            if (std::abs(pixel.red() - aColor.red()) < 40 && std::abs(pixel.green() - aColor.green()) < 40 &&
                std::abs(pixel.blue() - aColor.blue()) < 40)
                return true;
        }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(TDaysFormat)

class TestDayExports : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fDir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void htmlIsValidAndComplete() {
        const QString file =
            ExportDays(DescribeDays(monthDiary(), kFrom, kTo), TDaysFormat::Html, path("days"));
        QCOMPARE(file, path("days.html"));
        const QJsonObject page = ParseHtml5(file);
        QVERIFY2(page["errors"].toArray().isEmpty(), qPrintable(strings(page["errors"]).join('\n')));
        QCOMPARE(page["encoding"].toString(), QStringLiteral("utf-8"));
        QCOMPARE(page["lang"].toString(), QStringLiteral("en"));
        QCOMPARE(page["title"].toString(), QStringLiteral("Diary from 2026-03-01 to 2026-03-31"));
        QCOMPARE(strings(page["h2"]),
                 (QStringList{"2026-03-02 Monday", "2026-03-05 Thursday", "2026-03-09 Monday"}));
        QCOMPARE(strings(page["h3"]).mid(0, 9),
                 (QStringList{"Tasks", "Conversations", "Shopping", "Breakfast", "Morning", "Weather",
                              "Weather condition", "Thoughts", "Picture"}));
        const auto pageTables = tables(page);
        QCOMPARE(pageTables[0], (QList<QStringList>{{"From", "To", "Task", "Notes"},
                                                    {"9:00 AM", "9:45 AM", "Dentist", "Bring card"},
                                                    {"2:00 PM", "3:00 PM", "Walk", ""}}));
        QCOMPARE(pageTables[2][1], (QStringList{"12:00 AM", "12:01 AM", "Market", "Apples\nPears", "23.75"}));
        QCOMPARE(pageTables[3], (QList<QStringList>{{"Temperature", "36.6"}, {"Oxygen saturation", "97 %"}}));
        QVERIFY(strings(page["p"]).contains("Line one\nline two"));
        QVERIFY(page["style"].toString().contains("@media print"));

        // The wide picture scaled to 1200 pixels, the small one as stored,
        // the broken one left out with a note.
        const QJsonArray images = page["images"].toArray();
        QCOMPARE(images.size(), 2);
        const auto dataOf = [](const QJsonValue &aImage, const char *aType) {
            const QString src = aImage["src"].toString();
            const QString prefix = QStringLiteral("data:") + aType + QStringLiteral(";base64,");
            return src.startsWith(prefix) ? QByteArray::fromBase64(src.mid(prefix.size()).toLatin1())
                                          : QByteArray();
        };
        const QImage wide = QImage::fromData(dataOf(images[0], "image/jpeg"));
        QCOMPARE(wide.size(), QSize(1200, 600));
        QCOMPARE(images[0]["width"].toString(), QStringLiteral("1200"));
        QCOMPARE(images[0]["height"].toString(), QStringLiteral("600"));
        QVERIFY(showsColour(wide, Qt::red));
        QCOMPARE(images[0]["alt"].toString(), QStringLiteral("Picture of 2026-03-02 Monday"));
        QCOMPARE(dataOf(images[1], "image/jpeg"), monthDiary().fDB[2]->fPicture);
        QVERIFY(strings(page["p"]).contains(kPictureLeftOutText));
    }

    void markdownIsCommonMarkWithTablesAndPictures() {
        const TDiary diary = monthDiary();
        const QString file = ExportDays(DescribeDays(diary, kFrom, kTo), TDaysFormat::Markdown, path("days"));
        QCOMPARE(file, path("days.md"));
        const TMarkdownParts parts = ParseMarkdown(fileBytes(file));
        QCOMPARE(parts.headings.mid(0, 3),
                 (QStringList{"1 Diary from 2026-03-01 to 2026-03-31", "2 2026-03-02 Monday", "3 Tasks"}));
        QVERIFY(parts.headings.contains("2 2026-03-09 Monday"));
        QCOMPARE(parts.tables[0], (QList<QStringList>{{"From", "To", "Task", "Notes"},
                                                      {"9:00 AM", "9:45 AM", "Dentist", "Bring card"},
                                                      {"2:00 PM", "3:00 PM", "Walk", ""}}));
        QCOMPARE(parts.tables[2][1][3], QStringLiteral("Apples\nPears"));
        QVERIFY(parts.paragraphs.contains("Line one\nline two"));
        QVERIFY(parts.paragraphs.contains(kPictureLeftOutText));
        QVERIFY(parts.items.contains("Oxygen saturation: 97 %"));
        QVERIFY(parts.items.contains("Pressure: 1013.5 hPa"));
        // The line break of a table cell is the only HTML the file holds.
        for (const QString &html : parts.rawHtml)
            QCOMPARE(html, QStringLiteral("<br>"));

        // The pictures as stored, in the folder beside the file.
        QCOMPARE(parts.images.size(), qsizetype(2));
        QCOMPARE(parts.images[0].first, QStringLiteral("days-pictures/2026-03-02.jpg"));
        QCOMPARE(parts.images[0].second, QStringLiteral("Picture of 2026-03-02 Monday"));
        QCOMPARE(fileBytes(path("days-pictures/2026-03-02.jpg")), diary.fDB[1]->fPicture);
        QCOMPARE(fileBytes(path("days-pictures/2026-03-05.jpg")), diary.fDB[2]->fPicture);
        QCOMPARE(QDir(path("days-pictures")).entryList(QDir::Files),
                 (QStringList{"2026-03-02.jpg", "2026-03-05.jpg"}));
    }

    void pdfHasPagesTextAndPictures() {
        const QString file =
            ExportDays(DescribeDays(monthDiary(), kFrom, kTo), TDaysFormat::Pdf, path("days"));
        QCOMPARE(file, path("days.pdf"));
        QVERIFY(PdfInfo(file, "Page size").contains("(A4)"));
        QCOMPARE(PdfInfo(file, "Title"), QStringLiteral("Diary from 2026-03-01 to 2026-03-31"));
        const int pages = PdfInfo(file, "Pages").toInt();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages))); // every day from a new page
        const QString text = PdfText(file);
        const QStringList pageTexts = text.split(u'\f');
        QVERIFY(pageTexts[0].contains("Diary from 2026-03-01 to 2026-03-31"));
        QVERIFY(pageTexts[0].contains("2026-03-02 Monday"));
        for (const char *expected : {"Dentist", "Bring card", "The garden", "Apples", "Oxygen saturation",
                                     "97 %", "1013.5 hPa", "A good day", "line two", "Toast"})
            QVERIFY2(text.contains(expected), expected);
        QVERIFY(text.contains(kPictureLeftOutText));
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(pageTexts[page - 1].trimmed().endsWith(QStringLiteral("Page %1").arg(page)),
                     qPrintable(pageTexts[page - 1]));
        const int smallDayPage =
            int(std::find_if(pageTexts.begin(), pageTexts.end(),
                             [](const QString &aPage) { return aPage.contains("2026-03-05 Thursday"); }) -
                pageTexts.begin()) +
            1;
        QVERIFY(smallDayPage > 1);

        // Rendered: A4 pages, the red picture whole on the first day's
        // second page under its heading (it does not fit below the day's
        // texts), the blue one on its own day's page.
        const QImage first = PdfPage(file, 1);
        QVERIFY(!first.isNull());
        QVERIFY(qAbs(double(first.height()) / first.width() - 297.0 / 210.0) < 0.02);
        QVERIFY(!showsColour(first, Qt::red));
        QVERIFY(!showsColour(first, Qt::blue));
        QVERIFY(pageTexts[1].contains("2026-03-02 Monday (continued)") && pageTexts[1].contains("Picture"));
        QVERIFY(showsColour(PdfPage(file, 2), Qt::red));
        QVERIFY(showsColour(PdfPage(file, smallDayPage), Qt::blue));
    }

    // The captions of a day's values take only their width: the values stand
    // in one column just after the widest caption, each on its caption's line.
    void pdfValuesStandBesideTheirCaptions() {
        TDiary diary;
        TDay &day = addDay(diary, QDate(2026, 3, 12));
        day.fPulseAtMorning = 64;
        day.fWeatherMoonPhase = "Waxing Gibbous";
        const QList<TPdfWord> words =
            PdfWords(ExportDays(DescribeDays(diary, kFrom, kTo), TDaysFormat::Pdf, path("v.pdf")));
        const auto find = [&](const QString &aText, qsizetype aFrom = 0) {
            for (qsizetype i = aFrom; i < words.size(); ++i) {
                if (words[i].text == aText)
                    return i;
            }
            return words.size();
        };
        const auto word = [&](const QString &aText, qsizetype aFrom = 0) {
            return words.value(find(aText, aFrom));
        };
        const TPdfWord overnight = word("overnight"); // the widest caption: "Temperature at overnight"
        const TPdfWord waxing = word("Waxing");
        QVERIFY(!overnight.text.isEmpty() && !waxing.text.isEmpty());
        QCOMPARE(waxing.box.top(), word("Moon").box.top());
        QCOMPARE(word("Gibbous").box.top(), waxing.box.top());
        const qreal gap = waxing.box.left() - overnight.box.right();
        QVERIFY2(gap > 2 && gap < 15, qPrintable(QString::number(gap))); // points
        QCOMPARE(word("64").box.left(), waxing.box.left());
        QCOMPARE(word("0", find("overnight")).box.left(), waxing.box.left());
    }

    // Days of ever longer thoughts with a picture after them: each picture
    // stands whole on one page under its heading, never a strip of it at a
    // page's foot, and every page a day runs onto starts with its heading
    // and "(continued)".
    void pdfKeepsPicturesWholeAndDaysHeaded() {
        TDiary diary;
        QStringList headings;
        for (int lines = 15; lines < 60; lines += 3) {
            TDay &day = addDay(diary, kFrom.addDays(lines / 3));
            QStringList thoughts;
            for (int i = 0; i < lines; ++i)
                thoughts << QStringLiteral("Line %1 of the thoughts").arg(i);
            day.fThoughts = thoughts.join("\r\n");
            day.fPicture = Jpeg(QSize(800, 600), Qt::blue);
            headings << DescribeDay(day).heading;
        }
        const QString file = ExportDays(DescribeDays(diary, kFrom, kTo), TDaysFormat::Pdf, path("p.pdf"));
        const QStringList pages = PdfText(file).split(u'\f');
        const QList<TPdfWord> words = PdfWords(file);
        const int pageCount = PdfInfo(file, "Pages").toInt();
        QVERIFY(pageCount > headings.size());
        int day = -1;
        int continued = 0;
        QList<int> pictureRows;
        for (int page = 1; page <= pageCount; ++page) {
            // The page's top line (after the title on the first page): its
            // words share their top.
            QMap<int, QStringList> lineWords;
            for (const TPdfWord &word : words) {
                if (word.page == page)
                    lineWords[qRound(word.box.top() * 4)] << word.text;
            }
            const QString first = lineWords.values().value(page == 1 ? 1 : 0).join(u' ');
            const QStringList lines = pages[page - 1].split(u'\n');
            if (day + 1 < headings.size() && first == headings[day + 1]) {
                ++day;
            } else {
                QCOMPARE(first, headings[day] + " (continued)");
                ++continued;
            }
            const QImage image = PdfPage(file, page, 40);
            int rows = 0;
            for (int y = 0; y < image.height(); ++y)
                rows += showsColour(image.copy(0, y, image.width(), 1), Qt::blue) ? 1 : 0;
            if (rows > 0) {
                pictureRows << rows;
                QVERIFY2(lines.contains("Picture"), qPrintable(pages[page - 1]));
            }
        }
        QCOMPARE(day, headings.size() - 1);
        QVERIFY(continued > 0);
        QCOMPARE(pictureRows.size(), headings.size()); // one page each
        for (int rows : pictureRows)
            QVERIFY2(qAbs(rows - pictureRows[0]) <= 1, qPrintable(QString::number(rows)));
    }

    // One long unbroken run (pasted data) is laid out in linear time with
    // break places that are neither drawn nor extracted: it reads as written.
    void pdfShowsALongUnbrokenTextWhole() {
        QString run;
        for (int i = 0; i < 3000; ++i)
            run += QChar(i % 7 == 0 ? u'0' + i % 10 : u'a' + i % 26);
        TDiary diary;
        addDay(diary, QDate(2026, 3, 12)).fThoughts = "Before " + run + " after";
        QString text = PdfText(ExportDays(DescribeDays(diary, kFrom, kTo), TDaysFormat::Pdf, path("w.pdf")));
        text.remove(u'\n'); // the lines it was broken into
        QVERIFY2(text.contains(run), qPrintable(text));
        QVERIFY(text.contains("Before") && text.contains("after"));
        QVERIFY(!text.contains(QChar(0x200B)));
    }

    void layoutBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("broken");
        const auto repeated = [](const QString &aPiece, int aCount) { return aPiece.repeated(aCount); };
        QTest::newRow("words") << repeated("a word ", 100) << false;
        QTest::newRow("a run of the length allowed") << repeated("x", int(kLongRun)) << false;
        QTest::newRow("a longer run") << "start " + repeated("x", 1000) + " end" << true;
        QTest::newRow("accents as combining marks") << repeated("e\u0301", 300) << true;
        QTest::newRow("surrogate pairs") << repeated("\U0001F600", 300) << true;
        QTest::newRow("two long runs") << repeated("y", 300) + "\n" + repeated("z", 301) << true;
    }
    void layoutBreaks() {
        QFETCH(QString, text);
        QFETCH(bool, broken);
        const QString result = WithLayoutBreaks(text);
        QCOMPARE(QString(result).remove(QChar(0x200B)), text);
        QCOMPARE(result != text, broken);
        // Every break place stands between two graphemes, at most kRunPiece
        // characters apart.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, result);
        qsizetype piece = 0;
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (result[i] == QChar(0x200B)) {
                graphemes.setPosition(i);
                QVERIFY(graphemes.isAtBoundary());
                graphemes.setPosition(i + 1);
                QVERIFY(graphemes.isAtBoundary());
                QVERIFY(piece <= kRunPiece + 1);
                piece = 0;
            } else {
                piece = result[i].isSpace() ? 0 : piece + 1;
            }
            if (broken)
                QVERIFY(piece <= kLongRun);
        }
    }

    void textsStayText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("script") << "<script>alert('x')</script>";
        QTest::newRow("emphasis, heading, pipe") << "*bold* _under_ # not a heading | cell";
        QTest::newRow("heading at the start") << "# Not a heading";
        QTest::newRow("list and quote") << "1. one\n- two\n+ three\n> quote";
        QTest::newRow("entity and tag") << "&amp; &lt; <b>bold</b> &#65;";
        QTest::newRow("code and link") << "`code` [link](http://example.com) ![x](y.png)";
        QTest::newRow("fences and rules") << "```\n---\n===\n~~~\n***";
        QTest::newRow("spaces at the ends") << "    four spaces  \n\ttab";
        QTest::newRow("backslashes") << "back\\slash \\* \\";
        QTest::newRow("strike and autolink") << "~~strike~~ <http://x.y>";
    }
    // Each text as thoughts, as a task title and notes and as the moon phase:
    // the page and the Markdown show exactly that text, and no markup.
    void textsStayText() {
        QFETCH(QString, text);
        TDiary diary;
        TDay &day = addDay(diary, QDate(2026, 3, 12));
        day.fThoughts = text;
        addTask(day, QTime(9, 0), QTime(10, 0), text, text);
        day.fWeatherMoonPhase = text;
        const TDaysDocument document = DescribeDays(diary, kFrom, kTo);
        QString lines = text;
        lines.replace(u'\t', u' ');

        const QJsonObject page = ParseHtml5(ExportDays(document, TDaysFormat::Html, path("t.html")));
        QVERIFY2(page["errors"].toArray().isEmpty(), qPrintable(strings(page["errors"]).join('\n')));
        QVERIFY(!page["counts"].toObject().contains("script"));
        QVERIFY(!page["counts"].toObject().contains("b"));
        QVERIFY(!page["counts"].toObject().contains("code"));
        QCOMPARE(page["counts"].toObject()["a"].toInt(), 0);
        QVERIFY(strings(page["p"]).contains(text));
        QCOMPARE(tables(page)[0][1].mid(2), (QStringList{text, text}));
        QVERIFY(tables(page)[1].contains(QStringList{"Moon phase", text}));

        const TMarkdownParts parts =
            ParseMarkdown(fileBytes(ExportDays(document, TDaysFormat::Markdown, path("t.md"))));
        QCOMPARE(parts.tables.size(), qsizetype(1));
        // A cell holds its text without the spaces at its ends.
        QStringList cellLines;
        for (const QString &line : text.split(u'\n'))
            cellLines << line.trimmed();
        QCOMPARE(parts.tables[0][1].mid(2), (QStringList{cellLines.join(u'\n'), cellLines.join(u'\n')}));
        QVERIFY2(parts.paragraphs.contains(text), qPrintable(parts.paragraphs.join("\n|\n")));
        QVERIFY2(parts.items.contains("Moon phase: " + text), qPrintable(parts.items.join("\n|\n")));
        QCOMPARE(parts.images.size(), qsizetype(0));
        for (const QString &html : parts.rawHtml)
            QCOMPARE(html, QStringLiteral("<br>"));
        QVERIFY(!parts.html.contains("<script") && !parts.html.contains("<b>") &&
                !parts.html.contains("<code>") && !parts.html.contains("<a ") &&
                !parts.html.contains("<del>") && !parts.html.contains("<blockquote>"));
    }

    // A frosty morning: every weather value of 0 is a reading and shows,
    // a health reading of 0 was not taken and does not (the charts' rule).
    void zerosAreWeatherReadingsOnly() {
        TDiary diary;
        TDay &day = addDay(diary, QDate(2026, 3, 12));
        day.fPulseAtMorning = 64;
        day.fThoughts = "Frost";
        const TDaysDocument document = DescribeDays(diary, kFrom, kTo);
        const QStringList weather{"Temperature at morning",
                                  "Temperature at afternoon",
                                  "Temperature at evening",
                                  "Temperature at overnight",
                                  "Humidity",
                                  "Pressure",
                                  "Wind speed",
                                  "UVIndex"};
        const QStringList units{"", "", "", "", " %", " hPa", " km/h", ""};

        const QJsonObject page = ParseHtml5(ExportDays(document, TDaysFormat::Html, path("z.html")));
        QCOMPARE(strings(page["h3"]), (QStringList{"Morning", "Weather", "Thoughts"}));
        QCOMPARE(tables(page)[0], (QList<QStringList>{{"Pulse", "64"}}));
        QList<QStringList> weatherRows;
        for (qsizetype i = 0; i < weather.size(); ++i)
            weatherRows << QStringList{weather[i], "0" + units[i]};
        QCOMPARE(tables(page)[1], weatherRows);

        const TMarkdownParts parts =
            ParseMarkdown(fileBytes(ExportDays(document, TDaysFormat::Markdown, path("z.md"))));
        QStringList items{"Pulse: 64"};
        for (qsizetype i = 0; i < weather.size(); ++i)
            items << weather[i] + ": 0" + units[i];
        QCOMPARE(parts.items, items);

        const QString text = PdfText(ExportDays(document, TDaysFormat::Pdf, path("z.pdf")), true);
        const auto line = [&](const QString &aCaption, const QString &aValue) {
            return text.contains(QRegularExpression("(^|\\n) *" + aCaption + " +" + aValue + " *\\n"));
        };
        for (qsizetype i = 0; i < weather.size(); ++i) // poppler may join "0 %"
            QVERIFY2(line(weather[i], "0" + QString(units[i]).replace(" ", " ?")),
                     qPrintable(weather[i] + " in\n" + text));
        QVERIFY2(line("Pulse", "64"), qPrintable(text));
        QCOMPARE(text.count("Temperature"), 4); // the weather's, not the morning's
        QVERIFY(!text.contains("Oxygen") && !text.contains("Weight") && !text.contains("Afternoon"));
    }

    void htmlReplacesCharactersItMayNotHold() {
        const QString text = QStringLiteral("a") + QChar(0x01) + u'b' + QChar(0xD800) + u'c' + QChar(0xFFFF) +
                             QStringLiteral("d\U0001F600");
        QCOMPARE(HtmlText(text), QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd\U0001F600"));
        TDiary diary;
        addDay(diary, QDate(2026, 3, 12)).fThoughts = text;
        const QJsonObject page =
            ParseHtml5(ExportDays(DescribeDays(diary, kFrom, kTo), TDaysFormat::Html, path("c.html")));
        QVERIFY2(page["errors"].toArray().isEmpty(), qPrintable(strings(page["errors"]).join('\n')));
    }

    void emptyRangeSaysNoEntries() {
        TDiary diary;
        addDay(diary, QDate(2026, 3, 12)); // empty
        const TDaysDocument document = DescribeDays(diary, kFrom, kTo);
        const QJsonObject page = ParseHtml5(ExportDays(document, TDaysFormat::Html, path("e.html")));
        QVERIFY(page["errors"].toArray().isEmpty());
        QCOMPARE(strings(page["h1"]), QStringList{"Diary from 2026-03-01 to 2026-03-31"});
        QCOMPARE(strings(page["p"]), QStringList{kNoEntriesText});
        QVERIFY(!page["counts"].toObject().contains("article"));

        const TMarkdownParts parts =
            ParseMarkdown(fileBytes(ExportDays(document, TDaysFormat::Markdown, path("e"))));
        QCOMPARE(parts.headings, QStringList{"1 Diary from 2026-03-01 to 2026-03-31"});
        QCOMPARE(parts.paragraphs, QStringList{kNoEntriesText});
        QVERIFY(!QFileInfo::exists(path("e-pictures")));

        const QString pdf = ExportDays(document, TDaysFormat::Pdf, path("e"));
        QCOMPARE(PdfInfo(pdf, "Pages"), QStringLiteral("1"));
        QVERIFY(PdfText(pdf).contains(kNoEntriesText));
    }

    void formats_data() {
        QTest::addColumn<TDaysFormat>("format");
        QTest::newRow("html") << TDaysFormat::Html;
        QTest::newRow("markdown") << TDaysFormat::Markdown;
        QTest::newRow("pdf") << TDaysFormat::Pdf;
    }

    void cancelLeavesNothing_data() { formats_data(); }
    void cancelLeavesNothing() {
        QFETCH(TDaysFormat, format);
        const QString target = path("days") + DaysFormatTexts(format).extension;
        QVERIFY(WriteFileBytes(target, "earlier export"));
        const QStringList before = FolderEntries(fDir->path());
        int calls = 0;
        QVERIFY_THROWS_EXCEPTION(TExportCancelled, ExportDays(DescribeDays(monthDiary(), kFrom, kTo), format,
                                                              target, [&](qsizetype aDone, qsizetype aTotal) {
                                                                  ++calls;
                                                                  return aDone < aTotal / 2;
                                                              }));
        QVERIFY(calls > 0);
        QCOMPARE(FolderEntries(fDir->path()), before);
        QCOMPARE(fileBytes(target), QByteArray("earlier export"));
    }

    void failedWriteLeavesNothing_data() { formats_data(); }
    void failedWriteLeavesNothing() {
        QFETCH(TDaysFormat, format);
        const TDaysDocument document = DescribeDays(monthDiary(), kFrom, kTo);
        QVERIFY_THROWS_EXCEPTION(TFileError, ExportDays(document, format, path("missing/days")));
        QVERIFY(FolderEntries(fDir->path()).isEmpty());

        // A disk that fills up on the way.
        const QString target = path("days") + DaysFormatTexts(format).extension;
        QVERIFY(WriteFileBytes(target, "earlier export"));
        const QStringList before = FolderEntries(fDir->path());
        {
            const TFileSizeLimit limit(3000);
            QVERIFY(limit.Active());
            QVERIFY_THROWS_EXCEPTION(TFileError, ExportDays(document, format, target));
        }
        QCOMPARE(FolderEntries(fDir->path()), before);
        QCOMPARE(fileBytes(target), QByteArray("earlier export"));
    }

    void markdownReplacesOnlyItsOwnPictureFolder() {
        const TDaysDocument document = DescribeDays(monthDiary(), kFrom, kTo);
        QVERIFY(QDir(fDir->path()).mkpath("days-pictures"));
        QVERIFY(WriteFileBytes(path("days-pictures/2026-02-20.jpg"), "old picture"));
        ExportDays(document, TDaysFormat::Markdown, path("days.md"));
        QCOMPARE(QDir(path("days-pictures")).entryList(QDir::Files),
                 (QStringList{"2026-03-02.jpg", "2026-03-05.jpg"}));

        // A folder that holds something else is not touched.
        QVERIFY(WriteFileBytes(path("days-pictures/notes.txt"), "mine"));
        QVERIFY(WriteFileBytes(path("days.md"), "earlier export"));
        const QStringList before = FolderEntries(path("days-pictures"));
        QVERIFY_THROWS_EXCEPTION(TFileError, ExportDays(document, TDaysFormat::Markdown, path("days.md")));
        QCOMPARE(FolderEntries(path("days-pictures")), before);
        QCOMPARE(fileBytes(path("days.md")), QByteArray("earlier export"));
        QCOMPARE(FolderEntries(fDir->path()), (QStringList{"days-pictures", "days.md"}));
    }

    // Whatever stands under the picture folder's name and is not a folder
    // of an earlier export is refused and left exactly as it was, and so is
    // what a link points to (here a file named like an export's picture).
    void markdownRefusesAPictureFolderNotItsOwn_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("message");
        QTest::newRow("link to a folder") << "link to a folder"
                                          << "days-pictures is a symbolic link";
        QTest::newRow("link to nowhere") << "link to nowhere"
                                         << "days-pictures is a symbolic link";
        QTest::newRow("a file") << "a file"
                                << "days-pictures exists and is not a folder";
        QTest::newRow("a link inside")
            << "a link inside"
            << "days-pictures holds other files than the pictures of an export (2026-03-02.jpg)";
        QTest::newRow("a folder inside")
            << "a folder inside"
            << "days-pictures holds other files than the pictures of an export (2026-03-05.jpg)";
    }
    void markdownRefusesAPictureFolderNotItsOwn() {
        QFETCH(QString, planted);
        QFETCH(QString, message);
        const QString folder = path("days-pictures");
        QVERIFY(QDir(fDir->path()).mkpath("elsewhere"));
        QVERIFY(WriteFileBytes(path("elsewhere/2026-03-02.jpg"), "mine"));
        if (planted == "link to a folder")
            QVERIFY(QFile::link(path("elsewhere"), folder));
        else if (planted == "link to nowhere")
            QVERIFY(QFile::link(path("nowhere"), folder));
        else if (planted == "a file")
            QVERIFY(WriteFileBytes(folder, "mine"));
        else {
            QVERIFY(QDir(fDir->path()).mkpath("days-pictures"));
            if (planted == "a link inside")
                QVERIFY(QFile::link(path("elsewhere/2026-03-02.jpg"), folder + "/2026-03-02.jpg"));
            else
                QVERIFY(QDir(folder).mkpath("2026-03-05.jpg/kept"));
        }
        QVERIFY(WriteFileBytes(path("days.md"), "earlier export"));
        const QStringList before = FolderEntries(fDir->path());
        const QStringList inside = FolderEntries(folder);

        try {
            ExportDays(DescribeDays(monthDiary(), kFrom, kTo), TDaysFormat::Markdown, path("days.md"));
            QFAIL("the export went ahead");
        } catch (const TFileError &e) {
            QVERIFY2(e.Message().startsWith(QDir::toNativeSeparators(path(message))),
                     qPrintable(e.Message()));
        }
        QCOMPARE(FolderEntries(fDir->path()), before);
        QCOMPARE(FolderEntries(folder), inside);
        QCOMPARE(fileBytes(path("elsewhere/2026-03-02.jpg")), QByteArray("mine"));
        QCOMPARE(fileBytes(path("days.md")), QByteArray("earlier export"));
        QCOMPARE(QFileInfo(folder).isSymLink(), planted.startsWith("link"));
    }

    // A folder swapped for a link while the export runs is found out when
    // the pictures are put in place.
    void markdownLooksAgainBeforeReplacingThePictureFolder() {
        const QString folder = path("days-pictures");
        QVERIFY(QDir(fDir->path()).mkpath("days-pictures"));
        QVERIFY(WriteFileBytes(folder + "/2026-02-20.jpg", "old picture"));
        QVERIFY(QDir(fDir->path()).mkpath("elsewhere"));
        QVERIFY(WriteFileBytes(path("elsewhere/2026-03-02.jpg"), "mine"));
        bool swapped = false;
        const auto swap = [&](qsizetype, qsizetype) {
            if (!swapped)
                swapped = QDir(folder).removeRecursively() && QFile::link(path("elsewhere"), folder);
            return true;
        };
        QVERIFY_THROWS_EXCEPTION(TFileError, ExportDays(DescribeDays(monthDiary(), kFrom, kTo),
                                                        TDaysFormat::Markdown, path("days.md"), swap));
        QVERIFY(swapped);
        QVERIFY(QFileInfo(folder).isSymLink());
        QCOMPARE(FolderEntries(path("elsewhere")), QStringList{"2026-03-02.jpg"});
        QCOMPARE(fileBytes(path("elsewhere/2026-03-02.jpg")), QByteArray("mine"));
        QCOMPARE(FolderEntries(fDir->path()), (QStringList{"days-pictures", "elsewhere"}));
    }

    void fileNames_data() {
        QTest::addColumn<TDaysFormat>("format");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a month as html") << TDaysFormat::Html << kFrom << kTo << "2026-03-Diary.html";
        QTest::newRow("february as markdown")
            << TDaysFormat::Markdown << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "2024-02-Diary.md";
        QTest::newRow("a range as pdf") << TDaysFormat::Pdf << QDate(2026, 3, 5) << QDate(2026, 4, 15)
                                        << "2026-03-05-2026-04-15-Diary.pdf";
        QTest::newRow("one day") << TDaysFormat::Html << kFrom << kFrom << "2026-03-01-2026-03-01-Diary.html";
    }
    void fileNames() {
        QFETCH(TDaysFormat, format);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, proposed);
        QCOMPARE(DefaultDaysFileName(from, to, format), proposed);
        QCOMPARE(DaysFormatNamed(DaysFormatTexts(format).name), std::optional(format));
        // The extension is appended when the name lacks it, case-sensitively.
        const QString extension = DaysFormatTexts(format).extension;
        const TDaysDocument document = DescribeDays(TDiary(), from, to);
        QCOMPARE(ExportDays(document, format, path("a")), path("a") + extension);
        QCOMPARE(ExportDays(document, format, path("b") + extension.toUpper()),
                 path("b") + extension.toUpper() + extension);
        QCOMPARE(ExportDays(document, format, path("c") + extension), path("c") + extension);
    }

private:
    QString path(const QString &aName) const { return fDir->filePath(aName); }

    std::unique_ptr<QTemporaryDir> fDir;
};

QTEST_MAIN(TestDayExports)
#include "tst_day_exports.moc"
