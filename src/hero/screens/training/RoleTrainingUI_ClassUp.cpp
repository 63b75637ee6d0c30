/*
 * Previews and carries out a hero's class-up. SetData builds a private copy of the hero one class
 * higher and draws the two side by side, together with the price taken from the current class row.
 * OK looks the hero up again by the stored ID, repeats the price checks on current data and sends
 * the request. Its reply closes the view in either case, then shows a refusal or the gains. Both
 * the preview and the checks depend on the row of the class the hero is in now, so OK saves that
 * row's attributes before sending.
 */
#include "hero/screens/training/RoleTrainingUI_ClassUp.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/RequestRefusal.h"
#include "hero/RoleManager.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/training/AttrItem.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "hero/screens/training/TrainingViews.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

// The hero ID is left out, so a copied view refers to no hero until SetData is called on it.
RoleTrainingUI_ClassUp::RoleTrainingUI_ClassUp(const RoleTrainingUI_ClassUp& other)
    : Behaviour(other),
      ElementIcon(other.ElementIcon),
      RoleName(other.RoleName),
      AttackValue_Now(other.AttackValue_Now),
      AttackValue_Next(other.AttackValue_Next),
      AliveValue_Now(other.AliveValue_Now),
      AliveValue_Next(other.AliveValue_Next),
      Percent_Now(other.Percent_Now),
      Percent_Mext(other.Percent_Mext),
      FragmentCount(other.FragmentCount),
      CostMoneyText(other.CostMoneyText),
      FragmentBar(other.FragmentBar),
      IconStarControl_Now(other.IconStarControl_Now),
      IconStarControl_Next(other.IconStarControl_Next),
      PassiveInfoList(other.PassiveInfoList),
      FlashObject(other.FlashObject) {}

::RoleData* RoleTrainingUI_ClassUp::RoleData() const {
  return HeroScreens::Role(_RoleID);
}

