/*
 * Plays scripts of typing, clicks and looks against a fake window and checks what the stepper
 * buttons write into their boxes and how a step changes a running wave. Looks record the text left
 * after each click, while window.writes also holds values that stood for a moment before a bound
 * replaced them. The particle count's steppers answer only once a particle-view frame has shown
 * them, so tests that use them play such a frame first. Expected pictures come from the same frame
 * functions the wave is drawn with, called with the values the step should leave.
 */
#include "core/longitudinalframe.h"
#include "core/transverseframe.h"
#include "runscript.h"

#include <QTest>

using namespace runscript;
using fake::afterFrame;
using fake::at;
using fake::check;
using fake::click;
using fake::type;

// Lets a list of strokes be a column of a data table. It has to stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<wave::Stroke>)

namespace
{

// The stepper buttons beside each box, by name.
const std::pair<const char *, Control> kSteppers[] = {
    {"Command3", Control::AmplitudeUp},     {"Command4", Control::AmplitudeDown},
    {"Command5", Control::FrequencyDown},   {"Command6", Control::FrequencyUp},
    {"Command7", Control::DampingDown},     {"Command8", Control::DampingUp},
    {"Command9", Control::ParticleCountUp}, {"Command10", Control::ParticleCountDown},
};

// Looks the button up by name. An unknown name ends the program through qFatal, which does not
// return, so a misspelt row cannot pass unnoticed and no value is needed after the loop.
Control stepperNamed(const QString &name)
{
    for (const auto &[stepperName, control] : kSteppers) {
        if (name == QLatin1String(stepperName))
            return control;
    }
    qFatal("no stepper %s", qPrintable(name));
}

// A run of one particle-view frame: it shows the particle count's steppers.
fake::Script showParticleControls()
{
    // The view is checked before the run because checking it shows nothing by itself. Stopping
    // after frame 1 leaves the window idle with the steppers still visible.
    return run({before(check(Check::ParticleView))}, 1);
}

} // namespace

// Each slot builds its own FakeWindow for each row, so typed text, visible steppers and the clock
// do not carry over from one case to the next.
class TestSteppers : public QObject
{
    Q_OBJECT
private slots:
    void stepsAndBounds_data();
    void stepsAndBounds();
    void particleSteppersAnswerOnlyWhileShown();
    void stepDuringARunShapesTheNextFrame_data();
    void stepDuringARunShapesTheNextFrame();
};

