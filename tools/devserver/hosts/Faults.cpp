/*
 * Turns a fault specification into rules and then decides, request by request, which rule if any
 * is met. Parse fills in the whole object before handing it out, and nothing here changes its
 * rules, seed or delays afterwards, so draws read those without a lock. What draws do share is the
 * request count of each key, which the mutex guards. The outcome comes from a hash and not from a
 * running generator, so the order in which different keys draw does not matter.
 */
#include "hosts/Faults.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace devserver {

namespace {

// Read in both directions, by KindFromName for Parse and by FaultKindName for printing. A kind
// without a row here could not be named in a specification and would print as "?".
constexpr std::array<std::pair<FaultKind, std::string_view>, 9> kNames = {{
    {FaultKind::Close, "close"},
    {FaultKind::Late, "late"},
    {FaultKind::Cut, "cut"},
    {FaultKind::BadJson, "badjson"},
    {FaultKind::Http500, "http500"},
    {FaultKind::ErrorRecord, "error"},
    {FaultKind::PatchCut, "patch-cut"},
    {FaultKind::PatchStall, "patch-stall"},
    {FaultKind::PatchLength, "patch-length"},
}};

bool IsPatchKind(FaultKind kind) {
  return kind == FaultKind::PatchCut || kind == FaultKind::PatchStall || kind == FaultKind::PatchLength;
}

std::optional<FaultKind> KindFromName(std::string_view name) {
  for (const auto& [kind, text] : kNames)
    if (text == name) return kind;
  return std::nullopt;
}

bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be the number: "1.5x" fails because end stops before the x, and "inf"
  // parses but is turned away by isfinite.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Empty parts are kept, which is how Parse notices stray separators: "close," gives "close" and
// "", and an empty text gives one empty part. The views point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::uint64_t HashText(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
  return hash;
}

// A number in [0, 1) that depends on nothing but its inputs.
double Uniform(std::uint64_t seed, std::string_view key, std::uint64_t count, std::size_t rule) {
  const std::uint64_t mixed = SplitMix(SplitMix(SplitMix(seed) ^ HashText(key)) ^ (count * 0x9e3779b97f4a7c15ULL) ^
                                       (static_cast<std::uint64_t>(rule) << 48));
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53. With the strict
  // comparison in Draw, a rate of 1 is met on every draw and a rate of 0 on none.
  return static_cast<double>(mixed >> 11) * 0x1.0p-53;
}

}  // namespace

std::string_view FaultKindName(FaultKind inKind) {
  for (const auto& [kind, text] : kNames)
    if (kind == inKind) return text;
  return "?";
}

std::shared_ptr<Faults> Faults::Parse(std::string_view inSpec, std::string* whyNot) {
  auto fail = [whyNot](std::string why) -> std::shared_ptr<Faults> {
    if (whyNot) *whyNot = std::move(why);
    return nullptr;
  };
  auto faults = std::make_shared<Faults>();
  for (std::string_view item : Split(inSpec, ',')) {
    if (item.empty()) return fail("an empty rule");
    const std::size_t at = item.find('@');
    // Cutting at the '@' first keeps an '=' inside a route name from being taken for the rate's.
    const std::string_view head = item.substr(0, at);
    const std::size_t equals = head.find('=');
    const std::string_view name = head.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : head.substr(equals + 1);
    double number = 0;
    if (name == "seed" || name == "delay" || name == "stall") {
      if (at != std::string_view::npos || !ParseNumber(value, number) || number < 0)
        return fail("'" + std::string(item) + "' needs a number that is not negative");
      if (name == "seed") {
        // Up to 1e15 a double holds whole numbers exactly, so the cast loses nothing.
        if (number != std::floor(number) || number > 1e15) return fail("the seed is a whole number");
        faults->seed_ = static_cast<std::uint64_t>(number);
      } else {
        (name == "delay" ? faults->delaySeconds_ : faults->stallSeconds_) = number;
      }
      continue;
    }
    const std::optional<FaultKind> kind = KindFromName(name);
    if (!kind) return fail("unknown fault '" + std::string(name) + "'");
    Rule rule{*kind};
    if (equals != std::string_view::npos) {
      if (!ParseNumber(value, number) || number < 0 || number > 1)
        return fail("the rate of '" + std::string(item) + "' is not between 0 and 1");
      rule.rate = number;
    }
    if (at != std::string_view::npos) {
      for (std::string_view route : Split(item.substr(at + 1), '+')) {
        if (route.empty()) return fail("an empty route in '" + std::string(item) + "'");
        rule.routes.emplace_back(route);
      }
    }
    faults->rules_.push_back(std::move(rule));
  }
  // Settings alone make no rule, so "seed=1" is refused.
  if (faults->rules_.empty()) return fail("no fault named");
  return faults;
}

