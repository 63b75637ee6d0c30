/*
 * Simulates permission prompts with one process-wide record of states, answer scripts and
 * counters. Request looks up the permission's state, takes the next scripted answer if a prompt is
 * due, and stores the result through SetState, which rewrites the grants file when the set of
 * granted names changes. Names pass through Key before they index the maps, so both spellings
 * share one entry. KeepGrantsIn has to name the file before any grant can be written to it.
 */
#include "engine/platform/Permissions.h"

#include "engine/prefs/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

namespace engine {

namespace {

enum class PermissionState { NeverAsked, Granted, Refused, RefusedForGood };

struct Script {
  std::vector<PermissionAnswer> answers;
  // Index of the answer for the next prompt; it stops at answers.size().
  size_t next = 0;
};

struct PermissionStandIn {
  int apiLevel = 30;
  PermissionAnswer defaultAnswer = PermissionAnswer::Grant;
  bool settingsGrants = false;
  int settingsOpens = 0;
  // Absent names count as NeverAsked. The map's order is also the line order of the grants file.
  std::map<std::string, PermissionState, std::less<>> states;
  std::map<std::string, Script, std::less<>> scripts;
  std::map<std::string, int, std::less<>> prompts;
  std::map<std::string, int, std::less<>> requests;
  std::filesystem::path grantsFile;
};

// "android.permission.READ_PHONE_STATE" and "READ_PHONE_STATE" are one
// permission, so a script may use the short form.
std::string Key(std::string_view name) {
  constexpr std::string_view prefix = "android.permission.";
  // substr clamps to the name's length, so a name shorter than the prefix simply fails to match.
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return std::string(name);
}

PermissionStandIn& State() {
  static PermissionStandIn state;
  return state;
}

PermissionState StateOf(const std::string& name) {
  auto& states = State().states;
  auto it = states.find(Key(name));
  return it == states.end() ? PermissionState::NeverAsked : it->second;
}

PermissionAnswer NextAnswer(const std::string& name) {
  auto& s = State();
  auto it = s.scripts.find(Key(name));
  // An empty script falls back to the default; this also keeps size() - 1 below from wrapping
  // around.
  if (it == s.scripts.end() || it->second.answers.empty()) return s.defaultAnswer;
  Script& script = it->second;
  // With {Deny, Deny, Grant}, next runs 0, 1, 2 and then stays at 3, which min brings back to
  // index 2, so Grant repeats.
  PermissionAnswer answer = script.answers[std::min(script.next, script.answers.size() - 1)];
  if (script.next < script.answers.size()) ++script.next;
  return answer;
}

void WriteGrants() {
  const auto& s = State();
  if (s.grantsFile.empty()) return;
  std::string text;
  for (const auto& [name, state] : s.states)
    if (state == PermissionState::Granted) text += name + '\n';
  // The whole list is written each time, so a withdrawn grant disappears simply by not being
  // listed.
  WriteFileAtomically(s.grantsFile, text, "[Permissions]");
}

void SetState(const std::string& key, PermissionState state) {
  auto& states = State().states;
  // Compared before the assignment below, while the old state is still readable. A move such as
  // NeverAsked to Refused leaves the file untouched.
  const bool grantsChange = (state == PermissionState::Granted) != (StateOf(key) == PermissionState::Granted);
  states[key] = state;
  if (grantsChange) WriteGrants();
}

}  // namespace

bool ParsePermissionAnswer(std::string_view text, PermissionAnswer& out) {
  std::string lower;
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "grant") {
    out = PermissionAnswer::Grant;
  } else if (lower == "deny") {
    out = PermissionAnswer::Deny;
  } else if (lower == "denyalways" || lower == "deny-always" || lower == "never") {
    out = PermissionAnswer::DenyAlways;
  } else {
    return false;
  }
  return true;
}

bool Permissions::IsGranted(const std::string& name) { return StateOf(name) == PermissionState::Granted; }

bool Permissions::ShouldAskAgain(const std::string& name) { return StateOf(name) == PermissionState::Refused; }

void Permissions::Request(const std::string& name) {
  auto& s = State();
  const std::string key = Key(name);
  // Counted before the early return, so requestCount includes calls that show no prompt.
  ++s.requests[key];
  PermissionState state = StateOf(name);
  if (state == PermissionState::Granted || state == PermissionState::RefusedForGood) return;
  ++s.prompts[key];
  switch (NextAnswer(name)) {
    case PermissionAnswer::Grant: SetState(key, PermissionState::Granted); break;
    case PermissionAnswer::Deny: SetState(key, PermissionState::Refused); break;
    case PermissionAnswer::DenyAlways: SetState(key, PermissionState::RefusedForGood); break;
  }
}

void Permissions::OpenAppSettings() {
  auto& s = State();
  ++s.settingsOpens;
  if (!s.settingsGrants) return;
  bool granted = false;
  for (auto& [name, state] : s.states) {
    // NeverAsked entries are passed over, such as those SetGranted(name, false) leaves behind.
    if (state != PermissionState::Refused && state != PermissionState::RefusedForGood) continue;
    state = PermissionState::Granted;
    granted = true;
  }
  // States were changed directly rather than through SetState, so the file is written once for the
  // whole batch.
  if (granted) WriteGrants();
}

int Permissions::ApiLevel() { return State().apiLevel; }
void Permissions::SetApiLevel(int level) { State().apiLevel = level; }

void Permissions::SetAnswer(const std::string& name, PermissionAnswer answer) { SetAnswers(name, {answer}); }

void Permissions::SetAnswers(const std::string& name, std::vector<PermissionAnswer> answers) {
  // Replacing the script also restarts it at its first answer, while the permission's state stays
  // as it was.
  State().scripts[Key(name)] = Script{std::move(answers), 0};
}

void Permissions::SetAnswerForAll(PermissionAnswer answer) { State().defaultAnswer = answer; }

void Permissions::SetGranted(const std::string& name, bool granted) {
  // Withdrawing a grant returns to NeverAsked, not Refused, so ShouldAskAgain is false and the
  // next Request prompts.
  SetState(Key(name), granted ? PermissionState::Granted : PermissionState::NeverAsked);
}

void Permissions::SetSettingsGrants(bool grants) { State().settingsGrants = grants; }

void Permissions::KeepGrantsIn(const std::filesystem::path& file) {
  auto& s = State();
  s.grantsFile = file;
  if (file.empty()) return;
  std::ifstream in(file);
  std::string line;
  // A file that cannot be opened yields no lines and so no grants. Listed names are added to the
  // states already held, overriding a refusal.
  while (std::getline(in, line))
    if (!line.empty()) s.states[Key(line)] = PermissionState::Granted;
}

int Permissions::promptCount(const std::string& name) {
  auto& prompts = State().prompts;
  auto it = prompts.find(Key(name));
  return it == prompts.end() ? 0 : it->second;
}

int Permissions::requestCount(const std::string& name) {
  auto& requests = State().requests;
  auto it = requests.find(Key(name));
  return it == requests.end() ? 0 : it->second;
}

int Permissions::settingsOpenCount() { return State().settingsOpens; }

// The file path is dropped along with the states, so the grants file on disk is left as it is.
void Permissions::Reset() { State() = PermissionStandIn{}; }

}  // namespace engine
