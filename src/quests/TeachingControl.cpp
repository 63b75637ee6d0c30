/*
 * Runs tutorials one at a time, from an offered id to its follow-up. An offer passes ActiveCheck,
 * takes _NowTeachingID and requests the panel; the panel's onFinish leads back to OnFinish, which
 * frees the id and offers the next tutorial. Meanwhile Update polls IsAnyUICover and pauses or
 * replays the step. _NowTeachingID acts as the lock between these paths: it is set before the
 * panel is requested and must be 0 again before another start can succeed.
 */
#include "quests/TeachingControl.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ButtonControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/NewButtonControl.h"
#include "net/ConnectionUI.h"
#include "quests/TeachingManager.h"
#include "quests/screens/TeachingUIPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace {

engine::Ref<TeachingControl>& Stored() {
  static engine::Ref<TeachingControl> instance;
  return instance;
}

// Screens that share the canvas with every step and never hide a target.
constexpr std::array<std::string_view, 6> kNeverCover = {"EventSystem",       "LobbyToolBar",          "BlockUI",
                                                         "FloatingUpMessage", "FloatingUpMessage_Fast", "LevelUpMessage"};

bool Contains(const std::vector<std::string>& inList, const std::string& inValue) {
  return std::find(inList.begin(), inList.end(), inValue) != inList.end();
}

// The object or one of its active descendants carries a control named like
// the target, so the step can still be done on it.
bool HoldsTarget(engine::GameObject& inObject, const std::string& inTargetName) {
  const auto named = [&](const auto& controls) {
    return std::any_of(controls.begin(), controls.end(),
                       [&](const auto* c) { return c->gameObject()->name() == inTargetName; });
  };
  // These four control types count; an object that merely has the target's name does not.
  return named(inObject.GetComponentsInChildren<engine::Button>(false)) ||
         named(inObject.GetComponentsInChildren<engine::Toggle>(false)) ||
         named(inObject.GetComponentsInChildren<ButtonControl>(false)) ||
         named(inObject.GetComponentsInChildren<NewButtonControl>(false));
}

}  // namespace

TeachingControl* TeachingControl::Instance() { return Stored().get(); }

void TeachingControl::ResetForTests() { Stored().reset(); }

void TeachingControl::Awake() { Stored() = this; }

void TeachingControl::OnDestroy() {
  // A newer driver may have taken the slot in Awake, and destroying the older one must not clear
  // it.
  if (Stored().get() == this) Stored().reset();
}

::AccountManager* TeachingControl::Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

void TeachingControl::StartTeach(std::string_view inTeachingID) {
  int32_t id = 0;
  const auto [ptr, ec] = std::from_chars(inTeachingID.data(), inTeachingID.data() + inTeachingID.size(), id);
  // Every offer is traced, taken or not: the screens' tutorial moments show.
  engine::Log::Infof("[TeachingControl] StartTeach {}", inTeachingID);
  // from_chars stops at the first character it cannot use, so "12a" gives 12 with ptr on the 'a'
  // and is refused by the end check. Empty, space-padded and out-of-range texts are refused too.
  if (ec != std::errc() || ptr != inTeachingID.data() + inTeachingID.size()) return;
  if (TeachingControl* control = Instance()) control->StartTeach(id);
}

void TeachingControl::ResetNowTeachingID() {
  if (TeachingControl* control = Instance()) control->_NowTeachingID = 0;
}

bool TeachingControl::ActiveCheck(int32_t inTeachingID) {
  if (_NowTeachingID != 0) return false;
  const std::vector<TeachingStaticData>& rows = TeachingStaticData::GetStaticDataList(inTeachingID);
  if (rows.empty()) return false;
  const TeachingStaticData& first = rows.front();
  ::AccountManager* root = Root();
  if (!root || !root->VersionControlManager || !root->VersionControlManager->IsVersionActive(first.Version))
    return false;
  ::TeachingManager* teaching = root->TeachingManager.get();
  if (!teaching || teaching->IsComplated(inTeachingID)) return false;
  if (first.Condition_TeachID != 0 && !teaching->IsComplated(first.Condition_TeachID)) return false;
  if (first.FisrtFail) {
    const auto& record = LoginServices::Current().BusinessActivityManager.FirstFailGameRecord;
    if (!record || !record()) return false;
  }
  // Reached only after the version, prerequisite and first-failure tests, so a tutorial refused by
  // those is not saved here. SaveTeaching sets the finished bit at once, so the next offer stops
  // at the IsComplated test above and sends no second save.
  if (first.Condition_TeachID_Disable != 0 && teaching->IsComplated(first.Condition_TeachID_Disable)) {
    teaching->SaveTeaching(inTeachingID, [] {});
    return false;
  }
  const ::AccountData* account = root->AccountData.get();
  if (!account) return false;
  if (!first.Condition_Stage.empty() && !account->CheckScenePass(first.Condition_Stage)) return false;
  const std::vector<std::string> roles = account->RoleIDs();
  // Empty entries ask for nothing. Each role named here must be owned, while a single owned entry
  // of the No list below is enough to refuse.
  for (const std::string& role : first.Condition_RoleList())
    if (!role.empty() && !Contains(roles, role)) return false;
  for (const std::string& role : first.Condition_NoRoleList())
    if (!role.empty() && Contains(roles, role)) return false;
  // Looks for an item record, not a quantity: a record with Count 0 is still owned.
  const auto owned = [account](const std::string& inID) {
    return std::any_of(account->Items.begin(), account->Items.end(),
                       [&](const ItemData& item) { return item.StaticID() == inID; });
  };
  for (const std::string& item : first.Condition_ItemList())
    if (!item.empty() && !owned(item)) return false;
  for (const std::string& item : first.Condition_NoItemList())
    if (!item.empty() && owned(item)) return false;
  return true;
}

