#pragma once

#include <QString>
#include <QStringList>

// What the program's arguments ask for. They are read before there is any QApplication, so
// that --help, --version and mistakes are answered without a display. Qt's own options, such as
// -platform and -style, are let through for QApplication to take.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Run;
    double scale = 1; // --scale, checked to lie within the projector's factors
    QString mistake;  // why the arguments are refused, in a sentence for the user
};

// `arguments` start with the program's own name, as argv does.
CommandLine parseCommandLine(const QStringList &arguments);

// Answers a command line that asks for no window (any action but Run): prints the help, the
// version or the mistake, and returns the exit status, 2 for a mistake.
int answerWithoutWindow(const CommandLine &commandLine);
