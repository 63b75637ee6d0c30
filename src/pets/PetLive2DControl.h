#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct PetBehaviorStaticData;

// The 2D pet view of the lobby corner. The layered 2D character runtime, its
// touch detection and its speech bubble come with the pets' own screens;
// until then this view records what it is asked (the character to load, the
// idle motions, the lines spoken, the behaviours played) and loads at once.
//
// Main thread only.
class PetLive2DControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetLive2DControl";

  // Called when a touch on the pet's head succeeds.
  std::function<void()> OnTouchHeadSuccess;
  // The touch prompt's object.
  engine::Ref<engine::GameObject> TouchHeadPromat;

  // What was asked, in order.
  std::string LoadedPetID;
  std::string IdleMotion;
  std::string IdleFaceMotion;
  bool IsIdlePlaying = false;
  struct Dialog {
    std::string Text;
    float Seconds = 0;
  };
  std::vector<Dialog> Dialogs;
  std::vector<std::string> PlayedBehaviours;
  int ResetAsks = 0;

  // Loads the pet's character; `inShown` receives the pet id once it is
  // shown (the showroom's 2D display keeps it as its model).
  engine::Task LoadLive2D(std::string inPetID, std::function<void(const std::string&)> inShown);
  // Keeps the non-empty names; plays them when asked.
  void SetIdleMotion(const std::string& inBody, const std::string& inFace, bool inPlay);
  engine::Task ShowPetDialog(std::string inText, float inSeconds);
  void OnResetPetTouchHead();
  void OnPlayPetChronopher(const PetBehaviorStaticData& inRow, float inWait);
};
BOOST_DESCRIBE_STRUCT(PetLive2DControl, (engine::Behaviour), (TouchHeadPromat))
