/*
 * Keeps one process-wide set of (table, key) pairs behind a mutex, so Report logs a pair once
 * until Forget or ForgetAll drops it.
 */
#include "foundation/core/MissingRowLog.h"

#include "engine/core/Log.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

struct Reports {
  std::mutex mutex;
  // (table, key) pairs already logged.
  std::set<std::pair<std::string, std::string>, std::less<>> logged;
};

Reports& State() {
  static Reports reports;
  return reports;
}

}  // namespace

bool MissingRowLog::Report(std::string_view inWho, std::string_view inTable, std::string_view inKey,
                           std::string_view inWhat) {
  {
    Reports& reports = State();
    std::lock_guard lock(reports.mutex);
    // The insertion is both the test and the record, so of two threads reporting the same pair
    // only one goes on. The reporter's name and detail are not part of the pair. The lock ends
    // with this block, before the logging.
    if (!reports.logged.emplace(std::string(inTable), std::string(inKey)).second) return false;
  }
  if (inWhat.empty())
    engine::Log::Errorf("[{}] no row \"{}\" in {}", inWho, inKey, inTable);
  else
    engine::Log::Errorf("[{}] no row \"{}\" in {}: {}", inWho, inKey, inTable, inWhat);
  return true;
}

void MissingRowLog::Forget(std::string_view inTable) {
  Reports& reports = State();
  std::lock_guard lock(reports.mutex);
  std::erase_if(reports.logged, [inTable](const auto& entry) { return entry.first == inTable; });
}

void MissingRowLog::ForgetAll() {
  Reports& reports = State();
  std::lock_guard lock(reports.mutex);
  reports.logged.clear();
}
