#pragma once

#include "KingScores.h"
#include "RoomServer.h"

#include "net/IConnection.h"

#include <boost/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PollingConnection;

namespace roomserver {

// The room server's state and its handling of the clients' messages, on
// whatever connections it is given: the server's accepted sockets, or
// in-memory pairs in a test or a fuzzer. RoomServer.h tells the protocol.
//
// A turn of the owner's loop is BeginTurn, the polls of the connections
// (which deliver their messages here), EndTurn. Messages for a client wait
// in its queue until the next BeginTurn hands them to its connection, and
// only once the connection has sent the last hand-over (a polled connection
// whose socket is full keeps it); a client whose waiting bytes pass the
// limit is closed, as is one that floods, or goes silent.
//
// One thread only.
class RoomHub {
 public:
  using EventSink = std::function<void(std::string inLine)>;
  // Told of every change matchmaking may care for: a room made, a seat
  // taken or freed, the auto-match switch, the start, the close.
  using RoomSink = std::function<void(const RoomSummary& inRoom)>;

  RoomHub(const Settings& inSettings, EventSink inEvents, RoomSink inRooms);
  RoomHub(const RoomHub&) = delete;
  RoomHub& operator=(const RoomHub&) = delete;

  // A new client: the hub becomes its connection's context.
  void Accept(IConnection* inConnection);
  // A client of the entry server: it is sent this server's entry at once.
  void AcceptEntry(IConnection* inConnection, int inRoomPort);
  void BeginTurn();
  void EndTurn();
  // Closes every connection (the owner polls them once more to finish).
  void CloseAll();

  int PlayerCount() const;
  // The server's own message to every player of the room; nothing for a
  // room that does not exist.
  void Say(std::string_view inRoomID, const boost::json::object& inMessage);
  std::size_t ClientCount() const { return clients_.size(); }

 private:
  struct Client {
    IConnection* connection = nullptr;
    PollingConnection* polled = nullptr;
    std::string id;
    std::string room;
    bool closing = false;
    // Messages not yet handed to the connection, and the bytes of the last
    // hand-over while the connection still holds them.
    std::vector<boost::json::object> outbox;
    std::size_t outboxBytes = 0;
    std::size_t handedBytes = 0;
    std::size_t batch = 0;
    std::chrono::steady_clock::time_point secondStart = std::chrono::steady_clock::now();
    int secondCount = 0;
    int overSeconds = 0;
    std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
    bool netIDSent = false;
    // Why the connection ends: the server's own reason for closing it, or
    // the bad frame it sent; empty while nothing is known.
    std::string leaveReason;

    std::string Name() const { return id.empty() ? std::string("a client") : id; }
  };
  struct Player {
    std::string id;
    boost::json::object record;
    bool ai = false;
    bool ready = false;
    bool answered = false;
    // After the start: the player's battle scene has set up its level
    // ("LLoaded" or "GReady"). Until then its client drops what the room
    // sends, so the room's messages wait here for it, in order.
    bool loaded = false;
    std::vector<boost::json::object> held;
    std::size_t heldBytes = 0;
  };
  struct NetObject {
    std::string owner;
    std::optional<std::int64_t> hp;
    bool dead = false;
    bool monster = false;
    // A breakable part of a monster, which does not count as one.
    bool part = false;
    // The HP it spawned with, which a revived hero gets back.
    std::int64_t spawnHP = 0;
    // The account a hero fights for: the record's "ScoreID", else its owner.
    std::string side;
    // The component of the character record, which character commands
    // address; the hero's table id.
    std::int64_t component = 0;
    std::string hero;
    std::chrono::steady_clock::time_point spawned = std::chrono::steady_clock::now();
  };
  // A dead hero's stand-up, due at a time.
  struct Revive {
    std::chrono::steady_clock::time_point at;
    std::int64_t component = 0;
  };
  using Revives = std::map<std::string, Revive, std::less<>>;
  // A co-op battle as the server plays it out.
  struct Coop {
    bool started = false;
    bool over = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point nextTime;
    int monstersDead = 0;
    Revives revives;
    // The HP each account's heroes took off the monsters.
    std::map<std::string, std::int64_t, std::less<>> bossDamage;
  };
  // A King battle as the server plays it out.
  struct King {
    bool told = false;
    bool crowned = false;
    bool over = false;
    std::chrono::steady_clock::time_point toldAt;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point nextScore;
    // The king's object and the account it fights for.
    std::string kingObject;
    std::string king;
    std::map<std::string, KingScores::Row, std::less<>> rows;
    Revives revives;
  };
  // A one-against-one battle as the server plays it out.
  struct Duel {
    bool told = false;
    bool fighting = false;
    bool over = false;
    std::chrono::steady_clock::time_point fightAt;
    // When "PVPStart" went out: the time limit counts from there.
    std::chrono::steady_clock::time_point fightStart;
  };
  struct Room {
    std::string id;
    std::string scene;
    bool autoMatch = false;
    std::string master;
    std::vector<Player> players;
    bool started = false;
    // When the start went out: the players' battles load from then on.
    std::chrono::steady_clock::time_point startedAt;
    bool asking = false;
    std::string design;
    std::map<std::string, NetObject, std::less<>> objects;
    Coop coop;
    Duel duel;
    King king;

