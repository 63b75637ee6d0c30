/*
 * Spawns up to two AI companions for a battle and steers them through its phases. Start reads the
 * current level's helper list, finds the account a hero belongs to, requests the character through
 * CreateHelper and writes a statistics record; the load callback then adds the HP bar, the AI and
 * the visibility. m_Pending, raised per request and lowered per answer, is what IsInit reads. The
 * later calls walk Helpers, whose references may have gone null, and replace AI components through
 * SetNewAI instead of reusing them.
 */
#include "battle/scene/HelpersControl.h"

#include "app/GameControl.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/model/EasyCharacterInfo.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <utility>

namespace {

const LoadLevelInfo* CurrentLevelInfo() {
  StageControl* stage = StageControl::Current();
  return stage ? stage->CurrentLevelInfo.get() : nullptr;
}

const SceneStaticData* CurrentStageRow() {
  const LoadLevelInfo* info = CurrentLevelInfo();
  return info ? info->StaticData() : nullptr;
}

const AccountData* OwnAccount() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  GameControl* game = GameControl::Instance();
  return game ? game->AccountData() : nullptr;
}

bool InOnlineRoom() {
  return LevelDesignControl::Services.HasOpenRoom && LevelDesignControl::Services.HasOpenRoom();
}

// Fields whose source is absent fall back: the role's StaticID without a table row, 0 without
// battle data, an empty name without account info. A pet without PetData still gives its ID, while
// its class and level keep their defaults.
EasyCharacterInfo HelperRecord(const RoleData& inRole, const AccountData& inOwner, const CharacterData* inData,
                               const std::optional<ItemData>& inPet) {
  EasyCharacterInfo info;
  const CharacterStaticData* row = inRole.CharacterStaticData();
  info.ID = row ? row->ID : inRole.StaticID;
  info.Class = inRole.Class;
  info.Lv = inRole.Level;
  info.FightValue = inData ? inData->FightValue() : 0;
  info.Name = inOwner.Info ? inOwner.Info->Name : std::string();
  if (inPet) {
    info.PetID = inPet->PetID();
    if (const PetData* pet = inPet->PetData.get()) {
      info.PetClass = pet->Class;
      info.PetLv = pet->FeelLevel;
    }
  }
  return info;
}

void SetPetVisible(CharacterControl& inHelper, bool inVisible) {
  if (PetFollowControl* pet = inHelper.PetControlObject.get()) pet->gameObject()->SetActive(inVisible);
}

}  // namespace

HelpersControl::HelpersControl() : CharacterData(std::make_shared<::CharacterData>()) {}

HelpersControl::HelpersControl(const HelpersControl& other)
    : Behaviour(other), CharacterData(std::make_shared<::CharacterData>()) {}

void HelpersControl::InitAtLevelStart() { Init(); }

void HelpersControl::Init() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || battle->HelpersControl) return;
  battle->HelpersControl = battle->gameObject()->AddComponent<HelpersControl>();
}

bool HelpersControl::IsInit() const { return m_Started && m_Pending == 0; }

bool HelpersControl::IsFinalWaveStage() {
  const SceneStaticData* row = CurrentStageRow();
  return row && row->IsAllAIWhenFinalWave();
}

void HelpersControl::Start() {
  // Set before the early return, so a stage without helpers counts as ready with nothing pending.
  // The requests below are counted within this same call, so a later poll cannot see zero before
  // they were made.
  m_Started = true;
  const LoadLevelInfo* info = CurrentLevelInfo();
  const SceneStaticData* row = info ? info->StaticData() : nullptr;
  if (!row || row->IsAllCharacter == SceneStaticData::NoAllAI) return;
  BattleStageControl* battle = BattleStageControl::Instance();
  // The list may change under us (a continued battle drops borrowed heroes).
  const std::vector<RoleDataAndPetData> entries = info->Helpers;
  // A list of three gives min(3, 2) = 2 rounds. A skipped entry still uses up its index, so an
  // empty first entry leaves the second hero at index 1, with AI2 as its record.
  const size_t count = std::min(entries.size(), static_cast<size_t>(HelperCount));
  for (size_t index = 0; index < count; ++index) {
    const RoleDataAndPetData& entry = entries[index];
    if (entry.RoleData.StaticID.empty()) continue;
    const AccountData* owner = GetCurrentAccountByRole(entry.RoleData);
    if (!owner) {
      engine::Log::Errorf("[HelpersControl] no account for the helper {}", entry.RoleData.StaticID);
      continue;
    }
    CreateHelper(*owner, entry.RoleData, entry.PetData, static_cast<int>(index));
    // Written after CreateHelper, which leaves in CharacterData the battle data that FightValue
    // comes from. It does not wait for the load, so a hero whose model cannot be loaded still has
    // a record.
    if (battle && battle->StageMissionControl) {
      std::optional<EasyCharacterInfo>& record =
          index == 0 ? battle->StageMissionControl->AI1 : battle->StageMissionControl->AI2;
      record = HelperRecord(entry.RoleData, *owner, CharacterData.get(), entry.PetData);
    }
  }
}

