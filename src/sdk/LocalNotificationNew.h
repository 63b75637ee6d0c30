#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

struct AccountData;
struct PetQuest;
struct PetSendEnergyTable;

// Schedules the game's local notifications each time the game goes to the
// background (energy full, petting full, a pet dispatch back, the pet's
// energy gifts) and cancels them when it comes back. The texts and delays
// are those of the moment of pausing. Added to the application object after
// the login. Main thread only.
class LocalNotificationNew : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LocalNotificationNew";

  enum class PushID {
    GCM = 1,
    Default = 2,
    FreeEnergy = 3,
    FreeBox1 = 4,
    FreeBox2 = 5,
    TouchHead = 6,
    FreeBox3 = 7,
    MaxEnergy = 8,
    PetQuest = 9,
    // Gift window n takes PetSendEnergy + n.
    PetSendEnergy = 100,
  };

  // One notification with the game's name as its title, inSeconds from now.
  static void OneTime(int inID, long long inSeconds, const std::string& inText);
  static void OneTime(PushID inID, long long inSeconds, const std::string& inText) {
    OneTime(static_cast<int>(inID), inSeconds, inText);
  }

  // Everything that falls due while the game is away; nothing with the
  // setting off or without an account.
  void ProcessLocalNotification();
  // Cancels every notification this component may have scheduled.
  void Stop();

  static void PetQuestLocalNotification(const ::PetQuest* inPetQuest, const std::string& inFormat);
  static void PetSendEnergyLocalNotification(const ::PetSendEnergyTable* inTable);

  // The highest gift window scheduled in this process, plus one.
  static inline int ScheduledGiftWindows = 0;

  // Pausing schedules, resuming cancels; never in the editor.
  void OnApplicationPause(bool inPaused) override;

 protected:
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationNew, (engine::Behaviour), ())
