#pragma once

#include "engine/core/GameObject.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/UIPanel.h"
#include "hero/screens/training/AttrItem.h"
#include "pets/model/PetData.h"
#include "pets/screens/PetAddClassUI.h"
#include "pets/screens/PetAddExpUI.h"
#include "pets/screens/PetLive2DControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct AccountData;
struct ItemData;
struct PetFateStaticData;
struct SceneStaticData;

// The pet hub's info tab: one owned pet's names, element, stars, love level
// and affection bar, fragments, passives per class, skill and buff with
// their locks, team-effect attributes, its fates, and its 2D view; the
// buttons step through the owned pets, open the feeding and class-up
// sub-panels, awaken the pet and break surplus fragments.
//
// The pet shown is kept by its item's unique id and looked up in the
// inventory on every use: a request reply (a summon logs in again) replaces
// the account copy and would leave a kept item behind.
//
// Main thread only.
class PetInfoUIControl : public UIPanel<PetInfoUIControl> {
 public:
  static constexpr std::string_view kTypeName = "PetInfoUIControl";
  static constexpr std::string_view Name = "UI/Pet/PetInfoPanel";
  static constexpr float kChangePetSeconds = 0.5f;

  enum class eSubMode { Info = 0, Fate = 1, Drama = 2, AddExp = 3, AddClass = 4 };

  // The last pet shown, across panel instances while the program runs.
  static inline std::string _sNowPetID;

  std::function<void(const std::string&)> onPetChange;
  eSubMode _NowMode = eSubMode::Info;
  std::vector<std::string> _PetIDs;
  std::vector<PetData> _PetDataList;
  // The unique id of the item of the pet shown; empty when none is.
  std::string _NowPetUID;
  std::vector<std::string> _PetFateStaticDataList;
  float LastClickTime = -std::numeric_limits<float>::infinity();

  engine::Ref<PetLive2DControl> Live2D;
  engine::Ref<engine::GameObject> InfoObject;
  engine::Ref<engine::GameObject> InfoSelectObject;
  engine::Ref<engine::GameObject> Fatebject;
  engine::Ref<engine::GameObject> FateSelectObject;
  // The feeding and class-up sub-panels, filled as they are opened.
  engine::Ref<::PetAddExpUI> PetAddExpUI;
  engine::Ref<::PetAddClassUI> PetAddClassUI;
  engine::Ref<engine::GameObject> BreakButton;
  engine::Ref<engine::GameObject> MultipleBreakButton;
  engine::Ref<engine::GameObject> MaxLevelObject;
  engine::Ref<engine::GameObject> AddClassButton;
  engine::Ref<engine::GameObject> AddExpRemind;
  engine::Ref<engine::Image> Bar;
  engine::Ref<engine::Text> BarText;
  engine::Ref<engine::Text> FeelLeveText;
  engine::Ref<engine::Text> FragmentCountText;
  engine::Ref<engine::Image> FragmentBar;
  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> PetTitle;
  engine::Ref<engine::Text> PetName;
  engine::Ref<engine::Text> SelectPetName;
  std::vector<engine::Ref<AttrItem>> PassiveInfoList;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<engine::Text> BattleSkillTitle;
  engine::Ref<engine::Text> BattleSkillText;
  engine::Ref<engine::Text> BattleBuffTitle;
  engine::Ref<engine::GameObject> Lock_BattleSkill;
  engine::Ref<engine::GameObject> Lock_BattleBuff;
  engine::Ref<engine::Text> Lock_BattleSkillText;
  engine::Ref<engine::Text> Lock_BattleBuffText;
  engine::Ref<engine::GameObject> BattleSkillObject;
  engine::Ref<engine::GameObject> Lock_BattleBuffObject;
  std::vector<engine::Ref<AttrItem>> TeamEffectAttrItems;
  engine::Ref<engine::RecyclingScrollList> FateLoopScrollRect;
  engine::Ref<engine::GameObject> ShowInfoButton;
  engine::Ref<engine::GameObject> ShowFateButton;
  engine::Ref<engine::GameObject> LeftButton;
  engine::Ref<engine::GameObject> RightButton;

  static void GetPanel(std::function<void(PetInfoUIControl*)> inCallback);

  // The item of the pet shown, from the inventory; null when none is.
  ItemData* NowPetItem() const;
  // The preview object the class-up panel shows for the next class.
  engine::GameObject* NextAbilityObject() const;

  void SetData(const std::string& inPetID);
  void RefreshPetInfo(const std::string& inPetID);
  void RefreshLive2D();
  void RefreshButtons();
  void RefreshPetFate();
  void DisplayPetFateItem(engine::Transform* inCell, int index);
  void ProcessFeeling(bool playMotion);
  static std::string GetLockLevelMessage(int inClass);
  void OpenAddExpUI();
  void OpenAddClassUI();

  void OnPetInfoClick();
  void OnFateClick();
  void OnAddExpUIClick();
  void OnAddClassUIClick();
  void OnAwakening();
  void OnFeelInfoUI();
  void OnGetUI();
  void OnBreak() { BreakFragment(false); }
  void OnBreakMultipleTimes() { BreakFragment(true); }
  void OnChangePet(bool isRight);
  void OnChangePet();
  void OnLeft() { OnChangePet(false); }
  void OnRight() { OnChangePet(true); }
  void OnClickStoryObj(const SceneStaticData& inScene);
  void OnTouchHeadSuccess() {}
  // An effect template (a resource path; none for an empty one) played at
  // the 2D view's origin.
  void PlayViewerEffect(const std::string& inPath);

 private:
  engine::Task CoLoadLive2D();
  void BreakFragment(bool isMultiple);
  ::AccountData* AccountData() const;
  bool m_FateFillSet = false;
};
BOOST_DESCRIBE_ENUM(PetInfoUIControl::eSubMode, Info, Fate, Drama, AddExp, AddClass)
BOOST_DESCRIBE_STRUCT(PetInfoUIControl, (UIPanel<PetInfoUIControl>),
                      (Live2D, InfoObject, InfoSelectObject, Fatebject, FateSelectObject, PetAddExpUI, PetAddClassUI,
                       BreakButton, MultipleBreakButton, MaxLevelObject, AddClassButton, AddExpRemind, Bar, BarText,
                       FeelLeveText, FragmentCountText, FragmentBar, Element, PetTitle, PetName, SelectPetName,
                       PassiveInfoList, IconStarControl, BattleSkillTitle, BattleSkillText, BattleBuffTitle,
                       Lock_BattleSkill, Lock_BattleBuff, Lock_BattleSkillText, Lock_BattleBuffText, BattleSkillObject,
                       Lock_BattleBuffObject, TeamEffectAttrItems, FateLoopScrollRect, ShowInfoButton, ShowFateButton,
                       LeftButton, RightButton))
