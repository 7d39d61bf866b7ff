#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the program's arguments ask for. They are read before there is any QApplication, so
// that --help, --version and mistakes are answered without a display. Qt's own options, such as
// -platform and -style, are let through for QApplication to take.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse, RefuseWithoutDisplay };

    Action action = Action::Run;
    double scale = 1; // --scale, checked to lie within the projector's factors
    QString mistake;  // why the arguments are refused, in a sentence for the user
    QString platform; // Qt's -platform, if given
};

// `arguments` start with the program's own name, as argv does.
CommandLine parseCommandLine(const QStringList &arguments);

// Whether the window cannot be shown for want of a display: the platform Qt would take (the
// -platform option, else QT_QPA_PLATFORM, else the default, X11) draws on an X11 or Wayland
// display, and neither DISPLAY nor WAYLAND_DISPLAY names one. Qt would abort there.
bool displayMissing(const CommandLine &commandLine, const QProcessEnvironment &environment);

// Answers a command line that asks for no window (any action but Run): prints the help, the
// version or the mistake, or says that a display is needed, and returns the exit status: 2 for a
// mistake, 1 without a display.
int answerWithoutWindow(const CommandLine &commandLine);
