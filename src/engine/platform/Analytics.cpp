/*
 * Keeps two process-wide logs in memory: analytics calls with their arguments as text, and
 * attribution event tokens. Each reporting function turns its arguments into strings and appends
 * one entry, so a log holds its calls in the order made, repeats included. The logs are
 * independent: the Reset of either class empties its own and leaves the other.
 */
#include "engine/platform/Analytics.h"

#include <utility>

namespace engine {

namespace {

std::vector<AnalyticsService::Call>& Calls() {
  static std::vector<AnalyticsService::Call> calls;
  return calls;
}

std::vector<std::string>& Tracked() {
  static std::vector<std::string> tracked;
  return tracked;
}

void Add(std::string name, std::vector<std::string> args) { Calls().push_back({std::move(name), std::move(args)}); }

}  // namespace

void AnalyticsService::Start(std::string_view appId, std::string_view channel, std::string_view gameVersion,
                             bool requestPermission) {
  Add("Start", {std::string(appId), std::string(channel), std::string(gameVersion), requestPermission ? "true" : "false"});
}

// The arguments keep a fixed order, so SetUser("u1", Registered, Female, 30, "Ann") is logged as
// u1, registered, female, 30, Ann.
void AnalyticsService::SetUser(std::string_view userId, UserType type, Sex sex, int age, std::string_view name) {
  Add("SetUser", {std::string(userId), type == UserType::Registered ? "registered" : "anonymous",
                  sex == Sex::Male ? "male" : sex == Sex::Female ? "female" : "unknown", std::to_string(age),
                  std::string(name)});
}

void AnalyticsService::SetLevel(int level) { Add("SetLevel", {std::to_string(level)}); }
void AnalyticsService::SetServer(std::string_view server) { Add("SetServer", {std::string(server)}); }
void AnalyticsService::Pause() { Add("Pause", {}); }
void AnalyticsService::Resume() { Add("Resume", {}); }

const std::vector<AnalyticsService::Call>& AnalyticsService::calls() { return Calls(); }

// Returns copies, which outlive a later Reset; calls() hands out the live log instead. A name
// never called gives an empty list.
std::vector<AnalyticsService::Call> AnalyticsService::callsOf(std::string_view name) {
  std::vector<Call> out;
  for (const Call& call : Calls())
    if (call.name == name) out.push_back(call);
  return out;
}

void AnalyticsService::Reset() { Calls().clear(); }

void AttributionSdk::TrackEvent(std::string_view token) { Tracked().emplace_back(token); }
const std::vector<std::string>& AttributionSdk::trackedEvents() { return Tracked(); }
void AttributionSdk::Reset() { Tracked().clear(); }

}  // namespace engine
