/*
 * Drives a real RoomServer over loopback sockets with RoomPeer clients and checks what each client
 * receives, what the event log says and what the callbacks were given. The base fixture starts a
 * fresh server for each test and offers helpers that create, join and start rooms; the derived
 * fixtures replace its settings with short times for co-op, duel, King and record stages. Client
 * messages travel on separate connections, so a test waits for a relay or a log line before it
 * lets another client act on the result. Callbacks run on the server's thread, which is why their
 * recorders are locked.
 */
#include "RoomServer.h"

#include "testing/RoomPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using roomserver::RoomServer;
using roomserver_testing::RoomPeer;
namespace json = boost::json;

// A player record as the client sends it with create and join.
json::object Record(const std::string& inID, const std::string& inSession = "session-of-" + std::string("x")) {
  // The fields matter to later expectations: "Name A" is the form "NotLoaded" reports, the team
  // ["2"] is what a paid or kept result names, and "Session" must not reach another client.
  return {{"AID", inID}, {"Name", "Name " + inID}, {"RoleIDs", json::array{"2"}}, {"Session", inSession}};
}

// A missing key and a value that is not a string both read as empty text, so comparing with a
// non-empty id also proves that the key is there, and no call throws on an unexpected message.
std::string Text(const json::object& inMessage, std::string_view inKey) {
  const json::value* value = inMessage.if_contains(inKey);
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Looks at a snapshot of the log without waiting. Where the line may still be on its way, the
// tests use WaitForEvent instead.
bool HoldsText(const std::vector<std::string>& inLines, std::string_view inPart) {
  for (const std::string& line : inLines)
    if (line.find(inPart) != std::string::npos) return true;
  return false;
}

// Each test gets its own server, so room ids begin at "1" again and no ladder score or log line
// carries over from another test.
class RoomServerLoopback : public ::testing::Test {
 protected:
  // Replaces a server that is already running: the assignment destroys the old one, whose
  // destructor stops its thread, before the new one starts. The short keys are set here whatever
  // settings come in, because Spawn writes a record's HP as "DA" and "H". Port 0 takes any free
  // port, so test runs do not collide.
  void Serve(roomserver::Settings inSettings = {}) {
    inSettings.ShortKeys = "Data,DA\nHP,H\nSession,SS\n";
    server = std::make_unique<RoomServer>(std::move(inSettings));
    ASSERT_GT(server->Start(0), 0);
  }
  void SetUp() override { Serve(); }

  // The port is read at the time of the call. After another Serve the peers have to be made anew,
  // since the old ones were connected to the server that has gone.
  std::unique_ptr<RoomPeer> Peer() { return std::make_unique<RoomPeer>(server->port()); }

  // Creates a room as `inID`; its id, or empty.
  std::string Create(RoomPeer& ioPeer, const std::string& inID, const std::string& inSession = "secret-create",
                     const std::string& inScene = "1201") {
    // Scene "1201" is in none of the default co-op, duel or King stages, so a room made with the
    // defaults only relays and keeps HP: no clock, no revival and no result. Fixtures that want a
    // battle played out list their scene in the settings.
    ioPeer.Send({{"CreateR", inScene},
                 {"AID", inID},
                 {"Data", Record(inID, inSession)},
                 {"VKY", "roomproto"},
                 {"AutoMatch", true}});
    std::optional<json::object> created = ioPeer.NextWith("CreateR");
    // A refusal or a time-out gives an empty id, which the callers check with an ASSERT of their
    // own.
    if (!created || !created->at("CreateR").is_object()) return {};
    return Text(created->at("CreateR").as_object(), "ID");
  }
  // Sends the join and does not wait for the answer, so the same helper serves joins that are
  // accepted and joins that are refused.
  void JoinAs(RoomPeer& ioPeer, const std::string& inID, const std::string& inRoom,
              const std::string& inVersion = "roomproto", const std::string& inSession = "secret-join") {
    ioPeer.Send({{"JoinR", inRoom}, {"AID", inID}, {"VKY", inVersion}, {"Data", Record(inID, inSession)}});
  }
  // A and B in a started room; loaded: both battle scenes have set up
  // their levels (and heard the master).
  std::string StartedRoom(RoomPeer& ioA, RoomPeer& ioB, bool inLoaded = true, const std::string& inScene = "1201") {
    // The start goes through fixed steps: A creates, B joins, both say they are ready, A asks for
    // the start, B agrees if asked, and both hear "StartR". An empty return means that one of the
    // answers did not come.
    const std::string room = Create(ioA, "A", "secret-create", inScene);
    JoinAs(ioB, "B", room);
    // B's record has to be taken from A's stream here. Otherwise it would be counted below as one
    // of the two ready records.
    if (!ioB.NextWith("JoinR") || !ioA.NextWith("Data")) return {};
    ioA.Send({{"IsReady", true}});
    ioB.Send({{"IsReady", true}});
    // One record for each player's ready. The two clients use separate connections, so without
    // this wait A's "StartR" could overtake B's ready and be refused.
    if (!ioA.NextWith("Data") || !ioA.NextWith("Data")) return {};
    ioA.Send({{"StartR", "LD_Room"}});
    // A co-op room asks B first; a King or duel room starts at once.
    std::optional<json::object> toB = ioB.Next();
    while (toB && !toB->contains("AskStartR") && !toB->contains("StartR")) toB = ioB.Next();
    if (!toB) return {};
    // Either answer may come first, depending on the scene. When it is already "StartR", B's copy
    // has been read by the loop and must not be waited for again.
    if (toB->contains("AskStartR")) {
      ioB.Send({{"CanStartR", true}});
      if (!ioB.NextWith("StartR")) return {};
    }
    if (!ioA.NextWith("StartR")) return {};
    // "GReady" counts as loaded just as "LLoaded" does. Tests that pass false send the loading
    // messages themselves, to choose when the battle begins or to leave a player loading.
    if (inLoaded) {
      ioA.Send({{"GReady", 1}});
      ioB.Send({{"GReady", 1}});
      if (!ioA.NextWith("Master") || !ioB.NextWith("Master")) return {};
    }
    // Clears what the start left behind, so that a test which expects silence or counts messages
    // begins with quiet peers.
    ioA.Drain(100ms);
    ioB.Drain(100ms);
    return room;
  }
  // Builds a spawn whose first component carries the character record, with the HP under its short
  // keys "DA" and "H". The spawn must name its sender as the owner in "NID". Without a score id
  // the key is left out, and the hero then counts for its owner.
  json::object Spawn(const std::string& inOwner, const std::string& inID, std::int64_t inHP,
                     const std::string& inScoreID = "") {
    json::object record{{"CharID", "2"}, {"DA", json::object{{"H", inHP}, {"StaticID", "2"}}}};
    if (!inScoreID.empty()) record["ScoreID"] = inScoreID;
    json::object hero{{"R1", std::move(record)}};
    return {{"SpawnID", inID}, {"Index", 0}, {"NID", inOwner}, {"Serial", json::array{hero, json::object{}}}};
  }

  std::unique_ptr<RoomServer> server;
};

TEST_F(RoomServerLoopback, CreateAndJoinShareTheRecordsWithoutTheirSessions) {
  auto a = Peer();
  auto b = Peer();
  a->Send({{"CreateR", "1201"},
           {"AID", "A"},
           {"Data", Record("A", "secret-a")},
           {"VKY", "roomproto"},
           {"AutoMatch", true}});
  // Next and not NextWith: the test is about the order, and NextWith would pass over a room answer
  // that came too early.
  std::optional<json::object> netID = a->Next();
  ASSERT_TRUE(netID);
  EXPECT_EQ(Text(*netID, "NetID"), "A") << "the net id comes first, before the room";
  std::optional<json::object> created = a->NextWith("CreateR");
  ASSERT_TRUE(created);
  const json::object& room = created->at("CreateR").as_object();
  EXPECT_EQ(Text(room, "ID"), "1");
  EXPECT_EQ(Text(room, "SceneID"), "1201");
  EXPECT_TRUE(server->HasRoom("1"));

  // The record carries two sessions, one under the long key and one under the short key, so
  // stripping only one form would still leave a secret to be found in A's copy.
  json::object record = Record("B", "secret-b");
  record["SS"] = "secret-short";  // the short key of Session
  b->Send({{"JoinR", "1"}, {"AID", "B"}, {"VKY", "roomproto"}, {"Data", record}});
  std::optional<json::object> bNetID = b->Next();
  ASSERT_TRUE(bNetID);
  EXPECT_EQ(Text(*bNetID, "NetID"), "B");
  std::vector<json::object> toB = b->Drain();
  ASSERT_GE(toB.size(), 2u);
  EXPECT_TRUE(toB.front().contains("JoinR"));
  std::optional<json::object> aForB;
  for (const json::object& m : toB)
    if (m.contains("Data")) aForB = m.at("Data").as_object();
  ASSERT_TRUE(aForB) << "the joiner gets the records already in the room";
  EXPECT_EQ(Text(*aForB, "AID"), "A");
  EXPECT_EQ(aForB->at("IsMaster"), json::value(true));

  std::optional<json::object> bForA = a->NextWith("Data");
  ASSERT_TRUE(bForA);
  EXPECT_EQ(Text(*bForA, "From"), "B");
  const json::object& relayed = bForA->at("Data").as_object();
  EXPECT_EQ(Text(relayed, "AID"), "B");
  EXPECT_FALSE(relayed.contains("Session"));
  EXPECT_FALSE(relayed.contains("SS"));
  // The sessions used here all contain the word "secret", so one search through the serialized
  // message finds a leak under any key and at any depth. The log is searched for the same word
  // below.
  for (const json::object& m : toB) EXPECT_EQ(json::serialize(m).find("secret"), std::string::npos);
  EXPECT_FALSE(HoldsText(server->Events(), "secret")) << "the server keeps no session, not even in its log";

  // The team goes to the other player with the sender's id.
  b->Send({{"Roles", json::array{"3", 1}}});
  std::optional<json::object> team = a->NextWith("Roles");
  ASSERT_TRUE(team);
  EXPECT_EQ(Text(*team, "ID"), "B");
  EXPECT_EQ(Text(*team, "From"), "B");
  EXPECT_TRUE(b->Drain(200ms).empty()) << "no echo of the sender's own team";
}

// The order of the cases matters. The refusals for a connected account, another version and an
// unknown room are tried while seats are free, so a full room cannot be their cause; only then do
// P3 and P4 fill it.
TEST_F(RoomServerLoopback, AJoinThatCannotBeIsRefusedWithJoinErr) {
  auto master = Peer();
  const std::string room = Create(*master, "M");
  ASSERT_EQ(room, "1");
  std::vector<std::unique_ptr<RoomPeer>> members;
  // The peers are kept in members for the whole test. Letting one go would close its connection
  // and free the seat, and the room would never fill up.
  const auto join = [&](const char* inID) {
    members.push_back(Peer());
    JoinAs(*members.back(), inID, room);
    return members.back()->NextWith("JoinR").has_value();
  };
  ASSERT_TRUE(join("P2"));

  struct Case {
    const char* room;
    const char* id;
    const char* version;
    const char* why;
  };
  // The refusal must be the first thing the client hears. The text in why is also searched for in
  // the log, so a join refused for a different reason fails the case.
  const auto refused = [&](const Case& c) {
    auto peer = Peer();
    JoinAs(*peer, c.id, c.room, c.version);
    std::optional<json::object> answer = peer->Next();
    EXPECT_TRUE(answer && answer->contains("JoinErr")) << c.why;
    EXPECT_TRUE(server->WaitForEvent(c.why, 2s)) << c.why;
  };
  refused({"1", "P2", "roomproto", "the account is already connected"});
  refused({"1", "X3", "oldproto0", "another room-protocol version"});
  refused({"77", "X1", "roomproto", "(join 77): no such room"});
  ASSERT_TRUE(join("P3"));
  ASSERT_TRUE(join("P4"));
  // M, P2, P3 and P4 hold the four seats of Limits::PlayersPerRoom, so X2 is the first player
  // without one.
  refused({"1", "X2", "roomproto", "(join 1): the room is full"});

  // A started room takes no one either.
  auto a = Peer();
  // Room 1 is full by now, so the started room has to be a second one. With two of its four seats
  // free, only the start can be the reason for refusing Late.
  auto b = Peer();
  const std::string started = StartedRoom(*a, *b);
  ASSERT_FALSE(started.empty());
  refused({started.c_str(), "Late", "roomproto", "the room has started"});
}

// Beside a game server the admission check decides: here each account's
// one live session is "live-" and its id.
TEST_F(RoomServerLoopback, ACreateOrJoinWhoseSessionIsNotTheAccountsIsRefusedAndSeatsNoOne) {
  // The admission check runs on the server's thread while the test reads the list on its own, so
  // both take this lock.
  std::mutex asked;
  std::vector<std::string> checks;
  roomserver::Settings settings;
  settings.Admit = [&](const std::string& inAccount, const std::string& inSession,
                       const std::string& inScene) -> std::optional<std::string> {
    std::lock_guard lock(asked);
    checks.push_back(inAccount + "/" + inSession + "/" + inScene);
    // Only "live-" followed by the account's own id passes: A with "live-A" is seated, B with
    // "live-A" is refused.
    if (inSession != "live-" + inAccount) return "SessionError";
    return std::nullopt;
  };
  server.reset();
  Serve(std::move(settings));

  auto owner = Peer();
  const std::string room = Create(*owner, "A", "live-A");
  ASSERT_EQ(room, "1");
  // Gives 0 when the room is not in the list, so a room that has vanished fails the expectation
  // instead of going unnoticed.
  auto seated = [&](const std::string& inRoom) {
    for (const roomserver::RoomSummary& open : server->Rooms())
      if (open.id == inRoom) return open.players;
    return std::size_t{0};
  };
  // Another player naming A's account, or its own with A's session, or no
  // session at all.
  struct Case {
    const char* account;
    const char* session;
    bool creates;
  };
  // Three joins and one create, none with the session its account needs. The create matters
  // because a refusal that came too late would leave an extra room, which the count of rooms below
  // would show.
  for (const Case& c : {Case{"B", "live-A", false}, Case{"V", "live-B", false}, Case{"C", "", false},
                        Case{"V", "live-A", true}}) {
    auto peer = Peer();
    if (c.creates)
      peer->Send({{"CreateR", "1201"}, {"AID", c.account}, {"Data", Record(c.account, c.session)}, {"VKY", "roomproto"}});
    else
      JoinAs(*peer, c.account, room, "roomproto", c.session);
    // A refused client hears "JoinErr" first, not its net id: the server must not take the account
    // on before the check has passed.
    std::optional<json::object> answer = peer->Next(2s);
    EXPECT_TRUE(answer && answer->contains("JoinErr")) << c.account << "/" << c.session << ": the refusal comes first";
    EXPECT_TRUE(server->WaitForEvent(std::string(c.account) + " refused", 2s)) << c.account;
  }
  EXPECT_EQ(seated(room), 1u) << "only the owner sits in its room";
  EXPECT_EQ(server->Rooms().size(), 1u) << "no room was made for the refused create";

  // The record's session under its short key proves the account as well.
  auto b = Peer();
  json::object record = Record("B", "");
  // The long key is removed and not just left empty, so the session the check sees can only have
  // come from the short key "SS".
  record.erase("Session");
  record["SS"] = "live-B";
  b->Send({{"JoinR", room}, {"AID", "B"}, {"VKY", "roomproto"}, {"Data", record}});
  ASSERT_TRUE(b->NextWith("JoinR"));
  EXPECT_EQ(seated(room), 2u);
  std::lock_guard lock(asked);
  EXPECT_EQ(checks.front(), "A/live-A/1201") << "create: the scene asked for";
  // B's join message names a room and no scene, so the "1201" in this entry was looked up from the
  // room.
  EXPECT_EQ(checks.back(), "B/live-B/1201") << "join: the room's scene";
}

TEST_F(RoomServerLoopback, TheMastersStartAsksTheOthersAndGoesToEveryoneWhenTheyAgree) {
  auto a = Peer();
  auto b = Peer();
  const std::string room = Create(*a, "A");
  JoinAs(*b, "B", room);
  ASSERT_TRUE(b->NextWith("JoinR"));
  a->Drain(100ms);

  // Not everyone is ready: nothing happens.
  a->Send({{"IsReady", true}});
  a->Send({{"StartR", "LD_Room"}});
  // The log line is the sign that the early start has been handled. Without the wait, B's ready
  // below could arrive first and turn this start into a valid one.
  ASSERT_TRUE(server->WaitForEvent("start refused, B is not ready", 3s));

  b->Send({{"IsReady", true}});
  // A hears its own ready record as well, so the loop reads on until the record is B's.
  std::optional<json::object> ready = a->NextWith("Data");
  while (ready && Text(ready->at("Data").as_object(), "AID") != "B") ready = a->NextWith("Data");
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->at("Data").as_object().at("IsReady"), json::value(true));

  // Only the master may start.
  b->Send({{"StartR", "LD_Other"}});
  a->Send({{"StartR", "LD_Room"}});
  ASSERT_TRUE(b->NextWith("AskStartR"));
  // One no ends the question. A has to send "StartR" again below, and B is asked again.
  b->Send({{"CanStartR", false}});
  std::optional<json::object> no = a->NextWith("CanStartR");
  ASSERT_TRUE(no);
  EXPECT_EQ(no->at("CanStartR"), json::value(false));
  EXPECT_EQ(Text(*no, "From"), "B");
  ASSERT_TRUE(server->WaitForEvent("B said no to the start", 3s));

  a->Send({{"StartR", "LD_Room"}});
  ASSERT_TRUE(b->NextWith("AskStartR"));
  b->Send({{"CanStartR", true}});
  std::optional<json::object> startA = a->NextWith("StartR");
  std::optional<json::object> startB = b->NextWith("StartR");
  ASSERT_TRUE(startA && startB);
  EXPECT_EQ(Text(*startA, "StartR"), "LD_Room");
  EXPECT_EQ(Text(*startB, "StartR"), "LD_Room");
  // Looks for a second "StartR" in what still arrives, as both the master's request and B's
  // consent could each set one off.
  for (const json::object& m : a->Drain()) EXPECT_FALSE(m.contains("StartR")) << "one start only";
}

