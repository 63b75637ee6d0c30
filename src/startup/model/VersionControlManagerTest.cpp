/*
 * Pins down the switch tests, the item level caps, the switch catalogue and the component that
 * hides objects by switch. Most cases build a switch text with Switches and compare the answer for
 * chosen ids, while Account stands in for a login whose account copy can appear or change in
 * mid-test. The current manager, the cap table, the ItemColor hook and the catalogue are static
 * state, so tests that set them also clear them, by scope or by hand.
 */
#include "startup/model/VersionControlManager.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/core/BaseBitData.h"
#include "startup/VersionVisibleControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using List = std::vector<std::string>;

// Encodes with the same BaseBitData the manager decodes with. The tests with literal texts are
// therefore the ones that fix the format itself.
std::string Switches(std::initializer_list<int> on) {
  BaseBitData bits;
  for (int id : on) bits.SetIndex(id);
  return bits.GetBitString();
}

// A manager over an account copy the test controls: none until Login.
struct Account {
  std::optional<std::string> switches;
  // The lambda captures this, so an Account must stay where it was built; the manager's deleted
  // copy operations also keep the struct from being copied. Constructing one makes its manager the
  // current one.
  VersionControlManager manager{[this]() -> const std::string* { return switches ? &*switches : nullptr; }};
};

TEST(VersionControlManager, BitNIsBitNMod8OfByteNDiv8) {
  const std::string text = "AgI=";  // 0x02 0x02
  // Id 1 is bit 1 of byte 0 and id 9 is bit 9 % 8 = 1 of byte 9 / 8 = 1, so both bytes are 0x02.
  EXPECT_EQ(Switches({1, 9}), text);
  for (int id : {1, 9}) EXPECT_TRUE(VersionControlManager::IsVersionActive(text, std::to_string(id))) << id;
  // Ids 0, 2 and 8 are clear bits inside the two bytes; 16 and 1000 lie past the end.
  for (int id : {0, 2, 8, 16, 1000}) EXPECT_FALSE(VersionControlManager::IsVersionActive(text, std::to_string(id))) << id;
  EXPECT_TRUE(VersionControlManager::IsVersionActive("gAE=", "7")) << "0x80: the top bit of the first byte";
  EXPECT_TRUE(VersionControlManager::IsVersionActive("gAE=", "8")) << "0x01: the low bit of the second";
}

