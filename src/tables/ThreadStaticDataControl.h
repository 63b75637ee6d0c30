#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One queued table of the parse worker.
struct ThreadStaticData {
  // A row class's InitStaticData: (table text, IsFouce) → success.
  using InitFunctionType = std::function<bool(std::string_view, bool)>;
  // Tables queued without a registry index run after every indexed table,
  // in the order they were added.
  static constexpr int32_t kNoRegistryIndex = std::numeric_limits<int32_t>::max();

  ThreadStaticData() = default;
  ThreadStaticData(std::string inPath, std::string inText, InitFunctionType inInitFun,
                   int32_t inRegistryIndex = kNoRegistryIndex)
      : Path(std::move(inPath)),
        Text(std::move(inText)),
        InitFunction(std::move(inInitFun)),
        RegistryIndex(inRegistryIndex) {}

  std::string Path;
  std::string Text;
  InitFunctionType InitFunction;
  // The table's position in the registry. The worker parses in this order,
  // not in the order the texts finished loading, because some parsers read
  // tables registered before theirs (the guild check-in rewards read the
  // guild table).
  int32_t RegistryIndex = kNoRegistryIndex;
};

// The table-parse worker: a loader fills the queue on the main
// thread, starts the worker once, then polls IsFinish and LoadProgress once
// per frame. Each full load makes a new worker; a worker is never reused.
//
// Lifetime: the worker owns its thread and joins it in its destructor, after
// asking it to stop before the next table. Loaders never join it, but
// a detached thread could outlive the worker (or, at exit, the row classes'
// maps) and write into freed memory; joining also keeps a replaced worker
// from parsing at the same time as its successor. Destroying a worker on the
// main thread can therefore wait for the table being parsed to finish.
//
// Threading: everything but the three progress readers is main-thread only,
// and the queue may change only before StartThread. The parsers run on the
// worker's thread, one after another.
class ThreadStaticDataControl {
 public:
  explicit ThreadStaticDataControl(bool inIsFouce = false) : IsFouce(inIsFouce) {}
  ~ThreadStaticDataControl();
  ThreadStaticDataControl(const ThreadStaticDataControl&) = delete;
  ThreadStaticDataControl& operator=(const ThreadStaticDataControl&) = delete;

  // The force flag handed to every parser. Set before StartThread.
  bool IsFouce = false;

  // Queues a table; false (and an error in the log) once the worker started.
  bool Add(ThreadStaticData inData);
  const std::vector<ThreadStaticData>& StaticDataList() const { return m_StaticDataList; }

  // Sorts the queue by registry index (stable, so equal indices keep the
  // order they were added in) and starts the one background thread running
  // ParseData. False when the worker was started before. When no thread can
  // be made, parses on the calling thread instead, so IsFinish still comes.
  bool StartThread();
  // The same work on the calling thread, for loaders that parse in place
  // (the host loader) and for tests.
  bool ParseNow();

  // True once every queued table has been parsed (or skipped as failing).
  // Acquire: a reader that sees true also sees every stored table.
  bool IsFinish() const { return m_IsFinish.load(std::memory_order_acquire); }
  // Share of the queue parsed so far, 0 to 1.
  float LoadProgress() const { return m_LoadProgress.load(std::memory_order_relaxed); }
  // Number of queued tables parsed so far.
  int32_t FinishCount() const { return m_FinishCount.load(std::memory_order_relaxed); }
  // Tables whose parser failed; readable once IsFinish is true.
  const std::vector<std::string>& FailedPaths() const { return m_FailedPaths; }

 private:
  bool Prepare();
  void ParseData();

  std::vector<ThreadStaticData> m_StaticDataList;
  std::vector<std::string> m_FailedPaths;
  bool m_Started = false;
  std::atomic<bool> m_IsFinish{false};
  std::atomic<float> m_LoadProgress{0.0f};
  std::atomic<int32_t> m_FinishCount{0};
  std::atomic<bool> m_StopRequested{false};
  std::thread m_Thread;
};