TEST_F(RoomServerLoopback, BattleRelaysGoToTheOthersStampedAndNeverEchoed) {
  auto a = Peer();
  auto b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b).empty());

  // The hero's start status, sent as it is added, comes before the hero's
  // announcement, which carries it: no fault, and nothing to relay.
  b->Send({{"CI", 3}, {"ID", "B_1"}, {"Buff", json::object{{"StatusStaticID", "33"}}}});
  b->Send(Spawn("B", "B_1", 500));
  std::optional<json::object> spawn = a->NextWith("SpawnID");
  ASSERT_TRUE(spawn);
  EXPECT_EQ(Text(*spawn, "From"), "B");
  EXPECT_EQ(Text(*spawn, "NID"), "B");
  // Of an object not announced, nothing the server keeps, and nothing of
  // another's.
  b->Send({{"CI", 2}, {"ID", "B_9"}, {"Da", json::object{{"Damage", 5}}}});
  // The log tells the cases apart: B_9 has the form of B's own ids and is reported as not
  // announced, while A_9 and the bare "B" are reported as naming no object of the room.
  b->Send({{"CI", 2}, {"ID", "A_9"}, {"Sk", json::object{{"SkillID", "2101"}}}});
  b->Send({{"CI", 2}, {"ID", "B"}, {"Sk", json::object{{"SkillID", "2101"}}}});
  // B's messages are handled in order: once its quick message reaches A,
  // the three before it have been.
  const std::size_t before = a->Seen().size();
  b->Send({{"BMsg", 1}});
  ASSERT_TRUE(a->NextWith("BMsg"));
  for (std::size_t i = before; i < a->Seen().size(); ++i) {
    const json::object& m = a->Seen()[i];
    EXPECT_FALSE(m.contains("Da") || m.contains("Sk") || m.contains("Buff")) << json::serialize(m);
  }
  EXPECT_TRUE(HoldsText(server->Events(), "\"ID\" names an object it has not announced"));
  std::size_t unknown = 0;
  // The comparison yields 0 or 1, so the sum is the number of matching lines.
  for (const std::string& line : server->Events()) unknown += line.find("names no object of the room") != std::string::npos;
  EXPECT_EQ(unknown, 2u) << "A_9 and B, not B's early status";

  // "Master" and "HP" ride on a valid skill package. The package itself must arrive, which shows
  // that the server takes out the keys and does not drop the whole message.
  b->Send({{"CI", 2}, {"ID", "B_1"}, {"Sk", json::object{{"SkillID", "2101"}}}, {"Master", "B"}, {"HP", 9}});
  std::optional<json::object> skill = a->NextWith("Sk");
  ASSERT_TRUE(skill);
  EXPECT_EQ(Text(*skill, "From"), "B");
  EXPECT_FALSE(skill->contains("Master")) << "only the server names the master";
  EXPECT_FALSE(skill->contains("HP")) << "only the server sets HP";

  // B claims to be A in "MsgID"; the relay has to carry B, the name of the connection the message
  // came in on.
  b->Send({{"BMsg", 3}, {"MsgID", "A"}});
  std::optional<json::object> quick = a->NextWith("BMsg");
  ASSERT_TRUE(quick);
  EXPECT_EQ(Text(*quick, "MsgID"), "B") << "a quick message names its real sender";
  EXPECT_TRUE(b->Drain(300ms).empty()) << "nothing of B's own comes back to B";

  // The pet skill comes back to its sender too.
  b->Send({{"CI", 2}, {"ID", "B_1"}, {"PSk", 1}});
  EXPECT_TRUE(a->NextWith("PSk"));
  std::optional<json::object> own = b->NextWith("PSk");
  ASSERT_TRUE(own);
  EXPECT_EQ(Text(*own, "From"), "B");

  // A client spawns only its own objects, destroys only those and sends
  // only their records.
  a->Send(Spawn("B", "B_2", 10));
  a->Send({{"DestoryID", "B_1"}});
  a->Send({{"CI", 0}, {"ID", "B_1"}, {"R1", json::object{{"Name", "Mallory"}}}});
  ASSERT_TRUE(server->WaitForEvent("\"NID\" names another owner", 3s));
  ASSERT_TRUE(server->WaitForEvent("\"DestoryID\" names no object of its own", 3s));
  ASSERT_TRUE(server->WaitForEvent("\"R1\" is the record of another client's object", 3s));
  EXPECT_TRUE(b->Drain(300ms).empty());
  // The same kinds of message from the owner get through, which shows that the refusals above
  // depend on the sender and not on the message.
  b->Send({{"CI", 0}, {"ID", "B_1"}, {"R1", json::object{{"Name", "Bo"}}}});
  std::optional<json::object> record = a->NextWith("R1");
  ASSERT_TRUE(record);
  EXPECT_EQ(Text(*record, "From"), "B");
  b->Send({{"DestoryID", "B_1"}});
  std::optional<json::object> destroyed = a->NextWith("DestoryID");
  ASSERT_TRUE(destroyed);
  EXPECT_EQ(Text(*destroyed, "From"), "B");
}

