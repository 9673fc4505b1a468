#include "model/DateTimeConv.h"
#include "model/MWError.h"
#include "utils/mwNumberTexts.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace maplewick;

namespace {

// Every decimal case runs under a point and a comma locale.
const QStringList kLocales{"en_US", "de_DE"};

QString withLocaleSeparator(QString aPointText) {
    return aPointText.replace(u'.', QLocale().decimalPoint());
}

} // namespace

class TestNumberTexts : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void floatToStr_data();
    void floatToStr();
    void intToStr();
    void strToFloat_data();
    void strToFloat();
    void strToFloatRejects_data();
    void strToFloatRejects();
    void strToInt_data();
    void strToInt();
    void strToIntRejects_data();
    void strToIntRejects();
    void timeFormats_data();
    void timeFormats();
    void longTimeFormatOfEveryLocaleHasNoZone();
    void timeToStr_data();
    void timeToStr();
};

void TestNumberTexts::floatToStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pointText");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("36.5") << 36.5 << "36.5";
    QTest::newRow("negative") << -36.5 << "-36.5";
    QTest::newRow("integral") << 100.0 << "100";
    QTest::newRow("no grouping") << 1234567.25 << "1234567.25";
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 digits of a third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("last digit rounded up") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("smallest plain") << 0.0001 << "0.0001";
    QTest::newRow("rounds up to 0.0001") << 0.000099999999999999999 << "0.0001";
    QTest::newRow("below 0.0001") << 0.00005 << "5E-5";
    QTest::newRow("1E-6") << 1e-6 << "1E-6";
    QTest::newRow("negative small") << -1.25e-7 << "-1.25E-7";
    QTest::newRow("15 integer digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("1E15") << 1e15 << "1E15";
    QTest::newRow("rounds up to 1E15") << 999999999999999.9 << "1E15";
    QTest::newRow("1.5E20") << 1.5e20 << "1.5E20";
    QTest::newRow("17 digits") << 12345678901234567.0 << "1.23456789012346E16";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.79769313486232E308";
    QTest::newRow("smallest denormal")
        << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NAN";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "INF";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-INF";
}

void TestNumberTexts::floatToStr() {
    QFETCH(double, value);
    QFETCH(QString, pointText);
    for (const QString &locale : kLocales) {
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(FloatToStr(value), withLocaleSeparator(pointText));
    }
}

void TestNumberTexts::intToStr() {
    QLocale::setDefault(QLocale("de_DE"));
    QCOMPARE(IntToStr(0), "0");
    QCOMPARE(IntToStr(1234567), "1234567");
    QCOMPARE(IntToStr(-42), "-42");
    QCOMPARE(IntToStr(std::numeric_limits<qint64>::min()), "-9223372036854775808");
}

void TestNumberTexts::strToFloat_data() {
    QTest::addColumn<QString>("pointText");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "36" << 36.0;
    QTest::newRow("decimal") << "36.5" << 36.5;
    QTest::newRow("minus") << "-36.6" << -36.6;
    QTest::newRow("plus") << "+2.25" << 2.25;
    QTest::newRow("leading separator") << ".5" << 0.5;
    QTest::newRow("trailing separator") << "5." << 5.0;
    QTest::newRow("leading zeros") << "007.0" << 7.0;
    QTest::newRow("exponent") << "1.5E20" << 1.5e20;
    QTest::newRow("small exponent") << "5e-5" << 5e-5;
    QTest::newRow("signed exponent") << "-2E+3" << -2000.0;
    QTest::newRow("many digits") << "0.1000000000000000000000000001" << 0.1;
}

void TestNumberTexts::strToFloat() {
    QFETCH(QString, pointText);
    QFETCH(double, value);
    for (const QString &locale : kLocales) {
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(StrToFloat(withLocaleSeparator(pointText)), value);
        // What is shown reads back as the same value.
        QCOMPARE(StrToFloat(FloatToStr(value)), value);
    }
}

void TestNumberTexts::strToFloatRejects_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    for (const QString &locale : kLocales) {
        const QString separator = QLocale(locale).decimalPoint();
        const auto row = [&](const char *aName, const QString &aText) {
            QTest::addRow("%s %s", qPrintable(locale), aName) << locale << aText;
        };
        row("empty", "");
        row("lone separator", separator);
        row("lone sign", "-");
        row("two separators", "1" + separator + "2" + separator + "3");
        row("text", "abc");
        row("trailing text", "36" + separator + "5 C");
        row("leading blank", " 1");
        row("trailing blank", "1 ");
        row("exponent without digits", "1E");
        row("exponent sign without digits", "1E+");
        row("exponent without mantissa", "E5");
        row("separator after exponent", "1E2" + separator + "5");
        row("two signs", "+-1");
        row("hexadecimal", "0x10");
        row("infinity word", "inf");
        row("nan word", "NAN");
        row("arabic-indic digit", QString(QChar(0x0661)));
        row("overflow", "1E400");
        row("underflow", "1E-400");
    }
    QTest::newRow("en_US comma") << "en_US"
                                 << "36,5";
    QTest::newRow("de_DE point") << "de_DE"
                                 << "36.5";
    QTest::newRow("de_DE group separator") << "de_DE"
                                           << "1.000,5";
}

