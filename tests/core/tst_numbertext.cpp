/*
 * Checks how the text of a box becomes a double and back: wave::numberOf reads, wave::textOf
 * writes, and wave::isUnreadable separates wrong text from text still being typed. The tables pair
 * inputs with expected results, so a new case is usually a new row. The round trip joins the two
 * conversions and relies on both the digits written and the clamp at the largest double. The last
 * slot changes the locale of the whole process and resets it before comparing the results.
 */
#include "core/numbertext.h"

#include <QTest>

#include <cfloat>
#include <clocale>

namespace
{

// toStdString encodes as UTF-8, so a full-width digit reaches numberOf as three bytes, not one
// character.
double read(const QString &text)
{
    return wave::numberOf(text.toStdString());
}

QString written(double value)
{
    return QString::fromStdString(wave::textOf(value));
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void numberOf_data();
    void numberOf();
    void textOf_data();
    void textOf();
    void textReadsBackAsTheSameNumber_data();
    void textReadsBackAsTheSameNumber();
    void unreadableText_data();
    void unreadableText();
    void decimalCommaLocale();
};

void TestNumberText::numberOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addRow("whole number") << "100" << 100.0;
    QTest::addRow("fraction") << "0.1" << 0.1;
    QTest::addRow("negative") << "-20" << -20.0;
    QTest::addRow("plus sign") << "+5" << 5.0;
    QTest::addRow("blanks around") << "  1.5\t" << 1.5;
    QTest::addRow("point without fraction") << "5." << 5.0;
    QTest::addRow("fraction without digits before") << ".5" << 0.5;
    QTest::addRow("negative zero reads as zero") << "-0" << 0.0;
    QTest::addRow("huge digits") << "1000000000" << 1e9;
    // From here, 0 also stands for text that is no number. The text counts as a whole: "12abc"
    // gives 0, not the 12 it begins with.
    QTest::addRow("empty") << "" << 0.0;
    QTest::addRow("blanks only") << "   " << 0.0;
    QTest::addRow("letters") << "abc" << 0.0;
    QTest::addRow("sign alone") << "-" << 0.0;
    QTest::addRow("point alone") << "." << 0.0;
    QTest::addRow("comma as decimal point") << "1,5" << 0.0;
    QTest::addRow("exponent") << "1e3" << 0.0;
    QTest::addRow("trailing letters") << "12abc" << 0.0;
    QTest::addRow("blank inside") << "1 2" << 0.0;
    QTest::addRow("two points") << "1.2.3" << 0.0;
    QTest::addRow("infinity word") << "inf" << 0.0;
    QTest::addRow("full-width digits") << "１２" << 12.0;
    QTest::addRow("every full-width digit") << "９８７６５４３２１０" << 9876543210.0;
    // U+FF0F and U+FF1A border the full-width digits U+FF10 to U+FF19, so this row and the next
    // catch a range test that is off by one at either end.
    QTest::addRow("full-width solidus, just before the digits") << "１／" << 0.0;
    QTest::addRow("full-width colon, just after the digits") << "：１" << 0.0;
    QTest::addRow("full-width point, minus and plus") << "－１．５" << -1.5;
    QTest::addRow("full-width plus") << "＋３" << 3.0;
    QTest::addRow("ideographic full stop as the point") << "２。５" << 2.5;
    QTest::addRow("ideographic spaces around") << "　７　" << 7.0;
    QTest::addRow("full-width letters") << "ａｂ" << 0.0;
    QTest::addRow("ideographic space inside") << "1　2" << 0.0;
    QTest::addRow("truncated UTF-8") << QString::fromLatin1("1\xEF") << 0.0;
    // 400 nines lie far beyond the range of a double; the result is held at the largest finite
    // value, not infinity and not 0.
    QTest::addRow("overflowing digits") << QString(400, u'9') << DBL_MAX;
    QTest::addRow("overflowing negative") << u'-' + QString(400, u'9') << -DBL_MAX;
}

void TestNumberText::numberOf()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a tiny relative difference, which shrinks to none when one side is
    // 0. A row expecting 0.0 therefore accepts no small remainder.
    QCOMPARE(read(text), value);
}