TEST_F(RoomServerLoopback, DamageLowersTheHPInPreHPAndAtZeroEveryoneHearsOfTheDeath) {
  auto a = Peer();
  auto b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b).empty());
  b->Send(Spawn("B", "B_1", 500));
  ASSERT_TRUE(a->NextWith("SpawnID"));

  // "PreHP" is sent as 0 each time, so any other value in the relay was put there by the server.
  const auto hit = [](std::int64_t inDamage) {
    return json::object{{"CI", 2}, {"ID", "B_1"}, {"Da", json::object{{"Damage", inDamage}, {"PreHP", 0}}}};
  };
  std::vector<std::int64_t> seen;
  for (std::int64_t damage : {120, 300}) {
    a->Send(hit(damage));
    std::optional<json::object> relayed = b->NextWith("Da");
    ASSERT_TRUE(relayed);
    EXPECT_EQ(Text(*relayed, "From"), "A");
    seen.push_back(relayed->at("Da").as_object().at("PreHP").as_int64());
  }
  // From 500 HP, 120 damage leaves 380 and 300 more leaves 80.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{380, 80}));

  // 200 damage on the 80 HP left would give -120; the relay has to say 0, and the death follows.
  a->Send(hit(200));
  std::optional<json::object> last = b->NextWith("Da");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->at("Da").as_object().at("PreHP").as_int64(), 0) << "HP stops at 0";
  // The attacker hears of the death too. Unlike a relay, this message is the server's own, so it
  // goes to the whole room and carries no "From".
  for (RoomPeer* peer : {a.get(), b.get()}) {
    std::optional<json::object> dead = peer->NextWith("Dead");
    ASSERT_TRUE(dead);
    EXPECT_EQ(dead->at("HP").as_int64(), 0);
    EXPECT_EQ(dead->at("CI").as_int64(), 2) << "addressed to the component that reported the damage";
    EXPECT_EQ(Text(*dead, "ID"), "B_1");
    EXPECT_FALSE(dead->contains("From"));
  }
  // A hit on a hero already dead is still relayed, and only the death message is not repeated.
  // This scene is no co-op stage, so the hero does not stand up in between.
  a->Send(hit(5));
  ASSERT_TRUE(b->NextWith("Da"));
  for (const json::object& m : b->Drain()) EXPECT_FALSE(m.contains("Dead")) << "a death is told once";
}

TEST_F(RoomServerLoopback, PlayersLeavingAreAnnouncedAndTheMasterPasses) {
  auto a = Peer();
  auto b = Peer();
  auto c = Peer();
  const std::string room = Create(*a, "A");
  JoinAs(*b, "B", room);
  JoinAs(*c, "C", room);
  ASSERT_TRUE(b->NextWith("JoinR"));
  ASSERT_TRUE(c->NextWith("JoinR"));

  c->Send({{"RRemove", 1}});
  // C is among the listeners: before the start, the leaver gets the "RRemove" with its own id as
  // well.
  for (RoomPeer* peer : {a.get(), b.get(), c.get()}) {
    std::optional<json::object> gone = peer->NextWith("RRemove");
    ASSERT_TRUE(gone);
    EXPECT_EQ(Text(*gone, "RRemove"), "C");
  }

  a->Send({{"Close", 1}});
  ASSERT_TRUE(a->ClosedWithin(3s)) << "the server closes on Close";
  std::optional<json::object> master = b->NextWith("Master");
  ASSERT_TRUE(master);
  EXPECT_EQ(Text(*master, "Master"), "B");
  bool sawA = false;
  // These are the messages B had received when "Master" was found. A's "RRemove" among them
  // therefore came before it, or B would learn of a new master while the old one still seemed to
  // be there.
  for (const json::object& m : b->Seen())
    if (Text(m, "RRemove") == "A") sawA = true;
  EXPECT_TRUE(sawA) << "the master's leaving is announced before the new master";
  EXPECT_TRUE(server->HasRoom(room));

  // C and A have gone, so B is the last player and the room ends with this message.
  b->Send({{"RRemove", 1}});
  ASSERT_TRUE(server->WaitForEvent("room " + room + " closed", 3s));
  EXPECT_FALSE(server->HasRoom(room)) << "the last player takes the room with him";
}

// Before the start a leaver is told as "RRemove"; once the room has started the same event goes
// out as "DisNetID", again followed by the new master.
TEST_F(RoomServerLoopback, AfterTheStartALeaverIsADisNetIDAndALoadedLevelHearsTheMaster) {
  auto a = Peer();
  auto b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b).empty());
  // B has already reported "GReady" in StartedRoom. Its "LLoaded" is answered with the master once
  // more.
  b->Send({{"LLoaded", 1}});
  std::optional<json::object> master = b->NextWith("Master");
  ASSERT_TRUE(master);
  EXPECT_EQ(Text(*master, "Master"), "A");

  a->Send({{"Close", 1}});
  std::optional<json::object> left = b->NextWith("DisNetID");
  ASSERT_TRUE(left);
  EXPECT_EQ(Text(*left, "DisNetID"), "A");
  std::optional<json::object> next = b->NextWith("Master");
  ASSERT_TRUE(next);
  EXPECT_EQ(Text(*next, "Master"), "B");
}

// The server holds battle messages back for each player until that player has loaded, then sends
// them in their old order after "Master".
TEST_F(RoomServerLoopback, BattleMessagesWaitForAPlayerWhoseLevelIsStillLoading) {
  auto a = Peer();
  auto b = Peer();
  const std::string room = StartedRoom(*a, *b, false);
  ASSERT_FALSE(room.empty());
  a->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("Master"));
  a->Send(Spawn("A", "A_1", 100));
  a->Send({{"CI", 3}, {"ID", "A_1"}, {"St", json::object{{"ID", "33"}}}});
  // Say is called from the test's thread while A's packages come over a socket. Waiting for the
  // spawn in the log keeps "STime" behind it in the held messages.
  ASSERT_TRUE(server->WaitForEvent("A spawned A_1", 3s));
  server->Say(room, {{"STime", 1.5}});
  EXPECT_TRUE(b->Drain(300ms).empty()) << "B's client would drop them before its level is set up";

  b->Send({{"LLoaded", 1}});
  const std::vector<json::object> got = b->Drain(500ms);
  std::vector<std::string> order;
  // Only these four keys are noted, so other messages do not disturb the comparison. "Master" has
  // to lead, and the server's own "STime" has to wait its turn behind the relays.
  for (const json::object& message : got)
    for (const char* key : {"Master", "SpawnID", "St", "STime"})
      if (message.contains(key)) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"Master", "SpawnID", "St", "STime"}));
  // From then on, as they come.
  a->Send({{"CI", 2}, {"ID", "A_1"}, {"Sk", json::object{{"SkillID", "2101"}}}});
  EXPECT_TRUE(b->NextWith("Sk"));
}