// The ID is stored before the checks, so OK acts on the last requested hero even when nothing was
// redrawn.
void RoleTrainingUI_ClassUp::SetData(const std::string& inRoleID) {
  _RoleID = inRoleID;
  ::RoleData* role = RoleData();
  AccountData* account = HeroScreens::Account();
  // A hero at max class has no next class to compare with, so the preview stops before one is
  // added.
  if (!role || !account || role->IsMaxClass()) return;
  // The preview must not alter the account's hero, so it works on a separate object; if the deep
  // clone yields nothing, an ordinary copy is used instead.
  std::optional<::RoleData> copy = EngineHelper::DeepClone(role);
  ::RoleData next = copy ? std::move(*copy) : *role;
  // The order matters: the class is raised first, then the static data is reset so that rows are
  // found for the new class, and only then are the attributes computed from them. A hero of class
  // 2 is previewed as class 3.
  next.Class += 1;
  next.ResetStaticData();
  next.ResetAttribute(*account);
  // The live hero is recomputed too, so that both columns compare values worked out from the same
  // account state.
  role->ResetAttribute(*account);

  TrainingViews::SetElementIcon(*role, ElementIcon.get());
  EngineHelper::SetTextValue(RoleName.get(), role->Name());
  const CharacterStaticData* character = role->CharacterStaticData();
  // The star limit belongs to the character and not to the class, so both star rows share it.
  const int32_t starLimit = character ? character->StarLimit : 0;
  const CharacterClassRefrenceStaticData* classRow = role->CharacterClassRefrenceStaticData();
  const CharacterClassRefrenceStaticData* nextRow = next.CharacterClassRefrenceStaticData();
  if (IconStarControl_Now) IconStarControl_Now->SetData(classRow ? classRow->NowStars : 0, starLimit);
  if (IconStarControl_Next) IconStarControl_Next->SetData(nextRow ? nextRow->NowStars : 0, starLimit);
  EngineHelper::SetTextValue(AttackValue_Now.get(), StringFormat::ToString(role->FightValue(nullptr, true)));
  EngineHelper::SetTextValue(AttackValue_Next.get(), StringFormat::ToString(next.FightValue(nullptr, true)));
  EngineHelper::SetTextValue(AliveValue_Now.get(), StringFormat::ToString(role->CharacterAttribute().AliveValue()));
  EngineHelper::SetTextValue(AliveValue_Next.get(), StringFormat::ToString(next.CharacterAttribute().AliveValue()));
  // No percentages are worked out in this view; the two texts are blanked so that none from the
  // layout remain.
  EngineHelper::SetTextValue(Percent_Now.get(), "");
  EngineHelper::SetTextValue(Percent_Mext.get(), "");

  // The price of the step stands in the row of the class being left, not the one being reached. OK
  // reads the same row, so what is shown here is what gets checked there.
  const int32_t owned = classRow ? TrainingViews::OwnedCount(classRow->FragmentID) : 0;
  const int32_t need = classRow ? classRow->FragmentCount : 0;
  EngineHelper::SetTextValue(FragmentCount.get(), StringFormat::ToString(owned) + "/" + StringFormat::ToString(need));
  if (FragmentBar) FragmentBar->fillAmount = need == 0 ? 0.0f : static_cast<float>(owned) / static_cast<float>(need);
  const int32_t cost = classRow ? classRow->CostMoney : 0;
  EngineHelper::SetTextValue(CostMoneyText.get(), StringFormat::ToString(cost));
  // An account without its info block counts as having no money.
  const int32_t money = account->Info ? account->Info->Money : 0;
  // Red only when the money falls short. With exactly 500 for a cost of 500 the text stays white,
  // in agreement with the test in OK.
  if (CostMoneyText) CostMoneyText->color = money < cost ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};

  // Rows and highlight are hidden first, and the loop turns on just what applies to this hero. If
  // the class being gained has no passive text, the highlight stays hidden.
  for (const auto& row : PassiveInfoList) EngineHelper::SetActivity(row.get(), false);
  EngineHelper::SetActivity(FlashObject.get(), false);
  const CustomColor* colors = gameObject()->GetComponent<CustomColor>();
  // Falls back to white when the object carries no colour list or the list is too short.
  auto colorOf = [colors](size_t index) {
    return colors && index < colors->ColorList.size() ? colors->ColorList[index] : engine::Color{1, 1, 1, 1};
  };
  const size_t classes = CharacterClassRefrenceStaticData::CharacterClassDataMap(role->StaticID).size();
  for (size_t i = 0; i < PassiveInfoList.size() && i < classes; ++i) {
    const CharacterClassRefrenceStaticData* passive =
        CharacterClassRefrenceStaticData::GetStaticData(role->StaticID, static_cast<int32_t>(i));
    AttrItem* item = PassiveInfoList[i].get();
    if (!passive || passive->PassiveInfo.empty() || !item) continue;
    EngineHelper::SetActivity(item, true);
    item->SetData(LocalizationText::Get(passive->PassiveInfoTitle), LocalizationText::Get(passive->PassiveInfo));
    // Index 2 is for passives the hero already has, 1 for the one this class-up brings and 0 for
    // those further off. For a hero of class 2, classes 0 to 2 use 2, class 3 uses 1 and class 4
    // uses 0.
    size_t colorIndex = 2;
    if (role->Class + 1 < passive->Class) {
      colorIndex = 0;
    } else if (role->Class + 1 == passive->Class) {
      colorIndex = 1;
      if (FlashObject) {
        EngineHelper::SetActivity(FlashObject.get(), true);
        // There is a single highlight object, moved under whichever row is being unlocked. It has
        // to be attached before it is placed, because the position set below is relative to its
        // parent.
        FlashObject->transform()->SetParent(item->transform(), false);
        const auto* rowRect = item->gameObject()->GetComponent<engine::RectTransform>();
        auto* flashRect = FlashObject->GetComponent<engine::RectTransform>();
        // A row without a rectangle counts as 0 by 0, which shrinks the highlight to nothing.
        const float width = rowRect ? rowRect->rect().width : 0.0f;
        const float height = rowRect ? rowRect->rect().height : 0.0f;
        if (flashRect) flashRect->sizeDelta = engine::Vector2{width, height};
        // Shifts the highlight down by half the row's height: a row 80 high gives a y of -40.
        FlashObject->transform()->SetLocalPosition(engine::Vector3{0, -height / 2, 0});
        FlashObject->transform()->SetAsFirstSibling();
      }
    }
    if (item->AttrValue_1) item->AttrValue_1->color = colorOf(colorIndex);
  }
}

