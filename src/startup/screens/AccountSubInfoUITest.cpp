/*
 * Tests the head picture, frame and text handling of AccountSubInfoUI, with small in-memory tables
 * and the real icon files copied into the test's content folder. The picture tests call
 * SetHeadIcon on bare images and run frames so that pending loads can finish, then compare the
 * name of the sprite shown. The profile tests build cards and rows from text components and read
 * the texts back, and they put AccountInfoUIControl through the same checks. The tables and the
 * lobby hook are shared static state, which is set for each test as it needs it.
 */
#include "startup/screens/AccountSubInfoUI.h"

#include "app/LoginServices.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "startup/screens/AccountInfoUIControl.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Portraits and frames as the shipped tables and pictures have them.
class ProfileWidgets : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // The loads in these tests read real files, so the icons must be under the test's own content
    // root before the first request.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Icon", root_ / "content" / "Icon",
                          std::filesystem::copy_options::recursive);
    // The order matters: row 5 comes first and is what an unknown id falls back to. Row 40 names a
    // picture that cannot be loaded, which exercises the failure path as opposed to a missing row.
    ASSERT_TRUE(HeadPicStaticData::InitStaticData("ID,IconName\n5,HeadPic_5\n17,HeadPic_17\n40,Missing\n", true));
    ASSERT_TRUE(HeadFrameStaticData::InitStaticData("ID,IconName\n1,Frame_1\n", true));
    lobbyPicture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    // The name is what Shows returns, so the default picture can be told from the loaded ones.
    lobbyPicture->name = "lobby default";
  }
  void TearDown() override {
    // The tables are static and would otherwise still hold these rows when the next test starts.
    HeadPicStaticData::ClearStaticData();
    HeadFrameStaticData::ClearStaticData();
    LoginTest::TearDown();
  }

  // Tests that skip this run as in the login scene, where no default head picture exists.
  void LobbyExists() {
    LoginServices::Current().LobbyMainUIControl.DefaultHeadPic = [this] {
      return std::optional<std::shared_ptr<engine::Sprite>>(lobbyPicture);
    };
  }
  static engine::Image* NewImage(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Image>();
  }
  static std::string Shows(const engine::Image* image) { return image->sprite ? image->sprite->name : "nothing"; }

  std::shared_ptr<engine::Sprite> lobbyPicture;
};

TEST_F(ProfileWidgets, AHeadLoadsItsRowsPictureAndAnUnknownHeadTheDefaultPortraits) {
  LobbyExists();
  engine::Image* head = NewImage("Head");
  AccountSubInfoUI::SetHeadIcon("17", "", head, nullptr);
  EXPECT_EQ(Shows(head), "nothing") << "cleared while the picture loads";
  ASSERT_TRUE(Until([&] { return head->sprite != nullptr; }));
  EXPECT_EQ(Shows(head), "HeadPic_17");

  for (const char* unknown : {"404", ""}) {
    AccountSubInfoUI::SetHeadIcon(unknown, "", head, nullptr);
    // SetHeadIcon cleared the image first, so a sprite seen here belongs to the new request and
    // cannot be the HeadPic_17 left from before.
    ASSERT_TRUE(Until([&] { return head->sprite != nullptr; }));
    EXPECT_EQ(Shows(head), "HeadPic_5") << "the first portrait of the table, for '" << unknown << "'";
  }

  // Id 40 has a row, so a load is started and the default comes from its callback after the
  // failure, not from the branch for a missing row.
  AccountSubInfoUI::SetHeadIcon("40", "", head, nullptr);
  Frames(10);
  EXPECT_EQ(Shows(head), "lobby default") << "a row whose picture cannot be loaded";

  // With the table empty there is no first row to fall back to, so the lookup gives null and the
  // default is set inside the call. That is why no frames run before the check.
  HeadPicStaticData::ClearStaticData();
  AccountSubInfoUI::SetHeadIcon("404", "", head, nullptr);
  EXPECT_EQ(Shows(head), "lobby default") << "no portrait table: at once, without a load";
}

