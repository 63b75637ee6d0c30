/*
 * Runs the mail box, its rows and the detail panel against scripted server replies and checks the
 * shown texts, the visible objects and the requests sent. Each test scripts a mail list with Box
 * before Open runs the opening calls in the tool bar's order, then reads the rows and the detail
 * back from the live panel. Panels arrive through a callback that fills a local pointer, so frames
 * are run before that pointer is used. The query interval is crossed by running frames, not by
 * waiting.
 */
#include "social/MailManager.h"
#include "social/model/MailStaticData.h"
#include "social/screens/MailInfoPanel.h"
#include "social/screens/MailItem.h"
#include "social/screens/MailPanel.h"
#include "social/screens/SocialScreens.h"

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::MailInfoPanel;
using Game::MailItem;
using Game::MailPanel;
using item_testing::Fill;

class MailScreensTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SocialScreens::RegisterTypes();
    // 3001 and 3002 serve as attachments below; 50 is a third item, so that a mail can hold a
    // mixed set.
    Fill<ItemStaticData>("ID,TYPE,NAME\n3001,16,Book\n3002,16,Tome\n50,0,Diamonds\n");
    // Type 2 has AutoDelete 0 and stays in the box once taken, type 3 has AutoDelete 1 and leaves
    // it. The tests choose between the two behaviours by the StaticID they pass to Entry.
    MailStaticData::InitStaticData(
        "ID,Type,From,Title,Content,RetentionDays,AutoDelete\n2,Gift,Staff,Gift,Body,30,0\n3,Reward,Staff,Reward,Body,7,1\n",
        true);
  }
  void TearDown() override {
    // The table is static and would outlast the test, so it is cleared here along with the base
    // fixture's state.
    MailStaticData::ClearStaticData();
    ItemScreensTest::TearDown();
  }

  static MailManager& Mails() { return *GameControl::Instance()->AccountManager->MailManager; }

  // A mail entry as the server lists it.
  static std::string Entry(const std::string& id, const std::string& type, bool received, const std::string& items) {
    // The items argument is the inside of the JSON object: "3001":2 becomes "Items":{"3001":2},
    // and an empty string gives a mail without attachments. The creation time is the same for
    // every entry, which is why a row's date reads 2024/03/09.
    return R"({"_id":")" + id + R"(","StaticID":")" + type + R"(","Received":)" + (received ? "true" : "false") +
           R"(,"CreateTime":"2024/3/9 10:0:0","Items":{)" + items + "}}";
  }
  void Box(const std::vector<std::string>& entries) {
    std::string list;
    // The list is empty only before the first entry, so the comma goes between entries and never
    // in front. No entries give an empty "Mails" array.
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    Reply("MailHandler.QueryAllMail", R"({"Mails":[)" + list + "]}");
  }

  // What the tool bar's mail button does once the panel is there.
  MailPanel* Open() {
    MailPanel* panel = nullptr;
    MailPanel::GetPanel([&](MailPanel* p) { panel = p; });
    // The panel may have to be loaded first, so the callback can come some frames later. EXPECT is
    // used because ASSERT cannot leave a function that returns a value; the null return below lets
    // the caller assert instead.
    EXPECT_TRUE(Until([&] { return panel != nullptr; }, 2));
    if (!panel) return nullptr;
    panel->gameObject()->SetActive(true);
    panel->Refresh();
    panel->Show();
    panel->OnMailInfo();
    // Leaves frames for the mail reply to come in and for the list to fill its cells before a test
    // reads them.
    Frames(3);
    return panel;
  }
  // Counts from the start of the test, so a second opening without a query leaves the number
  // unchanged.
  std::size_t Queries() const { return http->Routes("MailHandler.QueryAllMail").size(); }
  // Sees the cells the recycling list shows at the moment, not the mails behind them. The boxes
  // here are small enough for the two counts to match.
  static std::vector<MailItem*> Rows(MailPanel* panel) {
    std::vector<MailItem*> rows;
    for (engine::Transform* cell : panel->MailList->ShownCells())
      if (auto* row = cell->gameObject()->GetComponent<MailItem>()) rows.push_back(row);
    return rows;
  }
};

TEST_F(MailScreensTest, AnEmptyBoxReadsNoneOfFiftyWithItsNoticeAndOpensNoDetail) {
  Box({});
  MailPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Count->text, "0/50");
  EXPECT_TRUE(Shown(panel->MailInfoObject));
  EXPECT_FALSE(Shown(panel->GetAllMail));
  EXPECT_FALSE(Shown(panel->GetOneMail));
  EXPECT_FALSE(MailInfoPanel::IsShow());
  EXPECT_TRUE(Rows(panel).empty());
}

