/*
 * Keeps the dev server's state and its stored form in step, so that a piece of work is kept whole
 * or taken back. Each source gives its state as documents by key and takes them back through put;
 * written_ holds the texts last saved. Run does the work under the lock, compares new snapshots
 * with written_ and hands the differences to the store in one Write, or puts the old texts back
 * when the work or the write fails. Attach comes before the other sources are added, since Add
 * loads from the store held at that moment.
 */
#include "World.h"

#include <algorithm>
#include <cstdio>

namespace devserver {

namespace {

// The process's numbered series. Numbers only grow: a world that loads its
// series raises them to what it had handed out.
struct Serials {
  std::mutex mutex;
  std::map<std::string, std::int64_t, std::less<>> next;
};

Serials& TheSerials() {
  // Built on first use, and C++ makes that initialisation thread-safe.
  static Serials serials;
  return serials;
}

constexpr const char* kSerialsKind = "serials";

// The changes that take a kind's documents from their written form to now.
void Diff(const std::string& inKind, std::map<std::string, std::string>& ioNow,
          const std::map<std::string, std::string>& inWritten, std::vector<WorldStore::Change>& outChanges) {
  // With {a:1, b:2} written and {a:1, c:3} now, the changes are c with its text and b without a
  // body, which means removal; a is equal and left out.
  for (auto& [key, text] : ioNow) {
    auto held = inWritten.find(key);
    if (held == inWritten.end() || held->second != text) outChanges.push_back({inKind, key, text});
  }
  for (const auto& [key, text] : inWritten)
    if (!ioNow.contains(key)) outChanges.push_back({inKind, key, std::nullopt});
}

}  // namespace

std::int64_t NextSerial(std::string_view inSeries) {
  Serials& serials = TheSerials();
  std::lock_guard lock(serials.mutex);
  auto it = serials.next.find(inSeries);
  // A new series starts at 1: the first call returns 1 and leaves 2, so the map holds the next
  // number, not the last one given.
  if (it == serials.next.end()) it = serials.next.emplace(std::string(inSeries), 1).first;
  return it->second++;
}

void World::Attach(std::unique_ptr<WorldStore> inStore) {
  std::lock_guard lock(mutex_);
  store_ = std::move(inStore);
  // The series go with every world, so none hands out a number twice.
  Source series;
  series.kind = kSerialsKind;
  series.snapshot = [](Documents& outDocuments) {
    Serials& serials = TheSerials();
    std::lock_guard held(serials.mutex);
    for (const auto& [name, next] : serials.next) outDocuments.emplace(name, std::to_string(next));
  };
  series.put = [](const std::string& inName, const boost::json::value* inValue) {
    if (!inValue) return true;
    if (!inValue->is_int64()) return false;
    Serials& serials = TheSerials();
    std::lock_guard held(serials.mutex);
    std::int64_t& next = serials.next[inName];
    // The larger number wins, so an undo cannot bring one back: with 5 written and 7 now,
    // restoring 5 leaves 7. A null value likewise leaves the series as it is.
    next = std::max(next, inValue->get_int64());
    return true;
  };
  // Add locks mutex_ again on this thread, so the mutex has to be a recursive one.
  Add(std::move(series), false);
}

void World::Add(Source inSource, bool inReplaceWhole) {
  std::lock_guard lock(mutex_);
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [&](const Source& held) { return held.kind == inSource.kind; }),
                 sources_.end());
  const std::string kind = inSource.kind;
  Documents stored;
  if (store_) {
    std::string why;
    if (!store_->Load(kind, stored, &why) && error_.empty()) error_ = "the stored " + kind + " cannot be read: " + why;
  }
  // With nothing stored, the source keeps its present state, which the write below makes the first
  // records.
  if (!stored.empty()) {
    if (inReplaceWhole) {
      Documents now;
      inSource.snapshot(now);
      // Goes over a snapshot, because put may change the source meanwhile.
      for (const auto& [key, text] : now)
        if (!stored.contains(key)) inSource.put(key, nullptr);
    }
    for (const auto& [key, text] : stored) {
      boost::system::error_code ec;
      const boost::json::value value = boost::json::parse(text, ec);
      if ((ec || !inSource.put(key, &value)) && error_.empty())
        error_ = "the stored " + kind + " '" + key + "' does not fit this dev server";
    }
  }
  // Set to the stored texts first, so the comparison below finds only what the store lacks or
  // holds differently.
  written_[kind] = std::move(stored);
  sources_.push_back(std::move(inSource));

  // What the state holds beyond the file (a new world's first records) is
  // written now, so an undo never reaches back before it.
  Documents now;
  sources_.back().snapshot(now);
  std::vector<WorldStore::Change> changes;
  Diff(kind, now, written_[kind], changes);
  std::string why;
  if (store_ && !store_->Write(changes, &why) && error_.empty()) error_ = "the " + kind + " cannot be written: " + why;
  written_[kind] = std::move(now);
}

std::vector<WorldStore::Change> World::Changes() {
  std::vector<WorldStore::Change> changes;
  for (const Source& source : sources_) {
    Documents now;
    source.snapshot(now);
    Diff(source.kind, now, written_[source.kind], changes);
  }
  return changes;
}

void World::Undo() {
  for (const Source& source : sources_) {
    Documents now;
    source.snapshot(now);
    const Documents& written = written_[source.kind];
    const auto restore = [&](const std::string& inKey, const std::string& inText) {
      boost::system::error_code ec;
      const boost::json::value value = boost::json::parse(inText, ec);
      if (!ec) source.put(inKey, &value);
    };
    // Three cases: a key that is new is removed, a changed one gets its old text back, and the
    // loop after this one brings back those that were deleted.
    for (const auto& [key, text] : now) {
      auto held = written.find(key);
      if (held == written.end())
        source.put(key, nullptr);
      else if (held->second != text)
        restore(key, held->second);
    }
    for (const auto& [key, text] : written)
      if (!now.contains(key)) restore(key, text);
  }
}

World::Outcome World::Run(const std::function<bool()>& inWork) {
  std::lock_guard lock(mutex_);
  if (depth_ > 0) {
    ++depth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    // The result of nested work is ignored: the outermost Run alone saves or undoes, so Kept here
    // does not yet mean written.
    inWork();
    return Outcome::Kept;
  }
  bool done = false;
  depth_ = 1;
  try {
    done = inWork();
  } catch (...) {
    depth_ = 0;
    Undo();
    throw;
  }
  depth_ = 0;
  if (!done) {
    Undo();
    return Outcome::Undone;
  }
  std::vector<WorldStore::Change> changes = Changes();
  if (changes.empty()) return Outcome::Kept;
  std::string why;
  if (store_ && !store_->Write(changes, &why)) {
    std::fprintf(stderr, "devserver: a change to the world cannot be written: %s\n", why.c_str());
    Undo();
    return Outcome::Lost;
  }
  // written_ moves on only after the write succeeded, and also when there is no store, so a later
  // Undo returns to this state.
  for (WorldStore::Change& change : changes) {
    if (change.body)
      written_[change.kind][change.key] = std::move(*change.body);
    else
      written_[change.kind].erase(change.key);
  }
  return Outcome::Kept;
}

}  // namespace devserver
