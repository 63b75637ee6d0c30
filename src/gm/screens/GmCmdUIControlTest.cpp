/*
 * Drives the GM console as its buttons do: a test types into the bound fields, calls a handler and
 * checks the resulting request, message box, log or saved preferences. SetUp opens one console
 * over a small item table, and Console() finds it again on the top canvas. Answers come from the
 * scripted client in http, or from HeldHttpClient where the moment before the reply matters. The
 * resource reports are static, so they are checked without a console, first over given lists and
 * then over what the engine has loaded.
 */
#include "gm/screens/GmCmdUIControl.h"

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gm/screens/DebugInfoUI.h"
#include "guild/model/GuildBossData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using item_testing::ItemScreensTest;

// Holds every answer back until the test lets it through, so a message
// can be seen before its reply.
class HeldHttpClient : public item_testing::ScriptedHttpClient {
 public:
  // Queues the answer instead of giving it. The lambda copies the route, message and callback,
  // because the caller's references may be gone by the time Release runs it; it keeps this as a
  // plain pointer, so the client must outlive what it holds.
  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    held.emplace_back([this, inRoute, inMsg, inCallBack] { ScriptedHttpClient::request(inRoute, inMsg, inCallBack); });
    sentHeld.push_back(inRoute);
  }
  // Moves the queue out before running it: an answer may send a further request, and appending to
  // the vector being walked would invalidate the loop. Such a request waits for the next Release.
  void Release() {
    std::vector<std::function<void()>> now = std::move(held);
    held.clear();
    for (auto& answer : now) answer();
  }
  std::vector<std::function<void()>> held;
  std::vector<std::string> sentHeld;
};

class GmCmdUIControlTest : public ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    item_testing::Fill<ItemStaticData>(
        "ID,TYPE,NAME,STACK_LIMIT\n"
        "1001,16,Ore,0\n"
        "1002,16,Iron Ore,0\n"
        "2001,2,Sword,1\n");
    GameServices::InstallScreens();
    GmScreens::RegisterTypes();
    Account().Info = AccountInfo{};
    Account().Info->_id = "a1";
    Account().Info->Money = 100;
    GmCmdUIControl::ShowPanel();
    ASSERT_TRUE(Until([&] { return Console() != nullptr; }, 2)) << "the console did not open";
  }
  void TearDown() override {
    // The console holds the time scale at 0, and only the first test closes it. The scale and
    // TotalDropItems are both static state that would carry over into the next test.
    engine::Time::SetTimeScale(1);
    GmCmdUIControl::TotalDropItems.clear();
    ItemScreensTest::TearDown();
  }

  // Looks only at active objects, so a hidden console reads as null, as does a missing top canvas.
  static GmCmdUIControl* Console() {
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) return nullptr;
    auto shown = top->gameObject()->GetComponentsInChildren<GmCmdUIControl>(false);
    return shown.empty() ? nullptr : shown.back();
  }
  // ASSERT_TRUE returns from this helper only: an unbound field is recorded as a failure, but the
  // calling test goes on.
  static void Type(engine::Ref<engine::InputField>& field, std::string_view text) {
    ASSERT_TRUE(field) << "a field of the template is not bound";
    field->SetText(text);
  }
  static int Popups() {
    int count = 0;
    engine::Transform* top = CanvasControl::TopCanva()->transform();
    for (int i = 0; i < top->childCount(); ++i) {
      engine::GameObject* go = top->GetChild(i)->gameObject();
      if (go->activeSelf() && !go->IsDestroying() && go->GetComponent<ExtraRewardUIControl>()) ++count;
    }
    return count;
  }
};

