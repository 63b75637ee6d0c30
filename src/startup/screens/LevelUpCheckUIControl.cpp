/*
 * Opens the level-up panel and fills it from two rows of the level table. ShowPanel obtains the
 * panel asynchronously, stores the rows in it and has Refresh run, either directly or through
 * OnEnable. Refresh replaces the new row by the account's current one, then writes the level and
 * the caps, or closes the panel when a row is missing. Install connects the level-up hook, which
 * works with level numbers, to ShowPanel, which works with rows.
 */
#include "startup/screens/LevelUpCheckUIControl.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "startup/model/LevelEventStaticData.h"

#include <string>

namespace {

const LevelEventStaticData* AccountLevelRow() {
  // Tested before Instance() is dereferenced below. The result is also null when there is no
  // account data, and Refresh closes the panel on null.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const AccountData* data = GameControl::Instance()->AccountData();
  return data ? data->NowLevel() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& inObject, bool inActive) {
  if (inObject) inObject->SetActive(inActive);
}

// A cap that changed shows its group with both numbers; an unchanged one
// hides it.
void ShowChange(const engine::Ref<engine::GameObject>& inGroup, const engine::Ref<engine::Text>& inOld,
                const engine::Ref<engine::Text>& inNew, int inOldValue, int inNewValue) {
  const bool changed = inOldValue != inNewValue;
  SetActive(inGroup, changed);
  if (!changed) return;
  EngineHelper::SetTextValue(inOld.get(), std::to_string(inOldValue));
  EngineHelper::SetTextValue(inNew.get(), std::to_string(inNewValue));
}

}  // namespace

void LevelUpCheckUIControl::ShowPanel(const LevelEventStaticData* inLastLevel, const LevelEventStaticData* inNowLevel) {
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    engine::Log::Warningf("[LevelUpCheckUIControl] no canvas to show {} on", Name);
    return;
  }
  canvas->GetPanelAsync<LevelUpCheckUIControl>(std::string(Name),
                                               [inLastLevel, inNowLevel](LevelUpCheckUIControl* panel) {
                                                 if (!panel) return;
                                                 // Both rows must be in place before SetActive(true),
                                                 // because OnEnable refreshes from them.
                                                 panel->_LastLevel = inLastLevel;
                                                 panel->_NowLevel = inNowLevel;
                                                 // Activating a panel that is already active would
                                                 // not bring another OnEnable, so an open one is
                                                 // refreshed directly.
                                                 if (panel->gameObject()->activeSelf())
                                                   panel->Refresh();
                                                 else
                                                   panel->gameObject()->SetActive(true);
                                                 panel->transform()->SetAsLastSibling();
                                               });
}

void LevelUpCheckUIControl::RegisterTypes() {
  engine::ComponentRegistry::Register<LevelUpCheckUIControl>();
  engine::UIHandlers::Register<LevelUpCheckUIControl>("OnClose", &LevelUpCheckUIControl::OnClose);
}

namespace {
// The shipped template names the panel's type, so the type is known from the
// start, to whoever loads the template.
[[maybe_unused]] const bool kTypesRegistered = (LevelUpCheckUIControl::RegisterTypes(), true);
}  // namespace

void LevelUpCheckUIControl::Install() {
  RegisterTypes();
  auto& hook = AppServices::Current().LevelUpCheckUIControl.ShowPanel;
  // A handler set earlier stays, so a second Install leaves the hook as it is.
  if (!hook) {
    hook = [](int inFromLevel, int inToLevel) {
      ShowPanel(LevelEventStaticData::GetStaticData(inFromLevel), LevelEventStaticData::GetStaticData(inToLevel));
    };
  }
}

void LevelUpCheckUIControl::OnEnable() { Refresh(); }

void LevelUpCheckUIControl::Update() { transform()->SetAsLastSibling(); }

void LevelUpCheckUIControl::Refresh() {
  // The row passed in serves just as a sign that there was one. For a rise from 20 to 21 with the
  // account already at 22, row 22 is shown against row 20. A null passed in is not replaced, and
  // the panel closes.
  if (_LastLevel && _NowLevel) _NowLevel = AccountLevelRow();
  if (!_LastLevel || !_NowLevel) {
    ClosePanel();
    return;
  }
  EngineHelper::SetTextValue(LevelText.get(), std::to_string(_NowLevel->Level));
  ShowChange(EquipLvObj, EquipLvOld, EquipLvNew, _LastLevel->EuipLvRestrict, _NowLevel->EuipLvRestrict);
  ShowChange(PetLvObj, PetLvOld, PetLvNew, _LastLevel->PetLvRestrict, _NowLevel->PetLvRestrict);
  ShowChange(PetMissionCountObj, PetMissionCountOld, PetMissionCountNew, _LastLevel->PetMissionCount,
             _NowLevel->PetMissionCount);
  SetActive(PetMissionObj, false);
  SetActive(GetNewSkillObj, false);
  SetActive(OpenSkillCObj, false);
  AssetBundleControl::ResetFont(gameObject());
}