void HelpersControl::OnDestroy() { Helpers.clear(); }

// Matches on _id, not StaticID, since two accounts can own a hero of the same table row. Own roles
// are searched first, so the lender hook is not asked about them. The result is null when there is
// neither an own account nor a lender.
const AccountData* HelpersControl::GetCurrentAccountByRole(const RoleData& inRole) const {
  const AccountData* own = OwnAccount();
  if (own)
    for (const auto& [key, role] : own->RoleMap)
      if (role._id == inRole._id) return own;
  if (!Services.FindLenderAccount) return own;
  const AccountData* lender = Services.FindLenderAccount(inRole);
  return lender ? lender : own;
}

void HelpersControl::CreateHelper(const AccountData& inAccount, const RoleData& inRole,
                                  const std::optional<ItemData>& inPet, int inIndex) {
  ::RoleData role = inRole;
  std::shared_ptr<::CharacterData> data = role.CreateCharacterData(inAccount);
  if (!data) return;
  data->EquipingPet = inPet;
  CharacterData = data;

  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  const CharacterStaticData* row = role.CharacterStaticData();
  const std::string name = row ? row->CHAR_NAME() : role.StaticID;
  CharacterControl* main = battle->MainPlayerControl.get();
  // Counted before the request goes out, so an answer given during the call still finds its count
  // to lower.
  ++m_Pending;
  // The callback holds a Ref, because the component may be destroyed while the load runs; the Ref
  // then gives null and the answer is dropped.
  engine::Ref<HelpersControl> self = this;
  battle->CreateMainCharacterControl(
      data, name, main ? main->gameObject() : nullptr, CampEnum::PLAYER_CAMP,
      [self, inIndex](CharacterControl* inHelper) {
        HelpersControl* helpers = self.get();
        if (!helpers) return;
        // Lowered before the null check, so a failed creation also counts as answered and IsInit
        // can become true.
        --helpers->m_Pending;
        if (!inHelper) return;
        BattleStageControl* root = BattleStageControl::Instance();
        if (BattleHUDControl* hud = root ? root->BattleHUDControl.get() : nullptr) {
          BloodControl* bar = hud->CreateBloodUI(inHelper, inHelper->BloodUIHeight);
          inHelper->BloodUI = bar;
          if (bar) {
            bar->SetName("");
            bar->IsAlwaysShow = true;
            bar->gameObject()->SetActive(true);
          }
        }
        engine::Transform* body = inHelper->transform();
        // Index 0 steps 1.5 to the right and index 1 steps 1.5 to the left, so two helpers made at
        // one spot end up 3 apart.
        const float side = inIndex == 0 ? kCreateSideStep : -kCreateSideStep;
        body->Translate(body->rotation() * engine::Vector3{side, 0, 0});
        SetNewAI(*inHelper);
        helpers->Helpers.emplace_back(inHelper);
        if (IsFinalWaveStage()) inHelper->gameObject()->SetActive(false);
        // Has to follow SetNewAI, which adds a new component; a switch-off done earlier would be
        // lost with the old one.
        if (InOnlineRoom() && inHelper->FSMAIControl) inHelper->FSMAIControl->set_enabled(false);
        SetPetVisible(*inHelper, false);
      });
}

