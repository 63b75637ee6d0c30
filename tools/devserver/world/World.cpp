/*
 * Keeps the server's in-memory state and its store in step, one unit of work at a time. Add
 * registers a source of documents and loads what the store holds of it; Run then performs a unit,
 * compares the sources with written_, the texts last agreed on, and writes the differences in one
 * call. If the unit declines, throws or cannot be written, Undo puts the texts of written_ back
 * into the sources. One mutex covers all of this, and it has to be recursive, because Attach calls
 * Add and units may nest.
 */
#include "world/World.h"

#include <algorithm>
#include <cstdio>

namespace devserver {

namespace {

// The process's numbered series. Numbers only grow: a world that loads its
// series raises them to what it had handed out.
struct Serials {
  std::mutex mutex;
  std::map<std::string, std::int64_t, std::less<>> next;
  // Numbers handed out so far, so a world compares its series only after
  // a unit took one.
  std::uint64_t handedOut = 0;
};

Serials& TheSerials() {
  static Serials serials;
  return serials;
}

std::uint64_t SerialsHandedOut() {
  Serials& serials = TheSerials();
  std::lock_guard lock(serials.mutex);
  return serials.handedOut;
}

constexpr const char* kSerialsKind = "serials";

// The changes that take a kind's documents from their written form to now.
void Diff(const std::string& inKind, std::map<std::string, std::string, std::less<>>& ioNow,
          const std::map<std::string, std::string, std::less<>>& inWritten,
          std::vector<WorldStore::Change>& outChanges) {
  // With {a:1, b:2} now and {b:3, c:4} written, the changes are a and b with their new texts, and
  // c without a body, which stands for a removal.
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
  if (it == serials.next.end()) it = serials.next.emplace(std::string(inSeries), 1).first;
  ++serials.handedOut;
  // The map holds the next number to hand out: a new series returns 1 and keeps 2.
  return it->second++;
}

void World::Attach(std::unique_ptr<WorldStore> inStore) {
  std::lock_guard lock(mutex_);
  // Set before any source is added: Add loads from the store only if there is one, so a source
  // added earlier starts without its stored documents.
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
    // An undo cannot take numbers back: a removal is ignored here and the maximum below keeps the
    // higher value, so numbers taken by an undone unit stay spent.
    if (!inValue) return true;
    if (!inValue->is_int64()) return false;
    Serials& serials = TheSerials();
    std::lock_guard held(serials.mutex);
    std::int64_t& next = serials.next[inName];
    next = std::max(next, inValue->get_int64());
    return true;
  };
  series.changed = [this] { return SerialsHandedOut() != serialsSeen_; };
  Add(std::move(series), false);
}

void World::Add(Source inSource, bool inReplaceWhole) {
  std::lock_guard lock(mutex_);
  const std::string kind = inSource.kind;
  // Adding a kind again replaces its source and drops the changes still waiting from the old one.
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [&](const Source& held) { return held.kind == kind; }),
                 sources_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&](const WorldStore::Change& change) { return change.kind == kind; }),
                 pending_.end());
  std::map<std::string, std::string> loaded;
  if (store_) {
    std::string why;
    if (!store_->Load(kind, loaded, &why) && error_.empty()) error_ = "the stored " + kind + " cannot be read: " + why;
  }
  Documents stored(loaded.begin(), loaded.end());
  if (!stored.empty()) {
    // Records the store does not know are removed first, but only when it holds something of this
    // kind, so an empty store leaves the source's first records in place.
    if (inReplaceWhole) {
      Documents now;
      inSource.snapshot(now);
      for (const auto& [key, text] : now)
        if (!stored.contains(key)) inSource.put(key, nullptr);
    }
    for (const auto& [key, text] : stored) {
      boost::system::error_code ec;
      const boost::json::value value = boost::json::parse(text, ec);
      // Loading goes on after a failure, but only the first error is kept, and with it set Run
      // refuses every unit.
      if ((ec || !inSource.put(key, &value)) && error_.empty())
        error_ = "the stored " + kind + " '" + key + "' does not fit this dev server";
    }
  }
  written_[kind] = std::move(stored);
  sources_.push_back(std::move(inSource));
  Source& source = sources_.back();

  // What the state holds beyond the file (a new world's first records)
  // goes out with the first unit, so an undo never reaches back before it
  // and a start that stops on an unreadable document writes nothing.
  Documents now;
  source.snapshot(now);
  Diff(kind, now, written_[kind], pending_);
  written_[kind] = std::move(now);
  if (source.marks) source.marks->Clear();
  if (source.settle) source.settle();
}

