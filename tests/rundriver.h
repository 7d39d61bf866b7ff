#pragma once

#include "app/drawingsurface.h"
#include "app/form1.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Drives a run as a user would, through the real event loop: a real click on "开始", then a real
// click on "停止" that arrives as an event during the yield after frame `stopAfter`. `onFrame` is
// called as each frame is about to be shown (frames count from 1; the stop click's own frame is
// stopAfter + 1). Returns when the start click has returned, i.e. the run is over.
inline int driveRun(Form1 &form, int stopAfter, const std::function<void(int frame)> &onFrame = {})
{
    int frames = 0;
    const auto connection = QObject::connect(&form, &Form1::frameShown, &form, [&] {
        ++frames;
        if (onFrame)
            onFrame(frames);
        if (frames == stopAfter) {
            QTimer::singleShot(0, &form,
                               [&form] { QTest::mouseClick(form.Command1, Qt::LeftButton); });
        }
    });
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QObject::disconnect(connection);
    return frames;
}