TEST_F(MailScreensTest, TheBoxQueriesAtMostOnceEveryFortySeconds) {
  Box({Entry("m1", "2", false, R"("3001":2)")});
  MailPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // No engine time to speak of has passed since the first opening, so this one falls inside
  // kQueryInterval.
  Open();
  EXPECT_EQ(Queries(), 1u) << "the second opening only redraws";
  EXPECT_EQ(panel->Count->text, "1/50");
  // 130 steps of a third of a second are about 43.3 s, just over the 40 s of kQueryInterval, so
  // the next Show may query again.
  rt().RunFrames(130, 1.0f / 3);  // 43 s of engine time
  Open();
  EXPECT_EQ(Queries(), 2u);
}

TEST_F(MailScreensTest, ARowShowsTheFirstAttachmentAndTheDetailTheNewestMail) {
  // m1 is untaken with three attachments, m0 is taken and has none; each stands for one kind of
  // row. The order in the reply is the order of the rows.
  Box({Entry("m1", "2", false, R"("3001":2,"3002":1,"50":10)"), Entry("m0", "2", true, "")});
  MailPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::vector<MailItem*> rows = Rows(panel);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_NE(rows[0]->ItemIcon->ItemData(), nullptr);
  EXPECT_EQ(rows[0]->ItemIcon->ItemData()->StaticID(), "3001");
  EXPECT_EQ(rows[0]->ItemIcon->ItemData()->Count, 2);
  EXPECT_EQ(rows[0]->Date->text, "2024/03/09");
  EXPECT_FALSE(Shown(rows[0]->DelButton)) << "not received yet";
  EXPECT_EQ(rows[1]->ItemIcon->ItemData(), nullptr) << "a notice shows the announcement icon";
  EXPECT_FALSE(Shown(rows[1]->ItemIcon->ColorFrame));
  EXPECT_TRUE(Shown(rows[1]->DelButton));
  EXPECT_TRUE(Shown(panel->GetAllMail)) << "a mail waits";

  ASSERT_TRUE(MailInfoPanel::IsShow());
  MailInfoPanel* info = nullptr;
  MailInfoPanel::GetPanel([&](MailInfoPanel* p) { info = p; });
  Frames(1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->_MailData._id, "m1");
  EXPECT_EQ(info->transform()->parent(), panel->InfoAnchor->transform());
  // The detail lists all three attachments, where the row shows just the first.
  EXPECT_EQ(info->ItemListUIControl->Items().size(), 3u);
  EXPECT_TRUE(info->Get->interactable);
  // Deleting it would throw the attachments away: its row has no delete
  // either.
  EXPECT_FALSE(info->Del->interactable);
  // Calls the handler directly, past the disabled button, so the handler itself has to hold the
  // request back.
  info->OnDel();
  EXPECT_TRUE(http->Routes("MailHandler.DelMail").empty());
}

// Titles, senders and body arguments are written by players or the server:
// their tags show as written, while the mail table's own formats and the
// game's texts an argument names keep theirs.
TEST_F(MailScreensTest, OtherPlayersAndTheServersTextShowsItsMarkupAsWritten) {
  // Type 4 holds text keys instead of plain words, so its title, sender and body are looked up in
  // the texts set below and can carry formats and tags.
  MailStaticData::InitStaticData(
      "ID,Type,From,Title,Content,RetentionDays,AutoDelete\n4,Gift,Mail_From,Mail_Title,Mail_Body,30,0\n", true);
  Texts({{"Mail_From", "<b>Staff</b>"},
         {"Mail_Title", "<color=#FFD700>{0}</color>"},
         {"Mail_Body", "From {0}: {1}"},
         {"UI_Mail_Gold", "<b>gold</b>"}});
  // m2 brings its own title and sender plus two body arguments, one written by a player and one
  // naming a game text. m1 brings only a title argument, so its title and sender come from the
  // table.
  Box({R"({"_id":"m2","StaticID":"4","CreateTime":"2024/3/9 10:0:0","Items":{},)"
       R"("CustomTitle":"<color=red>Free</color>","CustomFrom":"<size=200>Boss</size>",)"
       R"("Contents":["<color=red>Ann</color>","UI_Mail_Gold"]})",
       R"({"_id":"m1","StaticID":"4","CreateTime":"2024/3/8 10:0:0","Items":{},"Titles":["<size=200>big"]})"});
  MailPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::vector<MailItem*> rows = Rows(panel);
  ASSERT_EQ(rows.size(), 2u);
  MailInfoPanel* info = nullptr;
  MailInfoPanel::GetPanel([&](MailInfoPanel* p) { info = p; });
  Frames(1);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->_MailData._id, "m2");
  // Copies, because SetData below puts the other mail into the same detail panel and overwrites
  // both labels.
  const std::string detailTitle = info->Title->text;
  const std::string detailBody = info->Info->text;
  info->SetData(rows[1]->_MailData);

  // Standing between '<' and the tag name, it keeps the text from being read as a tag.
  const std::string z = "\xE2\x80\x8B";  // after each '<' of outside text
  struct Label {
    const char* name;
    std::string shown;
    std::string expected;
  };
  // In the title "<color=#FFD700>{0}</color>" only the '<' of the inserted argument gets the mark,
  // while the table's own tag stays whole. In the body the first argument is marked, and the
  // second becomes the game's "<b>gold</b>" unmarked.
  for (const Label& label : {
           Label{"custom title in the row", rows[0]->Topic->text, "<" + z + "color=red>Free<" + z + "/color>"},
           Label{"custom title in the detail", detailTitle, "<" + z + "color=red>Free<" + z + "/color>"},
           Label{"custom sender", rows[0]->From->text, "<" + z + "size=200>Boss<" + z + "/size>"},
           Label{"body arguments", detailBody, "From <" + z + "color=red>Ann<" + z + "/color>: <b>gold</b>"},
           Label{"title argument in the row", rows[1]->Topic->text, "<color=#FFD700><" + z + "size=200>big</color>"},
           Label{"title argument in the detail", info->Title->text, "<color=#FFD700><" + z + "size=200>big</color>"},
           Label{"the table's sender", rows[1]->From->text, "<b>Staff</b>"},
       })
    EXPECT_EQ(label.shown, label.expected) << label.name;
}

