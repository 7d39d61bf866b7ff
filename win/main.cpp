/*
 * Answers a command line that needs no window and returns at once; otherwise starts the common
 * controls and GDI+, runs the main window to its end and undoes the setup in reverse order.
 */
#include "commandline.h"
#include "mainwindow.h"

#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
#include <timeapi.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const CommandLine commandLine = parseCommandLine();
    if (commandLine.action != CommandLine::Action::Run)
        return answerWithoutWindow(commandLine);

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);
    // Frames are due every 16.7 ms: the timers must not round to the default 15.6 ms tick.
    timeBeginPeriod(1);
    int status = 0;
    {
        // The block's end destroys the window while GDI+ is still running.
        MainWindow window(instance, commandLine.scale);
        status = window.run(show);
    }
    timeEndPeriod(1);
    Gdiplus::GdiplusShutdown(gdiplus);
    return status;
}
