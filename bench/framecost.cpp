// What one animation frame costs on the drawing surface, at device pixel ratio 1 and 2, against
// a floor measured in the same run: filling the surface once with the background colour.
//
// A frame is what a run does per frame: clear the surface, work out the strokes and draw them
// into the surface's picture. Each case is measured twice: that alone ("on the surface"), and
// with the repaint that the window system then asks for delivered at once, so that the blit
// from the picture into the window's backing store and Qt's repainting are timed too ("shown").
// Both ratios run in one process on Qt's offscreen platform with two screens, one at 96 dots
// per inch and one at 192, where Qt scales by 2 as it does on a high-DPI X11 display: the
// window, its surface and the backing store are at that ratio, as on such a display.

#include "app/drawingsurface.h"
#include "app/form1.h"
#include "core/longitudinalframe.h"
#include "core/transverseframe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// 360 frames per repetition: one whole period of the longitudinal wave, all but one frame of
// the transverse one, so every repetition draws the same phases.
constexpr benchmark::IterationCount kFramesPerRepetition = 360;
constexpr int kRepetitions = 9;

enum class Target { None, WithinThreeFloors, UnderFiveMs };

// What a frame hands to the surface: strokes, and for very dense bars a band of colours.
struct FramePicture {
    std::vector<wave::Stroke> strokes;
    wave::ColourBand band;
};

struct FrameCase {
    std::string name;
    std::function<FramePicture(int frame, qreal ratio)> picture;
    Target target;
};

// A transverse run at the default amplitude, without damping, travelling left ("←").
std::function<FramePicture(int, qreal)> transverse(double density)
{
    return [density](int frame, qreal) {
        return FramePicture{wave::transverseFrame({frame % 361, density, false, 100, 0}), {}};
    };
}

// A longitudinal run without damping, travelling left ("←"). Its pause is served between
// frames, so it is no part of a frame's cost.
std::function<FramePicture(int, qreal)> longitudinal(double barCount)
{
    return [barCount](int frame, qreal ratio) {
        wave::LongitudinalFrame bars =
            wave::longitudinalFrame({frame % 360, barCount, 0, true, ratio});
        return FramePicture{std::move(bars.bars), std::move(bars.band)};
    };
}

// The particle view's density, as the density box reads it: 0.0185 P.
constexpr double kParticleDensity = 0.0185;

const std::vector<FrameCase> &frameCases()
{
    static const std::vector<FrameCase> cases = {
        {"transverse, defaults", transverse(1), Target::WithinThreeFloors},
        {"transverse, particle view P = 50", transverse(kParticleDensity * 50), Target::None},
        {"transverse, frequency 5", transverse(5), Target::None},
        {"longitudinal, defaults", longitudinal(25), Target::WithinThreeFloors},
        {"longitudinal, particle view P = 50", longitudinal(50), Target::None},
        {"transverse, frequency 1000000000", transverse(1e9), Target::UnderFiveMs},
        {"transverse, particle count 100000000", transverse(kParticleDensity * 1e8),
         Target::UnderFiveMs},
        {"longitudinal, particle count 100000000", longitudinal(1e8), Target::UnderFiveMs},
    };
    return cases;
}

// What the table shows of a case's first frame: its strokes, or the columns of its band.
std::string pictureSize(const FrameCase &frameCase)
{
    const FramePicture picture = frameCase.picture(1, 1);
    if (!picture.band.columns.empty())
        return std::to_string(picture.band.columns.size()) + " cols";
    return std::to_string(picture.strokes.size());
}

const char *const kFloorName = "floor: one fill of the surface";

// Delivers the repaint that clear(), drawStrokes() and drawBand() asked for, as the event loop
// would between frames: Qt repaints the window's changed area, which blits the surface's picture.
void showFrame(Form1 &form)
{
    QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
}