    Player* Find(std::string_view inID) {
      for (Player& player : players)
        if (player.id == inID) return &player;
      return nullptr;
    }
    const Player* Find(std::string_view inID) const {
      for (const Player& player : players)
        if (player.id == inID) return &player;
      return nullptr;
    }
  };

  class RoomContext : public IConnectionContext {
   public:
    explicit RoomContext(RoomHub& inHub) : hub_(inHub) {}
    void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override {
      hub_.OnMessage(inConnection, inData);
    }
    void OnConnectionClosed(IConnection* inConnection) override { hub_.OnClosed(inConnection); }
    void OnConnectionError(IConnection* inConnection, const std::string& inError) override {
      hub_.OnError(inConnection, inError);
    }

   private:
    RoomHub& hub_;
  };
  class EntryContext : public IConnectionContext {
   public:
    explicit EntryContext(RoomHub& inHub) : hub_(inHub) {}
    void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override {
      hub_.OnEntryMessage(inConnection, inData);
    }
    void OnConnectionClosed(IConnection* inConnection) override { hub_.entryClients_.erase(inConnection); }
    void OnConnectionError(IConnection*, const std::string&) override {}

   private:
    RoomHub& hub_;
  };

  void Report(const Room& inRoom, bool isOpen = true) const;
  void Event(std::string inLine) {
    if (events_) events_(std::move(inLine));
  }

  // The short-key map: a record's field may come under its name or its key.
  void ReadShortKeys(std::string_view inText);
  const std::string* ShortKey(std::string_view inName) const;
  const boost::json::value* Field(const boost::json::object& inRecord, std::string_view inName) const;
  boost::json::value* Field(boost::json::object& inRecord, std::string_view inName) const;
  // Under the full name, which the client reads first.
  void SetField(boost::json::object& ioRecord, std::string_view inName, boost::json::value inValue) const;
  void EraseField(boost::json::object& ioRecord, std::string_view inName) const;
  bool IsID(const std::optional<std::string>& inText) const;