// InitAtFinalWave and OnTransferPoint test the same flag in opposite ways, so a given stage reacts
// to one of them. On a final-wave stage transfer points are ignored and the helpers stay hidden.
void HelpersControl::InitAtFinalWave() {
  if (IsFinalWaveStage()) ResetHelpersPosition();
}

void HelpersControl::OnTransferPoint() {
  if (!IsFinalWaveStage()) ResetHelpersPosition();
}

void HelpersControl::ResetHelpersPosition() {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!main) return;
  const engine::Vector3 centre = main->transform()->position();
  const engine::Quaternion facing = main->transform()->rotation();
  // Flips for living helpers only: when the first is dead, the second takes the left. With the
  // main player at (40, 1, 0) facing +x, the left place is (40, 1, 1).
  bool left = true;
  for (const engine::Ref<CharacterControl>& ref : Helpers) {
    CharacterControl* helper = ref.get();
    if (!helper || helper->IsDead()) continue;
    // Comes before SetNewAI, which starts the AI only on a character that is active in the
    // hierarchy.
    helper->gameObject()->SetActive(true);
    SetPetVisible(*helper, true);
    const float side = left ? -kPlaceSideStep : kPlaceSideStep;
    left = !left;
    helper->transform()->SetPosition(centre + facing * engine::Vector3{side, 0, 0});
    helper->transform()->SetRotation(facing);
    helper->m_Rotation = facing;
    SetNewAI(*helper);
  }
}

void HelpersControl::OnLevelOver() {
  for (const engine::Ref<CharacterControl>& ref : Helpers)
    if (CharacterControl* helper = ref.get(); helper && !helper->IsDead()) helper->gameObject()->SetActive(false);
}

void HelpersControl::StopAllAI() {
  for (const engine::Ref<CharacterControl>& ref : Helpers)
    if (CharacterControl* helper = ref.get(); helper && !helper->IsDead() && helper->FSMAIControl)
      helper->FSMAIControl->set_enabled(false);
}

void HelpersControl::RestartAllAI() {
  for (const engine::Ref<CharacterControl>& ref : Helpers)
    if (CharacterControl* helper = ref.get(); helper && !helper->IsDead()) SetNewAI(*helper);
}

void HelpersControl::Revive() {
  for (const engine::Ref<CharacterControl>& ref : Helpers) {
    CharacterControl* helper = ref.get();
    if (!helper) continue;
    helper->Init(helper->CharacterData, CampEnum::PLAYER_CAMP, true);
    helper->ResetModel();
    helper->ResetSpeed();
    if (::CharacterAnimatorControl* animator = helper->CharacterAnimatorControl())
      if (engine::Animator* controller = animator->Animator()) controller->ResetTrigger("Revive");
    SetNewAI(*helper);
  }
}

FSMAIControl* HelpersControl::SetNewAI(CharacterControl& inCharacter) {
  if (Services.SetNewAI) return Services.SetNewAI(inCharacter);
  FSMAIControl* old = inCharacter.FSMAIControl.get();
  if (!old) old = inCharacter.GetComponentInChildren<FSMAIControl>(true);
  engine::GameObject* host = old ? old->gameObject() : inCharacter.gameObject();
  std::shared_ptr<AIStateContainer> graph;
  if (old) {
    // The old runner's graph is carried over, so one assigned at run time survives the swap; the
    // graph named by the character is loaded only when the old runner had none.
    graph = old->AIContainer;
    // Freed at the end of the frame; it must not run until then.
    old->StopAllCoroutines();
    if (old->CoroutineManager) old->CoroutineManager->StopAllCoroutine();
    old->set_enabled(false);
    engine::Destroy(old);
  }
  if (!graph && !inCharacter.AIStateContainer.empty()) graph = AIStateContainer::Load(inCharacter.AIStateContainer);
  auto* ai = host->AddComponent<FSMAIControl>();
  ai->AIContainer = graph;
  ai->OperateCharacter = &inCharacter;
  inCharacter.FSMAIControl = ai;
  // Without a graph, or on an inactive character, the runner is attached but not started. A hidden
  // helper gets another one from ResetHelpersPosition, after it has been shown.
  if (inCharacter.gameObject()->activeInHierarchy() && graph) ai->StartAI();
  return ai;
}
