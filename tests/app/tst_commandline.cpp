/*
 * Feeds argument lists to parseCommandLine and checks the chosen action, the scale and the text of
 * a mistake, then hands the parsed result with a made-up environment to displayMissing. The rows
 * also fix which input wins when several compete: the last of two scales, an unknown option over a
 * help request, a help request over a wrong scale, and the command line over the environment. No
 * application object is needed, since both functions work on plain lists and values.
 */
#include "app/commandline.h"

#include <QTest>

using Action = CommandLine::Action;

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void readsTheArguments_data();
    void readsTheArguments();
    void findsAMissingDisplay_data();
    void findsAMissingDisplay();
};

void TestCommandLine::readsTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("named"); // what a mistake must name
    // Rows that must start the program. The scale defaults to 1, the value expected when no factor
    // is given.
    const auto run = [](const char *name, QStringList arguments, double scale = 1) {
        QTest::addRow("%s", name) << arguments << Action::Run << scale << QString();
    };
    // Rows that must be refused. Their 1.0 only fills the column, because the scale is compared
    // for Action::Run alone.
    const auto refuse = [](const char *name, QStringList arguments, const char *named) {
        QTest::addRow("%s", name) << arguments << Action::Refuse << 1.0
                                  << QString::fromLatin1(named);
    };
    run("none", {});
    run("--scale 1.5", {"--scale", "1.5"}, 1.5);
    run("--scale=2", {"--scale=2"}, 2);
    run("-scale 3", {"-scale", "3"}, 3);
    // Both ends of the range are accepted; 0.5 and 4.01 further down lie just outside it.
    run("--scale 1, the smallest", {"--scale", "1"}, 1);
    run("--scale 4, the largest", {"--scale", "4"}, 4);
    run("the last --scale counts", {"--scale", "3", "--scale", "2"}, 2);
    refuse("--scale 0.5", {"--scale", "0.5"}, "0.5");
    refuse("--scale 4.01", {"--scale", "4.01"}, "4.01");
    refuse("--scale 5", {"--scale", "5"}, "5");
    refuse("--scale abc", {"--scale", "abc"}, "abc");
    // A decimal comma is refused whatever the locale, and the mistake quotes the value as typed.
    refuse("--scale 1,5", {"--scale", "1,5"}, "1,5");
    refuse("--scale inf", {"--scale", "inf"}, "inf");
    refuse("--scale without a value", {"--scale"}, "--scale");
    refuse("unknown long option", {"--fullscreen"}, "--fullscreen");
    refuse("unknown short option", {"-x"}, "-x");
    refuse("value given to a flag", {"--version=2"}, "--version");
    refuse("an argument that is no option", {"wave.txt"}, "wave.txt");
    // An unknown option is reported even when help is asked for, while the wrong factor below
    // gives way to help. Swapping these two checks in the parser would break one of the two rows.
    refuse("an unknown option beside --help", {"--help", "--bogus"}, "--bogus");
    QTest::addRow("--help") << QStringList{"--help"} << Action::ShowHelp << 1.0 << QString();
    QTest::addRow("-h") << QStringList{"-h"} << Action::ShowHelp << 1.0 << QString();
    QTest::addRow("--help beside a wrong factor")
        << QStringList{"--scale", "9", "--help"} << Action::ShowHelp << 1.0 << QString();
    QTest::addRow("--version") << QStringList{"--version"} << Action::ShowVersion << 1.0
                               << QString();
    QTest::addRow("-v") << QStringList{"-v"} << Action::ShowVersion << 1.0 << QString();
    // Qt's own options are left for QApplication.
    run("-platform offscreen", {"-platform", "offscreen"});
    run("--platform offscreen", {"--platform", "offscreen"});
    run("-style Fusion", {"-style", "Fusion"});
    run("-style=Fusion", {"-style=Fusion"});
    // big.qss follows an option that takes a value, so it must be consumed with it and not be
    // refused as a stray argument like wave.txt above.
    run("-stylesheet and -reverse", {"-stylesheet", "big.qss", "-reverse"});
    run("-display and -geometry", {"-display", ":1", "-geometry", "800x400+0+0"});
    run("-qwindowgeometry and -qwindowtitle", {"-qwindowgeometry", "+0+0", "-qwindowtitle", "x"});
    run("-session and -widgetcount", {"-session", "1234_5", "-widgetcount"});
    run("-platform with --scale", {"-platform", "xcb", "--scale", "2.5"}, 2.5);
}

void TestCommandLine::readsTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(double, scale);
    QFETCH(QString, named);
    // The program name goes first, as it does in a real argument list, so the tested arguments
    // start at index 1.
    const CommandLine commandLine = parseCommandLine(QStringList{"wavedemo"} + arguments);
    QCOMPARE(commandLine.action, action);
    if (action == Action::Run)
        QCOMPARE(commandLine.scale, scale);
    // Every string contains the empty string, so this line only tests the refused rows. The next
    // line makes sure that the other rows report no mistake.
    QVERIFY2(commandLine.mistake.contains(named), qPrintable(commandLine.mistake));
    QCOMPARE(commandLine.mistake.isEmpty(), named.isEmpty());
}

void TestCommandLine::findsAMissingDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("missing");
    QTest::addRow("X11 by default, no display") << QStringList{} << QStringList{} << true;
    QTest::addRow("X11 by default, DISPLAY") << QStringList{} << QStringList{"DISPLAY=:0"} << false;
    // Either display variable is enough when no platform is named.
    QTest::addRow("X11 by default, only WAYLAND_DISPLAY")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    // A variable that is set but empty counts as not set.
    QTest::addRow("DISPLAY set but empty") << QStringList{} << QStringList{"DISPLAY="} << true;
    QTest::addRow("QT_QPA_PLATFORM=xcb")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << true;
    // The value is a list of platforms to try. Both of these need a display, so one is missing; in
    // the list ending in offscreen below, the last entry can start without one.
    QTest::addRow("QT_QPA_PLATFORM=wayland;xcb")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb"} << true;
    QTest::addRow("QT_QPA_PLATFORM=offscreen")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    QTest::addRow("QT_QPA_PLATFORM=wayland;offscreen")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;offscreen"} << false;
    QTest::addRow("-platform offscreen")
        << QStringList{"-platform", "offscreen"} << QStringList{} << false;
    // The option overrides the variable: offscreen alone would need no display, but xcb does.
    QTest::addRow("-platform xcb over QT_QPA_PLATFORM=offscreen")
        << QStringList{"-platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
    // The part after the colon is a parameter of the platform, so only xcb may be used to decide
    // whether a display is needed.
    QTest::addRow("-platform xcb:nograb, DISPLAY")
        << QStringList{"-platform", "xcb:nograb"} << QStringList{"DISPLAY=:1"} << false;
}

void TestCommandLine::findsAMissingDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);
    // Starts empty, so a DISPLAY set on the machine that runs the test cannot change a result.
    QProcessEnvironment variables;
    // Splits at the first equals sign: DISPLAY=:0 gives the name DISPLAY and the value :0, and
    // DISPLAY= gives an empty value.
    for (const QString &variable : environment)
        variables.insert(variable.section(QLatin1Char('='), 0, 0),
                         variable.section(QLatin1Char('='), 1));
    const CommandLine commandLine = parseCommandLine(QStringList{"wavedemo"} + arguments);
    QCOMPARE(displayMissing(commandLine, variables), missing);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