std::optional<FaultKind> Faults::Draw(std::string_view inKey, const std::vector<FaultKind>& inKinds) {
  std::uint64_t count = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(inKey);
    if (it == counts_.end()) it = counts_.emplace(std::string(inKey), 0).first;
    // Counts up even when no rule applies to the key, so a request's number depends only on
    // earlier requests with the same key.
    count = it->second++;
  }
  const std::size_t space = inKey.find(' ');
  // Patch keys carry their method: "GET a.zip" is matched against a rule's routes as "a.zip",
  // while the full key still feeds the count and the hash.
  const std::string_view name = space == std::string_view::npos ? inKey : inKey.substr(space + 1);
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const Rule& rule = rules_[i];
    if (std::find(inKinds.begin(), inKinds.end(), rule.kind) == inKinds.end()) continue;
    if (!rule.routes.empty() && std::find(rule.routes.begin(), rule.routes.end(), name) == rule.routes.end()) continue;
    // The rule's index goes into the hash, so rules draw separately: with "close=0.5,late=0.5"
    // about half the requests close, and half of the rest, a quarter of all, come late. Moving a
    // rule within the list changes its draws.
    if (Uniform(seed_, inKey, count, i) < rule.rate) return rule.kind;
  }
  return std::nullopt;
}

std::optional<FaultKind> Faults::DrawForRoute(std::string_view inRoute) {
  static const std::vector<FaultKind> kinds = {FaultKind::Close,   FaultKind::Late,    FaultKind::Cut,
                                               FaultKind::BadJson, FaultKind::Http500, FaultKind::ErrorRecord};
  return Draw(inRoute, kinds);
}

std::optional<FaultKind> Faults::DrawForPatch(std::string_view inFileName, bool inHead) {
  static const std::vector<FaultKind> head = {FaultKind::PatchLength};
  static const std::vector<FaultKind> get = {FaultKind::PatchCut, FaultKind::PatchStall};
  return Draw((inHead ? "HEAD " : "GET ") + std::string(inFileName), inHead ? head : get);
}

bool Faults::HasRouteFaults() const {
  return std::any_of(rules_.begin(), rules_.end(), [](const Rule& r) { return !IsPatchKind(r.kind); });
}

bool Faults::HasPatchFaults() const {
  return std::any_of(rules_.begin(), rules_.end(), [](const Rule& r) { return IsPatchKind(r.kind); });
}

std::string Faults::Describe() const {
  std::string out;
  for (const Rule& rule : rules_) {
    if (!out.empty()) out += ',';
    out += FaultKindName(rule.kind);
    // to_string writes six decimals, so a rate of 0.25 reads "0.250000".
    out += '=' + std::to_string(rule.rate);
    for (std::size_t i = 0; i < rule.routes.size(); ++i) out += (i == 0 ? "@" : "+") + rule.routes[i];
  }
  out += ",seed=" + std::to_string(seed_) + ",delay=" + std::to_string(delaySeconds_) +
         ",stall=" + std::to_string(stallSeconds_);
  return out;
}

}  // namespace devserver
