#include "core/tools.h"
#include "core/windowlayout.h"

#include <QTest>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

using wave::ControlKind;
using wave::ControlLayout;

// The layout both faces are made from holds together: what one face would find missing or
// doubled, the other would too.
class TestWindowLayout : public QObject
{
    Q_OBJECT
private slots:
    void controlsHaveOneNameAndStartInTheWindow();
    void everyControlThatTakesTheFocusHasOnePlaceInTheTabOrder();
    void theBehavioursControlsAreOfTheirKind();
    void accessibleNamesTellTheControlsApart();
    void shownControlsDoNotOverlap();
    void theTabOrderAsAUserMeetsIt();
};

namespace
{

bool takesFocus(ControlKind kind)
{
    return kind != ControlKind::Label;
}

bool isOf(const char *name, std::initializer_list<ControlKind> kinds)
{
    const ControlLayout *entry = wave::findControl(name);
    return entry && std::find(kinds.begin(), kinds.end(), entry->kind) != kinds.end();
}

} // namespace

void TestWindowLayout::controlsHaveOneNameAndStartInTheWindow()
{
    std::set<std::string> names;
    for (const ControlLayout &entry : wave::kControls) {
        QVERIFY2(names.insert(entry.name).second, entry.name);
        const wave::Rect r = entry.rect;
        // A credit line may reach past the right edge, cut off there as the window shows it.
        QVERIFY2(r.width > 0 && r.height > 0 && r.left >= 0 && r.top >= 0 &&
                     r.left < wave::kWindowSize.width &&
                     r.top + r.height <= wave::kWindowSize.height,
                 entry.name);
        if (*entry.buddy)
            QVERIFY2(isOf(entry.buddy, {ControlKind::Box}), entry.name);
    }
}

void TestWindowLayout::everyControlThatTakesTheFocusHasOnePlaceInTheTabOrder()
{
    std::set<int> places;
    for (const ControlLayout &entry : wave::kControls) {
        QCOMPARE(entry.tab != wave::kNotInTabOrder, takesFocus(entry.kind));
        if (takesFocus(entry.kind))
            QVERIFY2(places.insert(entry.tab).second, entry.name);
    }
    QCOMPARE(*places.begin(), 0);
    QCOMPARE(*places.rbegin(), int(places.size()) - 1);
}

void TestWindowLayout::theBehavioursControlsAreOfTheirKind()
{
    for (const char *name : wave::kBoxNames)
        QVERIFY2(isOf(name, {ControlKind::Box}), name);
    for (const char *name : wave::kCheckNames)
        QVERIFY2(isOf(name, {ControlKind::CheckBox}), name);
    for (const char *name : wave::kCaptionNames)
        QVERIFY2(isOf(name, {ControlKind::Button, ControlKind::Label}), name);
    // Every button is clicked to some purpose, and only buttons are.
    std::set<std::string> clickable;
    for (const char *name : wave::kClickableNames) {
        QVERIFY2(isOf(name, {ControlKind::Button, ControlKind::DirectionToggle}), name);
        QVERIFY2(clickable.insert(name).second, name);
        QCOMPARE(wave::clickableNamed(name), std::optional(wave::Clickable(clickable.size() - 1)));
    }
    for (const ControlLayout &entry : wave::kControls) {
        const bool button =
            entry.kind == ControlKind::Button || entry.kind == ControlKind::DirectionToggle;
        QCOMPARE(clickable.count(entry.name) == 1, button);
    }
}

// Buttons of the same caption, the arrows, are told apart by their accessible names.
void TestWindowLayout::accessibleNamesTellTheControlsApart()
{
    std::multiset<std::string> captions;
    for (const ControlLayout &entry : wave::kControls)
        captions.insert(entry.text);
    std::set<std::string> names;
    for (const ControlLayout &entry : wave::kControls) {
        if (entry.kind == ControlKind::Button && captions.count(entry.text) > 1)
            QVERIFY2(*entry.accessibleName, entry.name);
        if (*entry.accessibleName)
            QVERIFY2(names.insert(entry.accessibleName).second, entry.accessibleName);
    }
}

namespace
{

// How many pixels two rectangles share across and down; nothing where they do not meet.
std::optional<std::pair<int, int>> overlap(const wave::Rect &a, const wave::Rect &b)
{
    const int across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    if (across <= 0 || down <= 0)
        return std::nullopt;
    return std::pair{across, down};
}

} // namespace

// A click lands on the control the user aims at: no control that may be shown lies over another,
// nor under a sign. The direction toggle carries its arrow, and the credit lines stand one over
// the other; the up and down buttons of a pair share one row of pixels, as they always have.
void TestWindowLayout::shownControlsDoNotOverlap()
{
    const std::set<std::pair<std::string, std::string>> layered{{"Label7", "Label8"},
                                                                {"Label12", "Label13"}};
    for (const ControlLayout &a : wave::kControls) {
        if (a.shown == wave::Shown::Never)
            continue;
        for (const wave::SignItem &sign : wave::kSigns)
            QVERIFY2(!overlap(a.rect, sign.place), a.name);
        for (const ControlLayout &b : wave::kControls) {
            if (&b <= &a || b.shown == wave::Shown::Never || layered.count({a.name, b.name}))
                continue;
            const auto shared = overlap(a.rect, b.rect);
            const bool steppers = a.kind == ControlKind::Button && b.kind == ControlKind::Button &&
                                  a.rect.left == b.rect.left && a.rect.width == b.rect.width;
            QVERIFY2(!shared || (steppers && shared->second == 1),
                     qPrintable(QStringLiteral("%1 and %2").arg(a.name, b.name)));
        }
    }
}

// Tab from "开始" goes through the boxes, the check boxes and "退出", then the steppers of each
// box in turn, the particle count and last "传播方向" (controls hidden until the particle view
// included).
void TestWindowLayout::theTabOrderAsAUserMeetsIt()
{
    const QStringList expected{"Command1", "Text1",    "Text2",    "Text3",    "Check1",
                               "Command2", "Check4",   "Command3", "Command4", "Command5",
                               "Command6", "Command7", "Command8", "Command9", "Command10",
                               "Text5",    "Label7"};
    std::vector<const ControlLayout *> shown;
    for (const ControlLayout &entry : wave::kControls) {
        if (entry.tab != wave::kNotInTabOrder && entry.shown != wave::Shown::Never)
            shown.push_back(&entry);
    }
    std::sort(shown.begin(), shown.end(),
              [](const ControlLayout *a, const ControlLayout *b) { return a->tab < b->tab; });
    QStringList order;
    for (const ControlLayout *entry : shown)
        order << QString::fromLatin1(entry->name);
    QCOMPARE(order, expected);
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
