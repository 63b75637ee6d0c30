#pragma once

#include "engine/ui/Image.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The popup the lobby opens when petting raises a pet's love level to one
// that opens a pet story stage: the pet's large picture, and a button that
// records the stage with the stage controller (it is entered from the lobby
// later) and closes the popup.
//
// Main thread only.
class PetFeelLevelUp : public UIPanel<PetFeelLevelUp> {
 public:
  static constexpr std::string_view kTypeName = "PetFeelLevelUp";
  static constexpr std::string_view Name = "UI/Pet/PetFeelLevelUp";

  std::string PetStaticID;
  std::string PetStorySceneID;
  engine::Ref<engine::Image> PetImage;
  bool IsLobby = false;

  // The lobby's form: shown for the pet and its opened story stage.
  static void ShowLobby(const std::string& inPetID, const std::string& inSceneID);

  void Refresh(bool isLobby);
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(PetFeelLevelUp, (UIPanel<PetFeelLevelUp>), (PetImage))
