#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace wave
{

// The waits between frames, nested one in another: a click handled while one frame waits may
// start or stop a run whose frames wait in turn. These are the rules every face's yield keeps;
// each face adds only its way of waiting (an event loop, a suspended call stack, a test clock).
//
// A wait is over when its own frame comes due, when a wait nested in it ends with a frame shown
// (that frame was shown over the frames of the outer waits, so they are over too), or when the
// program ends, which ends every wait at once and each later one as soon as it begins.
class NestedWaits
{
public:
    // Told once of each wait as it comes to be over, by its depth (1 for the outermost), so that
    // a face whose waits block, an event loop each, can end it.
    using Wake = std::function<void(std::size_t depth)>;

    explicit NestedWaits(Wake wake = {}) : wake_(std::move(wake)) {}

    // Begins a wait inside those in progress; returns its depth.
    std::size_t begin();
    // The frame that the wait at `depth` waits for has come due.
    void frameDue(std::size_t depth);
    // Whether the wait at `depth` is over. Outside every wait, at depth 0, that is when the
    // program ends.
    bool isOver(std::size_t depth) const;
    // Ends the innermost wait and returns whether its run goes on: false when the program is
    // ending. A wait cut short before it is over counts as the program's end: nothing else cuts
    // one short.
    bool finish();

    // The program ends.
    void end();
    bool isEnding() const { return ending_; }

    std::size_t depth() const { return over_.size(); }

private:
    void over(std::size_t depth);

    Wake wake_;
    // Whether each wait in progress is over, the outermost first.
    std::vector<bool> over_;
    bool ending_ = false;
};

} // namespace wave