TEST_F(GmCmdUIControlTest, OpeningPausesAndShowsTheDeviceWithTheTableLoadTime) {
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The time is set after SetUp has opened the console, so the console is hidden and shown again
  // to have its text written with 1.5.
  GmCmdUIControl::LoadStaticTime = 1.5f;
  Console()->gameObject()->SetActive(false);
  GmCmdUIControl::ShowPanel();
  ASSERT_TRUE(Until([&] { return Console() != nullptr; }, 2));
  const std::string info = Console()->MemInfo->text;
  EXPECT_NE(info.find("LoadStaticTime:1.5   CPU Freq:"), std::string::npos) << info;
  Console()->OnClose();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GmCmdUIControlTest, TheNumberFieldsFollowTheInputRules) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // The whole text must be one number: 4x and 1.5 are refused, not read as 4 and 1. 2147483648 is
  // one more than the largest 32-bit value and gives none instead of wrapping.
  for (const Case& c : {Case{" 42 ", 42}, Case{"-7", -7}, Case{"+3", 3}, Case{"", std::nullopt}, Case{"4x", std::nullopt},
                        Case{"2147483648", std::nullopt}, Case{"1.5", std::nullopt}}) {
    Type(Console()->EnergyInput, c.text);
    EXPECT_EQ(GmCmdUIControl::ReadInt(Console()->EnergyInput.get()), c.value) << "'" << c.text << "'";
  }
  Type(Console()->DropCount, "5000000000");
  EXPECT_EQ(GmCmdUIControl::ReadLong(Console()->DropCount.get()), 5000000000LL);

  Type(Console()->SetMoney, "abc");
  Console()->OnSetMoney();
  EXPECT_TRUE(http->Routes("AccountHandler.GMAddMoney").empty());
  EXPECT_EQ(BoxText(), "");
  // The account holds 100, so a sum would come to 50; the 0 shows that the typed amount itself is
  // cut off at 0.
  Type(Console()->SetMoney, "-50");
  Console()->OnSetMoney();
  EXPECT_EQ(http->Last("AccountHandler.GMAddMoney")->at("Money"), 0) << "a negative amount is sent as 0";
  EXPECT_EQ(BoxText(), "msg|加錢 0");
}

TEST_F(GmCmdUIControlTest, AnItemLevelThatIsNoNumberSendsOnlyTheAdd) {
  // Bad text is treated differently by field: an empty count falls back to 1, while a level that
  // is no number drops only the second request, GMSetItemLv.
  Type(Console()->AddItem, "1001");
  Type(Console()->AddItemCount, "");
  Type(Console()->AddItemLV, "max");
  Console()->OnAddItem();
  EXPECT_EQ(http->Last("GMHandler.AddItem")->at("Count"), 1) << "an empty count adds one";
  EXPECT_TRUE(http->Routes("GMHandler.GMSetItemLv").empty());

  Type(Console()->AddItemLV, "9");
  Console()->OnAddItem();
  EXPECT_EQ(http->Last("GMHandler.GMSetItemLv")->at("Lv"), 9);
}

TEST_F(GmCmdUIControlTest, EnergyAndTestMailSayWhatTheySentBeforeTheReply) {
  // The refusal is scripted on the held client because that client replaces http here. No answer
  // gets out before Release, so the box text can only come from the handler itself.
  auto held = std::make_shared<HeldHttpClient>();
  held->errors["AccountHandler.GMSetEnergy"] = "Refused";
  GameControl::Instance()->AccountManager->HttpManager->HttpClient = held;
  Type(Console()->EnergyInput, "30");
  Console()->OnSetEnergy();
  EXPECT_EQ(held->sentHeld, (std::vector<std::string>{"AccountHandler.GMSetEnergy"}));
  EXPECT_EQ(BoxText(), "msg|體力增加 30");
  Console()->OnTestMail();
  EXPECT_EQ(BoxText(), "msg|新增測試信");
  EXPECT_EQ(held->held.size(), 2u) << "both still wait for their replies";
  held->Release();
}

TEST_F(GmCmdUIControlTest, ChangingTheServerThenTheAccountSavesTheIdUnderTheNewServer) {
  // EnterStageLevel is the input for both ids. The server has to change first, because the account
  // id is saved under a key built from the current DBID: 7 gives AID_7. In the other order acc-9
  // would land under the earlier server's key.
  Type(Console()->EnterStageLevel, "7");
  Console()->OnChangeDBID();
  Type(Console()->EnterStageLevel, "acc-9");
  Console()->OnChangeAID();
  EXPECT_EQ(engine::PlayerPrefs::GetString("DBID"), "7");
  EXPECT_EQ(engine::PlayerPrefs::GetString("AID_7"), "acc-9");
  EXPECT_EQ(GameControl::SavedID(), "acc-9");
}

