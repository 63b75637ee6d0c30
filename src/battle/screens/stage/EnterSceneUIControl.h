#pragma once

#include "battle/screens/stage/EnterSceneSelectRolePetControl.h"
#include "battle/screens/stage/StarConditionControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/model/ItemData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LoadLevelInfo;
struct AccountData;
struct PetData;
struct SceneData;

// The team-selection panel between choosing a stage and entering it: the
// stage's name, boss element and star conditions, four slots (P1 and P2 the
// heroes the player steers, H1 and H2 the AI helpers, H2 alone taking a
// friend's hero) each with a hero and a pet, the hero and pet pickers, the
// double-reward items, the sweeps and the skip-story and continuous-fight
// toggles.
//
// Opened three ways: as the stage-entry screen (the opener sets the stage,
// calls Reset and pushes it on the tool bar), as a pick-only team picker
// (ShowSelectUIByPreFight: Enter reports true instead of loading), and
// unshown by the online rooms, which call Reset and then OnEnterScene or
// CreateLoadLevelInfo to read the remembered team.
//
// One per scene on the main canvas, made by the panel registry under Name
// and reused for every stage shown in that scene. Main thread only.
class EnterSceneUIControl : public engine::Behaviour {
 public:
  using SettingMode = ::RoleSettingUIControl::SettingMode;

  static constexpr std::string_view kTypeName = "EnterSceneUIControl";
  static constexpr std::string_view Name = "UI/Stage/EnterSceneUIControl";
  // Global preference keys (not per account): 1 on, 0 off.
  static constexpr std::string_view ContinuousFightKey = "ContinuousFightToggle";
  static constexpr std::string_view SkipStoryKey = "SkipStoryToggle";
  static constexpr int RoleIndex1 = 0;
  static constexpr int RoleIndex2 = 1;
  static constexpr int HelperIndex1 = 2;
  static constexpr int HelperIndex2 = 3;
  // The continuous-fight choice of the last description built; the online
  // co-op room box reads it.
  static inline bool s_LastIsContinuousFight = false;

  // The layout.
  engine::Ref<engine::Text> SceneName;
  engine::Ref<engine::Image> Elem;
  engine::Ref<engine::GameObject> StarParentObj;
  std::vector<engine::Ref<StarConditionControl>> StarConditionList;
  engine::Ref<engine::GameObject> NormalSceneInfoRoot;
  engine::Ref<engine::GameObject> ExpeditionSceneUI;
  engine::Ref<engine::Toggle> ContinuousFightToggle;
  engine::Ref<engine::Toggle> SkipStoryToggle;
  engine::Ref<engine::GameObject> SkipStorySelect;
  engine::Ref<engine::GameObject> MoneyDoubleSelect;
  engine::Ref<engine::GameObject> ExpDoubleSelect;
  engine::Ref<engine::GameObject> ItemDoubleSelect;
  engine::Ref<engine::GameObject> MoneyDoubleDisable;
  engine::Ref<engine::GameObject> ExpDoubleDisable;
  engine::Ref<engine::GameObject> ItemDoubleDisable;
  engine::Ref<engine::Text> MoneyDoubleItemCount;
  engine::Ref<engine::Text> ExpDoubleItemCount;
  engine::Ref<engine::Text> ItemDoubleItemCount;
  engine::Ref<engine::Text> MoppingUpItemCount;
  engine::Ref<engine::Text> MoppingUpEnergy_1;
  engine::Ref<engine::Text> MoppingUpEnergy_3;
  engine::Ref<engine::Text> MoppingUpEnergy_10;
  engine::Ref<engine::GameObject> MoppingUpDisable_1;
  engine::Ref<engine::GameObject> MoppingUpDisable_3;
  engine::Ref<engine::GameObject> MoppingUpDisable_10;
  engine::Ref<engine::GameObject> TeamButton;
  // P1, P2, H1, H2.
  std::vector<engine::Ref<EnterSceneSelectRolePetControl>> RoleUIs;
  engine::Ref<engine::GameObject> RoleSettingUIControl;
  engine::Ref<engine::GameObject> PetSelectListControl;

  SettingMode _Mode = SettingMode::OwnedRole;
  // The stage's id rather than its row: a table reload frees the rows.
  std::string EnterSceneID;
  // The owned pet items, taken each time the panel is shown.
  std::vector<ItemData> _PetDataList;
  // Nothing fills it.
  std::vector<ItemData> _ShowPetDataList;
  // Chosen in the GM console; the panel never clears it.
  bool IsFromGmTool = false;
  // The slot whose hero or pet is being picked.
  engine::Ref<EnterSceneSelectRolePetControl> CurrentSelectRole;
  // The pick-only caller's answer; called once.
  std::function<void(bool)> _Callback;

  // The stage row the panel is for, or null.
  const SceneStaticData* EnterSceneStaticData() const;
  void SetEnterSceneStaticData(const SceneStaticData* inStaticData);

