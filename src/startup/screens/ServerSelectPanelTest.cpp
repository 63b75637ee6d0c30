/*
 * Drives the server picker against a scripted login server whose replies come at once, and checks
 * which row is selected, what the rows show and which id is answered. Each case scripts the list
 * reply first and opens the picker afterwards, because opening sends the request. The fixture
 * appends every answer to a vector, so a missing or doubled answer shows up as a wrong length. The
 * current choice is read back from the shared GameControl object, where the picker keeps it.
 */
#include "startup/screens/ServerSelectPanel.h"

#include "engine/testing/LogCapture.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using engine::testing::LogCapture;
using login_testing::ScriptedServer;

namespace {

class ServerPicker : public login_testing::LoginTest {
 protected:
  // The base set-up comes first, since it resets the login state and installs the screens. Game()
  // then stops the application's own coroutines and sets LoginState, the state in which the picker
  // opens on the main canvas rather than the top one.
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    Game();
  }

  // Opens the picker with the saved server id; the answer lands in `answer`.
  void Open(const std::string& saved) {
    ServerSelectPanel::ShowPanel(saved, "", [this](const std::string& id) {
      answers.push_back(id);
    });
    // Nothing here polls for the panel: these five frames are all the time it gets to come up and
    // fill its rows before a test reads them.
    Frames(5);
  }

  // Null both before the picker is up and after it has answered, because Shown skips inactive
  // screens. A hidden picker therefore counts as gone here, although the object still exists.
  static ServerSelectPanel* Picker() { return Shown<ServerSelectPanel>(); }

  static std::vector<std::string> RowNames(const ServerSelectPanel& picker) {
    std::vector<std::string> names;
    for (ServerInfoUI* row : picker.ShownRows()) names.push_back(row->Name->text);
    return names;
  }
  static std::vector<bool> RowsOn(const ServerSelectPanel& picker) {
    std::vector<bool> on;
    for (ServerInfoUI* row : picker.ShownRows()) on.push_back(row->SelectToggle->isOn());
    return on;
  }
  // Reads as empty while no server is selected.
  static std::string Selected() {
    const auto& info = GameControl::Instance()->SelectDBInfo;
    return info ? info->_id : std::string();
  }

  std::vector<std::string> answers;
};

// shownFrom is the index the list opens at and also the index of the one row that must be on. It
// counts in the sorted order 1, 10, 2, not in the order of the reply.
struct Preselection {
  const char* saved;
  const char* selected;
  int shownFrom;
};
// GoogleTest finds this overload by argument type and prints the saved id in a failure instead of
// the struct's raw bytes.
void PrintTo(const Preselection& c, std::ostream* os) { *os << "saved '" << c.saved << "'"; }

class ServerPreselection : public ServerPicker, public ::testing::WithParamInterface<Preselection> {};

// The reply lists 2, 1, 10: shown as 1, 10, 2 (ids compared as text).
TEST_P(ServerPreselection, SelectsTheSavedServerElseTheLastOneOfTheReply) {
  Servers({Server("2"), Server("1"), Server("10")});
  LogCapture log;
  Open(GetParam().saved);

  ServerSelectPanel* picker = Picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(answers.empty()) << "the picker waits for the player";
  EXPECT_THAT(RowNames(*picker), ::testing::ElementsAre("Server 1", "Server 10", "Server 2"));
  EXPECT_EQ(Selected(), GetParam().selected);
  EXPECT_EQ(picker->NowServerName->text, "Server " + std::string(GetParam().selected));
  EXPECT_EQ(picker->FirstShownIndex, GetParam().shownFrom);
  std::vector<bool> on(3, false);
  // For the saved id 2, shownFrom is 2 and the expected toggles are off, off, on. Comparing the
  // whole vector also catches a second row left on.
  on[static_cast<std::size_t>(GetParam().shownFrom)] = true;
  EXPECT_EQ(RowsOn(*picker), on);
  EXPECT_TRUE(log.Contains("DBCount:3"));
  EXPECT_FALSE(picker->ChannelToggle->gameObject()->activeSelf());

  picker->OnConfirm();
  EXPECT_THAT(answers, ::testing::ElementsAre(GetParam().selected));
  EXPECT_EQ(Picker(), nullptr);
}

// Id 7 is not in the reply, so the reply's last entry, 10, is selected; as text it sorts between 1
// and 2, which gives index 1. No saved id leads to the same result.
INSTANTIATE_TEST_SUITE_P(Saved, ServerPreselection,
                         ::testing::Values(Preselection{"", "10", 1}, Preselection{"2", "2", 2},
                                           Preselection{"7", "10", 1}),
                         [](const auto& info) {
                           // Names the cases Saved_none, Saved_2 and Saved_7. GoogleTest wants
                           // these names unique and made of letters, digits and underscores.
                           return std::string("Saved_") + (*info.param.saved ? info.param.saved : "none");
                         });

struct ListAnswer {
  const char* name;
  GameArea edition;
  std::function<void(ScriptedServer&)> reply;
  // The answer given without the player, or none when the picker waits.
  std::optional<std::string> atOnce;
};
void PrintTo(const ListAnswer& c, std::ostream* os) { *os << c.name; }