TEST_F(GmCmdUIControlTest, ResettingTheDeviceLeavesAFirstStart) {
  engine::PlayerPrefs::SetString("DBID", "3");
  engine::PlayerPrefs::SetString("AID_3", "a1");
  engine::PlayerPrefs::SetInt("ContractConfirm", 1);
  engine::PlayerPrefs::SetInt("NowPerformanceLevel2", 2);
  Console()->ResetAccount();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("DBID"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AID_3"));
  // Reading with 9 as the fallback tells a stored value from a missing key: the 0 here and the -1
  // below come back only if the reset wrote them.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ContractConfirm", 9), 0);
  for (const char* key : {"AnnonuceDays", "BonusGiftDays", "NewAccountBonusGiftDays", "CustomStoreOpenMsgDate",
                          "NowPerformanceLevel2"})
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 9), -1) << key;
  EXPECT_EQ(BoxText(), "msg|請重新啟動遊戲");
}

TEST_F(GmCmdUIControlTest, TheItemSearchMatchesIdsAndNamesCaseSensitively) {
  Type(Console()->AddItem, "");
  Console()->OnQueryItemByName();
  EXPECT_EQ(Console()->MemInfo->text, "1001: Ore\n1002: Iron Ore\n2001: Sword\n");
  // Ore is found inside Iron Ore too, so a name matches on any part of it; an empty text, as
  // above, matches each row.
  Type(Console()->AddItem, "Ore");
  Console()->OnQueryItemByName();
  EXPECT_EQ(Console()->MemInfo->text, "1001: Ore\n1002: Iron Ore\n");
  Type(Console()->AddItem, "ore");
  Console()->OnQueryItemByName();
  EXPECT_EQ(Console()->MemInfo->text, "");
}

TEST_F(GmCmdUIControlTest, ADropTestSendsOneDropAtATimeAndShowsOnePopup) {
  Type(Console()->DropID, "d1");
  // A count of 0 sends nothing and shows no popup, yet still empties the list left by an earlier
  // run, here the one item pushed in beforehand.
  Type(Console()->DropCount, "0");
  GmCmdUIControl::TotalDropItems.push_back(Item("1001"));
  Console()->OnDrop();
  Frames(3);
  EXPECT_TRUE(http->Routes("GMHandler.GMTestDrop").empty());
  EXPECT_TRUE(GmCmdUIControl::TotalDropItems.empty());
  EXPECT_EQ(Popups(), 0);

  int drops = 0;
  // Prepares each answer as its request is sent: request 0 yields item 1001, request 1 is refused,
  // request 2 yields item 1002. The error has to be erased for the third, or it would be refused
  // as well.
  http->onRequest = [&](const std::string& route, const boost::json::object&) {
    if (route != "GMHandler.GMTestDrop") return;
    if (drops == 1) http->errors[route] = "Refused";
    else http->errors.erase(route);
    const char* id = drops == 0 ? "1001" : "1002";
    http->replies[route] = boost::json::parse(std::string(R"({"Items":[{"_id":"n)") + std::to_string(drops) +
                                              R"(","_StaticID":")" + id + R"(","Count":2}]})")
                               .as_object();
    ++drops;
  };
  engine::testing::LogCapture log;
  Type(Console()->DropCount, "3");
  Console()->OnDrop();
  // The popup comes after the last drop, so waiting for it also covers the three requests.
  ASSERT_TRUE(Until([&] { return Popups() == 1; }, 2));
  EXPECT_EQ(drops, 3);
  // A refused drop writes no heading and adds no item, but the run goes on: headings 0 and 2
  // appear, and the list holds 1001 and 1002 in the order they came.
  EXPECT_EQ(log.Count("==============第0次掉落================="), 1);
  EXPECT_EQ(log.Count("==============第1次掉落================="), 0);
  EXPECT_EQ(log.Count("==============第2次掉落================="), 1);
  EXPECT_EQ(log.Count("Ore(1001)x2"), 1);
  std::vector<std::string> ids;
  for (const ItemData& item : GmCmdUIControl::TotalDropItems) ids.push_back(item.StaticID());
  EXPECT_EQ(ids, (std::vector<std::string>{"1001", "1002"}));
}

TEST_F(GmCmdUIControlTest, AnUnknownStageSaysSoAndOpensNothing) {
  Type(Console()->EnterStageLevel, "no-such-stage");
  Console()->EnterStage();
  EXPECT_EQ(BoxText(), "Msg|無此關卡");
  EXPECT_NE(Console(), nullptr) << "the console stays";
}

