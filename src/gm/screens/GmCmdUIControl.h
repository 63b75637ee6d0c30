#pragma once

#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputField;
class Text;
}  // namespace engine

// The GM console: one button per GM command against the signed-in account.
// The settings screen opens it; it pauses the game while shown. The server
// alone decides whether a GM command is allowed: the console only sends
// requests and shows what came back in short debug texts.
//
// Main thread only.
class GmCmdUIControl : public UIPanel<GmCmdUIControl> {
 public:
  static constexpr std::string_view kTypeName = "GmCmdUIControl";
  static constexpr std::string_view Name = "UI/GmCmdUIControl";
  static constexpr bool IsPopup = true;
  static constexpr std::string_view MsgTitle = "msg";

  // How long the start-up step that loads the design tables took, in real
  // seconds; written by the start-up task.
  static inline float LoadStaticTime = 0;
  // The items of the last drop test.
  static inline std::vector<ItemData> TotalDropItems;

  // Pauses the game and shows the console; nothing without a panel registry.
  static void ShowPanel();
  // The fight value in steps of 15000, at most 3.
  static int GetEquipUseColor(int inFightValue);

  // The input rules: a field's text as a 32-bit (or 64-bit) decimal number,
  // blanks around it and a sign allowed; none when it is no such number.
  static std::optional<int32_t> ReadInt(const engine::InputField* inField);
  static std::optional<int64_t> ReadLong(const engine::InputField* inField);
  static std::string ReadText(const engine::InputField* inField);

  // One object of the resource reports: a clip has a length, a texture a
  // size; size is the profiler's bytes (0 where unmeasured).
  struct ReportEntry {
    std::string name;
    float length = 0;
    int width = 0;
    int height = 0;
    int64_t size = 0;
  };
  // The reports over what the engine holds in memory, and over given lists.
  static std::string GetAnimationString();
  static std::string GetTextureString();
  static std::string GetAudioString();
  static std::string GetAnimationString(std::vector<ReportEntry> inClips);
  static std::string GetTextureString(std::vector<ReportEntry> inTextures);
  // The names of the 2D layered models come first, one a line.
  static std::string GetAudioString(const std::vector<std::string>& inModels, std::vector<ReportEntry> inClips);
  // A size with thousands separators; 0 is written as nothing.
  static std::string SizeText(int64_t inBytes);

  // Money, energy and items.
  void OnSetMoney();
  void OnAddGuildPoint();
  void OnSetGold();
  void OnSetEnergy();
  void OnAddItem();
  void OnQueryItemByName();
  void OnAniMemory();
  void OnTextureMemory();
  void OnAudioMemory();
  // Stages, tutorial and activities.
  void OnResetAllActivity();
  void OnOpenAllScene();
  void OnResetSceneLimitCount();
  void OpenStage();
  void EnterStage();
  void OnTeachingSet();
  void OnSetOneTeaching();
  void OnReStartExpedition();
  void OnEndExpedition();
  void OnEndAbyss();
  void OnResetAbyss();
  void OnNextAbyss();
  void SetUnlimitedTowerLayer();
  void CreateNewQuest();
  // Pets and heroes.
  void SetPetFeel();
  void GMSetPetQuestComplate();
  void OnOpenAllRole();
  void OnGetAllPet();
  void OnGetAllPetAndSetFullFeel();
  void OnSetTouchHead();
  // PVP, guilds and world boss.
  void OnSetKingScore();
  void OnSetGuildBossPoint();
  void OnAddPVP1V1Score();
  void OnPVPFightValue();
  void OnGuildBossDamage();
  void OnChangeGuildBossToNextWeek();
  void OnChangePVP1V1ToNextWeek();
  void OnWorldBossDamage();
  void OnNextWorldBoss();
  void OnResetGuildQuest();
  void ResetGuildActivityQuest();
  // Stores, events, mail.
  void OnTestMail();
  void OnResetCarnival();
  void OnResetShop();
  void OnResetCustomStore();
  void OnRestartFirstFailGame();
  void ResetSignIn();
  void UpdateSignIn();
  void SetReturnSignIn();
  // Drop test.
  void OnDrop();
  // The saved account of the device, and a wipe of its preferences.
  void OnChangeAID();
  void OnChangeDBID();
  void ResetAccount();
  void OnClose();
  // Bound to buttons that have nothing to do.
  void AutoLearnSkill() {}
  void OnCharacterGrow() {}

  engine::Ref<engine::InputField> SetMoney;
  engine::Ref<engine::InputField> AddItem;
  engine::Ref<engine::InputField> AddItemCount;
  engine::Ref<engine::InputField> AddItemLV;
  engine::Ref<engine::InputField> SkillLearnLevel;
  engine::Ref<engine::InputField> PetID;
  engine::Ref<engine::InputField> FeelValue;
  engine::Ref<engine::InputField> EnergyInput;
  engine::Ref<engine::InputField> FightValueField;
  engine::Ref<engine::InputField> DropID;
  engine::Ref<engine::InputField> DropCount;
  engine::Ref<engine::InputField> TeachingID;
  engine::Ref<engine::InputField> FromStageLevel;
  engine::Ref<engine::InputField> ToStageLevel;
  engine::Ref<engine::InputField> EnterStageLevel;
  engine::Ref<engine::Text> MemInfo;
  engine::Ref<engine::InputField> QuestIDField;
  engine::Ref<engine::InputField> UnlimitedTowerLayerField;

 protected:
  void OnEnable() override;

 private:
  engine::Task ProcessDrop();
  engine::Task ProcessTeaching();
};
BOOST_DESCRIBE_STRUCT(GmCmdUIControl, (UIPanel<GmCmdUIControl>),
                      (SetMoney, AddItem, AddItemCount, AddItemLV, SkillLearnLevel, PetID, FeelValue, EnergyInput,
                       FightValueField, DropID, DropCount, TeachingID, FromStageLevel, ToStageLevel, EnterStageLevel,
                       MemInfo, QuestIDField, UnlimitedTowerLayerField))

// The console's component types and their buttons, for its template.
struct GmScreens {
  static void RegisterTypes();
};