TEST_F(RoomServerLoopback, GetAIGivesTheAccountsToTheAskerAndTheirReadyRecordsToAll) {
  auto a = Peer();
  auto b = Peer();
  const std::string room = Create(*a, "A");
  JoinAs(*b, "B", room);
  ASSERT_TRUE(b->NextWith("JoinR"));
  a->Drain(100ms);
  b->Drain(100ms);

  // B is not the master, so its request must have no effect. If it were granted, B would receive
  // "AIData", which the loop below forbids.
  b->Send({{"GetAI", true}});  // not the master
  a->Send({{"GetAI", true}});
  std::optional<json::object> accounts = a->NextWith("AIData");
  ASSERT_TRUE(accounts);
  const json::array& datas = accounts->at("AIData").as_object().at("Datas").as_array();
  // A and B take two of the four seats, which leaves two accounts to hand out of the four in the
  // settings.
  EXPECT_EQ(datas.size(), 2u) << "the room fills up to four players";
  std::vector<json::object> toB = b->Drain();
  // Counts the records B hears. Each AI player has to be ready from the outset, as no client of
  // its own could say so for it.
  int aiRecords = 0;
  for (const json::object& m : toB) {
    EXPECT_FALSE(m.contains("AIData")) << "the AI accounts run on the asker's client only";
    if (const json::value* data = m.if_contains("Data")) {
      const json::object& record = data->as_object();
      EXPECT_EQ(record.at("IsAI"), json::value(true));
      EXPECT_EQ(record.at("IsReady"), json::value(true));
      ++aiRecords;
    }
  }
  EXPECT_EQ(aiRecords, 2);
}

TEST_F(RoomServerLoopback, AClientThatDoesNotReadIsClosed) {
  roomserver::Settings settings;
  // The limit is 64 KiB and each flood message carries 16 KiB of text, so a handful waiting in the
  // server's queue is enough. The two message limits are raised far out of the way, or the flooder
  // would be the one to be throttled and closed.
  settings.Limits.QueuedBytes = 64 * 1024;
  settings.Limits.MessagesPerSecond = 100000;
  settings.Limits.MessagesPerBatch = 100000;
  server->Stop();
  Serve(settings);
  auto reader = Peer();
  auto flooder = Peer();
  ASSERT_FALSE(StartedRoom(*reader, *flooder).empty());
  flooder->Send(Spawn("B", "B_1", 100));
  // From here on the reader reads nothing.
  const json::object big{{"CI", 1}, {"ID", "B_1"}, {"Mv", std::string(16 * 1024, 'm')}};
  bool closed = false;
  // The system's socket buffers take up the first part of the flood before the server's own queue
  // grows, so the number of messages needed is not fixed. The loop stops as soon as the closing
  // shows, and looks only after every 50th message to keep the flood dense.
  for (int i = 0; i < 2000 && !closed; ++i) {
    flooder->Send(big);
    if (i % 50 == 49) closed = server->WaitForEvent("A closed", 20ms);
  }
  EXPECT_TRUE(closed || server->WaitForEvent("A closed", 5s));
  EXPECT_FALSE(HoldsText(server->Events(), "B closed")) << "the sender is not at fault";
  EXPECT_TRUE(reader->ClosedWithin(10s));
}

TEST_F(RoomServerLoopback, FloodsAndSilenceCloseTheClient) {
  roomserver::Settings settings;
  settings.Limits.MessagesPerBatch = 8;
  settings.Limits.Silence = 300ms;
  // The server from SetUp has the default limits, so it is stopped and replaced by one with the
  // limits set here.
  server->Stop();
  Serve(settings);

  auto flood = Peer();
  json::array batch;
  // Twenty heartbeats under "#sd" travel in one frame with the outer message. That is far more
  // than the 8 allowed, so the count has to look inside the batch and not at frames.
  for (int i = 0; i < 20; ++i) batch.push_back(json::object{{"HB", 1}});
  flood->Send({{"HB", 1}, {"#sd", batch}});
  EXPECT_TRUE(flood->ClosedWithin(3s));
  EXPECT_TRUE(server->WaitForEvent("more than 8 messages in one batch", 1s));

  // This client connects and sends nothing, not even a heartbeat, and 300 ms of that is enough.
  auto quiet = Peer();
  EXPECT_TRUE(quiet->ClosedWithin(5s)) << "no heartbeat";
  EXPECT_TRUE(server->WaitForEvent("silent for more than 300 ms", 1s));
}

TEST_F(RoomServerLoopback, TooManyMessagesASecondAreDroppedThenClose) {
  roomserver::Settings settings;
  settings.Limits.MessagesPerSecond = 20;
  settings.Limits.SecondsOverRate = 2;
  server->Stop();
  Serve(settings);
  auto peer = Peer();
  int pings = 0;
  bool closed = false;
  // A cap on the whole test. Two seconds over the rate close the client, so eight leave room for a
  // slow machine and still end the loop if the closing never comes.
  const auto end = std::chrono::steady_clock::now() + 8s;
  while (!closed && std::chrono::steady_clock::now() < end) {
    // Ten pings in each short round are far more than 20 a second, so the client is over the rate
    // in one second after another. SecondsOverRate counts seconds in a row, so a pause here could
    // start the count anew.
    for (int i = 0; i < 10; ++i) peer->Send({{"Ping", 1}});
    for (const json::object& m : peer->Drain(20ms))
      if (m.contains("Ping")) ++pings;
    // With a time-out of 0 ms the log is looked at once and the flood goes on without a pause.
    closed = server->WaitForEvent("more than 20 messages a second for 2 s", 0ms);
  }
  EXPECT_TRUE(closed);
  EXPECT_GT(pings, 0) << "each ping within the rate is answered";
  // At 20 answers a second, 80 allows for four separate seconds. The client is closed after two
  // over the limit, and the rest is slack for seconds that were only partly used.
  EXPECT_LE(pings, 20 * 4) << "the rest of each second is dropped";
}

TEST_F(RoomServerLoopback, TheEntryServerNamesThisServer) {
  server->Stop();
  server = std::make_unique<RoomServer>();
  // Serve starts a server without an entry port, so this one is started by hand; the second 0 asks
  // for any free port for the entry server.
  ASSERT_GT(server->Start(0, 0), 0);
  ASSERT_GT(server->entryPort(), 0);
  RoomPeer entry(server->entryPort());
  // The list comes without a request: the entry server speaks first on a new connection.
  std::optional<json::object> list = entry.Next();
  ASSERT_TRUE(list);
  const json::array& servers = list->at("Servers").as_array();
  ASSERT_EQ(servers.size(), 1u);
  // The port in the list has to be the room port. The entry port, which this client is connected
  // to, would lead players back to the list.
  EXPECT_EQ(servers[0].as_object().at("Port").as_int64(), server->port());
  EXPECT_EQ(Text(servers[0].as_object(), "IP"), "127.0.0.1");
}

}  // namespace

namespace {

// A co-op room of "1201" with one monster, played out fast: the time every
// 100 ms, a dead hero up after 300 ms, and the wins paid to a recorder. Its
// level design's monsters: character "2" with 400 HP, "7" with 600.
class CoopRoomServer : public RoomServerLoopback {
 protected:
  // Leaves the room started but with neither level loaded, so each test decides when the battle
  // begins by sending "LLoaded".
  void SetUp() override {
    Serve(CoopSettings());
    a = Peer();
    b = Peer();
    ASSERT_FALSE(StartedRoom(*a, *b, false).empty());
  }
  roomserver::Settings CoopSettings() {
    roomserver::Settings settings;
    // One monster wins the stage, so the death of a single monster ends a test's battle. The HP
    // table bounds monsters only: character "2" to 400, "7" to 600, and a character it lacks to
    // the larger of the two.
    settings.Coop.Stages = {{"1201", roomserver::CoopStage{1, std::chrono::milliseconds(limitMs),
                                                           roomserver::RoomRecordKind::None, {{"2", 400}, {"7", 600}}}}};
    settings.Coop.TimeEvery = 100ms;
    settings.Coop.ReviveAfter = 300ms;
    // Writes each payment down as account, scene and team, such as "A:1201:2", with several heroes
    // joined by a plus sign. It is called on the server's thread, so the list is locked. The
    // returned object is what a player later finds under "Result".
    settings.Coop.PayResult = [this](const std::string& inAccount, const std::string& inScene,
                                     const std::vector<std::string>& inTeam) {
      std::lock_guard lock(mutex);
      std::string team;
      for (const std::string& hero : inTeam) team += (team.empty() ? "" : "+") + hero;
      paid.push_back(inAccount + ":" + inScene + ":" + team);
      return std::optional<json::object>(json::object{{"Scenes", json::array{json::object{{"SceneID", inScene}}}}});
    };
    return settings;
  }
  // A monster is a normal spawn with "IsMonster" set in its character record. The character stays
  // "2", so a spawn above 400 HP is clamped in this fixture.
  json::object Monster(const std::string& inOwner, const std::string& inID, std::int64_t inHP) {
    json::object spawn = Spawn(inOwner, inID, inHP);
    spawn["Serial"].as_array()[0].as_object()["R1"].as_object()["IsMonster"] = 1;
    return spawn;
  }
  static json::object Hit(const std::string& inID, std::int64_t inDamage) {
    return {{"CI", 2}, {"ID", inID}, {"Da", json::object{{"Damage", inDamage}, {"PreHP", 0}}}};
  }
  // Returns a copy made under the lock, so the expectations do not read the list while the server
  // adds to it.
  std::vector<std::string> Paid() {
    std::lock_guard lock(mutex);
    return paid;
  }

