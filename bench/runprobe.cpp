// The program's window as app/main.cpp shows it, with a stopwatch on its frames. Once a click
// on "开始" has started a run, it lets the run warm up for a second, then counts the frames
// shown over ten seconds and prints the frame rate, how evenly the frames came and its own CPU
// time, and ends. With WAVEDEMO_LAUNCHED_AT set to the wall-clock time of the launch (seconds
// since the epoch, as bash's EPOCHREALTIME) it also prints how long the window took to be
// painted for the first time.
//
// With --case NAME (a run of bench/runcases.json, or the file given by --cases) it sets the
// window up as that run asks and clicks "开始" itself; --seconds S measures S seconds instead.

#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/handlers.h"
#include "core/wavedemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

constexpr qint64 kWarmUpNs = 1'000'000'000;
// Boxes typed into once the run goes: after its first frames, inside the run's wait.
constexpr std::chrono::milliseconds kTypedWhileRunningAfter(200);
// A frame interval longer than this is a frame missed at 60 frames a second.
constexpr qint64 kLateNs = 25'000'000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Prints, once the window has been painted, how long that took from the launch.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(double launchedAt) : launchedAt_(launchedAt) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            // Reported when the event loop next turns, the painted window handed to the server.
            QTimer::singleShot(0, this, [this] {
                const double now = QDateTime::currentMSecsSinceEpoch() / 1e3;
                std::printf("first paint: %.0f ms after the launch\n", (now - launchedAt_) * 1e3);
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    double launchedAt_;
    bool reported_ = false;
};

// Times the frames of the run and reports on them.
class FrameClock : public QObject
{
public:
    explicit FrameClock(qint64 measuredNs) : measuredNs_(measuredNs) {}

    void frameShown()
    {
        const qint64 now = clock_.isValid() ? clock_.nsecsElapsed() : 0;
        if (!clock_.isValid())
            clock_.start();
        if (now < kWarmUpNs)
            return;
        if (shown_.empty())
            cpuAtStart_ = cpuSeconds();
        shown_.push_back(now);
        if (now - shown_.front() >= measuredNs_)
            report();
    }

private:
    void report()
    {
        const double cpu = cpuSeconds() - cpuAtStart_;
        const double seconds = (shown_.back() - shown_.front()) / 1e9;
        std::vector<qint64> intervals;
        for (std::size_t i = 1; i < shown_.size(); ++i)
            intervals.push_back(shown_[i] - shown_[i - 1]);
        const auto late = std::count_if(intervals.begin(), intervals.end(),
                                        [](qint64 interval) { return interval > kLateNs; });
        std::sort(intervals.begin(), intervals.end());
        std::printf("frames: %.2f a second over %.1f s; interval median %.2f ms, longest %.2f ms, "
                    "%ld longer than %.0f ms\n",
                    double(intervals.size()) / seconds, seconds,
                    intervals[intervals.size() / 2] / 1e6, intervals.back() / 1e6, long(late),
                    kLateNs / 1e6);
        std::printf("probe CPU: %.2f %% of one core\n", 100 * cpu / seconds);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    qint64 measuredNs_;
    QElapsedTimer clock_;
    std::vector<qint64> shown_;
    double cpuAtStart_ = 0;
};

// The run named `name` in the cases file, or an empty object when there is none such.
QJsonObject runCase(const QString &fileName, const QString &name)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll())["cases"].toArray()) {
        if (value["name"].toString() == name)
            return value.toObject();
    }
    return {};
}

void typeInto(Form1 &form, const QJsonObject &typed)
{
    for (auto box = typed.begin(); box != typed.end(); ++box)
        form.findChild<QLineEdit *>(box.key())->setText(box.value().toString());
}

// Sets the window up as the run asks and starts it, once the event loop runs.
void startCase(Form1 &form, const QJsonObject &run)
{
    for (const QJsonValue &check : run["checked"].toArray())
        form.findChild<QCheckBox *>(check.toString())->setChecked(true);
    typeInto(form, run["typed"].toObject());
    QTimer::singleShot(0, &form, [&form] { form.Command1->click(); });
    QTimer::singleShot(kTypedWhileRunningAfter, &form,
                       [&form, run] { typeInto(form, run["typedWhileRunning"].toObject()); });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Form1 form;
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);

    bool launchTimeGiven = false;
    const double launchedAt =
        qEnvironmentVariable("WAVEDEMO_LAUNCHED_AT").toDouble(&launchTimeGiven);
    FirstPaint firstPaint(launchedAt);
    if (launchTimeGiven)
        form.surface->installEventFilter(&firstPaint);
    QCommandLineParser options;
    options.addOptions({{"case", "Sets up and starts this run of the cases file.", "name"},
                        {"cases", "The cases file.", "file", WAVEDEMO_BENCH_CASES},
                        {"seconds", "Measures this long.", "seconds", "10"}});
    options.process(app);
    FrameClock frames(qint64(options.value("seconds").toDouble() * 1e9));
    QObject::connect(&form, &Form1::frameShown, &frames, [&frames] { frames.frameShown(); });

    // A run that never starts, or never shows a frame, ends the probe too.
    QTimer::singleShot(std::chrono::minutes(1), &app, [] {
        std::fprintf(stderr, "no run was measured within a minute\n");
        QCoreApplication::exit(1);
    });
    form.show();
    if (options.isSet("case")) {
        const QJsonObject run = runCase(options.value("cases"), options.value("case"));
        if (run.isEmpty()) {
            std::fprintf(stderr, "no run named \"%s\" in %s\n", qPrintable(options.value("case")),
                         qPrintable(options.value("cases")));
            return 2;
        }
        startCase(form, run);
    }
    return app.exec();
}