void TeachingControl::StartTeach(int32_t inTeachingID) {
  if (!ActiveCheck(inTeachingID)) return;
  // Set before the panel loads, so every offer during the load is refused.
  _NowTeachingID = inTeachingID;
  engine::Log::Infof("[TeachingControl] tutorial {} starts", inTeachingID);
  ConnectionUI::Show(kLoadingFlag);
  // The panel may arrive after this driver is gone, so the callbacks hold a Ref and test it
  // instead of capturing this.
  const engine::Ref<TeachingControl> self(this);
  ::TeachingUIPanel::ShowPanel([self, inTeachingID](::TeachingUIPanel* panel) {
    TeachingControl* control = self.get();
    if (!control || !panel) return;
    control->TeachingUIPanel = panel;
    ConnectionUI::Hide(kLoadingFlag);
    const std::vector<TeachingStaticData>& rows = TeachingStaticData::GetStaticDataList(inTeachingID);
    if (rows.empty()) return;
    panel->SetData(rows.front());
    panel->onFinish = [self](const TeachingStaticData* inData) {
      if (TeachingControl* driver = self.get()) driver->OnFinish(inData);
    };
  });
}

void TeachingControl::OnFinish(const TeachingStaticData* inData) {
  engine::Log::Infof("[TeachingControl] tutorial {} ended", _NowTeachingID);
  // Cleared first, because ActiveCheck refuses everything while an id is set and the follow-up
  // could not start. The follow-up still has to pass its own start test.
  _NowTeachingID = 0;
  if (inData && inData->ContinueTeachID != 0) StartTeach(inData->ContinueTeachID);
}

void TeachingControl::Update() {
  ::TeachingUIPanel* panel = TeachingUIPanel.get();
  if (_NowTeachingID == 0 || !panel) return;
  // The frame that takes the counter to zero or below still returns; the check runs on the next
  // one. With 0.2 s frames, 0.5 goes to 0.3, 0.1 and -0.1, and the fourth frame checks. Unscaled
  // time keeps the checks going at time scale 0.
  if (_NextUpdateTime > 0) {
    _NextUpdateTime -= engine::Time::unscaledDeltaTime();
    return;
  }
  _NextUpdateTime = kCoverCheckSeconds;
  const bool covered = IsAnyUICover();
  if (covered && !_IsPause) {
    _IsPause = true;
    engine::Log::Infof("[TeachingControl] tutorial {} paused: its target is covered", _NowTeachingID);
    panel->TeachPause();
    panel->gameObject()->SetActive(false);
  } else if (!covered && _IsPause) {
    _IsPause = false;
    // The panel is active again before the coroutine starts on it, and ProcessShow plays the step
    // from its beginning, not from where it paused.
    panel->gameObject()->SetActive(true);
    if (const TeachingStaticData* row = panel->NowTeachingStaticData()) panel->StartCoroutine(panel->ProcessShow(row));
  } else if (!covered && !panel->gameObject()->activeSelf()) {
    // Not paused by this driver, yet switched off: the panel comes back without a replay.
    panel->gameObject()->SetActive(true);
  }
}

bool TeachingControl::IsAnyUICover() const {
  const ::TeachingUIPanel* panel = TeachingUIPanel.get();
  if (!panel) return false;
  const TeachingStaticData* row = panel->NowTeachingStaticData();
  engine::GameObject* target = panel->FocusObject();
  if (!row || row->ShowType != TeachingStaticData::eType::Operating || !target ||
      row->Focus.find("LobbyToolBar") != std::string::npos)
    return false;
  const engine::GameObject* panelObject = panel->gameObject();
  bool result = false;
  if (CanvasControl* canvas = CanvasControl::Instance()) {
    engine::Transform* parent = canvas->gameObject()->transform();
    // Later siblings draw on top, so the walk starts at the last child, and the first one that is
    // active, not the tutorial panel and not excluded decides alone. With Home, Shop, the panel
    // and BlockUI in that order, Shop decides and Home is not looked at.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = parent->GetChild(i)->gameObject();
      if (!child->activeSelf() || child == panelObject) continue;
      const bool excluded = std::any_of(kNeverCover.begin(), kNeverCover.end(), [&](std::string_view name) {
        return child->name().find(name) != std::string::npos;
      });
      if (excluded) continue;
      result = !HoldsTarget(*child, target->name());
      break;
    }
  }
  if (::TeachingUIPanel::InBattle()) return result;
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top || top == CanvasControl::Instance()) return result;
  engine::Transform* parent = top->gameObject()->transform();
  // On a separate top canvas, any active child above the tutorial panel is a cover; neither the
  // excluded names nor a matching control inside it matters here. If the panel is not on this
  // canvas, one active child is enough.
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = parent->GetChild(i)->gameObject();
    if (child == panelObject) break;
    if (child->activeSelf()) return true;
  }
  return result;
}