  int limitMs = 60000;
  std::unique_ptr<RoomPeer> a;
  std::unique_ptr<RoomPeer> b;
  std::mutex mutex;
  std::vector<std::string> paid;
};

TEST_F(CoopRoomServer, TheBattleStartsOnceAllHaveLoadedAndTheLastMonsterWinsIt) {
  a->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("Master"));
  // The time goes out every 100 ms, so 200 ms of listening is long enough for a battle begun too
  // early to show itself.
  for (const json::object& m : a->Drain(200ms)) EXPECT_FALSE(m.contains("PVEStart")) << "B has not loaded yet";
  b->Send({{"LLoaded", 1}});
  for (RoomPeer* peer : {a.get(), b.get()}) ASSERT_TRUE(peer->NextWith("PVEStart"));
  std::optional<json::object> time = b->NextWith("STime");
  ASSERT_TRUE(time);
  EXPECT_GT(time->at("STime").to_number<double>(), 0);

  a->Send(Spawn("A", "A_1", 100));
  b->Send(Spawn("B", "B_2", 100));
  b->Send(Monster("B", "B_1", 50));
  // A hears B's two spawns and B hears A's one. After that the server knows all three objects, and
  // a hit sent on either connection finds its target.
  ASSERT_TRUE(a->NextWith("SpawnID"));
  ASSERT_TRUE(a->NextWith("SpawnID"));
  ASSERT_TRUE(b->NextWith("SpawnID"));
  // A_1 falls, but B_2 is still standing, so the battle is not lost and the revival can be
  // watched.
  b->Send(Hit("A_1", 100));
  ASSERT_TRUE(a->NextWith("Dead"));
  // The death message carries "HP" too, but it has been read above. The next message with that key
  // is the revival, with the spawn HP of 100.
  std::optional<json::object> up = a->NextWith("HP");
  ASSERT_TRUE(up) << "the dead hero stands up again";
  EXPECT_EQ(up->at("HP").as_int64(), 100);
  EXPECT_EQ(Text(*up, "ID"), "A_1");
  EXPECT_FALSE(up->contains("Dead"));

  // 50 damage on 50 HP kills the one monster the stage asks for.
  a->Send(Hit("B_1", 50));
  for (RoomPeer* peer : {a.get(), b.get()}) {
    std::optional<json::object> over = peer->NextWith("GameOver");
    ASSERT_TRUE(over);
    const json::object& result = over->at("GameOver").as_object();
    EXPECT_EQ(result.at("Win"), json::value(true));
    EXPECT_EQ(result.at("PlayerCount").as_int64(), 2);
    EXPECT_TRUE(result.at("Result").is_object()) << "the clear paid to the account";
  }
  EXPECT_EQ(Paid(), (std::vector<std::string>{"A:1201:2", "B:1201:2"})) << "each for the team of its record";
}

TEST_F(CoopRoomServer, TheBossOutlivesItsMastersLeavingAndTheOtherPlayersKillWins) {
  a->Send({{"LLoaded", 1}});
  b->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("PVEStart"));
  ASSERT_TRUE(b->NextWith("PVEStart"));
  a->Send(Spawn("A", "A_1", 100));
  b->Send(Spawn("B", "B_1", 100));
  a->Send(Monster("A", "A_9", 50));
  // B has to see both of A's spawns first. If A left earlier, the boss might never have reached
  // the server.
  ASSERT_TRUE(b->NextWith("SpawnID"));
  ASSERT_TRUE(b->NextWith("SpawnID")) << "the boss has appeared";
  // Destroying the peer closes its connection without a "Close" message, as a crashed client
  // would. The log below therefore gives the closed connection as the reason.
  a.reset();
  std::optional<json::object> master = b->NextWith("Master");
  ASSERT_TRUE(master);
  EXPECT_EQ(Text(*master, "Master"), "B");
  // The boss was spawned under A's id and is now hit by B, the new master. Its death must still
  // count as the stage's monster, and only B, who is still in the room, is paid.
  b->Send(Hit("A_9", 50));
  std::optional<json::object> over = b->NextWith("GameOver");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->at("GameOver").as_object().at("Win"), json::value(true)) << "the boss counted when it died";
  EXPECT_EQ(Paid(), std::vector<std::string>{"B:1201:2"});
  EXPECT_TRUE(HoldsText(server->Events(), "A left room ")) << "the leaver's line";
  EXPECT_TRUE(HoldsText(server->Events(), "A disconnected: the client closed the connection"));
}

TEST_F(CoopRoomServer, AMonsterSpawnsWithNoMoreHPThanItsLevelDesignGivesIt) {
  a->Send({{"LLoaded", 1}});
  b->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("PVEStart"));
  ASSERT_TRUE(b->NextWith("PVEStart"));
  // The helper changes the character id in the record, because the bound is looked up by character
  // and not by object id.
  auto of = [this](std::string inID, std::int64_t inHP, const char* inCharacter, bool isMonster) {
    json::object spawn = isMonster ? Monster("A", inID, inHP) : Spawn("A", inID, inHP);
    spawn["Serial"].as_array()[0].as_object()["R1"].as_object()["CharID"] = inCharacter;
    return spawn;
  };
  struct Case {
    const char* id;
    std::int64_t claimed;
    const char* character;
    bool monster;
    std::int64_t kept;
  };
  // A_1 claims 100000 and is cut to 400. A_2 claims 300, under the bound, and keeps it. Character
  // "9" is not in the table, so A_3 gets the most any monster there has, 600. A_4 is a hero and
  // not a monster, so its 5000 stays.
  for (const Case& c : {Case{"A_1", 100000, "2", true, 400}, Case{"A_2", 300, "2", true, 300},
                        Case{"A_3", 5000, "9", true, 600}, Case{"A_4", 5000, "2", false, 5000}}) {
    a->Send(of(c.id, c.claimed, c.character, c.monster));
    std::optional<json::object> relayed = b->NextWith("SpawnID");
    ASSERT_TRUE(relayed) << c.id;
    EXPECT_EQ(relayed->at("Serial").as_array()[0].at("R1").at("DA").at("H").as_int64(), c.kept)
        << c.id << ": the others build it with the HP the server keeps";
  }
  EXPECT_TRUE(server->WaitForEvent("spawned A_1 with HP 100000, clamped to its level design's 400", 2s));
  // The clamped boss dies at its design's HP.
  b->Send(Hit("A_1", 400));
  std::optional<json::object> dead = a->NextWith("Dead");
  ASSERT_TRUE(dead);
  EXPECT_EQ(Text(*dead, "ID"), "A_1");
}

TEST_F(CoopRoomServer, AJoinerWhoseBattleNeverLoadsIsTakenOutAndTheMasterIsToldWhy) {
  roomserver::Settings settings = CoopSettings();
  settings.Limits.LoadWait = 300ms;
  // SetUp has already started a room on the first server. This replaces the server, so both peers
  // have to be made again before the next room is started.
  Serve(std::move(settings));
  a = Peer();
  b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b, false).empty());
  a->Send({{"LLoaded", 1}});
  std::optional<json::object> told = a->NextWith("NotLoaded", 3s);
  ASSERT_TRUE(told) << "the master hears why the room goes on";
  // The message names players as their records do, "Name B", and not by account id, so a client
  // can show it as it is.
  EXPECT_EQ(json::serialize(told->at("NotLoaded")), R"(["Name B"])");
  // Taking B out leaves A as the only player, and A has loaded, so the condition that everyone has
  // loaded now holds.
  EXPECT_TRUE(a->NextWith("PVEStart", 2s)) << "the battle begins without the one who did not load";
  EXPECT_TRUE(b->ClosedWithin(2s));
  EXPECT_TRUE(HoldsText(server->Events(), "B left room 1: its battle did not load within 300 ms of the start"));
  // The boss still pays the one who fought it.
  a->Send(Monster("A", "A_9", 50));
  a->Send(Hit("A_9", 50));
  ASSERT_TRUE(a->NextWith("GameOver"));
  // B was out of the room before the battle began, so it gets no share in the win.
  EXPECT_EQ(Paid(), std::vector<std::string>{"A:1201:2"});
}

TEST_F(CoopRoomServer, AllHeroesDownAtOnceLoseWithNothingPaid) {
  a->Send({{"LLoaded", 1}});
  b->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("PVEStart"));
  a->Send(Spawn("A", "A_1", 10));
  b->Send(Spawn("B", "B_1", 10));
  ASSERT_TRUE(a->NextWith("SpawnID"));
  // Each player has one hero, and both are hit in turn without a wait between them. The second has
  // to fall within the 300 ms in which the first is still down, as a revival would keep the battle
  // going. The stage's limit of 60 seconds is too far off to cause the loss.
  a->Send(Hit("B_1", 10));
  b->Send(Hit("A_1", 10));
  std::optional<json::object> over = a->NextWith("GameOver");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->at("GameOver").as_object().at("Win"), json::value(false));
  // A loss has no stage clear to pay, so the key is absent and not empty.
  EXPECT_FALSE(over->at("GameOver").as_object().contains("Result"));
  EXPECT_TRUE(Paid().empty());
}

TEST_F(RoomServerLoopback, SayTellsEveryPlayerOfTheRoom) {
  auto a = Peer();
  auto b = Peer();
  const std::string room = StartedRoom(*a, *b);
  ASSERT_FALSE(room.empty());
  server->Say(room, {{"IsWin", true}, {"NowScore", 3}});
  // Both players had loaded in StartedRoom, so the message is not held back for either of them.
  for (RoomPeer* peer : {a.get(), b.get()}) {
    std::optional<json::object> said = peer->NextWith("IsWin");
    ASSERT_TRUE(said);
    EXPECT_FALSE(said->contains("From"));
  }
}

}  // namespace