TEST_F(MailScreensTest, TakeAllSendsNothingWhenEverythingIsTakenAndOtherwiseMarksEveryRow) {
  // The only mail is already taken, so taking all has nothing to ask the server for.
  Box({Entry("m1", "2", true, R"("3001":2)")});
  MailPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnGetAll();
  EXPECT_TRUE(http->Routes("MailHandler.ReceiveAllMail").empty());

  // One untaken mail that deletes itself, one untaken that stays and one already taken. The new
  // list is seen only after another query, so the interval has to pass before Open.
  Box({Entry("m3", "3", false, R"("3002":1)"), Entry("m2", "2", false, R"("3001":2)"), Entry("m1", "2", true, "")});
  rt().RunFrames(130, 1.0f / 3);  // 43 s of engine time
  Open();
  Reply("MailHandler.ReceiveAllMail", R"({"Items":[{"_id":"b1","_StaticID":"3001","Count":2},{"_id":"b2","_StaticID":"3002","Count":1}]})");
  panel->OnGetAll();
  Frames(3);
  EXPECT_EQ(http->Routes("MailHandler.ReceiveAllMail").size(), 1u);
  const std::vector<MailItem*> rows = Rows(panel);
  ASSERT_EQ(rows.size(), 2u) << "the self-deleting reward mail is gone";
  for (MailItem* row : rows) {
    EXPECT_TRUE(Shown(row->IconGeted)) << row->_MailData._id;
    EXPECT_TRUE(Shown(row->DelButton)) << row->_MailData._id;
  }
  // With every remaining mail taken the control hides, and the count falls from three to two
  // because m3 removed itself.
  EXPECT_FALSE(Shown(panel->GetAllMail));
  EXPECT_TRUE(ExtraRewardUIControl::IsShow());
  EXPECT_EQ(panel->Count->text, "2/50");
}

TEST_F(MailScreensTest, TakingOneSelfDeletingMailClosesTheDetailAndAFailureChangesNothing) {
  Box({Entry("m3", "3", false, R"("3002":1)"), Entry("m2", "2", false, R"("3001":2)")});
  MailPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  MailInfoPanel* info = nullptr;
  MailInfoPanel::GetPanel([&](MailInfoPanel* p) { info = p; });
  Frames(1);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->_MailData._id, "m3");

  // The refusal comes first: both mails must stay in the service and the first must remain
  // untaken.
  Refuse("MailHandler.ReceiveMail", "E1");
  info->GetMail();
  Frames(2);
  EXPECT_EQ(Mails().Mails.size(), 2u);
  EXPECT_FALSE(Mails().Mails[0].Received);
  EXPECT_FALSE(MailInfoPanel::IsShow()) << "a self-deleting type closes the detail even after a failure";

  // Removes the refusal, so that the next request gets the reply set below.
  http->errors.clear();
  Reply("MailHandler.ReceiveMail", R"({"Items":[{"_id":"b2","_StaticID":"3002","Count":1}]})");
  // The failed attempt closed the detail, so it is opened again on the first mail, which is still
  // m3. The panel pointer from before stays in use.
  panel->OnMailInfo();
  Frames(2);
  ASSERT_TRUE(MailInfoPanel::IsShow());
  info->GetMail();
  Frames(2);
  ASSERT_EQ(Mails().Mails.size(), 1u);
  EXPECT_EQ(Mails().Mails[0]._id, "m2");
  EXPECT_FALSE(MailInfoPanel::IsShow());
  EXPECT_EQ(Rows(panel).size(), 1u);
}

}  // namespace