void TestNumberText::textOf_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("1 + 0.1") << 1 + 0.1 << "1.1";
    // The sum is 1.2000000000000002 as a double; rounding to fifteen significant digits drops the
    // tail.
    QTest::addRow("1.1 + 0.1") << 1.1 + 0.1 << "1.2";
    QTest::addRow("1 + 1") << 1.0 + 1.0 << "2";
    QTest::addRow("0.0185 x 10") << 0.0185 * 10 << "0.185";
    QTest::addRow("0.1 keeps its leading zero") << 0.1 << "0.1";
    QTest::addRow("0.2 - 0.1") << 0.2 - 0.1 << "0.1";
    QTest::addRow("4.95 + 0.1") << 4.95 + 0.1 << "5.05";
    QTest::addRow("negative fraction") << -0.5 << "-0.5";
    QTest::addRow("negative whole") << -10.0 << "-10";
    QTest::addRow("zero") << 0.0 << "0";
    QTest::addRow("negative zero") << -0.0 << "0";
    QTest::addRow("fifteen digits") << 1.0 / 3 << "0.333333333333333";
    QTest::addRow("large, no exponent") << 1e20 << "100000000000000000000";
    QTest::addRow("small, no exponent") << 1.5e-7 << "0.00000015";
    // Sixteen nines round at the fifteenth digit, and the carry runs through to the whole part.
    QTest::addRow("rounded up to a whole") << 0.9999999999999999 << "1";
    QTest::addRow("particle density at P = 50") << 0.0185 * 50 << "0.925";
    // The first significant digit is the 324th decimal, so 323 zeros precede it. With "-0." and
    // fifteen digits the text has 341 characters.
    QTest::addRow("smallest negative, the longest text written")
        << -4.9e-324 << "-0." + QString(323, u'0') + "494065645841247";
}

void TestNumberText::textOf()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(written(value), text);
}

void TestNumberText::textReadsBackAsTheSameNumber_data()
{
    QTest::addColumn<double>("value");
    // At fifteen digits this rounds up to 1.79769313486232e308, past the largest double, so
    // reading it back needs the clamp to DBL_MAX.
    QTest::addRow("largest double") << DBL_MAX;
    QTest::addRow("smallest normal") << DBL_MIN;
    QTest::addRow("a third") << 1.0 / 3;
    QTest::addRow("negative million") << -1e6;
}

void TestNumberText::textReadsBackAsTheSameNumber()
{
    // What a box is given must mean a number when it is read again, never a 0 from an exponent.
    QFETCH(double, value);
    const double readBack = read(written(value));
    // Rounding to fifteen digits shifts a value by at most 5e-15 of itself, so 1e-14 leaves room
    // for it but not for a lost digit.
    QVERIFY2(qAbs(readBack - value) <= qAbs(value) * 1e-14, qPrintable(written(value)));
}

// numberOf gives 0 for "-" and for "abc" alike; this table pins the difference between them,
// unfinished against unreadable.
void TestNumberText::unreadableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unreadable");
    QTest::addRow("number") << "1.5" << false;
    QTest::addRow("full-width number") << "３" << false;
    QTest::addRow("empty, on the way while typing") << "" << false;
    QTest::addRow("lone minus") << "-" << false;
    QTest::addRow("lone point") << "." << false;
    QTest::addRow("sign and point") << "-." << false;
    QTest::addRow("letters") << "abc" << true;
    QTest::addRow("decimal comma") << "1,5" << true;
    QTest::addRow("exponent") << "1e3" << true;
}

void TestNumberText::unreadableText()
{
    QFETCH(QString, text);
    QFETCH(bool, unreadable);
    QCOMPARE(wave::isUnreadable(text.toStdString()), unreadable);
}

void TestNumberText::decimalCommaLocale()
{
    // A desktop sets the process's locale from the environment; under one with a decimal comma
    // the point must still be the point, both ways.
    // The test set-up compiles de_DE.UTF-8 into the build folder (LOCPATH).
    QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "the locale de_DE.UTF-8 is missing");
    // Confirms that the comma is in force; without it the conversions below would pass without
    // testing anything.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    // Both results are taken first and compared after the reset, because a failing QCOMPARE
    // returns from the slot at once and would skip it.
    const double value = read(QStringLiteral("1.5"));
    const QString text = written(1.25);
    std::setlocale(LC_ALL, "C");
    QCOMPARE(value, 1.5);
    QCOMPARE(text, QStringLiteral("1.25"));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
