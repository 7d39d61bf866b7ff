/*
 * Checks what a click on the direction control does to the tag, the arrow and the drawing, both
 * between runs and inside one. Each test builds a script, plays it through a fake window and
 * compares text made from the looks on either side of a click. clickDirection adds those looks in
 * pairs, and clicksSeen depends on that pairing.
 */
#include "runscript.h"

#include <QTest>

using namespace runscript;
using fake::afterFrame;
using fake::at;
using fake::click;

namespace
{

// A click on "传播方向" between two looks at the window.
void clickDirection(fake::Script &script, const std::function<fake::Step(fake::Action)> &when)
{
    // All three steps fall due at the same moment, so they rely on ties being delivered in script
    // order; otherwise a look could land on the wrong side of the click.
    script.push_back(when(fake::look()));
    script.push_back(when(click(Control::Direction)));
    script.push_back(when(fake::look()));
}

// Each click as "tag arrow, drawn before, cleared after", from the looks either side of it.
QStringList clicksSeen(const std::vector<fake::Look> &looks)
{
    QStringList seen;
    // Looks 0 and 1 belong to the first click, 2 and 3 to the second; a look without a partner is
    // ignored.
    for (std::size_t k = 0; k + 1 < looks.size(); k += 2) {
        const fake::Look &before = looks[k];
        const fake::Look &after = looks[k + 1];
        seen << QStringLiteral("%1%2, drawn before %3, cleared after %4")
                    .arg(qs(after.state.tag),
                         qs(after.state.caption(wave::Caption::DirectionArrow)))
                    .arg(!before.surface.strokes.empty())
                    .arg(after.surface.strokes.empty() && after.surface.bands.empty());
    }
    return seen;
}

} // namespace

class TestDirectionToggle : public QObject
{
    Q_OBJECT
private slots:
    void twoClicksTurnBackAndClear_data();
    void twoClicksTurnBackAndClear();
    void dampedTransverseRunUndoesTheToggle();
};

void TestDirectionToggle::twoClicksTurnBackAndClear_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<bool>("running");
    QTest::addRow("idle, after a transverse frame") << false << false;
    QTest::addRow("idle, after a longitudinal frame") << true << false;
    QTest::addRow("during a transverse run") << false << true;
    QTest::addRow("during a longitudinal run") << true << true;
}

void TestDirectionToggle::twoClicksTurnBackAndClear()
{
    QFETCH(bool, longitudinal);
    QFETCH(bool, running);
    fake::Script script;
    if (longitudinal)
        script.push_back(before(fake::check(Check::Longitudinal)));
    if (running) {
        // Each click is handled in the yield that follows a frame.
        script = run(script, 3);
        // Though added after the stop, these are delivered first, since the stop is not ready
        // until frame 3 is shown.
        for (int frame : {1, 2})
            clickDirection(script, [frame](fake::Action a) { return afterFrame(frame, a); });
    } else {
        // A run of one frame and its stop frame before each click.
        for (int k : {0, 1}) {
            const auto start = std::chrono::seconds(2 * k);
            script.push_back(at(start, click(Control::StartStop)));
            // Frames are counted across both runs: the first run shows frames 1 and 2, so the
            // second starts with frame 2 * 1 + 1 = 3.
            script.push_back(afterFrame(2 * k + 1, click(Control::StartStop)));
            // One second after the start falls between the runs, which begin at 0 s and 2 s.
            clickDirection(script, [start](fake::Action a) { return at(start + 1s, a); });
        }
    }
    fake::FakeWindow window;
    QCOMPARE(qs(window.state.tag + window.state.caption(wave::Caption::DirectionArrow)),
             QStringLiteral("1←"));
    window.play(script);
    QCOMPARE(clicksSeen(window.looks), (QStringList{"0→, drawn before 1, cleared after 1",
                                                    "1←, drawn before 1, cleared after 1"}));
}

void TestDirectionToggle::dampedTransverseRunUndoesTheToggle()
{
    // A damped transverse wave always travels to the right: every frame turns it back.
    fake::Script script = run({before(fake::type(Box::Damping, "30"))}, 2);
    clickDirection(script, [](fake::Action a) { return afterFrame(1, a); });
    fake::FakeWindow window;
    window.play(script);
    // Frame 1 has already turned the initial 1← into 0→, so the click gives 1← again, and frame 2
    // turns it back.
    QCOMPARE(clicksSeen(window.looks), QStringList{"1←, drawn before 1, cleared after 1"});
    QStringList tagsAtFrames;
    for (const fake::Frame &frame : window.frames)
        tagsAtFrames << qs(frame.state.tag + frame.state.caption(wave::Caption::DirectionArrow));
    // Two frames up to the stop click, then the stop frame.
    QCOMPARE(tagsAtFrames, (QStringList{"0→", "0→", "0→"}));
}

QTEST_APPLESS_MAIN(TestDirectionToggle)
#include "tst_directiontoggle.moc"