namespace {

// One-against-one rooms of "2101", the fight starting 100 ms after the
// levels are ready.
class DuelRoomServer : public RoomServerLoopback {
 protected:
  // Only the server is set up here. The tests make their own rooms, as some play alone, some play
  // several rounds and some replace the settings.
  void SetUp() override {
    roomserver::Settings settings;
    settings.Duel.StartAfter = 100ms;
    Serve(std::move(settings));
  }
  static json::object Hit(const std::string& inID, std::int64_t inDamage) {
    return {{"CI", 2}, {"ID", inID}, {"Da", json::object{{"Damage", inDamage}, {"PreHP", 0}}}};
  }
  // A missing result ends only this helper and not the calling test, which goes on with the
  // failure recorded.
  static void ExpectResult(const std::optional<json::object>& inResult, bool inWin, std::int64_t inNow,
                           std::int64_t inAdd) {
    ASSERT_TRUE(inResult);
    EXPECT_EQ(inResult->at("IsWin"), json::value(inWin));
    EXPECT_EQ(inResult->at("NowScore").as_int64(), inNow);
    EXPECT_EQ(inResult->at("AddScore").as_int64(), inAdd);
  }
};

TEST_F(DuelRoomServer, AloneTheMasterGetsOneAIAndBeatingItsHeroesWins) {
  auto a = Peer();
  ASSERT_FALSE(Create(*a, "A", "secret-create", "2101").empty());
  a->Send({{"GetAI", 1}});
  std::optional<json::object> ai = a->NextWith("AIData");
  ASSERT_TRUE(ai);
  const json::array& given = ai->at("AIData").as_object().at("Datas").as_array();
  ASSERT_EQ(given.size(), 1u) << "a duel has two seats";
  // The AI's account id is needed below: heroes are given to its side by naming it as their score
  // id.
  const std::string aiID = Text(given[0].as_object().at("Info").as_object(), "_id");
  // Alone with an AI, the master starts a duel without a ready and without a question.
  a->Send({{"StartR", "LD_Duel"}});
  ASSERT_TRUE(a->NextWith("StartR"));
  a->Send({{"GReady", 1}});
  std::optional<json::object> start = a->NextWith("GStart");
  ASSERT_TRUE(start);
  EXPECT_EQ(Text(*start, "GStart"), "A");
  ASSERT_TRUE(a->NextWith("PVPStart"));

  a->Send(Spawn("A", "A_1", 100, "A"));
  // A's client runs the AI, so A owns all three heroes. Only the score id separates the sides: A_1
  // fights for A, A_2 and A_3 for the AI.
  a->Send(Spawn("A", "A_2", 40, aiID));
  a->Send(Spawn("A", "A_3", 40, aiID));
  a->Send(Hit("A_2", 40));
  ASSERT_TRUE(a->NextWith("Dead"));
  for (const json::object& m : a->Drain(200ms)) EXPECT_FALSE(m.contains("IsWin")) << "one AI hero still stands";
  // The last AI hero falls and A's side wins. With no keeper set, the server counts the ladder
  // itself, from 0 by WinScore to 90.
  a->Send(Hit("A_3", 50));
  ExpectResult(a->NextWith("IsWin"), true, 90, 90);
}

TEST_F(DuelRoomServer, EachSideHearsItsOwnResultAndALossTakesFromTheLadder) {
  auto a = Peer();
  auto b = Peer();
  // The scores belong to the accounts and last over the rooms of one server. A goes 0 + 90 = 90,
  // 90 - 60 = 30, 30 + 90 = 120. B goes 0 - 60, held at 0 with a change of 0, then 0 + 90 = 90,
  // then 90 - 60 = 30.
  struct Round {
    const char* beaten;
    std::int64_t aNow, aAdd, bNow, bAdd;
  };
  // A loss never takes the score below 0.
  for (const Round& round : {Round{"B", 90, 90, 0, 0}, Round{"A", 30, -60, 90, 90}, Round{"B", 120, 90, 30, -60}}) {
    SCOPED_TRACE(std::string("beaten: ") + round.beaten);
    ASSERT_FALSE(StartedRoom(*a, *b, false, "2101").empty());
    a->Send({{"GReady", 1}});
    for (const json::object& m : a->Drain(200ms)) EXPECT_FALSE(m.contains("GStart")) << "B is not ready yet";
    b->Send({{"GReady", 1}});
    ASSERT_TRUE(b->NextWith("GStart"));
    ASSERT_TRUE(b->NextWith("PVPStart"));
    a->Send(Spawn("A", "A_1", 50));
    // A hero may not fight for the other side.
    b->Send(Spawn("B", "B_1", 50, "A"));
    // Both spawns must be known to the server before a hit is sent, since the target belongs to
    // the other connection.
    ASSERT_TRUE(a->NextWith("SpawnID"));
    ASSERT_TRUE(b->NextWith("SpawnID"));
    // B_1 was spawned with A's account as its score id. That B loses when it falls shows that the
    // hero was counted for its owner's side all the same.
    if (std::string(round.beaten) == "B")
      a->Send(Hit("B_1", 50));
    else
      b->Send(Hit("A_1", 50));
    ExpectResult(a->NextWith("IsWin"), std::string(round.beaten) == "B", round.aNow, round.aAdd);
    ExpectResult(b->NextWith("IsWin"), std::string(round.beaten) == "A", round.bNow, round.bAdd);
    // Back to the lobby: the next fight is a new room.
    a->Send({{"RRemove", 1}});
    b->Send({{"RRemove", 1}});
    // Reads away what the leaving caused, so the next round's waits do not pick up a message of
    // this one.
    a->Drain(100ms);
    b->Drain(100ms);
  }
}

TEST_F(DuelRoomServer, AtTheTimeLimitTheSideThatKeptTheSmallerShareOfItsHPLoses) {
  roomserver::Settings settings;
  settings.Duel.StartAfter = 100ms;
  // A fight of 600 ms in which no side is wiped out, so each round ends by its time limit.
  settings.Duel.Stages = {{"2101", 600ms}};
  Serve(std::move(settings));
  struct Round {
    const char* name;
    std::int64_t aSpawn, aDamage, bSpawn, bDamage;
    bool aWins, bWins;
  };
  // A keeps more HP than B in the second round but the smaller share of
  // what it came with; an untouched pair is a draw, which nobody wins.
  auto a = Peer();
  auto b = Peer();
  // First round: A keeps 50 of 50, B 30 of 50, so A wins. Second: A keeps 50 of 100, which is
  // half, and B 30 of 40, which is three quarters, so B wins with fewer HP. Third: both keep all
  // they had, and neither wins.
  for (const Round& round : {Round{"A hit B", 50, 0, 50, 20, true, false},
                             Round{"shares, not amounts", 100, 50, 40, 10, false, true},
                             Round{"untouched", 50, 0, 50, 0, false, false}}) {
    SCOPED_TRACE(round.name);
    ASSERT_FALSE(StartedRoom(*a, *b, false, "2101").empty());
    a->Send({{"GReady", 1}});
    b->Send({{"GReady", 1}});
    ASSERT_TRUE(a->NextWith("PVPStart"));
    a->Send(Spawn("A", "A_1", round.aSpawn));
    b->Send(Spawn("B", "B_1", round.bSpawn));
    ASSERT_TRUE(a->NextWith("SpawnID"));
    ASSERT_TRUE(b->NextWith("SpawnID"));
    // A round without damage sends no hit at all, so the third round leaves both heroes untouched.
    if (round.aDamage > 0) b->Send(Hit("A_1", round.aDamage));
    if (round.bDamage > 0) a->Send(Hit("B_1", round.bDamage));
    std::optional<json::object> toA = a->NextWith("IsWin", 3s);
    std::optional<json::object> toB = b->NextWith("IsWin", 3s);
    ASSERT_TRUE(toA && toB) << "the fight ends at its time limit";
    EXPECT_EQ(toA->at("IsWin"), json::value(round.aWins));
    EXPECT_EQ(toB->at("IsWin"), json::value(round.bWins));
    const bool draw = !round.aWins && !round.bWins;
    for (const json::object* result : {&*toA, &*toB}) {
      // The key is there only in a draw. Without it, a client could not tell a draw from a loss,
      // as "IsWin" is false in both.
      EXPECT_EQ(result->contains("IsDraw"), draw);
      if (draw) {
        EXPECT_EQ(result->at("AddScore"), json::value(0)) << "a draw moves neither ladder";
      }
    }
    a->Send({{"RRemove", 1}});
    b->Send({{"RRemove", 1}});
    a->Drain(100ms);
    b->Drain(100ms);
  }
}

TEST_F(DuelRoomServer, AnOpponentWhoseBattleNeverLoadsGivesTheFightUp) {
  roomserver::Settings settings;
  settings.Limits.LoadWait = 300ms;
  Serve(std::move(settings));
  auto a = Peer();
  auto b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b, false, "2101").empty());
  // Only A reports that it is ready. B stays connected but never loads, and the server takes it
  // out after 300 ms.
  a->Send({{"GReady", 1}});
  ASSERT_TRUE(a->NextWith("NotLoaded", 3s));
  // The fight never began, yet it is scored as a win for the player who stayed: 0 + 90.
  ExpectResult(a->NextWith("IsWin"), true, 90, 90);
  for (const json::object& m : a->Drain(300ms)) EXPECT_FALSE(m.contains("GStart")) << "no fight without a foe";
}

