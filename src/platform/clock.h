// Time that only moves forward, for work that paces what it shows (the wait
// box repaints at most so often). Never a timer event: no event loop runs
// during such work. Tests put in a clock of their own.
#pragma once

#include <cstdint>

namespace vx {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  // Milliseconds from an arbitrary start.
  virtual std::int64_t Milliseconds() const = 0;
};

// The system's steady clock.
const MonotonicClock& SteadyClock();

}  // namespace vx