TEST(VersionControlManager, BadTextsAndIdsReadAsOff) {
  // Every bit of the first byte is on, so a bad id cannot read as off merely by hitting a clear
  // bit.
  const std::string all = Switches({0, 1, 2, 3, 4, 5, 6, 7});
  struct Case {
    std::string text, id;
    bool on;
  };
  const Case cases[] = {
      {"", "", false},             // the empty text is tested first
      {all, "", true},             // then the empty id
      {"not base64!", "1", false}, {"A", "1", false}, {all, "x", false}, {all, "-1", false}, {all, "1.5", false},
      {all, "3", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VersionControlManager::IsVersionActive(c.text, c.id), c.on) << '"' << c.text << "\" / \"" << c.id << '"';
}

TEST(VersionControlManager, TheTableListTestStopsAtAnEmptyFirstIdAndFailsOnALaterOne) {
  const std::string five = Switches({5});
  struct Case {
    std::string text;
    List ids;
    bool on;
  };
  const Case cases[] = {
      {"", {}, true},          {"", {"5"}, false},       {"", {""}, false},       {five, {""}, true},
      {five, {"", "6"}, true}, {five, {"5", ""}, false}, {five, {"5", "6"}, false}, {five, {"5"}, true},
      {five, {"x"}, false},
  };
  for (const Case& c : cases) {
    // Spells out the list for the failure message, with brackets so that an empty id shows as [].
    std::string ids;
    for (const auto& id : c.ids) ids += "[" + id + "]";
    EXPECT_EQ(VersionControlManager::IsVersionActive(c.text, c.ids), c.on) << '"' << c.text << "\" " << ids;
  }
}

TEST(VersionControlManager, AccountTestsNeedAnAccountCopyAndSkipEmptyIds) {
  Account account;
  EXPECT_FALSE(account.manager.HasAccountData());
  EXPECT_FALSE(account.manager.IsVersionActive(""));
  // An empty list passes once there is an account copy, but without one even that is false.
  EXPECT_FALSE(account.manager.IsVersionActive(List{}));
  EXPECT_EQ(account.manager.VersionInfo(), "");

  account.switches = "";
  EXPECT_TRUE(account.manager.IsVersionActive("")) << "the empty id is checked before the text";
  EXPECT_TRUE(account.manager.IsVersionActive(List{"", ""}));
  // The empty id is skipped, then "5" is tested against an empty text and is off.
  EXPECT_FALSE(account.manager.IsVersionActive(List{"", "5"}));

  account.switches = Switches({5});
  EXPECT_TRUE(account.manager.IsVersionActive(List{"", "5"}));
  EXPECT_TRUE(account.manager.IsVersionActive(List{"5", ""}));
  EXPECT_FALSE(account.manager.IsVersionActive(List{"", "6"}));
  // GuildVerID is "3", and only switch 5 is on.
  EXPECT_FALSE(account.manager.IsVersionActive(VersionControlManager::GuildVerID));
  account.switches = Switches({3});
  EXPECT_TRUE(account.manager.IsVersionActive(VersionControlManager::GuildVerID)) << "a new copy answers at once";
}

TEST(VersionControlManager, LanguagesHaveTheirSwitchesAndVietnameseSharesOne) {
  ASSERT_EQ(VersionControlManager::LanguageVersionMap().size(), 13u);
  EXPECT_EQ(VersionControlManager::LanguageVersionMap().front().first, Languages::CHT);
  EXPECT_EQ(VersionControlManager::LanguageVersionMap().back().first, Languages::IND);
  std::set<std::string_view> ids;
  for (const auto& [language, id] : VersionControlManager::LanguageVersionMap()) ids.insert(id);
  // All 13 ids differ, so no two languages share a switch; the shared one is Vietnamese with
  // RuneUpgradeByGold, both "181".
  EXPECT_EQ(ids.size(), 13u);
  EXPECT_EQ(VersionControlManager::GetLanguageVersionID(Languages::KOR), "184");
  EXPECT_EQ(VersionControlManager::GetLanguageVersionID(Languages::COMPLEX), "");
  const std::string text = Switches({181});
  EXPECT_TRUE(VersionControlManager::IsVersionActive(text, VersionControlManager::GetLanguageVersionID(Languages::VIE)));
  EXPECT_TRUE(VersionControlManager::IsVersionActive(text, VersionControlManager::RuneUpgradeByGold));
}

TEST(VersionControlManager, TheLatestLoginsManagerIsTheCurrentOne) {
  // Holds only if every manager built by earlier tests in this process has been destroyed.
  EXPECT_EQ(VersionControlManager::Current(), nullptr);
  auto first = std::make_unique<Account>();
  EXPECT_EQ(VersionControlManager::Current(), &first->manager);
  // A new login builds its root before the old one goes.
  auto second = std::make_unique<Account>();
  // The older manager goes while the newer one is current, so its destructor must not reset the
  // pointer.
  first.reset();
  EXPECT_EQ(VersionControlManager::Current(), &second->manager);
  second.reset();
  EXPECT_EQ(VersionControlManager::Current(), nullptr);
}

// Both the cap table and the ItemColor hook outlive a test, so they are set before and reset after
// each one.
class ItemLevelCapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VersionItemLvStaticData::ClearStaticData();
    // "purple" gives colour 3, the PurpleLv column. "odd" is a known item whose colour 9 has no
    // column, and any other id is an item not in the table.
    VersionControlManager::ItemColor = [](std::string_view id) -> std::optional<int32_t> {
      if (id == "purple") return 3;
      if (id == "odd") return 9;
      return std::nullopt;
    };
  }
  void TearDown() override {
    VersionItemLvStaticData::ClearStaticData();
    VersionControlManager::ItemColor = nullptr;
  }
};

