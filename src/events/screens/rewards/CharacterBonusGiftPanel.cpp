/*
 * Shows the prices and the countdown of a timed pack offer and opens a pack's product on request.
 * SetData and OnBuy both check the switch first and then get the table through QueryTable,
 * checking the offer's time in the callback. Update only reads the table the manager already
 * holds. Buttons, Prices and the table's StoreItems are matched by position, so their order must
 * agree.
 */
#include "events/screens/rewards/CharacterBonusGiftPanel.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "events/CharacterBonusGiftManager.h"
#include "events/rewards/CountdownParts.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/TreasureBoxPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <memory>
#include <string>

namespace {

bool IsOn() {
  GameControl* game = GameControl::Existing();
  const ::AccountManager* root = game ? game->AccountManager.get() : nullptr;
  return root && root->VersionControlManager &&
         root->VersionControlManager->IsVersionActive(VersionControlManager::CharacterBonusGift);
}

}  // namespace

CharacterBonusGiftManager* CharacterBonusGiftPanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->CharacterBonusGiftManager.get() : nullptr;
}

void CharacterBonusGiftPanel::SetData() {
  CharacterBonusGiftManager* manager = Manager();
  // The switch is checked before the query, so an offer that is off sends no request.
  if (!IsOn() || !manager) {
    HidePanel();
    return;
  }
  manager->QueryTable(false, [self = engine::Ref<CharacterBonusGiftPanel>(this)](
                                 std::shared_ptr<const CharacterBonusGiftTable> inTable) {
    if (!self) return;
    if (!inTable || !inTable->CheckTime()) {
      // HidePanel can be called here without capturing this because it is static.
      HidePanel();
      return;
    }
    // This check also keeps Prices[i] below within range.
    if (inTable->StoreItems.size() != self->Prices.size()) return;
    GameControl* game = GameControl::Existing();
    const ::AccountData* account = game ? game->AccountData() : nullptr;
    if (!account) return;
    for (std::size_t i = 0; i < inTable->StoreItems.size(); ++i) {
      const NewStoreStaticData* row = inTable->StoreItems[i].StoreStaticData();
      // Prices written before the unknown product stay: with packs P1 and an unknown one, the
      // first text changes and the second keeps its old value.
      if (!row) break;
      EngineHelper::SetTextValue(self->Prices[i].get(), std::to_string(account->GetStorePrice(*row)));
    }
  });
}

void CharacterBonusGiftPanel::Update() {
  CharacterBonusGiftManager* manager = Manager();
  const CharacterBonusGiftTable* table = manager ? manager->CharacterBonusGiftTable().get() : nullptr;
  // Until a table has arrived the text is left as it was.
  if (!table) return;
  // The end time is not checked here, so the countdown keeps running after the offer ends.
  const CountdownParts left = CountdownParts::Of(table->EndTime - TimeHelper::NowTime());
  EngineHelper::SetTextValue(EndTime.get(),
                             LocalizationText::GetFormat("UI_Time", left.Days, left.Hours, left.Minutes, left.Seconds));
}

void CharacterBonusGiftPanel::OnBuy(engine::GameObject* inButton) {
  // A null button runs through to the end and is rejected. Without the null test it would match an
  // empty slot in Buttons.
  std::size_t index = 0;
  while (index < Buttons.size() && (!inButton || Buttons[index].get() != inButton)) ++index;
  if (index == Buttons.size()) return;
  if (!IsOn()) return;
  CharacterBonusGiftManager* manager = Manager();
  if (!manager) return;
  // Only the index is captured, so this does not depend on the window still being there. Time and
  // range are checked against the table that arrives, which may have fewer packs than there are
  // buttons.
  manager->QueryTable(false, [index](std::shared_ptr<const CharacterBonusGiftTable> inTable) {
    if (!inTable || !inTable->CheckTime() || index >= inTable->StoreItems.size()) return;
    const NewStoreStaticData* row = inTable->StoreItems[index].StoreStaticData();
    if (!row) return;
    const std::string id = row->ID;
    TreasureBoxPanel::ShowPanel([id](TreasureBoxPanel* inBox) {
      // Looked up again: the store table may have been reloaded meanwhile.
      if (const NewStoreStaticData* product = NewStoreStaticData::GetStaticData(id); inBox && product)
        inBox->SetData(product, true, false);
    });
  });
}

// Empty slots are skipped and the first button with the name is used; an unknown name does
// nothing.
void CharacterBonusGiftPanel::OnBuyNamed(std::string_view inButtonName) {
  for (const engine::Ref<engine::GameObject>& button : Buttons)
    if (button && button->name() == inButtonName) return OnBuy(button.get());
}

void CharacterBonusGiftPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<CharacterBonusGiftPanel>();
  // The key "OnBuy" leads to OnBuyNamed, which takes the button's name, and not to the method
  // called OnBuy.
  engine::UIHandlers::Register<CharacterBonusGiftPanel>("OnBuy", &CharacterBonusGiftPanel::OnBuyNamed);
  engine::UIHandlers::Register<CharacterBonusGiftPanel>("OnClose", &CharacterBonusGiftPanel::OnClose);
}