std::vector<WorldStore::Change> World::Changes() {
  std::vector<WorldStore::Change> changes;
  // Read before the snapshots: a number taken while they are compared makes the count differ from
  // serialsSeen_ again, so the next unit compares the series once more.
  const std::uint64_t serials = SerialsHandedOut();
  for (const Source& source : sources_) {
    const Documents& written = written_[source.kind];
    // A source with marks is asked only for its marked keys, unless all are marked. The others are
    // compared whole, or skipped when their changed function reports nothing.
    if (source.marks && !source.marks->all) {
      for (const std::string& key : source.marks->keys) {
        std::optional<std::string> now = source.one(key);
        auto held = written.find(key);
        // A marked key whose text came out the same is no change and is not written.
        if (now && (held == written.end() || held->second != *now))
          changes.push_back({source.kind, key, std::move(now)});
        else if (!now && held != written.end())
          changes.push_back({source.kind, key, std::nullopt});
      }
      continue;
    }
    if (!source.marks && source.changed && !source.changed()) continue;
    Documents now;
    source.snapshot(now);
    Diff(source.kind, now, written, changes);
  }
  serialsCompared_ = serials;
  return changes;
}

void World::Undo() {
  for (const Source& source : sources_) {
    const Documents& written = written_[source.kind];
    const auto restore = [&](const std::string& inKey, const std::string& inText) {
      boost::system::error_code ec;
      const boost::json::value value = boost::json::parse(inText, ec);
      if (!ec) source.put(inKey, &value);
    };
    if (source.marks && !source.marks->all) {
      for (const std::string& key : source.marks->keys) {
        std::optional<std::string> now = source.one(key);
        auto held = written.find(key);
        if (held == written.end()) {
          // The key is not in written_, so this unit created the record and undoing removes it.
          if (now) source.put(key, nullptr);
        } else if (!now || *now != held->second) {
          restore(key, held->second);
        }
      }
      continue;
    }
    if (!source.marks && source.changed && !source.changed()) continue;
    Documents now;
    source.snapshot(now);
    for (const auto& [key, text] : now) {
      auto held = written.find(key);
      if (held == written.end())
        source.put(key, nullptr);
      else if (held->second != text)
        restore(key, held->second);
    }
    // Records the unit removed are missing from the snapshot and come back from their written
    // text.
    for (const auto& [key, text] : written)
      if (!now.contains(key)) restore(key, text);
  }
}

// Ends a unit whether it was kept or undone: state and written_ agree by then, so the marks can
// start empty for the next one.
void World::Settle() {
  for (Source& source : sources_) {
    if (source.marks) source.marks->Clear();
    if (source.settle) source.settle();
  }
}

World::Outcome World::Run(const std::function<bool()>& inWork) {
  std::lock_guard lock(mutex_);
  // A unit started inside another joins it. Its own result is ignored and it always reports Kept;
  // only the outermost unit decides whether everything is written or undone. An exception passes
  // through to the outer catch, with Leave restoring the depth on the way.
  if (depth_ > 0) {
    ++depth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    inWork();
    return Outcome::Kept;
  }
  // A world with an unreadable document serves nothing: whatever a unit
  // wrote would be written over the hole.
  if (!error_.empty()) return Outcome::Lost;
  bool done = false;
  depth_ = 1;
  try {
    done = inWork();
  } catch (...) {
    depth_ = 0;
    Undo();
    Settle();
    throw;
  }
  depth_ = 0;
  if (!done) {
    Undo();
    Settle();
    return Outcome::Undone;
  }
  std::vector<WorldStore::Change> changes = Changes();
  if (changes.empty() && pending_.empty()) {
    serialsSeen_ = serialsCompared_;
    Settle();
    return Outcome::Kept;
  }
  std::string why;
  if (store_) {
    // Pending changes go first, so for a key in both lists the unit's newer text comes last. They
    // are copied because a failed write must leave pending_ whole for the next unit.
    std::vector<WorldStore::Change> all = pending_;
    all.insert(all.end(), changes.begin(), changes.end());
    if (!store_->Write(all, &why)) {
      std::fprintf(stderr, "devserver: a change to the world cannot be written: %s\n", why.c_str());
      Undo();
      Settle();
      return Outcome::Lost;
    }
  }
  pending_.clear();
  serialsSeen_ = serialsCompared_;
  // Only now does written_ move forward; had it moved before the write, Undo would have had no
  // earlier texts to restore. Without a store it moves on all the same, so undoing still works in
  // memory.
  for (WorldStore::Change& change : changes) {
    if (change.body)
      written_[change.kind].insert_or_assign(change.key, std::move(*change.body));
    else
      written_[change.kind].erase(change.key);
  }
  Settle();
  return Outcome::Kept;
}

}  // namespace devserver