TEST(GmReportsTest, TheTextureReportCountsAllAndListsTheFirst101LargestFirst) {
  std::vector<GmCmdUIControl::ReportEntry> textures;
  // Each texture is i + 1 by 2 pixels and unmeasured. The list stops after 101 lines, which makes
  // 102 line breaks with the heading's own. With all sizes 0 the pixel count decides the order, so
  // t149 at 150 by 2 leads.
  for (int i = 0; i < 150; ++i) textures.push_back({"t" + std::to_string(i), 0, i + 1, 2, 0});
  const std::string text = GmCmdUIControl::GetTextureString(textures);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Textrue count:150 TotalSize:") << "no size measured: an empty total";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 102);
  EXPECT_EQ(text.substr(text.find('\n') + 1, 19), "t149TSize150:2  siz") << "the most pixels first";

  // Equal pixel counts leave the bytes to decide, so big comes first although it is given second.
  // The total is 1500 + 1234567 = 1236067.
  textures = {{"small", 0, 1, 1, 1500}, {"big", 0, 1, 1, 1234567}};
  EXPECT_EQ(GmCmdUIControl::GetTextureString(textures),
            "Textrue count:2 TotalSize:1,236,067\nbigTSize1:1  size:1,234,567\nsmallTSize1:1  size:1,500\n");
}

TEST(GmReportsTest, TheAnimationReportOrdersUnmeasuredClipsByLength) {
  // idle is given first, but attack is longer, 3.25 against 1.5, and so leads.
  const std::string text = GmCmdUIControl::GetAnimationString({{"idle", 1.5f, 0, 0, 0}, {"attack", 3.25f, 0, 0, 0}});
  EXPECT_EQ(text, "Ani count:2 TotalSize:\nattack  Ani len:3.25  size:\nidle  Ani len:1.5  size:\n");
}

class GmLoadedReportsTest : public engine::testing::EngineTest {
 protected:
  // The number a report's heading gives after its label.
  static int Counted(const std::string& inReport, std::string_view inLabel) {
    const size_t at = inReport.find(inLabel);
    // stoi stops at the first character after the digits, so "count:150 TotalSize:" gives 150. A
    // missing label gives -1, which no real count can equal.
    return at == std::string::npos ? -1 : std::stoi(inReport.substr(at + inLabel.size()));
  }
};

TEST_F(GmLoadedReportsTest, TheReportsSeeWhatIsLoadedThoughNoSceneShowsIt) {
  // Whatever earlier tests of this process left held counts as well.
  const int texturesBefore = Counted(GmCmdUIControl::GetTextureString(), "Textrue count:");
  const int clipsBefore = Counted(GmCmdUIControl::GetAnimationString(), "Ani count:");

  // Only supplies the PNG bytes. Being made in code and shown nowhere, it adds nothing to the
  // count, like unshown below.
  engine::Texture2D picture(3, 2);
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  WriteContent("UI/Loose.png", std::string(png.begin(), png.end()));
  std::shared_ptr<engine::Texture2D> loose = engine::Texture2D::Load("UI/Loose");
  ASSERT_NE(loose, nullptr);
  auto target = std::make_shared<engine::RenderTexture>(8, 4, 0);
  auto avatar = std::make_shared<engine::Texture2D>(5, 5);
  avatar->name = "Avatar";
  auto unshown = std::make_shared<engine::Texture2D>(7, 7);
  unshown->name = "Unshown";
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // An inactive holder is enough: the RawImage's reference makes the avatar count, whether or not
  // it is drawn.
  holder->SetActive(false);
  holder->AddComponent<engine::RawImage>()->texture = avatar;

  std::string textures = GmCmdUIControl::GetTextureString();
  // The three are the loaded file, the render texture, which has no name, and the avatar.
  EXPECT_EQ(Counted(textures, "Textrue count:"), texturesBefore + 3) << textures;
  for (const char* line : {"\nLooseTSize3:2  size:\n", "\nTSize8:4  size:\n", "\nAvatarTSize5:5  size:\n"})
    EXPECT_NE(textures.find(line), std::string::npos) << line << " in " << textures;
  EXPECT_EQ(textures.find("Unshown"), std::string::npos) << "made in code and shown nowhere";
  loose.reset();
  target.reset();
  textures = GmCmdUIControl::GetTextureString();
  EXPECT_EQ(Counted(textures, "Textrue count:"), texturesBefore + 1) << "let go: no longer held";

  WriteContent("Animator/Loose.controller", R"({ "clips": [ { "name": "swing", "length": 2 } ],
    "layers": [ { "name": "Base Layer", "states": [ { "name": "S", "clip": "swing" } ] } ] })");
  // The pointer stays in scope until the report is made, since the reports cover only what is
  // still held.
  std::shared_ptr<engine::RuntimeAnimatorController> controller =
      engine::RuntimeAnimatorController::Load("Animator/Loose");
  ASSERT_NE(controller, nullptr);
  const std::string clips = GmCmdUIControl::GetAnimationString();
  EXPECT_EQ(Counted(clips, "Ani count:"), clipsBefore + 1);
  EXPECT_NE(clips.find("\nswing  Ani len:2  size:\n"), std::string::npos) << "a loaded clip on no animator: " << clips;

  // The type is registered before the prefab is read, because the file names its component by
  // type. No object is made from the template.
  engine::ComponentRegistry::Register<RenderToTextureLive2dModel>();
  WriteContent("Show/Pet_12.prefab",
               R"({ "name": "Pet_12", "components": [ { "type": "RenderToTextureLive2dModel" } ] })");
  std::string error;
  ASSERT_NE(engine::AssetCache::SharedTemplate("Show/Pet_12", error), nullptr) << error;
  const std::string audio = GmCmdUIControl::GetAudioString();
  EXPECT_EQ(audio.substr(0, audio.find("Audio count:")), "Pet_12\n") << "the template's model, before the clips";
}

}  // namespace

