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

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