TEST_F(ProfileWidgets, WithoutALobbyScreenTheHeadStaysEmpty) {
  engine::Image* head = NewImage("Head");
  // Starts from a visible picture, so that an empty image at the end proves it was cleared and not
  // merely never filled.
  head->sprite = lobbyPicture;
  AccountSubInfoUI::SetHeadIcon("40", "", head, nullptr);
  Frames(10);
  EXPECT_EQ(Shows(head), "nothing");
  HeadPicStaticData::ClearStaticData();
  head->sprite = lobbyPicture;
  AccountSubInfoUI::SetHeadIcon("404", "", head, nullptr);
  EXPECT_EQ(Shows(head), "nothing");
}

// A reused row asks again for its image before the first picture is in:
// only the latest request may show.
TEST_F(ProfileWidgets, APictureArrivingForAnOlderRequestIsDropped) {
  LobbyExists();
  engine::Image* head = NewImage("Head");
  AccountSubInfoUI::SetHeadIcon("17", "", head, nullptr);
  // The unknown id falls back to row 5, so two loads are on their way for one image and the one
  // for HeadPic_17 has to lose.
  AccountSubInfoUI::SetHeadIcon("404", "", head, nullptr);
  Frames(10);
  EXPECT_EQ(Shows(head), "HeadPic_5");

  // The same race with the rows swapped: now 17 is the later request, so a result that simply
  // favoured the table's first row would fail here.
  AccountSubInfoUI::SetHeadIcon("5", "", head, nullptr);
  AccountSubInfoUI::SetHeadIcon("17", "", head, nullptr);
  Frames(10);
  EXPECT_EQ(Shows(head), "HeadPic_17");

  AccountSubInfoUI::SetHeadIcon("5", "", head, nullptr);
  // Clearing the table while picture 5 is loading makes the next call take the branch without a
  // load. That branch must also drop the pending request, or picture 5 would later replace the
  // default.
  HeadPicStaticData::ClearStaticData();
  AccountSubInfoUI::SetHeadIcon("404", "", head, nullptr);
  Frames(10);
  EXPECT_EQ(Shows(head), "lobby default") << "the load still on its way when the table had no row";
}

TEST_F(ProfileWidgets, TheFrameLoadsThroughTheItemIconLoaderAndAnUnknownFrameKeepsItsPicture) {
  engine::Image* frame = NewImage("Frame");
  // A null head skips the head part completely, so id 5 starts no load here.
  AccountSubInfoUI::SetHeadIcon("5", "1", nullptr, frame);
  ASSERT_TRUE(Until([&] { return frame->sprite != nullptr; }));
  EXPECT_EQ(Shows(frame), "Frame_1");

  // Frames have no first-row fallback: id 99 finds no row, nothing is requested, and Frame_1 from
  // the step above stays. The extra frames give a load started by mistake time to show.
  for (const char* id : {"", "99"}) {
    AccountSubInfoUI::SetHeadIcon("5", id, nullptr, frame);
    Frames(5);
    EXPECT_EQ(Shows(frame), "Frame_1") << "'" << id << "'";
  }

  std::vector<std::string> asked;
  // Once this hook is set, LoadFrame hands it the path and image and starts no load of its own. It
  // is called within SetHeadIcon, so the path can be checked without running frames.
  LoginServices::Current().ItemIconControl.GetIconSrpite = [&](const std::string& path, engine::Image* image) {
    if (image == frame) asked.push_back(path);
  };
  AccountSubInfoUI::SetHeadIcon("5", "1", nullptr, frame);
  EXPECT_THAT(asked, ::testing::ElementsAre("Icon/HeadFrame/Frame_1"));
}