void TestSteppers::stepsAndBounds_data()
{
    // Box travels as an int, and the slot casts it back.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("seen");    // the box's text after each click
    QTest::addColumn<QStringList>("written"); // every text the clicks wrote, in order
    // `seen` has one entry per click and so also sets how many clicks are made. `written` is
    // longer wherever a step passed its bound, since the value beyond it is written first and the
    // bound after it.
    const auto row = [](const char *name, Box box, const char *before, const char *button,
                        const QStringList &seen, const QStringList &written) {
        // addRow takes a printf format, so the name goes in through "%s"; a percent sign in a name
        // would otherwise be read as a directive.
        QTest::addRow("%s", name) << int(box) << QString::fromUtf8(before)
                                  << QString::fromLatin1(button) << seen << written;
    };

    row("amplitude 100, up: 101, then 100", Box::Amplitude, "100", "Command3", {"100"},
        {"101", "100"});
    // Three clicks, four writes: 99 and 100 lie within the range, and the third click writes 101
    // and then 100.
    row("amplitude 98, up thrice", Box::Amplitude, "98", "Command3", {"99", "100", "100"},
        {"99", "100", "101", "100"});
    row("amplitude 2, down twice", Box::Amplitude, "2", "Command4", {"1", "1"}, {"1", "0", "1"});
    row("amplitude 0.5, down: below 1, so 1", Box::Amplitude, "0.5", "Command4", {"1"},
        {"-0.5", "1"});
    // A typed value outside the range comes back one step at a time: 150 becomes 149, not 100.
    row("amplitude typed 150, down: only the lower bound is tested", Box::Amplitude, "150",
        "Command4", {"149", "148"}, {"149", "148"});
    row("amplitude -5, up: only the upper bound is tested", Box::Amplitude, "-5", "Command3",
        {"-4"}, {"-4"});
    row("amplitude abc, up: reads as 0", Box::Amplitude, "abc", "Command3", {"1"}, {"1"});
    row("amplitude 2.5, up", Box::Amplitude, "2.5", "Command3", {"3.5"}, {"3.5"});

    row("frequency 1, up five times", Box::Frequency, "1", "Command6",
        {"1.1", "1.2", "1.3", "1.4", "1.5"}, {"1.1", "1.2", "1.3", "1.4", "1.5"});
    row("frequency 1.5, down five times", Box::Frequency, "1.5", "Command5",
        {"1.4", "1.3", "1.2", "1.1", "1"}, {"1.4", "1.3", "1.2", "1.1", "1"});
    row("frequency 0.1, down: 0 is below 0.1", Box::Frequency, "0.1", "Command5", {"0.1"},
        {"0", "0.1"});
    row("frequency 0.2, down: 0.1", Box::Frequency, "0.2", "Command5", {"0.1"}, {"0.1"});
    // 0.3 - 0.1 is 0.19999999999999998 as a double but is written as 0.2, and the next step from
    // that text gives 0.1, which is not below the bound. With the remainder carried on, the result
    // would be just under 0.1, and the bound would add a second write of 0.1.
    row("frequency 0.3, down thrice", Box::Frequency, "0.3", "Command5", {"0.2", "0.1", "0.1"},
        {"0.2", "0.1", "0", "0.1"});
    // The bound replaces the value whether or not the steps land on it: 4.95 never meets 5 in
    // steps of 0.1.
    row("frequency 4.95, up: 5.05, then 5", Box::Frequency, "4.95", "Command6", {"5"},
        {"5.05", "5"});
    row("frequency 4.8, up thrice", Box::Frequency, "4.8", "Command6", {"4.9", "5", "5"},
        {"4.9", "5", "5.1", "5"});
    row("frequency 0.05, up: no lower bound going up", Box::Frequency, "0.05", "Command6", {"0.15"},
        {"0.15"});
    row("frequency 7, down: no upper bound going down", Box::Frequency, "7", "Command5", {"6.9"},
        {"6.9"});
    // Empty text and letters both count as 0. Going up gives 0.1 in one write; going down gives
    // -0.1, which the lower bound then lifts to 0.1.
    row("frequency empty, up", Box::Frequency, "", "Command6", {"0.1"}, {"0.1"});
    row("frequency abc, down", Box::Frequency, "abc", "Command5", {"0.1"}, {"-0.1", "0.1"});

    row("damping 0, down: -10, then 0", Box::Damping, "0", "Command7", {"0"}, {"-10", "0"});
    row("damping 95, up: 105, then 100", Box::Damping, "95", "Command8", {"100"}, {"105", "100"});
    row("damping 80, up thrice", Box::Damping, "80", "Command8", {"90", "100", "100"},
        {"90", "100", "110", "100"});
    row("damping typed -20, up", Box::Damping, "-20", "Command8", {"-10", "0"}, {"-10", "0"});
    // Steps of 10 from 25 miss 0, so the third click writes -5 before the bound puts 0.
    row("damping 25, down", Box::Damping, "25", "Command7", {"15", "5", "0"},
        {"15", "5", "-5", "0"});
    row("damping abc, down", Box::Damping, "abc", "Command7", {"0"}, {"-10", "0"});

    row("particles 1, down: 0, then 1", Box::ParticleCount, "1", "Command10", {"1"}, {"0", "1"});
    row("particles 50, up: 51, then 50", Box::ParticleCount, "50", "Command9", {"50"},
        {"51", "50"});
    row("particles 48, up thrice", Box::ParticleCount, "48", "Command9", {"49", "50", "50"},
        {"49", "50", "51", "50"});
    row("particles 60, down", Box::ParticleCount, "60", "Command10", {"59"}, {"59"});
    row("particles 150, down: only the lower bound is tested", Box::ParticleCount, "150",
        "Command10", {"149"}, {"149"});
    // The step keeps the fraction; it does not round the count to a whole number.
    row("particles 0.5, up", Box::ParticleCount, "0.5", "Command9", {"1.5"}, {"1.5"});
}

