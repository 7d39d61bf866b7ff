/*
 * Keeps a stack of flags, one per wait, pushed by begin and popped by finish, so waits must finish
 * innermost first.
 */
#include "core/nestedwaits.h"

namespace wave
{

std::size_t NestedWaits::begin()
{
    over_.push_back(ending_);
    return over_.size();
}

void NestedWaits::frameDue(std::size_t depth)
{
    over(depth);
}

bool NestedWaits::isOver(std::size_t depth) const
{
    return depth == 0 ? ending_ : over_[depth - 1];
}

bool NestedWaits::finish()
{
    // Needs a wait in progress: back() on an empty vector is undefined.
    if (!over_.back())
        end();
    over_.pop_back();
    if (ending_)
        return false;
    for (std::size_t outer = over_.size(); outer > 0; --outer)
        over(outer);
    return true;
}

void NestedWaits::end()
{
    ending_ = true;
    for (std::size_t depth = over_.size(); depth > 0; --depth)
        over(depth);
}

void NestedWaits::over(std::size_t depth)
{
    if (over_[depth - 1])
        return;
    // Set before waking, so the callback already finds this wait over.
    over_[depth - 1] = true;
    if (wake_)
        wake_(depth);
}

} // namespace wave
