/*
 * Keeps the process-wide list of hook sets and answers questions about it. Each entry carries
 * closures that know its set's type, so the walks here need only the name, the kind and those
 * closures.
 */
#include "foundation/core/HookRegistry.h"

#include <algorithm>

std::vector<HookRegistry::Entry>& HookRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::vector<std::string>& HookRegistry::ClashList() {
  static std::vector<std::string> clashes;
  return clashes;
}

void HookRegistry::Insert(Entry entry) {
  for (const Entry& listed : Entries()) {
    if (listed.name != entry.name) continue;
    // The first listing of a name stays. The same set again is dropped silently; a different one
    // is recorded as a clash and is not walked.
    if (listed.object != entry.object || listed.function != entry.function) ClashList().push_back(entry.name);
    return;
  }
  Entries().push_back(std::move(entry));
}

void HookRegistry::Remove(std::string_view name) {
  std::erase_if(Entries(), [name](const Entry& entry) { return entry.name == name; });
  std::erase(ClashList(), name);
}

std::vector<std::string> HookRegistry::EmptyHooks() {
  std::vector<std::string> empty;
  for (const Entry& entry : Entries())
    if (entry.kind == Kind::Hooks) entry.collectEmpty(empty);
  // Listing order depends on static initialisation across translation units, so sorting keeps the
  // result stable.
  std::sort(empty.begin(), empty.end());
  return empty;
}

std::vector<std::string> HookRegistry::Names(Kind kind) {
  std::vector<std::string> names;
  for (const Entry& entry : Entries())
    if (entry.kind == kind) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> HookRegistry::Clashes() { return ClashList(); }

void HookRegistry::ResetAll() {
  for (const Entry& entry : Entries()) entry.reset();
}
