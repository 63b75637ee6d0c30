/*
 * Parses a fixed list of table texts, normally on its own thread. The owner adds entries, then
 * calls StartThread or ParseNow once; Prepare closes and sorts the list, and ParseData works
 * through it. Progress is published through atomics, and a failing table is recorded and skipped.
 */
#include "tables/ThreadStaticDataControl.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <system_error>

ThreadStaticDataControl::~ThreadStaticDataControl() {
  // The flag is checked between tables, so the join waits for the parser now running. The thread
  // uses this object and must end before it is destroyed.
  m_StopRequested.store(true, std::memory_order_relaxed);
  if (m_Thread.joinable()) m_Thread.join();
}

bool ThreadStaticDataControl::Add(ThreadStaticData inData) {
  // The worker reads the list without a lock, so it must not change once started.
  if (m_Started) {
    engine::Log::Errorf("[ThreadStaticDataControl] table added after the worker started, dropped: {}", inData.Path);
    return false;
  }
  m_StaticDataList.push_back(std::move(inData));
  return true;
}

bool ThreadStaticDataControl::Prepare() {
  if (m_Started) {
    engine::Log::Error("[ThreadStaticDataControl] worker started twice");
    return false;
  }
  m_Started = true;
  // Stable, so entries with equal indices keep the order they were added in.
  std::stable_sort(m_StaticDataList.begin(), m_StaticDataList.end(),
                   [](const ThreadStaticData& a, const ThreadStaticData& b) { return a.RegistryIndex < b.RegistryIndex; });
  return true;
}

bool ThreadStaticDataControl::StartThread() {
  if (!Prepare()) return false;
  try {
    m_Thread = std::thread([this] { ParseData(); });
  } catch (const std::system_error& e) {
    engine::Log::Errorf("[ThreadStaticDataControl] no parse thread ({}), parsing on the calling thread", e.what());
    // Runs to the end before StartThread returns.
    ParseData();
  }
  return true;
}

bool ThreadStaticDataControl::ParseNow() {
  if (!Prepare()) return false;
  ParseData();
  return true;
}

void ThreadStaticDataControl::ParseData() {
  const size_t total = m_StaticDataList.size();
  for (size_t i = 0; i < total; ++i) {
    if (m_StopRequested.load(std::memory_order_relaxed)) break;
    const ThreadStaticData& data = m_StaticDataList[i];
    const char* why = nullptr;
    // Keeps a copy of the message, since `why` is used after the exception object is gone.
    std::string thrown;
    try {
      if (!data.InitFunction) why = "no parser";
      else if (!data.InitFunction(data.Text, IsFouce)) why = "parser returned false";
    } catch (const std::exception& e) {
      thrown = e.what();
      why = thrown.c_str();
    } catch (...) {
      why = "parser threw";
    }
    if (why) {
      // The load goes on without this table; its row class keeps what its
      // parser left (empty, for the contract of StaticDataTable).
      engine::Log::Errorf("[ThreadStaticDataControl] InitStaticData failed, table skipped: {} ({})", data.Path, why);
      // An exception escaping the worker thread would terminate the program.
      try {
        m_FailedPaths.push_back(data.Path);
      } catch (...) {
      }
    }
    // Failed tables count as well: 21 of 105 gives 0.2.
    int32_t done = m_FinishCount.fetch_add(1, std::memory_order_relaxed) + 1;
    m_LoadProgress.store(static_cast<float>(done) / static_cast<float>(total), std::memory_order_relaxed);
  }
  // Also covers an empty list, where the loop never sets any progress.
  m_LoadProgress.store(1.0f, std::memory_order_relaxed);
  // Stored last with release order, so a reader that sees it with an acquire load also sees the
  // parsed results.
  m_IsFinish.store(true, std::memory_order_release);
}
