#pragma once

#include "fakewindow.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(fake::Script)

// Runs as the core's tests drive them through the fake window, and what to compare them with.
namespace runscript
{

using namespace std::chrono_literals;
using fake::Control;
using wave::Box;
using wave::Check;

// The `before` steps, a click on "开始" at 0, the `during` steps, and a click on "停止" in the
// wait after frame `stopAfter`.
inline fake::Script run(const fake::Script &before, int stopAfter, const fake::Script &during = {})
{
    fake::Script script = before;
    script.push_back(fake::at(0ms, fake::click(Control::StartStop)));
    script.insert(script.end(), during.begin(), during.end());
    script.push_back(fake::afterFrame(stopAfter, fake::click(Control::StartStop)));
    return script;
}

// Typed, checked or clicked before the run starts.
inline fake::Step before(fake::Action action)
{
    return fake::at(0ms, std::move(action));
}

inline QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// The boxes Text1 to Text4, then the direction tag with its arrow, as in {"100", "1", "0", "1",
// "1←"}.
inline QStringList shownBoxes(const fake::State &state)
{
    return {qs(state.box(Box::Amplitude)), qs(state.box(Box::Frequency)),
            qs(state.box(Box::Damping)), qs(state.box(Box::Density)),
            qs(state.tag + state.caption(wave::Caption::DirectionArrow))};
}

// The first difference between two lists of strokes, or nothing.
inline QString difference(const std::vector<wave::Stroke> &drawn,
                          const std::vector<wave::Stroke> &expected)
{
    if (drawn.size() != expected.size())
        return QStringLiteral("%1 strokes, not %2").arg(drawn.size()).arg(expected.size());
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const wave::Stroke &a = drawn[k];
        const wave::Stroke &b = expected[k];
        if (a.x != b.x || a.y1 != b.y1 || a.y2 != b.y2 || a.colour != b.colour) {
            return QStringLiteral("stroke %1 at %2, %3..%4 colour %5, not at %6, %7..%8 colour %9")
                .arg(k)
                .arg(a.x)
                .arg(a.y1)
                .arg(a.y2)
                .arg(a.colour)
                .arg(b.x)
                .arg(b.y1)
                .arg(b.y2)
                .arg(b.colour);
        }
    }
    return {};
}

} // namespace runscript

#define VERIFY_STROKES(drawn, expected)                                                            \
    do {                                                                                           \
        const QString why_ = runscript::difference(drawn, expected);                               \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                \
    } while (false)