class ServerListAnswer : public ServerPicker, public ::testing::WithParamInterface<ListAnswer> {};

TEST_P(ServerListAnswer, AnswersAtOnceOnlyWithoutAChoiceToMake) {
  // The edition and the reply have to be in place before Open, because the picker decides on them
  // as soon as the list arrives.
  MiscSetting::Instance().GameArea = GetParam().edition;
  GetParam().reply(*server);
  Open("");
  // Asks whether an answer is expected, not whether it is a non-empty text: the failure cases hold
  // an empty id and still take this branch, while only nullopt means that the picker waits.
  if (GetParam().atOnce) {
    EXPECT_THAT(answers, ::testing::ElementsAre(*GetParam().atOnce));
    EXPECT_EQ(Picker(), nullptr);
  } else {
    EXPECT_TRUE(answers.empty());
    ASSERT_NE(Picker(), nullptr);
    Picker()->OnConfirm();
    EXPECT_THAT(answers, ::testing::ElementsAre("5"));
  }
}

// Written out by hand rather than with Server(), so this entry carries no Status field.
const auto kOneServer = [](ScriptedServer& s) {
  s.Json("AccountHandler.GetDBList", {{"Infos", boost::json::array{boost::json::object{{"_id", "5"}, {"Name", "Five"}}}}});
};

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerListAnswer,
    ::testing::Values(ListAnswer{"OneServer", GameArea::Global, kOneServer, "5"},
                      ListAnswer{"OneServerInKorea", GameArea::Korea, kOneServer, std::nullopt},
                      ListAnswer{"ListError", GameArea::Global,
                                 [](ScriptedServer& s) { s.Error("AccountHandler.GetDBList", "Down"); }, ""},
                      ListAnswer{"EmptyList", GameArea::Korea,
                                 [](ScriptedServer& s) { s.Json("AccountHandler.GetDBList", {{"Infos", boost::json::array{}}}); },
                                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPicker, RowsLightTheServersState) {
  Servers({Server("1", "UI_ServerStatus_Good"), Server("2", "UI_ServerStatus_New"), Server("3", "UI_ServerStatus_Busy"),
           Server("4", "UI_ServerStatus_Update"), Server("5", "UI_ServerStatus_Closed")});
  Open("1");
  ASSERT_NE(Picker(), nullptr);
  struct Lights {
    bool good, busy, update, isNew;
  };
  // One entry per row in list order; ids 1 to 5 sort the same way as they are sent. A new server
  // lights the good light together with the new marker, and the fifth state is an unknown one that
  // leaves everything dark.
  const std::vector<Lights> expected = {
      {true, false, false, false}, {true, false, false, true}, {false, true, false, false},
      {false, false, true, false}, {false, false, false, false}};
  const auto rows = Picker()->ShownRows();
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->DBInfo().Status);
    EXPECT_EQ(rows[i]->GoodLight->gameObject()->activeSelf(), expected[i].good);
    EXPECT_EQ(rows[i]->BusyLight->gameObject()->activeSelf(), expected[i].busy);
    EXPECT_EQ(rows[i]->UpdateLight->gameObject()->activeSelf(), expected[i].update);
    EXPECT_EQ(rows[i]->LeftNew->activeSelf(), expected[i].isNew);
    // Without a text table a state reads as its key.
    EXPECT_EQ(rows[i]->Status->text, rows[i]->DBInfo().Status);
  }
}

TEST_F(ServerPicker, ASelectionMovesButCannotBeClearedAndReopeningTheListDropsIt) {
  Servers({Server("1"), Server("2"), Server("3")});
  Open("1");
  ServerSelectPanel* picker = Picker();
  ASSERT_NE(picker, nullptr);
  picker->ShowPanel();
  ASSERT_TRUE(picker->Panel->activeSelf());

  picker->ShownRows()[2]->SelectToggle->SetIsOn(true);
  EXPECT_EQ(Selected(), "3");
  EXPECT_EQ(RowsOn(*picker), (std::vector<bool>{false, false, true}));

  // Switching off the selected row's toggle must leave the selection in place and the toggle on
  // again, so there is always a server to confirm.
  picker->ShownRows()[2]->SelectToggle->SetIsOn(false);
  EXPECT_EQ(Selected(), "3");
  EXPECT_EQ(RowsOn(*picker), (std::vector<bool>{false, false, true}));

  rt().input().TapKey(engine::KeyCode::Escape);
  // The key tap takes effect only once a frame has run.
  Frames(1);
  EXPECT_FALSE(picker->Panel->activeSelf()) << "the back key closes the list";
  EXPECT_NE(Picker(), nullptr) << "and the picker stays";

  // Reopening goes back to the server preselected when the list arrived, so the choice of 3 is
  // lost and confirming answers 1.
  picker->ShowPanel();
  EXPECT_EQ(Selected(), "1");
  EXPECT_EQ(RowsOn(*picker), (std::vector<bool>{true, false, false}));
  picker->OnConfirm();
  EXPECT_THAT(answers, ::testing::ElementsAre("1"));
}

}  // namespace
