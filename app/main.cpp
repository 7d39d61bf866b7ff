#include "form1.h"
#include "handlers.h"

#include "core/wavedemo.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry wavedemo.desktop (and its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("wavedemo"));
    // The layout is drawn to the pixel; one style keeps the tiny steppers alike on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Form1 form;
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);
    form.show();
    return app.exec();
}
