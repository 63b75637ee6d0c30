/*
 * Makes the forge's classes known by name to the UI: component types first, then the methods that
 * templates may call on an event. Each handler pairs a class and a string with a member function,
 * so the wiring in a template is resolved by text and not by the compiler.
 */
#include "items/screens/equipment/forge/ForgeTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "items/screens/equipment/forge/GemUpgradePanel.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/equipment/forge/PetGemInputNumberPanel.h"

// This has to run before a forge template is loaded. When a method is renamed, its string must
// keep the name the templates use, or the button loses its handler without a compile error.
void RegisterForgeTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<GemUpgradePanel>();
  ComponentRegistry::Register<PetGemInputNumberPanel>();
  UIHandlers::Register<GemUpgradePanel>("OnHeadPicSetting", &GemUpgradePanel::OnHeadPicSetting);
  UIHandlers::Register<GemUpgradePanel>("OnMakeRoleFragment", &GemUpgradePanel::OnMakeRoleFragment);
  UIHandlers::Register<GemUpgradePanel>("OnMakeWeapon", &GemUpgradePanel::OnMakeWeapon);
  UIHandlers::Register<GemUpgradePanel>("OnMakeShoes", &GemUpgradePanel::OnMakeShoes);
  UIHandlers::Register<GemUpgradePanel>("OnMakeCloth", &GemUpgradePanel::OnMakeCloth);
  UIHandlers::Register<GemUpgradePanel>("OnMakeGlaves", &GemUpgradePanel::OnMakeGlaves);
  // The mode handlers take the toggle's bool, as in OnGem(true), while the quality handlers take
  // nothing; both forms go through the same Register call.
  UIHandlers::Register<PetForgingPanel>("OnGem", &PetForgingPanel::OnGem);
  UIHandlers::Register<PetForgingPanel>("OnEquip", &PetForgingPanel::OnEquip);
  UIHandlers::Register<PetForgingPanel>("OnEquipMaterial", &PetForgingPanel::OnEquipMaterial);
  UIHandlers::Register<PetForgingPanel>("OnSkillMaterial", &PetForgingPanel::OnSkillMaterial);
  UIHandlers::Register<PetForgingPanel>("OnWhite", &PetForgingPanel::OnWhite);
  UIHandlers::Register<PetForgingPanel>("OnGreen", &PetForgingPanel::OnGreen);
  UIHandlers::Register<PetForgingPanel>("OnBlue", &PetForgingPanel::OnBlue);
  UIHandlers::Register<PetForgingPanel>("OnPurple", &PetForgingPanel::OnPurple);
  UIHandlers::Register<PetForgingPanel>("OnGold", &PetForgingPanel::OnGold);
  UIHandlers::Register<PetForgingPanel>("OnRed", &PetForgingPanel::OnRed);
  UIHandlers::Register<PetForgingPanel>("OnOK", &PetForgingPanel::OnOK);
  UIHandlers::Register<PetForgingPanel>("OnCancel", &PetForgingPanel::OnCancel);
  UIHandlers::Register<PetForgingPanel>("OnShowUsing", &PetForgingPanel::OnShowUsing);
  UIHandlers::Register<PetForgingPanel>("OnClickMask", &PetForgingPanel::OnClickMask);
  // OnCancel is registered for the forge panel as well. The class given to Register keeps the two
  // entries apart.
  UIHandlers::Register<PetGemInputNumberPanel>("OnConfirm", &PetGemInputNumberPanel::OnConfirm);
  UIHandlers::Register<PetGemInputNumberPanel>("OnCancel", &PetGemInputNumberPanel::OnCancel);
}
