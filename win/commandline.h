#pragma once

#include <string>

// What the program's arguments ask for, as on the desktop: --help, --version and --scale F
// (with one dash or two, the value after a space or an "="). A program with a window has no
// console, so the answers are shown in a message box.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Run;
    double scale = 1;    // --scale, checked to lie within the projector's factors
    std::string mistake; // why the arguments are refused, in a sentence for the user
};

// Reads the process's own command line.
CommandLine parseCommandLine();

// Shows the help, the version or the mistake of a command line that asks for no window, and
// returns the exit status: 2 for a mistake, 0 otherwise.
int answerWithoutWindow(const CommandLine &commandLine);