void TestSteppers::stepsAndBounds()
{
    QFETCH(int, box);
    // This local hides runscript::before, so that helper cannot be called by its plain name in
    // this slot.
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, written);

    fake::FakeWindow window;
    // The particle count and its steppers are shown by a frame of the particle view.
    if (Box(box) == Box::ParticleCount) {
        window.play(showParticleControls());
        QVERIFY(window.state.particleControlsVisible);
    }
    // Drops what the particle-view run may have written. The text typed next is not expected in
    // the list either: it holds the program's writes, not the user's typing.
    window.writes.clear();
    // The steps share one time, the window's current one, which the run above may have moved on.
    // Their order in the script is what puts each look after its click.
    fake::Script clicks{at(window.now, type(Box(box), before.toStdString()))};
    for (qsizetype k = 0; k < seen.size(); ++k) {
        clicks.push_back(at(window.now, click(stepperNamed(button))));
        clicks.push_back(at(window.now, fake::look()));
    }
    window.play(clicks);

    QStringList texts;
    for (const fake::Look &look : window.looks)
        texts << qs(look.state.box(Box(box)));
    QCOMPARE(texts, seen);
    QStringList writes;
    for (const auto &[writtenBox, text] : window.writes) {
        // A stepper that wrote to another box as well would fail here.
        QCOMPARE(int(writtenBox), box);
        writes << qs(text);
    }
    QCOMPARE(writes, written);
}

void TestSteppers::particleSteppersAnswerOnlyWhileShown()
{
    // The click lands on the surface where a hidden stepper would be.
    const auto clickBoth = [](fake::Script &script, std::chrono::nanoseconds time) {
        // Up, down, up adds one in total when the buttons answer: 1 goes to 2, 1 and 2. A group
        // that is ignored leaves the count as it was, so the two outcomes differ.
        for (const Control stepper :
             {Control::ParticleCountUp, Control::ParticleCountDown, Control::ParticleCountUp})
            script.push_back(at(time, click(stepper)));
        script.push_back(at(time, fake::look()));
    };
    fake::Script script;
    // Hidden at start-up.
    clickBoth(script, 0ms);
    // Checking "质点" alone does not show them: only a frame does.
    script.push_back(at(1s, check(Check::ParticleView)));
    clickBoth(script, 1s);
    script.push_back(at(2s, click(Control::StartStop)));
    script.push_back(afterFrame(1, click(Control::StartStop)));
    clickBoth(script, 3s);
    // A frame of the continuous view hides them again, and they stay hidden when idle.
    script.push_back(at(4s, check(Check::ParticleView, false)));
    script.push_back(at(4s, click(Control::StartStop)));
    // Frames are counted over the whole script. The first run drew frame 1 and its stop frame 2,
    // so frame 3 is the first of this run.
    script.push_back(afterFrame(3, click(Control::StartStop)));
    script.push_back(at(5s, check(Check::ParticleView)));
    clickBoth(script, 5s);

    fake::FakeWindow window;
    window.play(script);
    QStringList counts;
    for (const fake::Look &look : window.looks)
        counts << qs(look.state.box(Box::ParticleCount));
    // In order: hidden at the start, checked but not yet drawn, shown by a run, and hidden again.
    // Had the last group answered, the count would be 3.
    QCOMPARE(counts, (QStringList{"1", "1", "2", "2"}));
}

