#pragma once

namespace wave
{

// How one of the eight small buttons steps its parameter: add the step, then pull the value
// back to the bound if the step has crossed it. Only the bound in the direction of the step is
// tested, so an up-step never lifts a value that lies below the lower bound.
struct StepperRule {
    double step;
    double bound;

    bool crossed(double value) const { return step > 0 ? value > bound : value < bound; }
};

constexpr StepperRule kAmplitudeUp{+1, 100};
constexpr StepperRule kAmplitudeDown{-1, 1};
constexpr StepperRule kFrequencyUp{+0.1, 5};
constexpr StepperRule kFrequencyDown{-0.1, 0.1};
constexpr StepperRule kDampingUp{+10, 100};
constexpr StepperRule kDampingDown{-10, 0};
constexpr StepperRule kParticlesUp{+1, 50};
constexpr StepperRule kParticlesDown{-1, 1};

} // namespace wave
