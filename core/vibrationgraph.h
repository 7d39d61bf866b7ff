#pragma once

#include "core/graphpicture.h"
#include "core/toolstate.h"

#include <optional>
#include <vector>

namespace wave
{

// The records the vibration graph draws: the run's time, and one record a marked particle, made
// as the run draws its frames and kept while the mark lives. A new run starts them afresh, and a
// new mark its own; each keeps no more than the graph shows.
class VibrationGraph
{
public:
    using Mark = ToolState::Mark;
    // A marked particle in the frame just drawn: its mark's colour and how far it stands from
    // its rest position; nothing where the frame does not have it.
    struct Reading {
        Mark mark;
        ColourValue colour;
        std::optional<double> displacement;
    };

    // A run begins: time 0, no records.
    void startRun();
    // The marks now: the records of marks no longer there are dropped.
    void follow(const std::vector<Reading> &readings);
    // A frame of a running wave `step` phases after the last, with the marks now: each adds a
    // point to its record, a new mark to a record of its own. At the same phase (0: a paused
    // frame drawn again for what changed) the newest point moves instead.
    void record(double step, const std::vector<Reading> &readings);

    double time() const { return time_; }
    // One record a mark, in the order the marks were made.
    const std::vector<GraphCurve> &curves() const { return curves_; }

private:
    void add(GraphCurve &curve, double step, double displacement) const;

    double time_ = 0;
    std::vector<Mark> marks_; // the mark of each record
    std::vector<GraphCurve> curves_;
};

} // namespace wave
