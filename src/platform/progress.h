// Progress of long work such as an outline build. The wait box of the main
// window shows it; tests count the steps.
#pragma once

class BuildProgress {
 public:
  virtual ~BuildProgress() = default;
  // The build is about to place up to `total` corners.
  virtual void Begin(int total) = 0;
  // One corner placed; the box repaints itself here, as no event loop runs
  // during the build.
  virtual void Step() = 0;
  // `count` corners placed at once, as a run on another thread is reported
  // when it is done: one change of the bar rather than one per corner.
  virtual void Steps(int count) {
    for (int k = 0; k < count; ++k) Step();
  }
  // Still working, with no corner placed since the last report: the search
  // and adjustment between the runs can outlast the box's delay.
  virtual void Alive() {}
  // More steps are coming than the total said: the new total covers them.
  virtual void SetTotal(int total) { (void)total; }
  // Called on every path that called Begin.
  virtual void End() = 0;
};
