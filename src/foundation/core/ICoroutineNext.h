#pragma once

// What a task of a CoroutineManager waits on between two of its steps. The
// scheduler asks CanNext once per tick, at the task's turn, until it answers
// true; the task then takes its next step. Main thread only.
class ICoroutineNext {
 public:
  virtual ~ICoroutineNext() = default;
  virtual bool CanNext() = 0;
};
