#pragma once

#include <boost/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace roomserver {

// What one client may cost the server. The figures are guides; tests set
// their own.
struct Limits {
  std::size_t PlayersPerRoom = 4;
  // Messages one client's frames may carry between two polls of the server.
  std::size_t MessagesPerBatch = 64;
  // Past this, a client's messages are dropped for the rest of the second;
  // SecondsOverRate such seconds in a row close it.
  int MessagesPerSecond = 200;
  int SecondsOverRate = 5;
  // Bytes waiting for a client that does not read; past this it is closed.
  std::size_t QueuedBytes = 1024 * 1024;
  std::size_t ObjectsPerRoom = 256;
  // Account, room, object and scene ids, and level-design names.
  std::size_t IDLength = 64;
  // A client that sends nothing (not even its heartbeat) this long is closed.
  std::chrono::milliseconds Silence{20000};
  // How long after a room's start its players' battles may take to load; a
  // player whose battle has not loaded by then is taken out of the room, so
  // the others do not wait for ever.
  std::chrono::milliseconds LoadWait{45000};
};

// The accounts "GetAI" hands out: four players of the sample content, each
// with the starting hero.
std::vector<boost::json::object> SampleAIAccounts();

// What matchmaking may know of a room: its scene, its auto-match switch,
// how many seats are taken and whether it started. A closed room is
// reported once with open false.
struct RoomSummary {
  std::string id;
  std::string scene;
  bool autoMatch = false;
  std::size_t players = 0;
  bool started = false;
  bool open = true;
  // The seated players in seat order: their account ids, and the names
  // their records carry.
  std::vector<std::string> accounts;
  std::vector<std::string> names;
};

// What a room's result is kept as on the game server: the world boss's
// damage, the abyss record, the King ladder, the guild boss's damage, the
// one-against-one ladder.
enum class RoomRecordKind { None, WorldBoss, Abyss, King, GuildBoss, Duel };

// A co-op stage the server plays out: how many monsters its level spawns in
// all (a win once every one has died) and how long the battle may last.
struct CoopStage {
  int Monsters = 0;
  std::chrono::milliseconds TimeLimit{300000};
  // World boss, guild boss and abyss stages keep records; the others none.
  RoomRecordKind Record = RoomRecordKind::None;
  // The HP each monster of the level design spawns with, by character id;
  // a monster the design lacks may have the most of them. Empty: any.
  std::map<std::string, std::int64_t, std::less<>> MonsterHP = {};
};
// Keeps one player's room result on the game server and answers what the
// player's result message adds: {"Abyss": the record after the battle} for
// the abyss, {"RealScore", "ResultData"} for the King, {"NowScore",
// "AddScore"} for the one-against-one; none when it cannot.
// The record: {"Kind": "WorldBoss" | "GuildBoss" | "Abyss" | "King" |
// "Duel", "AID", "Scene", "Win", "BossDamage", "BossPercent", "HeroDamage":
// {hero id: percent of its HP lost}, "Team": the player's heroes, "Rank",
// "Players"}.
// What the answer holds goes into the player's result message as it is (a
// "BossDamage" there is what the game server counted). Called on the
// server's thread.
using RecordKeeper = std::function<std::optional<boost::json::object>(const boost::json::object& inRecord)>;
// Pays one player's co-op win to the account as a stage clear, the team
// being the heroes of the player's room record ("RoleIDs"); the stage
// result the account got, or none. Called on the server's thread.
using ResultPayer = std::function<std::optional<boost::json::object>(
    const std::string& inAccountID, const std::string& inScene, const std::vector<std::string>& inTeam)>;
// The HP a world boss stage's shared pool still holds: a world boss spawns
// with no more (its level design does not bound it). None: the pool is not
// known, and the level design bounds it as any monster. Called on the
// server's thread.
using BossHPBound = std::function<std::optional<std::int64_t>(const std::string& inScene)>;
struct CoopRules {
  // The sample co-op stage: one boss.
  std::map<std::string, CoopStage, std::less<>> Stages{{"3002", CoopStage{1, std::chrono::milliseconds(300000)}}};
  // How often the battle's elapsed time goes out ("STime").
  std::chrono::milliseconds TimeEvery{5000};
  // How long after its death a player's hero stands up again at full HP.
  std::chrono::milliseconds ReviveAfter{5000};
  ResultPayer PayResult;
  BossHPBound BossHP;
};

