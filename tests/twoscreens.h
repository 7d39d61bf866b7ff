#pragma once

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// Widget tests on two screens of Qt's offscreen platform, at 96 and at 192 dots per inch, which
// Qt scales by 2 as on a high-DPI X11 display: the screens the frame-cost benchmark runs on, from
// the file WAVEDEMO_TEST_SCREENS names.

// Moves a window onto the screen of that index, the first at device pixel ratio 1, the second 2.
inline void moveToScreen(QWidget &window, int index)
{
    QScreen *const screen = QGuiApplication::screens().at(index);
    window.move(screen->geometry().topLeft() + QPoint(32, 107));
}

// The main function of a test case on the two screens.
template <typename TestCase> int execOnTwoScreens(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" WAVEDEMO_TEST_SCREENS);
    QApplication app(argc, argv);
    TestCase test;
    return QTest::qExec(&test, argc, argv);
}
