#include "commandline.h"
#include "form1.h"
#include "handlers.h"
#include "projectorscale.h"
#include "runtimedirectory.h"

#include "core/wavedemo.h"

#include <QApplication>
#include <QStyleFactory>

#include <optional>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine = parseCommandLine(arguments);
    // Checked before QApplication, which aborts without a display.
    if (commandLine.action == CommandLine::Action::Run &&
        displayMissing(commandLine, QProcessEnvironment::systemEnvironment()))
        commandLine.action = CommandLine::Action::RefuseWithoutDisplay;
    if (commandLine.action != CommandLine::Action::Run)
        return answerWithoutWindow(commandLine);
    const PrivateRuntimeDirectory runtimeDirectory;
    std::optional<ProjectorScale> projector;
    if (commandLine.scale > 1)
        projector.emplace(argc, argv, commandLine.scale);

    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry wavedemo.desktop (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("wavedemo"));
    // The layout is drawn to the pixel; one style keeps the tiny steppers alike on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Form1 form;
    if (projector)
        projector->place(form);
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);
    form.show();
    return app.exec();
}
