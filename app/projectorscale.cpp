#include "projectorscale.h"

#include "core/projector.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

ProjectorScale::ProjectorScale(int argc, char **argv, double requested)
{
    // QGuiApplication takes Qt's options out of the list it is given; the real one needs them.
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QSize area;
    {
        const QGuiApplication measuring(count, arguments.data());
        area = QGuiApplication::primaryScreen()->availableGeometry().size();
    }
    factor_ = wave::projectorFactor(
        requested, {double(kWindowSize.width()), double(kWindowSize.height())},
        {double(area.width()), double(area.height())}, wave::Shrink::Never);
    bool isSet = false;
    const double before = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isSet);
    qputenv("QT_SCALE_FACTOR", QByteArray::number((isSet ? before : 1) * factor_));
}

void ProjectorScale::place(QWidget &window) const
{
    if (factor_ == 1)
        return;
    // In logical pixels the area's far edges are rounded, up to a device pixel outwards.
    const QRect area = window.screen()->availableGeometry().adjusted(0, 0, -1, -1);
    QRect placed = window.geometry();
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    window.move(placed.topLeft());
}