TEST_F(DuelRoomServer, LeavingTheFightGivesItUpAndTheResultIsKept) {
  std::mutex mutex;
  std::vector<std::string> kept;
  roomserver::Settings settings;
  settings.Duel.StartAfter = 100ms;
  // The numbers are chosen so that they cannot come from the server's own count, which would give
  // 90 for a first win. A result of 390 shows that the keeper's answer went into the message.
  settings.KeepRecord = [&](const json::object& inRecord) {
    std::lock_guard lock(mutex);
    const bool win = inRecord.at("Win").as_bool();
    kept.push_back(Text(inRecord, "Kind") + ":" + Text(inRecord, "AID") + ":" + Text(inRecord, "Scene") + ":" +
                   (win ? "won" : "lost"));
    return std::optional<json::object>(json::object{{"NowScore", win ? 390 : 10}, {"AddScore", win ? 90 : -60}});
  };
  Serve(std::move(settings));
  auto a = Peer();
  auto b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b, true, "2101").empty());
  // B leaves by dropping its connection, with no hero down on either side.
  b.reset();
  ExpectResult(a->NextWith("IsWin"), true, 390, 90);
  std::lock_guard lock(mutex);
  // The winner is kept first. B gets no message any more, but its loss still has to reach the
  // keeper, or leaving would be a way round it.
  EXPECT_EQ(kept, (std::vector<std::string>{"Duel:A:2101:won", "Duel:B:2101:lost"}))
      << "both sides kept by the game server, the leaver as beaten";
}

}  // namespace

namespace {

// King rooms of "2001", played out fast: a 1.5 s battle, scores every
// 100 ms, the dead up after 200 ms; the results kept by a recorder.
class KingRoomServer : public RoomServerLoopback {
 protected:
  void SetUp() override {
    roomserver::Settings settings;
    settings.King.Stages = {{"2001", std::chrono::milliseconds(limitMs)}};
    // The times fit inside each other: scores every 100 ms and a revival after 200 ms both happen
    // several times over in a battle of 1.5 s. DoubleLast is 0, so no points are doubled and the
    // scores can be compared exactly.
    settings.King.FirstKingAfter = 300ms;
    settings.King.ScoreEvery = 100ms;
    settings.King.ReviveAfter = 200ms;
    settings.King.DoubleLast = 0ms;
    // Keeps the whole record for the test to look at and answers with "ResultData" alone, so the
    // ladder change in a player's result is the server's own.
    settings.KeepRecord = [this](const json::object& inRecord) {
      std::lock_guard lock(mutex);
      kept.push_back(inRecord);
      return std::optional<json::object>(json::object{{"ResultData", json::object{{"ItemList", json::array{}}}}});
    };
    Serve(std::move(settings));
    a = Peer();
    b = Peer();
    // Started without loading, as "GReady" is sent below and its answer, "GStart", is what the
    // fixture checks.
    ASSERT_FALSE(StartedRoom(*a, *b, false, "2001").empty());
    ASSERT_TRUE(HoldsText(server->Events(), "room 1: A starts it")) << "no start question in a King room";
    a->Send({{"GReady", 1}});
    b->Send({{"GReady", 1}});
    for (RoomPeer* peer : {a.get(), b.get()}) {
      std::optional<json::object> start = peer->NextWith("GStart");
      ASSERT_TRUE(start);
      EXPECT_EQ(Text(*start, "GStart"), "A");
    }
  }
  // A hero whose character record is the second component.
  static json::object Hero(const std::string& inOwner, const std::string& inID, std::int64_t inHP) {
    // The record sits at index 1 of "Serial", behind an empty component. The crown has to be
    // addressed to that index, which a fixed component 0 would get wrong.
    json::object record{{"CharID", "2"}, {"DA", json::object{{"H", inHP}}}};
    return {{"SpawnID", inID},
            {"Index", 0},
            {"NID", inOwner},
            {"Serial", json::array{json::object{}, json::object{{"R1", std::move(record)}}}}};
  }
  // "SourceNetID" names the player who struck; here it is an account id such as "A".
  static json::object Hit(const std::string& inBy, const std::string& inID, std::int64_t inDamage) {
    return {{"CI", 1}, {"ID", inID}, {"Da", json::object{{"Damage", inDamage}, {"SourceNetID", inBy}}}};
  }
  std::vector<json::object> Kept() {
    std::lock_guard lock(mutex);
    return kept;
  }

  int limitMs = 1500;
  std::unique_ptr<RoomPeer> a;
  std::unique_ptr<RoomPeer> b;
  std::mutex mutex;
  std::vector<json::object> kept;
};

TEST_F(KingRoomServer, TheKingsKillerIsCrownedScoresAndTheRoomEndsWithEachPlayersResult) {
  a->Send(Hero("A", "A_1", 1000));
  b->Send(Hero("B", "B_1", 1000));
  // Which of the two heroes is crowned first is not laid down, so the test reads it from the
  // message and casts the other player as the challenger.
  std::optional<json::object> crown = a->NextWith("King");
  ASSERT_TRUE(crown) << "both players have a hero: the first king";
  EXPECT_EQ(crown->at("CI").as_int64(), 1) << "addressed to the character record's component";
  EXPECT_FALSE(crown->contains("OKing"));
  EXPECT_FALSE(Text(*crown, "King").empty()) << "a king buff";
  ASSERT_TRUE(b->NextWith("King"));
  const std::string king = Text(*crown, "ID");
  const bool aIsKing = king == "A_1";
  ASSERT_TRUE(aIsKing || king == "B_1");
  RoomPeer& challenger = aIsKing ? *b : *a;
  const std::string challengerID = aIsKing ? "B" : "A";
  const std::string challengerHero = aIsKing ? "B_1" : "A_1";

  // The king's whole HP: 10000 points and the kill's 10, and the crown.
  challenger.Send(Hit(challengerHero, king, 1000));
  for (RoomPeer* peer : {a.get(), b.get()}) {
    std::optional<json::object> next = peer->NextWith("King");
    ASSERT_TRUE(next);
    EXPECT_EQ(Text(*next, "ID"), challengerHero);
    EXPECT_EQ(Text(*next, "OKing"), king);
  }
  std::optional<json::object> scores = a->NextWith("ScoreMap");
  ASSERT_TRUE(scores);
  // Scores go out on their own clock, so the first table read may date from before the kill. Up to
  // three more are read until the challenger's score is no longer 0.
  for (int i = 0; i < 3 && scores->at("ScoreMap").at("ScoreMap").at(challengerID).at("Score").as_int64() == 0; ++i)
    scores = a->NextWith("ScoreMap");
  ASSERT_TRUE(scores);
  EXPECT_TRUE(scores->contains("STime"));
  const json::object& table = scores->at("ScoreMap").at("ScoreMap").as_object();
  EXPECT_EQ(table.at(challengerID).at("Score").as_int64(), 10010);
  EXPECT_EQ(table.at(challengerID).at("BossKill").as_int64(), 1);
  EXPECT_EQ(table.at(aIsKing ? "A" : "B").at("Dead").as_int64(), 1);
  // The king comes back with its spawn HP, though the crown is no longer its own.
  std::optional<json::object> up = (aIsKing ? *a : *b).NextWith("HP");
  ASSERT_TRUE(up) << "the dead king stands up";
  EXPECT_EQ(Text(*up, "ID"), king);
  EXPECT_EQ(up->at("HP").as_int64(), 1000);

  for (RoomPeer* peer : {a.get(), b.get()}) {
    std::optional<json::object> over = peer->NextWith("GameOver", 3s);
    ASSERT_TRUE(over) << "the time is up";
    // The last scores are a message of their own, ahead of this one, so "GameOver" must not carry
    // the table.
    EXPECT_FALSE(over->contains("ScoreMap")) << "the end comes alone";
    std::optional<json::object> result = peer->NextWith("RealScore");
    ASSERT_TRUE(result);
    const bool first = peer == &challenger;
    // With two players the places are worth 10 and -10, which lie PlaceStep, 20, apart.
    EXPECT_EQ(result->at("RealScore").as_int64(), first ? 10 : -10);
    EXPECT_TRUE(result->at("ResultData").is_object());
    EXPECT_EQ(Text(*result, "Error"), "");
  }
  const std::vector<json::object> records = Kept();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Text(records[0], "Kind"), "King");
  // The records come in order of place, so the first belongs to the challenger whichever hero was
  // crowned at the start.
  EXPECT_EQ(Text(records[0], "AID"), challengerID);
  EXPECT_EQ(records[0].at("Rank").as_int64(), 1);
  EXPECT_EQ(records[0].at("Change").as_int64(), 10);
  EXPECT_EQ(records[1].at("Rank").as_int64(), 2);
}

TEST_F(KingRoomServer, TheFirstKingWaitsForTheLateAndTheKingsLeavingPassesTheCrown) {
  a->Send(Hero("A", "A_1", 1000));
  // 150 ms lies well inside the 300 ms the first king waits, so a crown seen here would have come
  // too early.
  for (const json::object& m : a->Drain(150ms)) EXPECT_FALSE(m.contains("King")) << "B has no hero yet";
  std::optional<json::object> crown = a->NextWith("King");
  ASSERT_TRUE(crown) << "crowned without B after the wait";
  EXPECT_EQ(Text(*crown, "ID"), "A_1");
  ASSERT_TRUE(b->NextWith("King"));
  // B's hero joins after the crowning and does not change it. A hears the spawn before it leaves,
  // so the server is sure to have an heir for the crown.
  b->Send(Hero("B", "B_1", 1000));
  ASSERT_TRUE(a->NextWith("SpawnID"));
  a.reset();
  std::optional<json::object> next = b->NextWith("King");
  ASSERT_TRUE(next) << "the king left";
  EXPECT_EQ(Text(*next, "ID"), "B_1");
}

}  // namespace