TEST_F(ProfileWidgets, AProfileFillsTheWidgetsItsTemplateHas) {
  UseTexts({{"UI_Friend_LastLogin", "Seen"}, {"UI_Time_DayAgo", "{0} d"}, {"UI_Time_YearAgo", "{0} y"}});
  // Fixes the clock at 20000 whole days after the epoch, so the ages below do not depend on when
  // the test runs.
  engine::WallClock::Set(engine::SysMillis(std::chrono::hours(24 * 20000)));
  AccountSubInfo info;
  info.Name = "Rin";
  info.Level = 31;
  info.FightValue = 45210;
  info.GName = "Lanterns";
  // The card has no HeadPic widget, so SetHeadIcon gets a null image and this id is not looked up.
  info.HeadPic = "404";
  // 400 days is more than one year and less than two, so the year text is chosen and gives "Seen 1
  // y".
  info.LastLogin = TimeHelper::NowTime() - std::chrono::days(400);

  auto text = [](engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    return go->AddComponent<engine::Text>();
  };
  engine::GameObject* card = engine::GameObject::Create("Card");
  auto* widget = card->AddComponent<AccountSubInfoUI>();
  widget->Name = text(card, "Name");
  widget->Level = text(card, "Level");
  widget->LastLoginTime = text(card, "LastLogin");
  // FightValue and GuildName are still unset here, which shows that missing widgets do not keep
  // the others from being filled.
  widget->SetAccountInfo(info);
  EXPECT_EQ(widget->Name->text, "Rin");
  EXPECT_EQ(widget->Level->text, "31");
  EXPECT_EQ(widget->LastLoginTime->text, "Seen 1 y");

  // The same profile is applied again with the two widgets in place, and now they are filled as
  // well.
  widget->FightValue = text(card, "FightValue");
  widget->GuildName = text(card, "Guild");
  widget->SetAccountInfo(info);
  EXPECT_EQ(widget->FightValue->text, "45210");
  EXPECT_EQ(widget->GuildName->text, "Lanterns");

  AccountInfo own;
  own.Name = "Ann";
  own.Level = 7;
  // Three days stay below a year, so this row uses the day text and gives "Seen 3 d".
  own.LastLogin = TimeHelper::NowTime() - std::chrono::days(3);
  engine::GameObject* row = engine::GameObject::Create("Row");
  auto* ownRow = row->AddComponent<AccountInfoUIControl>();
  ownRow->Name = text(row, "Name");
  ownRow->Level = text(row, "Level");
  ownRow->LastLoginTime = text(row, "LastLogin");
  ownRow->SetAccountInfo(own);
  EXPECT_EQ(ownRow->Name->text, "Ann");
  EXPECT_EQ(ownRow->Level->text, "7");
  EXPECT_EQ(ownRow->LastLoginTime->text, "Seen 3 d");
  EXPECT_EQ(ownRow->AccountInfo().Name, "Ann");
}

// The profile widgets of friend lists, guild members and join requests show
// what other players wrote with its tags as written.
TEST_F(ProfileWidgets, OtherPlayersNamesShowTheirMarkupAsWritten) {
  auto text = [](engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    return go->AddComponent<engine::Text>();
  };
  AccountSubInfo friendInfo;
  friendInfo.Name = "<color=red>Rin</color>";
  // The size tag is left unclosed on purpose of the case: a name need not be well-formed markup to
  // be shown as written.
  friendInfo.GName = "<size=200>Lanterns";
  engine::GameObject* card = engine::GameObject::Create("Card");
  auto* widget = card->AddComponent<AccountSubInfoUI>();
  widget->Name = text(card, "Name");
  widget->GuildName = text(card, "Guild");
  widget->SetAccountInfo(friendInfo);

  AccountInfo member;
  member.Name = "<b>Ann";
  engine::GameObject* row = engine::GameObject::Create("Row");
  auto* memberRow = row->AddComponent<AccountInfoUIControl>();
  memberRow->Name = text(row, "Name");
  memberRow->SetAccountInfo(member);

  struct Label {
    const char* name;
    std::string shown;
    std::string written;
  };
  // Compares with the result of MarkupText::Plain instead of a fixed string, so the test requires
  // that the names pass through it without fixing how it marks the tags.
  for (const Label& label : {Label{"friend's name", widget->Name->text, friendInfo.Name},
                             Label{"friend's guild", widget->GuildName->text, friendInfo.GName},
                             Label{"member's name", memberRow->Name->text, member.Name}})
    EXPECT_EQ(label.shown, MarkupText::Plain(label.written)) << label.name;
  EXPECT_EQ(memberRow->AccountInfo().Name, "<b>Ann") << "the record keeps what was written";
}

}  // namespace