TEST_F(ItemLevelCapTest, TheHighestSwitchOnPicksTheCapRow) {
  // In each row the cap's last digit tells which row was picked and its tens digit which column.
  // Rows 42, 44 and 45 are left out on purpose for the missing-row case.
  ASSERT_TRUE(VersionItemLvStaticData::InitStaticData(
      "ID,WhiteLv,GreenLv,BlueLv,PurpleLv,GoldLv,RedLv\n0,10,20,30,40,50,60\n41,11,21,31,41,51,61\n"
      "43,13,23,33,43,53,63\n",
      true));
  struct Case {
    std::string text;
    std::string item;
    int32_t cap;
  };
  // With 41 and 43 on, the search from 45 downwards meets 43 first, and PurpleLv of row 43 is 43.
  // With no switch on, row "0" gives 40.
  const Case cases[] = {
      {Switches({41, 43}), "purple", 43}, {Switches({41}), "purple", 41}, {Switches({}), "purple", 40},
      {"", "purple", 40},                 {Switches({45, 41}), "purple", 0},  // row 45 missing
      {Switches({}), "missing", 0},       {Switches({}), "odd", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionControlManager::GetMaxItemLv(c.text, c.item), c.cap) << c.item;

  // An empty hook means no item is known, so the cap is 0 although the default row exists.
  VersionControlManager::ItemColor = nullptr;
  EXPECT_EQ(VersionControlManager::GetMaxItemLv(Switches({}), "purple"), 0) << "no item table yet";
}

TEST(VersionControlStaticData, SwitchDescriptionsAreFoundByExactId) {
  // Id 3 appears twice with different keys, which shows that the first row in file order wins.
  ASSERT_TRUE(VersionControlStaticData::InitStaticData("ID,Type,Description\n3,0,UI_Guild\n110,1,UI_Gift\n3,1,UI_Later\n", true));
  EXPECT_EQ(VersionControlStaticData::GetVersionName("3"), "UI_Guild");
  EXPECT_EQ(VersionControlStaticData::GetVersionName("03"), "");
  EXPECT_EQ(VersionControlStaticData::s_StaticDataList[1].TYPE(), VersionControlStaticData::eType::EventSwitch);
  // No text is loaded for the key in this test, and the key itself is expected back.
  EXPECT_EQ(VersionControlStaticData::s_StaticDataList[1].DescText(), "UI_Gift");
  // Still returns true although the new text is ignored, because the list already holds rows.
  ASSERT_TRUE(VersionControlStaticData::InitStaticData("ID,Type,Description\n9,0,UI_Other\n", false));
  EXPECT_EQ(VersionControlStaticData::s_StaticDataList.size(), 3u) << "unforced: kept";
  // The list is static; left filled, it would make a later unforced load keep these rows.
  VersionControlStaticData::s_StaticDataList.clear();
}

class VersionVisibleControlTest : public engine::testing::EngineTest {};

TEST_F(VersionVisibleControlTest, HidesItsObjectOnceTheAccountSaysTheSwitchIsOff) {
  // Sets the id before the first frame is run, so the component has it when it comes to test.
  auto make = [](const char* name, const char* check) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<VersionVisibleControl>()->VersionCheck = check;
    return go;
  };
  engine::GameObject* on = make("On", "5");
  engine::GameObject* off = make("Off", "6");
  engine::GameObject* unchecked = make("Unchecked", "");
  rt().RunFrames(3);
  EXPECT_TRUE(off->activeSelf()) << "no login yet: it waits";

  // From here on there is a current manager, but its source gives null, which must count as not
  // known yet and not as off.
  Account account;
  rt().RunFrames(1);
  EXPECT_TRUE(off->activeSelf()) << "a root without an account copy: still waiting";
  account.switches = Switches({5});
  rt().RunFrames(1);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  // An object with an empty id stays visible whatever the switches say.
  EXPECT_TRUE(unchecked->activeSelf());

  // Enabled again with its switch still off: tested again, hidden again.
  off->SetActive(true);
  rt().RunFrames(1);
  EXPECT_FALSE(off->activeSelf()) << "tested again each time it is enabled";

  account.switches = Switches({5, 6});
  off->SetActive(true);
  rt().RunFrames(1);
  // Switch 6 is on now, so the repeated test leaves the object visible.
  EXPECT_TRUE(off->activeSelf());
}

}  // namespace