// The one-against-one stages the server plays out, each with its time
// limit: two seats (the master asks for the AI that fills the second); the
// fight starts StartAfter every player's level is ready, and ends once one
// side's heroes are all down, when a player leaves the fight (its side
// loses), or at the time limit: the side that kept the smaller share of its
// heroes' HP loses, and when both kept the same share neither wins (both
// are kept as beaten, so holding out gains nobody anything). Two
// careful players can hold out that long, and a fight without an end would
// keep both in the room for good. The result is kept by
// Settings::KeepRecord ("Duel"), which answers the ladder score; without a
// keeper the server keeps each account's score itself: a win adds
// WinScore, a loss takes LoseScore off, never below 0.
struct DuelRules {
  std::map<std::string, std::chrono::milliseconds, std::less<>> Stages{{"2101", std::chrono::milliseconds(300000)},
                                                                      {"2102", std::chrono::milliseconds(300000)}};
  std::size_t Seats = 2;
  std::chrono::milliseconds StartAfter{3000};
  std::int64_t WinScore = 90;
  std::int64_t LoseScore = 60;
};

// The King stages the server plays out: every player's heroes in one
// arena, one king at a time. Once every player of the room has said "GReady"
// the room hears {"GStart": the master's id}; once every player has a hero
// (or FirstKingAfter later, whoever has one) a hero is crowned with
// {"CI", "ID", "King": its buff} and the battle's clock starts. Whoever kills
// the king is the next king ("OKing" names the last one); a king who leaves
// or dies by no one's hand passes the crown to another player's hero. The
// score follows the damage to and from the king (DamageToKing points for
// the king's whole HP, DamageFromKing for a victim's), KillBonus for the
// king's death, all doubled in the last DoubleLast; ScoreEvery the room
// hears {"ScoreMap": {"ScoreMap": {account: score block}}, "STime"}. A dead
// hero stands up ReviveAfter later. At the stage's time limit the room hears
// the last scores and {"GameOver": 1}, then each player its own
// {"RealScore", "ResultData", "Error"}: its ladder change by its place.
struct KingRules {
  std::map<std::string, std::chrono::milliseconds, std::less<>> Stages{{"2001", std::chrono::milliseconds(300000)},
                                                                      {"2002", std::chrono::milliseconds(300000)}};
  std::chrono::milliseconds FirstKingAfter{3000};
  std::chrono::milliseconds ScoreEvery{1000};
  std::chrono::milliseconds ReviveAfter{5000};
  std::chrono::milliseconds DoubleLast{60000};
  double DamageToKing = 10000;
  double DamageFromKing = 2500;
  std::int64_t KillBonus = 10;
  // The buffs a king may wear, the strongest last; a king's fight value
  // allows the first one always and one more at each step of BuffSteps.
  std::vector<std::string> Buffs{"996", "997", "995", "994"};
  std::vector<std::int64_t> BuffSteps{2000, 3000, 4000};
  // The ladder change of the first place; each place below it gains
  // PlaceStep less (the last places lose).
  std::int64_t PlaceStep = 20;
};

// Decides whether a player takes a seat: asked at each create and join with
// the account id the client names, the session its player record carries
// ("Session") and the room's scene. The refusal's reason, or none to seat
// the player. Called on the server's thread.
using AdmissionCheck = std::function<std::optional<std::string>(
    const std::string& inAccountID, const std::string& inSession, const std::string& inScene)>;

struct Settings {
  // The room-protocol version ("VKY") a create or join must carry.
  std::string Version = "roomproto";
  // The client's short-key map ("name,key" lines, "StaticData/JsonKey"):
  // records may carry their fields under either form.
  std::string ShortKeys;
  std::vector<boost::json::object> AIAccounts = SampleAIAccounts();
  roomserver::Limits Limits;
  CoopRules Coop;
  DuelRules Duel;
  KingRules King;
  RecordKeeper KeepRecord;
  // Beside a game server: whether the named account's live session is the
  // one the record carries, and whether the account may enter the scene.
  // None: the account a client names is taken as it is (a room server with
  // no game server to ask).
  AdmissionCheck Admit;
};

