/*
 * Supplies the program's steady clock: one Steady object, made on the first call, reads
 * std::chrono::steady_clock in whole milliseconds.
 */
#include "platform/clock.h"

#include <chrono>

namespace vx {

namespace {

class Steady final : public MonotonicClock {
 public:
  std::int64_t Milliseconds() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace

const MonotonicClock& SteadyClock() {
  static const Steady clock;
  return clock;
}

}  // namespace vx
