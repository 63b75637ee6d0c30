/*
 * Loads the listed item templates by resource path and expects each to exist and to load without
 * logging an error or a warning.
 */
#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "items/testing/ItemUIFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ItemTemplatesTest : public item_testing::ItemUITest {};

// A field renamed in code would otherwise surface only when a player opens
// the screen.
TEST_F(ItemTemplatesTest, TheItemScreensTemplatesReadCleanly) {
  for (const char* path :
       {"UI/ItemInfo_FullScreen", "UI/Item/ItemInfo_Props", "UI/TeamSet/EquipInfo", "UI/TeamSet/EquipSetUI_LevelUp", "UI/TeamSet/EquipAddClassMaterialUI", "UI/Item/RuneInfoUI", "UI/Runes/RunePopupInfoUI",
        "UI/TeamSet/EquipSetUIControl", "UI/Sell/RuneSellPanel", "UI/Backpack/BackpackUIControl",
        "UI/Sell/EquipSellPanel", "UI/Sell/EquipBreakPanel", "UI/Item/DropInfoControl", "UI/Store/New/DropListPanel",
        "UI/Store/New/NewStoreUIControl", "UI/TreasureBox/TreasureBoxPanel", "UI/Item/ItemSourcePanel",
        "UI/Item/NewEquip/GetSourceUI", "UI/Equipment/GemAttrItem", "UI/Equipment/GemMosaicInfo",
        "UI/Pet/Forging/PetForgingPanel"}) {
    // A fresh capture for each path keeps one template's messages out of the next one's counts.
    engine::testing::LogCapture log;
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    // The checks are non-fatal and name the path, so one broken template does not hide the others;
    // a null result is therefore possible further down.
    EXPECT_NE(go, nullptr) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0) << path;
    if (go) engine::Destroy(go);
  }
}

}  // namespace