void TestNumberTexts::strToFloatRejects() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    try {
        StrToFloat(text);
        QFAIL("no TConvertError");
    } catch (const TConvertError &error) {
        QCOMPARE(error.Message(), "'" + text + QStringLiteral("' ist kein gültiger Gleitkommawert"));
    }
}

void TestNumberTexts::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("plain") << "120" << 120;
    QTest::newRow("minus") << "-42" << -42;
    QTest::newRow("plus") << "+42" << 42;
    QTest::newRow("leading zeros") << "0007" << 7;
    QTest::newRow("largest") << "2147483647" << std::numeric_limits<qint32>::max();
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<qint32>::min();
}

void TestNumberTexts::strToInt() {
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QLocale::setDefault(QLocale("de_DE"));
    QCOMPARE(StrToInt(text), value);
}

void TestNumberTexts::strToIntRejects_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("lone sign") << "-";
    QTest::newRow("above the range") << "2147483648";
    QTest::newRow("below the range") << "-2147483649";
    QTest::newRow("far above the range") << "99999999999999999999999";
    QTest::newRow("decimal point") << "1.0";
    QTest::newRow("decimal comma") << "1,0";
    QTest::newRow("group separator") << "1.000";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("leading blank") << " 1";
    QTest::newRow("trailing blank") << "1 ";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("text") << "zwölf";
}

void TestNumberTexts::strToIntRejects() {
    QFETCH(QString, text);
    try {
        StrToInt(text);
        QFAIL("no TConvertError");
    } catch (const TConvertError &error) {
        QCOMPARE(error.Message(), "'" + text + QStringLiteral("' ist kein gültiger Integerwert"));
    }
}

void TestNumberTexts::timeFormats_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("longFormat");
    QTest::addColumn<QString>("shortFormat");

    QTest::newRow("C: a short format without its seconds") << "C"
                                                           << "HH:mm:ss"
                                                           << "HH:mm";
    QTest::newRow("en_US") << "en_US"
                           << "h:mm:ss AP"
                           << "h:mm AP";
    QTest::newRow("de_DE") << "de_DE"
                           << "HH:mm:ss"
                           << "HH:mm";
    QTest::newRow("fi_FI: dots") << "fi_FI"
                                 << "H.mm.ss"
                                 << "H.mm";
}

void TestNumberTexts::timeFormats() {
    QFETCH(QString, locale);
    QFETCH(QString, longFormat);
    QFETCH(QString, shortFormat);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(LongTimeFormat(), longFormat);
    QCOMPARE(ShortTimeFormat(), shortFormat);
}

void TestNumberTexts::longTimeFormatOfEveryLocaleHasNoZone() {
    // The zone sits at either end, in brackets or after a comma; literals in quotes stay.
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        const QString format = LongTimeFormat();
        QString unquoted = format;
        unquoted.remove(QRegularExpression("'[^']*'"));
        const QByteArray context = (locale.name() + ": " + format).toUtf8();
        QVERIFY2(!unquoted.contains(u't'), context);
        QVERIFY2(!unquoted.contains(u"()") && !unquoted.contains(u"[]"), context);
        QVERIFY2(format == format.trimmed() && !format.endsWith(u','), context);
        QVERIFY2(unquoted.contains(u's'), context);
    }
}

void TestNumberTexts::timeToStr_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<TDateTime>("dateTime");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entryText");

    const TDateTime afternoon = FromQTime(QTime(13, 5, 9));
    QTest::newRow("en_US") << "en_US" << afternoon << "1:05:09 PM"
                           << "1:05:09 PM";
    QTest::newRow("de_DE") << "de_DE" << afternoon << "13:05:09"
                           << "13:05:09";
    QTest::newRow("date part ignored") << "de_DE" << 45000.0 + afternoon << "13:05:09"
                                       << "13:05:09";
    QTest::newRow("before day 0") << "de_DE" << -1.25 << "06:00:00"
                                  << "06:00";
    QTest::newRow("midnight") << "en_US" << 45000.0 << "12:00:00 AM"
                              << "12:00 AM";
    QTest::newRow("C, to the minute") << "C" << FromQTime(QTime(9, 30)) << "09:30:00"
                                      << "09:30";
    QTest::newRow("a millisecond is no second") << "C" << FromQTime(QTime(9, 30, 0, 400)) << "09:30:00"
                                                << "09:30";
}

void TestNumberTexts::timeToStr() {
    QFETCH(QString, locale);
    QFETCH(TDateTime, dateTime);
    QFETCH(QString, text);
    QFETCH(QString, entryText);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(TimeToStr(dateTime), text);
    QCOMPARE(EntryTimeText(dateTime), entryText);
}

QTEST_GUILESS_MAIN(TestNumberTexts)
#include "tst_mwNumberTexts.moc"