// A room server of our own for the game's online rooms, on 127.0.0.1: the
// lobby protocol (net ids, create and join, players' records and teams,
// ready, AI players, the start question and the start), the relay of the
// room battle (spawns, destroys, component packages, quick messages) with
// each object's HP kept from its spawn record and the damage that follows,
// and, on a second port, the entry server that names this server.
//
// Protocol, as the client relies on it:
//   - a client's net id is the "AID" of its first create or join; "NetID"
//     tells it, before the room;
//   - rooms have decimal ids; the creator is the master; a join is refused
//     with "JoinErr" for an unknown, full or started room, another version,
//     or an account already connected, and a create or join whenever the
//     admission check (Settings::Admit) refuses it;
//   - every relay of a client's message goes to the other clients of its
//     room only (the pet-skill and healing-item packages back to the sender
//     too), stamped with the sender's net id under "From"; the server's own
//     messages carry no "From";
//   - players' sessions are never kept or relayed: "Session" is read for
//     the admission check and stripped from every record;
//   - a monster's spawn HP is at most what its level design gives it
//     (CoopStage::MonsterHP), a world boss's what its pool holds
//     (CoopRules::BossHP): more is clamped, in the relayed record too;
//   - keys only the server may send ("Master", "DisNetID", "HP", "Dead",
//     "Revive", ...) are taken out of relayed packages;
//   - a client spawns, destroys and sends the character record ("R1") of
//     its own objects only;
//   - a relayed damage record carries the character's HP after the damage
//     in "PreHP"; at 0 every client gets {"CI", "ID", "HP": 0, "Dead": 1}
//     for the component that reported the damage;
//   - after the start each player's battle loads ("LLoaded" or "GReady");
//     one that has not loaded within Limits::LoadWait is closed and taken
//     out of the room, whose other players hear {"NotLoaded": [its name]}
//     and go on without it;
//   - in a room of a co-op stage (CoopRules) the battle starts with
//     {"PVEStart": 1} once every player has said "LLoaded"; every
//     TimeEvery the room hears {"STime": elapsed seconds}; a dead hero gets
//     {"CI", "ID", "HP": its spawn HP} ReviveAfter later; each player gets
//     {"GameOver": {"Win", "PlayerCount", "Result"}}, a win once the stage's
//     monsters (not their parts) have all died, with the clear paid to the
//     player's account for the team of its record, a loss when every hero
//     is dead at once or the time is up;
//   - a King or one-against-one room starts at its master's "StartR" at
//     once: their players have no ready and no start question;
//   - in a room of a one-against-one stage (DuelRules) "GetAI" fills the
//     seats up to two; once every player has said "GReady" the room hears
//     {"GStart": the master's id}, StartAfter later {"PVPStart": 1}; a hero
//     scores for the "ScoreID" of its record (its owner's without one), and
//     once every hero of one side is dead, or a player has left the fight,
//     each player gets {"IsWin", "NowScore", "AddScore"}: its ladder score
//     after the fight and the change the fight made;
//   - in a world-boss, guild-boss or abyss stage's room (CoopStage::Record)
//     the "GameOver" also carries "BossDamage", the damage the player's
//     heroes dealt to the monsters, and the result is kept (KeepRecord),
//     which gives the abyss its "Abyss" record, won or lost;
//   - King stages: see KingRules;
//   - Say adds what the server does not play out.
// Without an admission check the server trusts the account id a client
// names. Ids, versions and sessions cross plain TCP.
//
// Everything runs on the server's own thread over a ConnectionManager; the
// calls below may come from any thread. The event log (one line per step,
// for tests and the dev server's trace) is locked.
class RoomServer {
 public:
  using Observer = std::function<void(const std::string& inLine)>;

  explicit RoomServer(Settings inSettings = {});
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds 127.0.0.1 (port 0: any free one) and serves on a thread of its
  // own; with an entry port other than -1 the entry server listens there
  // too. The room port, or -1 when a port cannot be bound.
  int Start(int inPort = 0, int inEntryPort = -1);
  // Closes every client and waits for the server's thread.
  void Stop();
  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  int entryPort() const { return entryPort_; }
  // "127.0.0.1:PORT".
  std::string address() const;

  // A room of that id exists.
  bool HasRoom(std::string_view inRoomID) const;
  // Every room that exists, by id.
  std::vector<RoomSummary> Rooms() const;

  std::vector<std::string> Events() const;
  // Waits until an event line contains the text; false on time-out.
  bool WaitForEvent(std::string_view inPart, std::chrono::milliseconds inTimeout) const;
  // Called with each event line on the server's thread (the program prints
  // them).
  void SetObserver(Observer inObserver);
  // The room server's own message to every player of the room, at its next
  // turn: a test's King or one-against-one results and scores.
  void Say(std::string inRoomID, boost::json::object inMessage);

 private:
  void Record(std::string inLine);
  void SetRoom(const RoomSummary& inRoom);
  void Run(std::shared_ptr<std::promise<std::pair<int, int>>> inStarted, int inPort, int inEntryPort);

  const Settings settings_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = -1;
  int entryPort_ = -1;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> events_;
  std::map<std::string, RoomSummary, std::less<>> openRooms_;
  Observer observer_;
  std::vector<std::pair<std::string, boost::json::object>> said_;
};

}  // namespace roomserver