  // The registry holds the panel and it is shown.
  static bool IsShow();
  // Opens the panel as a team picker for the stage: Enter saves the team,
  // pairs the pets and answers true; closing it without Enter answers false.
  static void ShowSelectUIByPreFight(const SceneStaticData* inScene, std::function<void(bool)> inCallback);
  // A shown panel drops its pick-only answer, pairs the pets and hides.
  static void ProcessPVE();

  // Fills the whole panel for the stage.
  void Reset();
  void SetMode(SettingMode inMode) { _Mode = inMode; }
  void InitMode();
  void DisplayStarConditions();
  void DisplayEnergy();
  void DisplayDoubleItemCount();
  void DisplayMoppingInfo();
  void ProcessInitExpeditionSceneInfo();
  void InitAllRole();
  void ProcessInitNetPVE();
  void ProcessExpeditionInitAllRole();
  void InitAllPet();

  void OnClickSelectRole(EnterSceneSelectRolePetControl* inSlot);
  void OnClickSelectPet(EnterSceneSelectRolePetControl* inSlot);
  void ShowSelectRoleList(SettingMode forceChangeMode);
  void ShowSelectPetList();
  // The hero picker's answer: a row's entry and whether its lock mark shows.
  void OnChangeRoleCallBack(const RoleSelectItemInfo& inInfo, bool inIsLocked);
  // The pet picker's answer.
  void OnChangePet(const PetData& inPet);
  // Places, moves or removes a pet.
  void SetPetID(const std::string& inPetID);
  void OnRemoveRole();
  void OnRemovePet() { SetPetID(std::string()); }
  void OnCloseSelectRolePet();

  void SaveNowRoleSetting();
  void EquipPet();
  void FixRolePetDuplicate();
  const ItemData* GetPetData(const std::string& inPetID) const;
  std::string GetPetItemUID(const std::string& inPetID) const;
  std::vector<ItemData> CreateShowPetList() const { return _PetDataList; }
  ::AccountData* AccountData() const;

  // Enter: checks the choice, remembers the team, pairs the pets, then loads
  // the stage or answers the pick-only caller.
  void OnEnterScene();
  // The stage description of the stage and the slots.
  std::shared_ptr<LoadLevelInfo> CreateLoadLevelInfo();
  // The sweep buttons; only 1 and 3 runs do anything.
  void OnMoppingUp(int inTimes);
  // The sweep: one request per run, on the application object so that it
  // outlives the panel.
  engine::Task MoppingUp(int inTimes);
  // One sweep request; answers whether it went through and the items won.
  void MoppingUp(std::function<void(bool, const std::vector<ItemData>*)> inCallback);
  // The used-item text of a sweep request from the marks and owned counts.
  std::string MoppingUpUseItems() const;
  void OnClickDoubleItem(engine::GameObject* inSelectObj);
  // The template's form: the mark by its object name.
  void OnClickDoubleItemByName(std::string_view inSelectName);
  void OnSkipStoryToggle();
  void OnContinuousFightToggle();
  void OnTeamUI();

  // Component types and button handlers the template names.
  static void RegisterTypes();

  // The reset offer answered Yes, here and on the stage list: too few
  // diamonds for the price say so and send nothing; otherwise the reset
  // goes out, a refusal is shown, and `inReset` runs once it is in.
  static void BuyPassReset(const std::string& inSceneID, int inPrice, std::function<void()> inReset);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  EnterSceneSelectRolePetControl* Slot(int inIndex) const;
  SceneStaticData* Scene() const;
  // The three double items: mark, cover, count text and item id.
  struct DoubleItem {
    engine::GameObject* Select;
    engine::GameObject* Disable;
    engine::Text* Count;
    std::string_view ItemID;
  };
  std::vector<DoubleItem> DoubleItems() const;
  // Enter's and the sweep's answer to used-up passes: the next reset's offer
  // or why there is none.
  void ProcessPassesUsedUp(const SceneStaticData& inScene, const SceneData* inRecord);
  void HidePickers();
  // A second click on the slot's selected mark clears the selection (true);
  // a click on another slot clears the previous slot's marks.
  bool ReleaseSelection(EnterSceneSelectRolePetControl* inSlot, bool inPet);
};
BOOST_DESCRIBE_STRUCT(EnterSceneUIControl, (engine::Behaviour),
                      (SceneName, Elem, StarParentObj, StarConditionList, NormalSceneInfoRoot, ExpeditionSceneUI,
                       ContinuousFightToggle, SkipStoryToggle, SkipStorySelect, MoneyDoubleSelect, ExpDoubleSelect,
                       ItemDoubleSelect, MoneyDoubleDisable, ExpDoubleDisable, ItemDoubleDisable, MoneyDoubleItemCount,
                       ExpDoubleItemCount, ItemDoubleItemCount, MoppingUpItemCount, MoppingUpEnergy_1,
                       MoppingUpEnergy_3, MoppingUpEnergy_10, MoppingUpDisable_1, MoppingUpDisable_3,
                       MoppingUpDisable_10, TeamButton, RoleUIs, RoleSettingUIControl, PetSelectListControl))