namespace {

// World boss ("7001") and abyss ("9501") rooms: co-op battles whose results
// are kept.
class RecordRoomServer : public RoomServerLoopback {
 protected:
  void SetUp() override {
    roomserver::Settings settings;
    // The world boss has a long limit and a level design of 4500 HP, which its pool overrides. The
    // other two end after 600 ms, so that a boss left alive brings a loss by time, and they bound
    // no monster's HP.
    settings.Coop.Stages = {{"7001", roomserver::CoopStage{1, 60s, roomserver::RoomRecordKind::WorldBoss, {{"2", 4500}}}},
                            {"9501", roomserver::CoopStage{1, 600ms, roomserver::RoomRecordKind::Abyss}},
                            {"6101", roomserver::CoopStage{1, 600ms, roomserver::RoomRecordKind::GuildBoss}}};
    settings.Coop.PayResult = [](const std::string&, const std::string& inScene, const std::vector<std::string>&) {
      return std::optional<json::object>(json::object{{"Scenes", json::array{json::object{{"SceneID", inScene}}}}});
    };
    // Answers differently for each kind, to show what the server does with them: a damage count
    // that replaces the room's own, an empty object that adds nothing, and an abyss record that is
    // passed on.
    settings.KeepRecord = [this](const json::object& inRecord) {
      std::lock_guard lock(mutex);
      kept.push_back(inRecord);
      if (inRecord.at("Kind") == json::value("GuildBoss"))
        return std::optional<json::object>(json::object{{"BossDamage", 70}});
      if (inRecord.at("Kind") != json::value("Abyss")) return std::optional<json::object>(json::object{});
      return std::optional<json::object>(json::object{{"Abyss", json::object{{"LastSceneLv", 0}}}});
    };
    // Knows a pool for "7001" alone. For other scenes it answers none, which leaves the bound to
    // the level design.
    settings.Coop.BossHP = [this](const std::string& inScene) {
      std::lock_guard lock(mutex);
      return inScene == "7001" ? std::optional<std::int64_t>(pool) : std::nullopt;
    };
    Serve(std::move(settings));
  }
  json::object Monster(const std::string& inOwner, const std::string& inID, std::int64_t inHP) {
    json::object spawn = Spawn(inOwner, inID, inHP);
    spawn["Serial"].as_array()[0].as_object()["R1"].as_object()["IsMonster"] = 1;
    return spawn;
  }
  // The striker is named by its hero's object id here, such as "B_1", and the damage has to be
  // credited to the player who owns that hero.
  static json::object Hit(const std::string& inBy, const std::string& inID, std::int64_t inDamage) {
    return {{"CI", 0}, {"ID", inID}, {"Da", json::object{{"Damage", inDamage}, {"SourceNetID", inBy}}}};
  }
  std::vector<json::object> Kept() {
    std::lock_guard lock(mutex);
    return kept;
  }
  // Changes the pool while the server runs; the lock is the one the BossHP callback takes.
  void SetPool(std::int64_t inHP) {
    std::lock_guard lock(mutex);
    pool = inHP;
  }
  std::mutex mutex;
  std::vector<json::object> kept;
  // What the world boss's shared pool holds.
  std::int64_t pool = 3000000000;
};

// The world boss is as strong as what is left of the pool every player
// drains, not as its level design's monster.
TEST_F(RecordRoomServer, AWorldBossSpawnsWithWhatItsPoolHolds) {
  auto a = Peer();
  ASSERT_FALSE(Create(*a, "A", "secret-create", "7001").empty());
  // A is alone in the room, so there is nobody to be ready or to be asked.
  a->Send({{"StartR", "LD_Coop"}});
  ASSERT_TRUE(a->NextWith("StartR"));
  a->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("PVEStart"));
  // 2999000000 is below the pool of 3000000000 and stays as it is. It is also more than a signed
  // 32-bit number holds, so the HP has to travel in 64 bits.
  a->Send(Monster("A", "A_1", 2999000000));
  EXPECT_TRUE(server->WaitForEvent("spawned A_1 (HP 2999000000)", 2s)) << "past its level design's 4500";
  // The pool is asked for again at each spawn, so the next boss is held to the new 1000 and not to
  // the amount known when the room began.
  SetPool(1000);
  a->Send(Monster("A", "A_2", 5000));
  EXPECT_TRUE(server->WaitForEvent("spawned A_2 with HP 5000, clamped to its world boss pool's 1000", 2s));
}

TEST_F(RecordRoomServer, TheWorldBossResultTellsEachPlayerItsOwnDamage) {
  auto a = Peer();
  auto b = Peer();
  ASSERT_FALSE(StartedRoom(*a, *b, false, "7001").empty());
  a->Send({{"LLoaded", 1}});
  b->Send({{"LLoaded", 1}});
  ASSERT_TRUE(b->NextWith("PVEStart"));
  a->Send(Spawn("A", "A_1", 100));
  b->Send(Spawn("B", "B_1", 100));
  a->Send(Monster("A", "A_9", 500));
  ASSERT_TRUE(b->NextWith("SpawnID"));
  ASSERT_TRUE(b->NextWith("SpawnID"));
  // A heal on the boss raises nothing past its HP; B deals 300, A the last
  // 200 (the hit is worth 900, the boss had 200).
  a->Send({{"CI", 0}, {"ID", "A_9"}, {"Da", json::object{{"Damage", 50}, {"IsBUFF", true}}}});
  // The two players' records travel on two connections: B hits once the
  // heal has been relayed to it, so the server has counted the heal first.
  ASSERT_TRUE(b->NextWith("Da"));
  b->Send(Hit("B_1", "A_9", 300));
  // Waiting for B's hit fixes the order: the boss goes from 500 to 200 first, and A's hit then
  // finds only 200 left.
  ASSERT_TRUE(a->NextWith("Da"));
  a->Send(Hit("A_1", "A_9", 900));
  // Only damage that took HP away counts, so A's hit of 900 is worth 200. The two shares, 200 and
  // 300, add up to the boss's 500, and each player is told its own.
  for (auto [peer, damage] : {std::pair{a.get(), 200}, std::pair{b.get(), 300}}) {
    std::optional<json::object> over = peer->NextWith("GameOver");
    ASSERT_TRUE(over);
    const json::object& result = over->at("GameOver").as_object();
    EXPECT_EQ(result.at("Win"), json::value(true));
    EXPECT_EQ(result.at("BossDamage").as_int64(), damage);
    EXPECT_TRUE(result.at("Result").is_object());
  }
  const std::vector<json::object> records = Kept();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Text(records[0], "Kind"), "WorldBoss");
  EXPECT_EQ(Text(records[0], "Scene"), "7001");
  EXPECT_EQ(records[0].at("Team"), json::value(json::array{"2"})) << "the team of the player's record";
}

TEST_F(RecordRoomServer, AGuildBossBattleIsPlayedToItsEndAndTellsWhatTheGameServerCounted) {
  auto a = Peer();
  ASSERT_FALSE(Create(*a, "A", "secret-create", "6101").empty());
  a->Send({{"StartR", "LD_GuildBoss"}});
  ASSERT_TRUE(a->NextWith("StartR"));
  a->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("PVEStart"));
  a->Send(Spawn("A", "A_1", 100));
  a->Send(Monster("A", "A_9", 400));
  // 120 of 400 HP leaves the boss alive, so the battle runs until its 600 ms are over and counts
  // as lost.
  a->Send(Hit("A_1", "A_9", 120));
  std::optional<json::object> over = a->NextWith("GameOver", 3s);
  ASSERT_TRUE(over) << "the time is up";
  const json::object& result = over->at("GameOver").as_object();
  EXPECT_EQ(result.at("Win"), json::value(false));
  EXPECT_EQ(result.at("BossDamage").as_int64(), 70) << "the keeper's count, not the room's own";
  const std::vector<json::object> records = Kept();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Text(records[0], "Kind"), "GuildBoss");
  // The record handed to the keeper holds the room's count of 120, while the player was shown the
  // 70 the keeper answered.
  EXPECT_EQ(records[0].at("BossDamage").as_int64(), 120);
}

TEST_F(RecordRoomServer, ALostAbyssBattleKeepsTheBossDamageAndTheHeroesHP) {
  auto a = Peer();
  ASSERT_FALSE(Create(*a, "A", "secret-create", "9501").empty());
  a->Send({{"StartR", "LD_Coop"}});
  ASSERT_TRUE(a->NextWith("StartR"));
  a->Send({{"LLoaded", 1}});
  ASSERT_TRUE(a->NextWith("PVEStart"));
  a->Send(Spawn("A", "A_1", 100));
  json::object second = Spawn("A", "A_2", 100);
  // The second hero gets another character id, because "HeroDamage" is keyed by hero id and two
  // heroes "2" would share one entry.
  second["Serial"].as_array()[0].as_object()["R1"].as_object()["CharID"] = "7";
  a->Send(second);
  a->Send(Monster("A", "A_9", 400));
  a->Send(Hit("A_1", "A_9", 100));
  a->Send(Hit("A_9", "A_1", 30));
  // A_2 falls while A_1 keeps 70 HP, so the side is not wiped out and the loss comes from the time
  // limit. The default revival takes 5 s, longer than the battle, so A_2 is still down at the end.
  a->Send(Hit("A_9", "A_2", 100));
  std::optional<json::object> over = a->NextWith("GameOver", 3s);
  ASSERT_TRUE(over) << "the time is up";
  const json::object& result = over->at("GameOver").as_object();
  EXPECT_EQ(result.at("Win"), json::value(false));
  EXPECT_EQ(result.at("BossDamage").as_int64(), 100);
  EXPECT_EQ(result.at("Abyss").at("LastSceneLv").as_int64(), 0) << "the keeper's record";
  const std::vector<json::object> records = Kept();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Text(records[0], "Kind"), "Abyss");
  EXPECT_EQ(records[0].at("Win"), json::value(false));
  // The boss lost 100 of its 400 HP, which is 25 percent. Hero "2" lost 30 of 100 and hero "7" all
  // of its 100.
  EXPECT_EQ(records[0].at("BossPercent").as_int64(), 25);
  EXPECT_EQ(records[0].at("HeroDamage"), (json::object{{"2", 30}, {"7", 100}}));
}

}  // namespace