TEST_F(GmCmdUIControlTest, TheGuildQuestResetStoresTheRepliedStateAndSpeaksAfterAFailureToo) {
  Reply("GuildQuestHandler.GM_ResetQuesr", R"({"_id":"a1","Contribute":7})");
  Console()->OnResetGuildQuest();
  Frames(3);
  ASSERT_TRUE(Account().GuildAccountInfo.has_value());
  EXPECT_EQ(Account().GuildAccountInfo->Contribute, 7);
  EXPECT_EQ(BoxText(), "msg|重設任務完成");

  // Hides the first message, so that the second cannot be mistaken for it.
  Box()->gameObject()->SetActive(false);
  ASSERT_EQ(BoxText(), "");
  http->errors["GuildQuestHandler.GM_ResetQuesr"] = "Refused";
  // The refusal and a body with 9 are scripted together, so a value still at 7 shows that the body
  // of a refused request is not stored.
  Reply("GuildQuestHandler.GM_ResetQuesr", R"({"_id":"a1","Contribute":9})");
  Console()->OnResetGuildQuest();
  Frames(3);
  EXPECT_EQ(Account().GuildAccountInfo->Contribute, 7) << "a refused reset keeps the state";
  EXPECT_EQ(http->Routes("GuildQuestHandler.GM_ResetQuesr").size(), 2u);
  // The request layer puts its own error box up as well; the console's
  // message is among the boxes shown.
  bool said = false;
  for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
    said = said || (box->ContentText && box->ContentText->text == "重設任務完成");
  EXPECT_TRUE(said);
}

TEST_F(GmCmdUIControlTest, TheGuildBossDamageLogsTheBossHpOnlyWithABossRecord) {
  // DropID supplies the scene and DropCount the damage.
  Type(Console()->DropID, "GB1");
  Type(Console()->DropCount, "250");
  Reply("GuildBossHandler.GM_GuildBossDamage", R"({"Scene":"GB1","Damage":250})");
  {
    engine::testing::LogCapture log;
    Console()->OnGuildBossDamage();
    Frames(3);
    // Makes sure the request went out; without it the missing log line would prove nothing.
    ASSERT_EQ(http->Routes("GuildBossHandler.GM_GuildBossDamage").size(), 1u);
    EXPECT_FALSE(log.Contains("NowBossHP:")) << "no guild boss data held";
  }
  Guild::GuildBoss::GuildBossInfo held;
  // The record is for the same scene as the reply, GB1.
  held.Scene = "GB1";
  Account().GuildBossContainer.Data = Guild::GuildBoss::GuildBossData(held);
  engine::testing::LogCapture log;
  Console()->OnGuildBossDamage();
  Frames(3);
  const auto sent = http->Last("GuildBossHandler.GM_GuildBossDamage");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->at("Scene"), "GB1");
  EXPECT_EQ(sent->at("Damage"), 250);
  // A stage without boss stats counts the default HP; the reply's damage
  // is taken off it.
  EXPECT_EQ(log.Count("NowBossHP:" + std::to_string(Guild::GuildBoss::GuildBossInfo::sMaxHP - 250)), 1);
}
