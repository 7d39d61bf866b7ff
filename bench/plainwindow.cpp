// The floor a Qt program reaches on this machine: a plain window of the program's size that
// animates a damped sine of 55 dots at 60 frames a second the usual way (a timer, a persistent
// picture, update() of the band the dots cover), with nothing else in it. Not the program: its
// CPU share beside the program's tells how much of that is the program's own.
// Prints, like runprobe, the frames a second and its share of a core over --seconds S.

#include "core/windowlayout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace
{

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr QColor kBackground(0xef, 0xef, 0xef);
constexpr QRect kBand(30, 90, 630, 190);

class PlainWindow : public QWidget
{
public:
    PlainWindow()
    {
        setFixedSize(wave::kWindowSize.width, wave::kWindowSize.height);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // At the screen's device pixel ratio, as the program's picture is.
        picture_ = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatioF());
        picture_.fill(kBackground);
    }

    int frames() const { return frames_; }

    void drawFrame()
    {
        QPainter painter(&picture_);
        painter.fillRect(kBand, kBackground);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::blue);
        for (int i = 0; i < 55; ++i) {
            const double x = 40 + i * 11.0;
            const double y = 183 + 80 * std::exp(-i / 100.0) * std::sin((x - frames_) / 20);
            painter.drawEllipse(QPointF(x, y), 2, 2);
        }
        ++frames_;
        update(kBand);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QRect rect = event->rect();
        const qreal ratio = picture_.devicePixelRatio();
        QPainter(this).drawImage(rect, picture_,
                                 QRect(rect.topLeft() * ratio, rect.size() * ratio));
    }

private:
    QImage picture_;
    int frames_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption secondsOption("seconds", "Seconds measured.", "S", "10");
    parser.addOption(secondsOption);
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();

    PlainWindow window;
    window.show();
    // Frames due every 1/60 s from the first, as the program schedules them.
    QElapsedTimer clock;
    clock.start();
    constexpr double kIntervalNs = 1e9 / 60;
    std::function<void()> frame = [&] {
        window.drawFrame();
        const double due = window.frames() * kIntervalNs;
        const qint64 left = std::max<qint64>(0, std::llround((due - clock.nsecsElapsed()) / 1e6));
        QTimer::singleShot(left, Qt::PreciseTimer, &window, frame);
    };
    frame();

    double cpuBefore = 0;
    int framesBefore = 0;
    QElapsedTimer measured;
    QTimer::singleShot(1000, &window, [&] {
        cpuBefore = cpuSeconds();
        framesBefore = window.frames();
        measured.start();
    });
    QTimer::singleShot(1000 + std::llround(seconds * 1000), &window, [&] {
        const double elapsed = measured.nsecsElapsed() / 1e9;
        std::printf("frames: %.2f a second\nprobe CPU: %.2f %% of one core\n",
                    (window.frames() - framesBefore) / elapsed,
                    100 * (cpuSeconds() - cpuBefore) / elapsed);
        app.quit();
    });
    return app.exec();
}