// Repeats the checks of the preview because the account may have changed since it was drawn.
// Fragments are tested before money, and each shortage ends the attempt with its own message.
void RoleTrainingUI_ClassUp::OK() {
  ::RoleData* role = RoleData();
  AccountData* account = HeroScreens::Account();
  GameControl* game = GameControl::Existing();
  if (!role || !account || !game || !game->AccountManager || !game->RoleManager()) return;
  const CharacterClassRefrenceStaticData* classRow = role->CharacterClassRefrenceStaticData();
  if (!classRow) return;
  // No stack of this fragment is the same as owning 0, which still passes when the class asks for
  // 0.
  const ItemData* fragment = game->ItemManager()->GetItemByID(classRow->FragmentID);
  const int32_t owned = fragment ? fragment->Count : 0;
  if (owned < classRow->FragmentCount) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_Skill_ErrMsg_MaterialError"));
    return;
  }
  const int32_t money = account->Info ? account->Info->Money : 0;
  if (money < classRow->CostMoney) {
    // Answering yes only opens the money purchase; the class-up is not resumed afterwards and OK
    // has to be pressed again. The callback captures nothing, so it does not depend on this view
    // still existing.
    MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                    LocalizationText::Get("UI_MsgBox_MoneyNotEnoughConfirmBuy"),
                                    [](MessageBoxControl::eMessageBoxResult result) {
                                      if (result != MessageBoxControl::eMessageBoxResult::Yes) return;
                                      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBuyMoney();
                                    });
    return;
  }
  // Both values are taken before the request, because afterwards the hero reports its new class.
  // The attributes are held as a copy for use in the reply.
  const int64_t old = static_cast<int64_t>(role->FightValue(nullptr, false));
  const AttributeStaticData oldVector = classRow->AttributeStaticData();
  // Paired with the Hide at the top of the reply, which runs before any early return, so the
  // waiting display is released on refusal as well.
  ConnectionUI::Show(AddClassFlag);
  // A class that needs no fragments may be asked for with none owned: the
  // request then names no fragment stack and nothing is spent.
  const ItemData sent = fragment ? *fragment : ItemData{};
  engine::Ref<RoleTrainingUI_ClassUp> self(this);
  game->RoleManager()->AddClass(role->StaticID, sent, [self, old, oldVector](const ::RoleData* inRole) {
    ConnectionUI::Hide(AddClassFlag);
    // The view closes on success and on refusal alike. Only this step needs the view, so the
    // messages below still appear if it is already gone.
    if (self) self->Cancel();
    if (!inRole) {
      RequestRefusal::Show(nullptr);
      return;
    }
    ::RoleData& hero = const_cast<::RoleData&>(*inRole);
    const CharacterClassRefrenceStaticData* newRow = hero.CharacterClassRefrenceStaticData();
    // The gain is the new row at weight 1 plus the old row at weight -1: an attack of 120 after
    // 100 leaves 20.
    AttributeData gained;
    if (newRow) gained.CalculateAttr(newRow->AttributeStaticData(), 1.0f);
    gained.CalculateAttr(oldVector, -1.0f);
    // One floating message for each entry of the difference.
    for (const auto& [key, text] : gained.AttributeStaticData().GetAttributeMap(false, false))
      FloatingUpMessage_Fast::Show(LocalizationText::Get(key) + "+" + text);
    // A class without a passive title announces no passive.
    if (newRow && !newRow->PassiveInfoTitle.empty())
      FloatingUpMessage_Fast::Show(LocalizationText::GetFormat(
          "UI_RoleUI_UpgradeInfo", LocalizationText::Get(newRow->PassiveInfoTitle) + " " +
                                       LocalizationText::Get(newRow->PassiveInfo)));
    FightValueUpMessageUI::Show(old, static_cast<int64_t>(hero.FightValue(nullptr, true)), 0);
    // Refreshed only after a successful class-up, since a refusal has returned above.
    TrainingViews::RefreshHub();
    TrainingViews::PlayShowroomEffect(MiscSetting::Instance().FX_UI_Role_AddClass);
  });
}

// Leaves the hero and the account untouched. The switch to the ability view waits in the callback
// because the panel is shown asynchronously and may come back null.
void RoleTrainingUI_ClassUp::Cancel() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<RoleTrainingPanel>(std::string(RoleTrainingPanel::Name), true, [](RoleTrainingPanel* panel) {
    if (panel) panel->OnToogle_Ability(false);
  });
}
