#pragma once

#include "engine/core/GameObject.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/DragRotationControl.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/UIPanel.h"
#include "pets/screens/PetLive2DControl.h"
#include "pets/screens/PetSelectListControl.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PetData;
namespace engine {
class Sprite;
}

// The pet list screen: every pet the feature switches enable, owned or not,
// with the selected pet's summary, its 2D view or its showroom 3D model, the
// petting tries with their refill clock, and the ways on to summoning, the
// lobby pet, the pet hub's tabs, the forge and the fragment sources.
//
// Nothing here keeps an item across a request: the selection is a pet id,
// and every redraw looks the pet's item up again (a summon logs in again and
// replaces the account copy).
//
// Main thread only.
class PetSelectUIControl : public UIPanel<PetSelectUIControl> {
 public:
  static constexpr std::string_view kTypeName = "PetSelectUIControl";
  static constexpr std::string_view Name = "UI/Pet/PetSelectUIControl";
  static constexpr std::string_view SummonFlag = "Summon";

  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> PetInfoText;
  engine::Ref<engine::Text> FragmentCountText;
  engine::Ref<engine::Image> FragmentBar;
  // One picture per number of tries (entry n shows n), read from the
  // template's resource paths when the panel wakes.
  std::vector<std::string> CountImageNames;
  std::vector<std::shared_ptr<engine::Sprite>> CountImage;
  engine::Ref<engine::Image> TouchHeadCount;
  engine::Ref<engine::Text> TouchHeadTime;
  engine::Ref<engine::GameObject> TouchHeadRemind;
  engine::Ref<engine::GameObject> UnSummonObject;
  engine::Ref<::IconStarControl> IconStarControl;
  std::vector<engine::Ref<engine::GameObject>> HideButtons;
  engine::Ref<engine::GameObject> Pet3DButton;
  engine::Ref<PetLive2DControl> PetLive2D;
  engine::Ref<::PetSelectListControl> PetSelectListControl;
  engine::Ref<::DragRotationControl> DragRotationControl;
  engine::Ref<engine::GameObject> SummonButton;
  engine::Ref<engine::GameObject> LobbyPetOn;
  engine::Ref<engine::GameObject> Remind_Upgrade;
  engine::Ref<engine::GameObject> Remind_Dispatch;
  engine::Ref<engine::GameObject> ForgingButton;

  bool _IsShow3D = false;
  std::string _PetID;
  int hash_Idle = 0;

  PetSelectUIControl();

  // Shown on the tool bar's history.
  static void ShowPanel(std::function<void(PetSelectUIControl*)> inCallback);
  static void GetPanel(std::function<void(PetSelectUIControl*)> inCallback);
  // Shown and set on the lobby pet, the way the lobby's pet button opens it.
  static void ShowLobbyPet();

  void SetData(const std::string& inPetID);
  void SetData(const PetData& inPetData) { SetData(inPetData.PetID); }

  void ProcessSwitch2D3D();
  void Create3DPet();
  engine::Task CoLoadLive2D();
  void ProcessRemind();
  void OnTouchHeadSuccess();

  void OnSummon();
  void OnGoGetFragment();
  void SetLobbyPet();
  void OnResetTouchHead();
  void On2DView();
  void On3DView();
  void On3DModelClick();
  void OnCultivate(bool isOn);
  void OnDispitch(bool isOn);
  void OnForging(bool isOn);

  // The per-frame step of the petting tries and the dispatch dot.
  void StepTouchHead();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsOwned() const;
  bool m_CallbackSet = false;
};
BOOST_DESCRIBE_STRUCT(PetSelectUIControl, (UIPanel<PetSelectUIControl>),
                      (Element, TitleText, NameText, LevelText, PetInfoText, FragmentCountText, FragmentBar, CountImageNames,
                       TouchHeadCount, TouchHeadTime, TouchHeadRemind, UnSummonObject, IconStarControl, HideButtons,
                       Pet3DButton, PetLive2D, PetSelectListControl, DragRotationControl, SummonButton, LobbyPetOn,
                       Remind_Upgrade, Remind_Dispatch, ForgingButton))
