#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// What a misbehaving server does to one request.
enum class FaultKind {
  // Game routes.
  Close,        // closes the connection after the handler ran, before answering
  Late,         // answers after `delay` seconds
  Cut,          // sends the header and half the body, then closes
  BadJson,      // answers 200 with text that is not JSON
  Http500,      // answers 500
  ErrorRecord,  // answers the game server's error text (no handler runs)
  // Patch host.
  PatchCut,     // a GET sends half of what it owes, then closes
  PatchStall,   // a GET sends half of what it owes, then sends nothing for `stall` seconds and closes
  PatchLength,  // a HEAD gives a length shorter than the file
};

std::string_view FaultKindName(FaultKind inKind);

// The faults of a `--faults SPEC` run. SPEC is a comma-separated list of
//
//   KIND[=RATE][@ROUTE[+ROUTE...]]   KIND: close, late, cut, badjson, http500,
//                                    error, patch-cut, patch-stall, patch-length;
//                                    RATE: 0 to 1 (default 1); ROUTEs: game
//                                    routes or patch file names (default: all)
//   seed=N                           the random source's seed (default 1)
//   delay=SECONDS                    how late a late answer is (default 3)
//   stall=SECONDS                    how long a stalled transfer waits (default 20)
//
// Whether a request meets a fault is drawn from the seed, the route (or
// file) and how many requests of that route came before, so a run repeats
// whatever the order in which the server's threads take requests. At most
// one fault per request: the first rule that applies and draws it.
//
// Thread-safe: the server's threads draw concurrently.
class Faults {
 public:
  // Null, with the reason, when the text is no SPEC.
  static std::shared_ptr<Faults> Parse(std::string_view inSpec, std::string* whyNot = nullptr);

  // The fault this request of a game route meets, if any.
  std::optional<FaultKind> DrawForRoute(std::string_view inRoute);
  // The fault this request of the patch host meets, if any; `inHead` for a
  // HEAD request, else a GET.
  std::optional<FaultKind> DrawForPatch(std::string_view inFileName, bool inHead);

  bool HasRouteFaults() const;
  bool HasPatchFaults() const;
  double delaySeconds() const { return delaySeconds_; }
  double stallSeconds() const { return stallSeconds_; }
  std::uint64_t seed() const { return seed_; }
  // The rules as SPEC text.
  std::string Describe() const;

 private:
  struct Rule {
    FaultKind kind;
    double rate = 1.0;
    std::vector<std::string> routes;  // empty: every route
  };

  std::optional<FaultKind> Draw(std::string_view inKey, const std::vector<FaultKind>& inKinds);

  std::vector<Rule> rules_;
  std::uint64_t seed_ = 1;
  double delaySeconds_ = 3.0;
  double stallSeconds_ = 20.0;
  std::mutex mutex_;
  std::map<std::string, std::uint64_t, std::less<>> counts_;
};

}  // namespace devserver