void TestSteppers::stepDuringARunShapesTheNextFrame_data()
{
    QTest::addColumn<fake::Script>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("after");
    QTest::addColumn<std::vector<wave::Stroke>>("changed");   // frame 2 as the step makes it
    QTest::addColumn<std::vector<wave::Stroke>>("unchanged"); // frame 2 had there been no step

    // The transverse inputs below are phase, density, whether it travels right, amplitude and
    // damping; the longitudinal ones are phase, bar count, damping and whether it travels left.
    // Frame 2 is at phase 2.
    const fake::Script particleView{before(check(Check::ParticleView))};
    const fake::Script longitudinal{before(check(Check::Longitudinal))};
    const fake::Script longitudinalParticles{before(check(Check::Longitudinal)),
                                             before(check(Check::ParticleView))};
    QTest::addRow("transverse, amplitude down")
        << fake::Script{} << "Command4" << int(Box::Amplitude) << "99"
        << wave::transverseFrame({2, 1, false, 99, 0})
        << wave::transverseFrame({2, 1, false, 100, 0});
    QTest::addRow("transverse, frequency up")
        << fake::Script{} << "Command6" << int(Box::Frequency) << "1.1"
        << wave::transverseFrame({2, 1.1, false, 100, 0})
        << wave::transverseFrame({2, 1, false, 100, 0});
    QTest::addRow("transverse, damping up: damped and turned right")
        << fake::Script{} << "Command8" << int(Box::Damping) << "10"
        << wave::transverseFrame({2, 1, true, 100, 10})
        << wave::transverseFrame({2, 1, false, 100, 0});
    // In the particle view the density is 0.0185 times the count: 10 particles give 0.185, and 9
    // give 0.1665.
    fake::Script tenParticles = particleView;
    tenParticles.push_back(before(type(Box::ParticleCount, "10")));
    QTest::addRow("transverse particle view, particle count down")
        << tenParticles << "Command10" << int(Box::ParticleCount) << "9"
        << wave::transverseFrame({2, 0.1665, false, 100, 0})
        << wave::transverseFrame({2, 0.185, false, 100, 0});
    // Unlike the transverse row above, damping leaves the direction of the bars alone, so both
    // pictures keep `true`.
    QTest::addRow("longitudinal, damping up")
        << longitudinal << "Command8" << int(Box::Damping) << "10"
        << wave::longitudinalFrame({2, 25, 10, true}).bars
        << wave::longitudinalFrame({2, 25, 0, true}).bars;
    // For bars the count goes in as it is, 3 and then 4, without the 0.0185 factor.
    fake::Script threeParticles = longitudinalParticles;
    threeParticles.push_back(before(type(Box::ParticleCount, "3")));
    QTest::addRow("longitudinal particle view, particle count up")
        << threeParticles << "Command9" << int(Box::ParticleCount) << "4"
        << wave::longitudinalFrame({2, 4, 0, true}).bars
        << wave::longitudinalFrame({2, 3, 0, true}).bars;
}

void TestSteppers::stepDuringARunShapesTheNextFrame()
{
    // The click is handled in the yield after frame 1; frame 2 reads the new value.
    QFETCH(fake::Script, before);
    QFETCH(QString, button);
    QFETCH(int, box);
    QFETCH(QString, after);
    QFETCH(std::vector<wave::Stroke>, changed);
    QFETCH(std::vector<wave::Stroke>, unchanged);
    // The two pictures must differ; otherwise the last check could pass with a frame drawn from
    // the old value.
    QVERIFY(!difference(changed, unchanged).isEmpty());

    fake::FakeWindow window;
    window.play(run(before, 2, {afterFrame(1, click(stepperNamed(button)))}));
    // Index 1 is frame 2. Its recorded state shows that the box already held the new text when the
    // frame was drawn.
    QCOMPARE(qs(window.frames[1].state.box(Box(box))), after);
    VERIFY_STROKES(window.frames[1].surface.strokes, changed);
}

// Runs the slots without an application object; the fake window supplies the clock and the input.
QTEST_APPLESS_MAIN(TestSteppers)
#include "tst_steppers.moc"
