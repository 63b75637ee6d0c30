#pragma once

#include <chrono>

namespace engine {

// Wall time summed over one part of the frame (a subsystem's update, the
// physics step), for the benchmarks that split a frame into shares. The
// meters are off unless something turns them on; an idle scope costs one test
// of a flag, so the meters stay in the shipped game. A scope inside another
// scope of the same meter adds nothing of its own; two meters may overlap
// where one part calls into the other.
//
// Main thread only.
class CostMeter {
 public:
  static inline bool Enabled = false;

  double Seconds = 0;
  void Reset() { Seconds = 0; }

  class Scope {
   public:
    explicit Scope(CostMeter& inMeter) : m_Meter(Enabled && inMeter.m_Depth++ == 0 ? &inMeter : nullptr) {
      if (m_Meter) m_Start = std::chrono::steady_clock::now();
      else if (Enabled) m_Nested = &inMeter;
    }
    ~Scope() {
      if (m_Nested) --m_Nested->m_Depth;
      if (!m_Meter) return;
      m_Meter->Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
      --m_Meter->m_Depth;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CostMeter* m_Meter;
    CostMeter* m_Nested = nullptr;
    std::chrono::steady_clock::time_point m_Start{};
  };

 private:
  // Open scopes, so that only the outermost one counts.
  int m_Depth = 0;
};

}  // namespace engine