  void OnEntryMessage(IConnection* inConnection, const boost::json::object& inData);
  void Post(Client& ioClient, boost::json::object inMessage, std::size_t inBytes = 0);
  void PostTo(std::string_view inID, const boost::json::object& inMessage, std::size_t inBytes = 0);
  void HandOver();
  void CloseSilent();
  void Drop(Client& ioClient, const std::string& inReason);
  void CloseDropped();
  Client* ClientOf(std::string_view inID);
  Room* RoomOf(const Client& inClient);
  void OnClosed(IConnection* inConnection);
  void OnError(IConnection* inConnection, const std::string& inError);
  bool Admit(Client& ioClient);
  void Skip(const Client& inClient, std::string_view inKey, std::string_view inWhy);
  void OnMessage(IConnection* inConnection, const boost::json::object& inData);
  // The checks every create and join passes, for a room of that scene; the
  // player's record as the room keeps it, or none after the refusal.
  std::optional<boost::json::object> Admission(Client& ioClient, const boost::json::object& inData,
                                               std::string_view inWhat, const std::string& inScene);
  boost::json::object Sanitised(const boost::json::object& inRecord, const std::string& inID) const;
  boost::json::object RoomInfo(const Room& inRoom) const;
  void Stamp(Player& ioPlayer) const;
  void StampMaster(Room& ioRoom) const;
  void Create(Client& ioClient, const boost::json::object& inData);
  void Join(Client& ioClient, const boost::json::object& inData);
  // To every other player of the room, stamped with the sender.
  void Relay(Room& ioRoom, const std::string& inFrom, boost::json::object inMessage, bool toSenderToo = false);
  // The server's own message to every player of the room.
  void Tell(Room& ioRoom, const boost::json::object& inMessage);
  // A battle message for one player: to its client, or held until its
  // level has loaded.
  void Deliver(Room& ioRoom, Player& ioPlayer, const boost::json::object& inMessage, std::size_t inBytes);
  // The player's level has loaded: what waited for it goes out.
  void Loaded(Player& ioPlayer);
  // Every player of the room (the AI players need no level) has loaded.
  static bool AllLoaded(const Room& inRoom);
  // The battle of the room's kind begins once every player has loaded.
  void StartWhenLoaded(Room& ioRoom);
  // Takes out of their started rooms the players whose battles have not
  // loaded within the limit, so the others go on; they are told who.
  void DropUnloaded(std::chrono::steady_clock::time_point inNow);
  void Lobby(Client& ioClient, Room& ioRoom, const boost::json::object& inData);
  void GiveAI(Client& ioClient, Room& ioRoom);
  void AskStart(Room& ioRoom, const std::string& inDesign);
  void Answer(Room& ioRoom, Player& ioPlayer, bool isMaster, bool inYes);
  void StartNow(Room& ioRoom);
  // The player leaves the room, for the reason the log gives; after the
  // start the master's monsters pass with the room to the next master.
  void Leave(Room& ioRoom, const std::string& inID, std::string_view inReason);
  boost::json::object Relayable(const boost::json::object& inData) const;
  void Battle(Client& ioClient, Room& ioRoom, const boost::json::object& inData);
  // The HP in a spawn record: the character record ("R1") of one of its
  // component states, its battle data, the data's "HP".
  std::optional<std::int64_t> SpawnHP(const boost::json::object& inSpawn) const;
  // The character record ("R1") of a spawn's component states, or none.
  const boost::json::object* SpawnRecord(const boost::json::object& inSpawn) const;
  boost::json::object* SpawnRecord(boost::json::object& ioSpawn) const;
  // The most HP a monster of that character may spawn with in the room:
  // what its level design gives it; none when the stage sets no bound.
  std::optional<std::int64_t> MonsterHPOf(const Room& inRoom, std::string_view inCharacter) const;
  void Package(Client& ioClient, Room& ioRoom, const boost::json::object& inData);
  // A command package for an object the room does not hold (yet).
  void Unannounced(Client& ioClient, const std::string& inID, const boost::json::object& inData);
  // The co-op stage of the room's scene, or none.
  const CoopStage* CoopOf(const Room& inRoom) const;
  void CoopLoaded(Room& ioRoom);
  void CoopDied(Room& ioRoom, const std::string& inObjectID, std::int64_t inComponent);
  void CoopTurn(Room& ioRoom, std::chrono::steady_clock::time_point inNow);
  void CoopOver(Room& ioRoom, bool isWin);
  // The heroes of the player's room record, the team its win pays.
  std::vector<std::string> TeamOf(const Player& inPlayer) const;
  static std::string_view RecordName(RoomRecordKind inKind);
  bool IsDuel(const Room& inRoom) const { return settings_.Duel.Stages.contains(inRoom.scene); }
  void DuelReady(Room& ioRoom);
  void DuelTurn(Room& ioRoom, std::chrono::steady_clock::time_point inNow);
  // Ends the fight when every hero of one side is down.
  void DuelDied(Room& ioRoom);
  void DuelTimeUp(Room& ioRoom);
  // The fight is over and inLoser lost it (none: a draw, which nobody
  // wins): each player's result is kept and told.
  void DuelOver(Room& ioRoom, const std::string& inLoser);
  // Stands up the heroes whose time has come.
  void ReviveDue(Room& ioRoom, Revives& ioRevives, std::chrono::steady_clock::time_point inNow);
  // Keeps a player's result on the game server; what its result adds.
  std::optional<boost::json::object> Keep(boost::json::object inRecord);
  const std::chrono::milliseconds* KingOf(const Room& inRoom) const;
  void KingReady(Room& ioRoom);
  void KingTurn(Room& ioRoom, std::chrono::steady_clock::time_point inNow);
  // A hit on a hero of a King room, before the HP falls: the score and, on
  // the king's death, the next king.
  void KingHit(Room& ioRoom, const std::string& inVictim, const boost::json::object& inDamage, std::int64_t inTaken,
               bool isDeath, std::int64_t inComponent);
  void Crown(Room& ioRoom, const std::string& inObject);
  // Crowns another player's hero than the last king's, at random; none
  // when there is no other.
  void CrownAnother(Room& ioRoom);
  void KingScoresOut(Room& ioRoom);
  void KingOver(Room& ioRoom);
  std::string KingBuff(const Room& inRoom, const std::string& inAccount);

  const Settings& settings_;
  const Limits& limits_;
  EventSink events_;
  RoomSink rooms_;
  std::unordered_map<std::string, std::string> shortKeys_;
  RoomContext roomContext_{*this};
  EntryContext entryContext_{*this};
  std::map<IConnection*, Client> clients_;
  std::map<std::string, IConnection*, std::less<>> clientByID_;
  std::map<IConnection*, std::chrono::steady_clock::time_point> entryClients_;
  std::map<std::string, Room, std::less<>> roomsByID_;
  std::int64_t nextRoomID_ = 1;
  std::vector<IConnection*> dropped_;
  // The one-against-one ladder, by account, when no game server keeps it.
  std::map<std::string, std::int64_t, std::less<>> duelScores_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace roomserver