void measureFloor(benchmark::State &state, const DrawingSurface &surface)
{
    const qreal ratio = surface.devicePixelRatioF();
    QImage image(surface.size() * ratio, surface.picture().format());
    image.setDevicePixelRatio(ratio);
    const QColor background = surface.palette().color(QPalette::Window);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(surface.rect(), background);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

void measureFrames(benchmark::State &state, Form1 &form, const FrameCase &frameCase, bool shown)
{
    DrawingSurface &surface = *form.surface;
    int frame = 0;
    const qreal ratio = surface.devicePixelRatioF();
    for (auto _ : state) {
        surface.clear();
        const FramePicture picture = frameCase.picture(++frame, ratio);
        surface.drawStrokes(picture.strokes);
        if (!picture.band.columns.empty())
            surface.drawBand(picture.band);
        if (shown)
            showFrame(form);
    }
    showFrame(form);
}

// Where one benchmark's median goes: the row (0 is the floor, then the frame cases in order),
// the device pixel ratio, and whether the frame was shown.
using Cell = std::tuple<std::size_t, int, bool>;

std::map<std::string, Cell> &cells()
{
    static std::map<std::string, Cell> all;
    return all;
}

// Collects the median of every benchmark and prints them as two tables, the frames on the
// surface and the frames shown, each time beside its ratio to the floor of the same ratio.
class TableReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override
    {
        PrintBasicContext(&GetErrorStream(), context);
        GetErrorStream() << "Qt " << qVersion() << ", " << kRepetitions << " repetitions of "
                         << kFramesPerRepetition << " frames each\n";
        return true;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                GetErrorStream() << run.benchmark_name() << ": " << run.error_message << '\n';
                continue;
            }
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const auto cell = cells().find(run.run_name.function_name);
            if (cell == cells().end())
                continue;
            medians_[cell->second] =
                run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override
    {
        printTable(false, "on the surface: clear, work out the strokes, draw them");
        printTable(true, "shown: the same, then Qt repaints the window's changed area from the "
                         "surface");
        std::fflush(stdout);
    }

private:
    void printTable(bool shown, const char *what) const
    {
        std::printf("\nMedian time per frame %s,\nand its ratio to the floor of the same device "
                    "pixel ratio\n\n",
                    what);
        std::printf("%-40s %10s | %11s %8s | %11s %8s | %s\n", "case", "drawn", "ratio 1 µs",
                    "× floor", "ratio 2 µs", "× floor", "target");
        printRow(0, false, kFloorName, "", Target::None);
        const auto &cases = frameCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            printRow(i + 1, shown, cases[i].name, pictureSize(cases[i]), cases[i].target);
    }

    void printRow(std::size_t row, bool shown, const std::string &name, const std::string &drawn,
                  Target target) const
    {
        std::printf("%-40s %10s", name.c_str(), drawn.c_str());
        bool met = true;
        bool measured = true;
        for (int ratio : {1, 2}) {
            const auto time = medians_.find({row, ratio, shown});
            const auto floor = medians_.find({0, ratio, false});
            if (time == medians_.end() || floor == medians_.end()) {
                std::printf(" | %11s %8s", "-", "-");
                measured = false;
                continue;
            }
            const double timesFloor = time->second / floor->second;
            std::printf(" | %11.1f %8.2f", time->second, timesFloor);
            if (target == Target::WithinThreeFloors)
                met = met && timesFloor <= 3;
            else if (target == Target::UnderFiveMs)
                met = met && time->second < 5000;
        }
        const char *const verdict = !measured ? "-" : met ? "met" : "MISSED";
        switch (target) {
        case Target::None:
            std::printf(" |\n");
            break;
        case Target::WithinThreeFloors:
            std::printf(" | within 3 × floor: %s\n", verdict);
            break;
        case Target::UnderFiveMs:
            std::printf(" | under 5 ms: %s\n", verdict);
            break;
        }
    }

    std::map<Cell, double> medians_;
};

void configure(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Iterations(kFramesPerRepetition)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

void registerBenchmarks(int ratio, Form1 &form)
{
    const std::string suffix = " @" + std::to_string(ratio) + "x";
    const std::string floorName = kFloorName + suffix;
    cells()[floorName] = {0, ratio, false};
    configure(benchmark::RegisterBenchmark(floorName.c_str(), [&form](benchmark::State &state) {
        measureFloor(state, *form.surface);
    }));
    const auto &cases = frameCases();
    for (bool shown : {false, true}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string name = cases[i].name + (shown ? ", shown" : "") + suffix;
            cells()[name] = {i + 1, ratio, shown};
            configure(benchmark::RegisterBenchmark(
                name.c_str(), [&form, &frameCase = cases[i], shown](benchmark::State &state) {
                    measureFrames(state, form, frameCase, shown);
                }));
        }
    }
}

// The window as the program shows it, on the screen of the given device pixel ratio.
std::unique_ptr<Form1> windowAtRatio(int ratio)
{
    QScreen *screen = QGuiApplication::screens().value(ratio - 1);
    if (!screen || screen->devicePixelRatio() != ratio)
        qFatal("no offscreen screen at device pixel ratio %d", ratio);
    auto form = std::make_unique<Form1>();
    form->setScreen(screen);
    form->move(screen->geometry().topLeft() + form->pos());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window at device pixel ratio %d was never shown", ratio);
    // The pen a click on "开始" sets for every run.
    form->surface->setPenWidth(4);
    form->surface->clear();
    showFrame(*form);
    if (form->surface->picture().devicePixelRatio() != ratio)
        qFatal("the surface is not at device pixel ratio %d", ratio);
    return form;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" WAVEDEMO_BENCH_SCREENS);
    // The scale comes from each screen's dots per inch alone, as on an X11 display.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto atRatio1 = windowAtRatio(1);
    const auto atRatio2 = windowAtRatio(2);
    registerBenchmarks(1, *atRatio1);
    registerBenchmarks(2, *atRatio2);

    TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
