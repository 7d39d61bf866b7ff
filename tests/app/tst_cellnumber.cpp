/*
 * Checks the conversions between box text and numbers in both directions, and then the round trip
 * from number to text and back. The tables set the contract: text that is not a plain decimal
 * number reads as 0, digits too large for a double are clamped, and written text has at most
 * fifteen significant digits and no exponent. The last rule matters because valueOf reads an
 * exponent as 0, so textOf must not write one.
 */
#include "app/cellnumber.h"

#include <QTest>

#include <cfloat>

class TestCellNumber : public QObject
{
    Q_OBJECT
private slots:
    void valueOf_data();
    void valueOf();
    void textOf_data();
    void textOf();
    void textReadsBackAsTheSameNumber_data();
    void textReadsBackAsTheSameNumber();
    void wholeNumberText();
};

void TestCellNumber::valueOf_data()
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
    QTest::addRow("empty") << "" << 0.0;
    QTest::addRow("blanks only") << "   " << 0.0;
    QTest::addRow("letters") << "abc" << 0.0;
    QTest::addRow("sign alone") << "-" << 0.0;
    QTest::addRow("point alone") << "." << 0.0;
    QTest::addRow("comma as decimal point") << "1,5" << 0.0;
    // Read as 0 and not as 1000, which is why textOf has to spell out large and small numbers.
    QTest::addRow("exponent") << "1e3" << 0.0;
    QTest::addRow("trailing letters") << "12abc" << 0.0;
    QTest::addRow("blank inside") << "1 2" << 0.0;
    QTest::addRow("two points") << "1.2.3" << 0.0;
    QTest::addRow("infinity word") << "inf" << 0.0;
    QTest::addRow("full-width digits") << "１２" << 0.0;
    // 400 nines are far beyond the largest double, about 1.8e308, so the result is clamped to the
    // finite limit instead of becoming infinity.
    QTest::addRow("overflowing digits") << QString(400, u'9') << DBL_MAX;
    QTest::addRow("overflowing negative") << u'-' + QString(400, u'9') << -DBL_MAX;
}

void TestCellNumber::valueOf()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small relative difference, but none against 0, so the rows that
    // expect 0 need an exact 0.
    QCOMPARE(cellnumber::valueOf(text), value);
}

void TestCellNumber::textOf_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("1 + 0.1") << 1 + 0.1 << "1.1";
    // In binary this sum is 1.2000000000000002. Fifteen digits drop the last 2, so repeated steps
    // of 0.1 stay readable.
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
    // Sixteen nines do not fit in fifteen digits, so the carry runs through to the whole part and
    // the fraction disappears.
    QTest::addRow("rounded up to a whole") << 0.9999999999999999 << "1";
    QTest::addRow("particle density at P = 50") << 0.0185 * 50 << "0.925";
}

void TestCellNumber::textOf()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(cellnumber::textOf(value), text);
}

void TestCellNumber::textReadsBackAsTheSameNumber_data()
{
    QTest::addColumn<double>("value");
    // At fifteen digits this becomes 1.79769313486232e308, slightly above DBL_MAX, so the round
    // trip depends on valueOf clamping what overflows.
    QTest::addRow("largest double") << DBL_MAX;
    QTest::addRow("smallest normal") << DBL_MIN;
    QTest::addRow("a third") << 1.0 / 3;
    QTest::addRow("negative million") << -1e6;
}

void TestCellNumber::textReadsBackAsTheSameNumber()
{
    // What a box is given must mean a number when it is read again, never a 0 from an exponent.
    QFETCH(double, value);
    const double readBack = cellnumber::valueOf(cellnumber::textOf(value));
    // Rounding to fifteen digits changes a value by at most 5e-15 of its size, so 1e-14 leaves a
    // little room. The tolerance is relative because the rows run from DBL_MIN to DBL_MAX.
    QVERIFY2(qAbs(readBack - value) <= qAbs(value) * 1e-14, qPrintable(cellnumber::textOf(value)));
}

void TestCellNumber::wholeNumberText()
{
    QCOMPARE(cellnumber::wholeNumberText(100), QStringLiteral("100"));
    QCOMPARE(cellnumber::wholeNumberText(0), QStringLiteral("0"));
    QCOMPARE(cellnumber::wholeNumberText(-10), QStringLiteral("-10"));
}

QTEST_APPLESS_MAIN(TestCellNumber)
#include "tst_cellnumber.moc"
