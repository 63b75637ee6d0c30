#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The analytics service's client: a session started with an app id, the
// player identified, their level and game server reported, the session
// paused and resumed with the application.
//
// The desktop stand-in sends nothing: it records each call, with its
// arguments as text, and that record is what tests read.
//
// Process-wide; main thread only.
class AnalyticsService {
 public:
  enum class UserType { Anonymous, Registered };
  enum class Sex { Unknown, Male, Female };

  struct Call {
    std::string name;
    std::vector<std::string> args;
  };

  static void Start(std::string_view appId, std::string_view channel, std::string_view gameVersion,
                    bool requestPermission);
  static void SetUser(std::string_view userId, UserType type, Sex sex, int age, std::string_view name);
  static void SetLevel(int level);
  static void SetServer(std::string_view server);
  static void Pause();
  static void Resume();

  static const std::vector<Call>& calls();
  static std::vector<Call> callsOf(std::string_view name);
  static void Reset();
};

// The attribution service's client: its component, which a persistent
// scene object carries, and its tracked events by token.
//
// The desktop stand-in records the tokens tracked. Main thread only.
class AttributionSdk : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AttributionSdk";

  static void TrackEvent(std::string_view token);
  static const std::vector<std::string>& trackedEvents();
  static void Reset();
};

}  // namespace engine
