/*
 * Runs the rooms of a multiplayer game: it admits clients, lets them create and join rooms, relays
 * their messages and referees the co-op, duel and King battles. BeginTurn closes dropped
 * connections, advances the started rooms and hands out queued messages; OnMessage then sends each
 * message to Create, Join, Lobby or Battle, and EndTurn drops the silent. Answers pass through a
 * client's outbox, or through a player's held list while its level loads. Drop only marks a client
 * and the closing comes later, so references to clients and rooms survive a send. Clients, rooms
 * and accounts point at each other by id, and Leave is where those ties are undone.
 */
#include "RoomHub.h"

#include "net/PollingConnection.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace roomserver {

namespace json = boost::json;

namespace {

// Keys a client may not put into a relay: only the server says who is
// master, who left, and what a character's HP is.
constexpr std::string_view kServerOnlyKeys[] = {"Master", "DisNetID", "HP",     "Dead",      "Revive",    "NetID",
                                                "JoinR",  "CreateR",  "StartR", "AskStartR", "JoinErr",   "RRemove",
                                                "AIData", "Session",  "From",   "GameOver",  "RealScore", "IsWin",
                                                "GStart", "PVPStart", "NowScore", "AddScore", "King",  "OKing",     "ScoreMap",
                                                "IsDraw"};

// An absent value and one that is not text both give nullopt, so a caller can pass the result of
// if_contains straight in.
std::optional<std::string> TextOf(const json::value* inValue) {
  if (!inValue) return std::nullopt;
  if (const json::string* text = inValue->if_string()) return std::string(*text);
  return std::nullopt;
}

// Declared ahead because PlainText falls back on it.
std::optional<std::int64_t> NumberOf(const json::value* inValue);

// A text field that some records carry as a number.
std::string PlainText(const json::value* inValue) {
  if (const std::optional<std::string> text = TextOf(inValue)) return *text;
  if (const std::optional<std::int64_t> number = NumberOf(inValue)) return std::to_string(*number);
  return {};
}

// Takes signed, unsigned and floating numbers, as the parser picks the kind by how the number was
// written. Text is never converted: "5" gives nullopt, while 5 and 5.9 both give 5.
std::optional<std::int64_t> NumberOf(const json::value* inValue) {
  if (!inValue) return std::nullopt;
  if (inValue->is_int64()) return inValue->get_int64();
  if (inValue->is_uint64() && inValue->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(inValue->get_uint64());
  // The bounds lie just inside the 64-bit range, because casting a double outside it is undefined.
  // A NaN fails both comparisons and is turned away too.
  if (inValue->is_double() && inValue->get_double() > -9e18 && inValue->get_double() < 9e18)
    return static_cast<std::int64_t>(inValue->get_double());
  return std::nullopt;
}

// Clients may send a flag as true or as a number, where anything but 0 means yes. Nullopt keeps
// "not a flag" apart from "no", which Lobby needs to skip a bad message.
std::optional<bool> FlagOf(const json::value* inValue) {
  if (!inValue) return std::nullopt;
  if (inValue->is_bool()) return inValue->get_bool();
  if (const std::optional<std::int64_t> number = NumberOf(inValue)) return *number != 0;
  return std::nullopt;
}

// The character record ("R1") of the first component state that has one,
// as const as the spawn.
template <class Spawn>
auto RecordOfSpawn(Spawn& inSpawn) -> decltype(&inSpawn) {
  // The auto pointers take on the constness of inSpawn, so one body serves both SpawnRecord
  // overloads: the one that reads a message and the one that corrects the copy to be relayed.
  auto* serial = inSpawn.if_contains("Serial");
  if (!serial || !serial->is_array()) return nullptr;
  for (auto& state : serial->get_array()) {
    auto* component = state.if_object();
    auto* record = component ? component->if_contains("R1") : nullptr;
    if (record && record->is_object()) return &record->get_object();
  }
  return nullptr;
}

// Builds an account in the shape GiveAI reads: "Info" for the player's record and the keys of
// "RoleMap" for its team. The hero key "2" has to agree in "Leader", "RoleMap" and "SkillMap".
json::object SampleAccount(std::string_view inID, std::string_view inName, int inLevel, int inFightValue) {
  const std::string id(inID);
  json::object info{{"_id", id},     {"Name", inName}, {"Level", inLevel}, {"FightValue", inFightValue},
                    {"Leader", "2"}, {"HeadPic", "5"}, {"HeadFrame", "1"}};
  json::object hero{{"_id", id + "-2"}, {"StaticID", "2"}, {"Class", 1}, {"Level", inLevel}, {"Exp", 0}};
  json::array skills{json::object{{"Genre", "2101"}, {"Level", 1}}, json::object{{"Genre", "2102"}, {"Level", 1}}};
  return json::object{{"Info", std::move(info)},
                      {"RoleMap", json::object{{"2", std::move(hero)}}},
                      {"Skills", json::object{{"SkillMap", json::object{{"2", std::move(skills)}}}}}};
}

}  // namespace

std::vector<json::object> SampleAIAccounts() {
  return {SampleAccount("ai-rowan", "Rowan", 8, 420), SampleAccount("ai-maren", "Maren", 9, 460),
          SampleAccount("ai-tobin", "Tobin", 10, 510), SampleAccount("ai-ilse", "Ilse", 11, 560)};
}

RoomHub::RoomHub(const Settings& inSettings, EventSink inEvents, RoomSink inRooms)
    : settings_(inSettings), limits_(inSettings.Limits), events_(std::move(inEvents)), rooms_(std::move(inRooms)) {
  // Has to be done before the first message comes in, since Field, SetField and EraseField all
  // depend on the table.
  ReadShortKeys(inSettings.ShortKeys);
}

// Tells the room sink how the room stands now. It is called after each change an observer can see:
// creation, joining, AI players, auto match, start, leaving and closing, the last with isOpen
// false.
void RoomHub::Report(const Room& inRoom, bool isOpen) const {
  if (!rooms_) return;
  RoomSummary summary{inRoom.id, inRoom.scene, inRoom.autoMatch, inRoom.players.size(), inRoom.started, isOpen};
  for (const Player& player : inRoom.players) {
    summary.accounts.push_back(player.id);
    // A player without a name still adds an empty one, so that accounts and names keep matching by
    // position.
    summary.names.push_back(TextOf(Field(player.record, "Name")).value_or(std::string()));
  }
  rooms_(summary);
}

// The order matters: players who were dropped leave first, then rooms that waited too long for a
// level go on, then the battles' clocks run, and HandOver comes last so that whatever these steps
// told the players goes out in the same turn.
void RoomHub::BeginTurn() {
  CloseDropped();
  const auto now = std::chrono::steady_clock::now();
  DropUnloaded(now);
  // The loop holds a place in roomsByID_, so none of the three turns may close a room. They do
  // not: a client that overflows while being told something is only marked by Drop. DropUnloaded,
  // which can close rooms, has run before.
  for (auto& [id, room] : roomsByID_)
    if (room.started) {
      CoopTurn(room, now);
      DuelTurn(room, now);
      KingTurn(room, now);
    }
  HandOver();
  // Admit counts against this until the next BeginTurn, so a batch is whatever one client sends
  // between two of them.
  for (auto& [connection, client] : clients_) client.batch = 0;
}

// CloseSilent only marks the room clients it gives up, so CloseDropped has to follow it. It also
// closes those dropped while this turn's messages were handled.
void RoomHub::EndTurn() {
  CloseSilent();
  CloseDropped();
}

// The connections are gathered first, because closing one may remove it from the map being walked.
// For the same reason each is looked up again before it is closed.
void RoomHub::CloseAll() {
  std::vector<IConnection*> open;
  for (auto& [connection, client] : clients_) open.push_back(connection);
  for (IConnection* connection : open)
    if (clients_.contains(connection)) connection->Close();
  open.clear();
  for (auto& [connection, seen] : entryClients_) open.push_back(connection);
  for (IConnection* connection : open)
    if (entryClients_.contains(connection)) connection->Close();
}

// Reads one "name,key" pair a line, split at the first comma. A line without a comma, without a
// name or without a key is passed over, and a line may end in "\r\n". The last line needs no line
// end: find then gives npos and substr takes the rest.
void RoomHub::ReadShortKeys(std::string_view inText) {
  while (!inText.empty()) {
    const std::size_t end = inText.find('\n');
    std::string_view line = inText.substr(0, end);
    inText = end == std::string_view::npos ? std::string_view() : inText.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 >= line.size()) continue;
    shortKeys_.emplace(std::string(line.substr(0, comma)), std::string(line.substr(comma + 1)));
  }
}

// Gives nullptr for a name that has no short key; otherwise a pointer into the table, not a copy.
const std::string* RoomHub::ShortKey(std::string_view inName) const {
  auto it = shortKeys_.find(std::string(inName));
  return it == shortKeys_.end() ? nullptr : &it->second;
}

// A record may spell a field in full or by its short key, and the full name wins when both are
// there. Read client records through this, or a field sent under its short key will seem to be
// absent.
const json::value* RoomHub::Field(const json::object& inRecord, std::string_view inName) const {
  if (const json::value* value = inRecord.if_contains(inName)) return value;
  const std::string* key = ShortKey(inName);
  return key ? inRecord.if_contains(*key) : nullptr;
}

json::value* RoomHub::Field(json::object& inRecord, std::string_view inName) const {
  if (json::value* value = inRecord.if_contains(inName)) return value;
  const std::string* key = ShortKey(inName);
  return key ? inRecord.if_contains(*key) : nullptr;
}

// Both spellings go before the full one is written. Were only the full name set, a value the
// client sent under the short key would travel on beside the server's and a reader could take the
// wrong one.
void RoomHub::SetField(json::object& ioRecord, std::string_view inName, json::value inValue) const {
  EraseField(ioRecord, inName);
  ioRecord[inName] = std::move(inValue);
}

void RoomHub::EraseField(json::object& ioRecord, std::string_view inName) const {
  ioRecord.erase(inName);
  if (const std::string* key = ShortKey(inName)) ioRecord.erase(*key);
}

// Nullopt, empty and overlong text all fail, so callers may dereference the text once this has
// said yes.
bool RoomHub::IsID(const std::optional<std::string>& inText) const {
  return inText && !inText->empty() && inText->size() <= limits_.IDLength;
}

void RoomHub::Accept(IConnection* inConnection) {
  Client& client = clients_[inConnection];
  client.connection = inConnection;
  // Stays null for any other kind of connection; HandOver then does not wait for a queue to empty.
  client.polled = dynamic_cast<PollingConnection*>(inConnection);
  inConnection->SetContext(&roomContext_);
}

// Answers a client that asks where to play with a list of one server, this one, and the port its
// rooms are on. Such a connection never gets a Client record, so the list goes straight out
// instead of through Post and HandOver, and its time is kept apart for CloseSilent.
void RoomHub::AcceptEntry(IConnection* inConnection, int inRoomPort) {
  inConnection->SetContext(&entryContext_);
  entryClients_[inConnection] = std::chrono::steady_clock::now();
  json::object server{{"_id", 1},
                      {"Group", 0},
                      {"Domain", ""},
                      {"IP", "127.0.0.1"},
                      {"InIP", ""},
                      {"Port", inRoomPort},
                      {"Count", PlayerCount()},
                      {"Region", 1},
                      {"SaveURL", ""},
                      {"FPS", 0}};
  inConnection->Send(json::object{{"Servers", json::array{std::move(server)}}});
  Event(fmt::format("entry: sent this server (127.0.0.1:{})", inRoomPort));
}

// Any message counts as a sign of life and puts off the closing by CloseSilent; only "Close" makes
// something happen.
void RoomHub::OnEntryMessage(IConnection* inConnection, const json::object& inData) {
  entryClients_[inConnection] = std::chrono::steady_clock::now();
  if (inData.contains("Close")) inConnection->Close();
}

// AI players sit in the rooms' player lists like the others and are counted too.
int RoomHub::PlayerCount() const {
  int count = 0;
  for (const auto& [id, room] : roomsByID_) count += static_cast<int>(room.players.size());
  return count;
}

// Queues a message until HandOver. inBytes is its serialized size where the caller has measured it
// already, and 0 makes it be measured here; Relay and Tell measure once for the whole room. A
// client being closed gets nothing more.
void RoomHub::Post(Client& ioClient, json::object inMessage, std::size_t inBytes) {
  if (ioClient.closing) return;
  if (inBytes == 0) inBytes = json::serialize(inMessage).size();
  ioClient.outboxBytes += inBytes;
  ioClient.outbox.push_back(std::move(inMessage));
  // Bytes already handed to the connection but not yet sent count as well, otherwise a client that
  // reads nothing could hold up to twice the limit. Drop only marks, so ioClient is still valid
  // when this returns.
  if (ioClient.outboxBytes + ioClient.handedBytes > limits_.QueuedBytes)
    Drop(ioClient, fmt::format("more than {} bytes wait for it", limits_.QueuedBytes));
}

// An id with no connection, such as an AI player's or that of someone who has gone, is passed over
// without a word.
void RoomHub::PostTo(std::string_view inID, const json::object& inMessage, std::size_t inBytes) {
  if (Client* client = ClientOf(inID)) Post(*client, inMessage, inBytes);
}

// Gives each connection its outbox only when the last load has gone out. A slow client's backlog
// therefore stays in the outbox, where Post can weigh it: with 300 bytes still queued in the
// connection and 200 posted since, 500 stand against the limit.
void RoomHub::HandOver() {
  for (auto& [connection, client] : clients_) {
    if (client.closing) continue;
    if (client.polled && client.polled->HasQueued()) continue;
    // Reached only when a polled connection's queue is empty, so what was handed over before has
    // left.
    client.handedBytes = 0;
    if (client.outbox.empty()) continue;
    for (json::object& message : client.outbox) connection->Send(message);
    client.handedBytes = client.outboxBytes;
    client.outbox.clear();
    client.outboxBytes = 0;
  }
}

// Room clients go through Drop, so their room learns the reason when they are closed. Entry
// connections have no record to mark and are closed here, after being gathered, since a close may
// change the map.
void RoomHub::CloseSilent() {
  const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  for (auto& [connection, client] : clients_)
    if (!client.closing && now - client.lastHeard > limits_.Silence)
      Drop(client, fmt::format("silent for more than {} ms", limits_.Silence.count()));
  std::vector<IConnection*> silent;
  for (auto& [connection, seen] : entryClients_)
    if (now - seen > limits_.Silence) silent.push_back(connection);
  for (IConnection* connection : silent)
    if (entryClients_.contains(connection)) connection->Close();
}

// The first reason stands: a second call does nothing, so a connection enters dropped_ once and is
// reported once. The client stays in its room until the connection is closed and OnClosed takes it
// out.
void RoomHub::Drop(Client& ioClient, const std::string& inReason) {
  if (ioClient.closing) return;
  Event(fmt::format("{} closed: {}", ioClient.Name(), inReason));
  ioClient.closing = true;
  ioClient.leaveReason = "closed by the server: " + inReason;
  ioClient.outbox.clear();
  ioClient.outboxBytes = 0;
  // Closed between polls: a connection may tell of its close at once, and
  // the client's record must outlive the message in hand.
  dropped_.push_back(ioClient.connection);
}

void RoomHub::CloseDropped() {
  // Taken out before the loop because closing can add to dropped_: the room is told of the leaver,
  // and that message may push another client over its limit. Those newcomers wait for the next
  // call.
  std::vector<IConnection*> dropped = std::move(dropped_);
  dropped_.clear();
  for (IConnection* connection : dropped)
    if (clients_.contains(connection)) connection->Close();
}

// Goes from account to connection to client. Nullptr is normal for AI players, which have no
// connection, so callers must check.
RoomHub::Client* RoomHub::ClientOf(std::string_view inID) {
  auto it = clientByID_.find(std::string(inID));
  if (it == clientByID_.end()) return nullptr;
  auto found = clients_.find(it->second);
  return found == clients_.end() ? nullptr : &found->second;
}

// An empty room id means the client is in none. The pointer is good only until the room closes,
// which Leave may do.
RoomHub::Room* RoomHub::RoomOf(const Client& inClient) {
  if (inClient.room.empty()) return nullptr;
  auto it = roomsByID_.find(inClient.room);
  return it == roomsByID_.end() ? nullptr : &it->second;
}

// Undoes everything a connection holds, and the order counts: Leave needs the client's id and
// finds the record by it, clientByID_ needs the id as well, and the record that owns the id goes
// last.
void RoomHub::OnClosed(IConnection* inConnection) {
  auto it = clients_.find(inConnection);
  if (it == clients_.end()) return;
  Client& client = it->second;
  const std::string reason = client.leaveReason.empty() ? "the client closed the connection" : client.leaveReason;
  // A client the server dropped has been reported by Drop already.
  if (!client.closing) Event(fmt::format("{} disconnected: {}", client.Name(), reason));
  if (Room* room = RoomOf(client)) Leave(*room, client.id, reason);
  if (!client.id.empty()) clientByID_.erase(client.id);
  clients_.erase(it);
}

void RoomHub::OnError(IConnection* inConnection, const std::string& inError) {
  auto it = clients_.find(inConnection);
  // A reason noted earlier is the true cause; an error that comes after it must not replace it.
  if (it == clients_.end() || !it->second.leaveReason.empty()) return;
  // The connection names every close; only a frame that cannot be read is
  // the client's fault worth telling apart.
  if (inError.starts_with("ReadData Exception") || inError.starts_with("IndexOfByteInStream"))
    it->second.leaveReason = "a bad frame (" + inError + ")";
}

// Decides whether a message may be handled. Too many in one batch close the client at once; too
// many in a second only lose the excess, and the client is closed when that goes on for
// SecondsOverRate seconds in a row. False means the message is to be ignored, whether or not the
// client was dropped.
bool RoomHub::Admit(Client& ioClient) {
  if (++ioClient.batch > limits_.MessagesPerBatch) {
    Drop(ioClient, fmt::format("more than {} messages in one batch", limits_.MessagesPerBatch));
    return false;
  }
  const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  // Set before the rate is checked, so messages that are thrown away still show that the client is
  // alive.
  ioClient.lastHeard = now;
  // A second starts with a message, not with the clock, so it is judged when the first message
  // after it arrives.
  if (now - ioClient.secondStart >= std::chrono::seconds(1)) {
    const bool wasOver = ioClient.secondCount > limits_.MessagesPerSecond;
    const bool skipped = now - ioClient.secondStart >= std::chrono::seconds(2);
    // Counts seconds over the rate that follow each other. With SecondsOverRate 3, three such
    // seconds in a row reach 3 and close the client. A second within the rate sets it back to 0,
    // and a pause of two seconds or more starts the row anew, at 1 if the second before the pause
    // was over.
    ioClient.overSeconds = wasOver && !skipped ? ioClient.overSeconds + 1 : (wasOver ? 1 : 0);
    ioClient.secondStart = now;
    ioClient.secondCount = 0;
    if (ioClient.overSeconds >= limits_.SecondsOverRate) {
      Drop(ioClient,
           fmt::format("more than {} messages a second for {} s", limits_.MessagesPerSecond, limits_.SecondsOverRate));
      return false;
    }
  }
  // Equality, not "greater", so that the event is written once a second and not for every message
  // thrown away.
  if (++ioClient.secondCount == limits_.MessagesPerSecond + 1)
    Event(fmt::format("{}: more than {} messages this second; the rest are dropped", ioClient.Name(),
                      limits_.MessagesPerSecond));
  return ioClient.secondCount <= limits_.MessagesPerSecond;
}

// The client stays connected, and the parts of the message handled before the bad one keep their
// effect. It returns nothing, so that handlers can leave with "return Skip(...)".
void RoomHub::Skip(const Client& inClient, std::string_view inKey, std::string_view inWhy) {
  Event(fmt::format("{}: \"{}\" {}; the rest of the message is skipped", inClient.Name(), inKey, inWhy));
}

// The only way in for a room client's messages. What a client sends while it has no room is
// ignored, apart from "Ping", "CreateR", "JoinR" and "Close".
void RoomHub::OnMessage(IConnection* inConnection, const json::object& inData) {
  auto it = clients_.find(inConnection);
  if (it == clients_.end()) return;
  Client& client = it->second;
  if (client.closing || !Admit(client)) return;
  if (inData.contains("Ping")) Post(client, {{"Ping", 1}});

  // These two are looked at before the client's room, so a client that already has one gets a
  // refusal from Admission instead of silence.
  if (inData.contains("CreateR")) {
    Create(client, inData);
  } else if (inData.contains("JoinR")) {
    Join(client, inData);
  } else if (Room* room = RoomOf(client)) {
    // Lobby and Battle may close the room, so the pointer must not be used after them.
    if (room->started)
      Battle(client, *room, inData);
    else
      Lobby(client, *room, inData);
  }
  // Comes last so that the rest of the message is still carried out. The client's record is surely
  // there, as a drop in a handler only marks it.
  if (inData.contains("Close") && !client.closing) Drop(client, "it said Close");
}

// The checks Create and Join share. Nothing about the client changes until all have passed, so a
// refused client gets "JoinErr", stays connected and may try again. On success the connection is
// tied to the account and the cleaned record comes back.
std::optional<json::object> RoomHub::Admission(Client& ioClient, const json::object& inData, std::string_view inWhat,
                                               const std::string& inScene) {
  const std::optional<std::string> aid = TextOf(inData.if_contains("AID"));
  auto refuse = [&](const std::string& inWhy) -> std::optional<json::object> {
    Event(fmt::format("{} refused ({}): {}", aid && IsID(aid) ? *aid : ioClient.Name(), inWhat, inWhy));
    Post(ioClient, {{"JoinErr", inWhy}});
    return std::nullopt;
  };
  if (!IsID(aid)) return refuse("no account id");
  if (TextOf(inData.if_contains("VKY")).value_or(std::string()) != settings_.Version)
    return refuse("another room-protocol version");
  // A connection belongs to one account for as long as it lasts, even after leaving a room.
  if (!ioClient.id.empty() && ioClient.id != *aid) return refuse("another account on this connection");
  // Asked only while the client has no id, because afterwards the account it would find connected
  // is the client itself.
  if (ioClient.id.empty() && clientByID_.contains(*aid)) return refuse("the account is already connected");
  if (!ioClient.room.empty()) return refuse("already in a room");
  const json::object* record = inData.if_contains("Data") ? inData.at("Data").if_object() : nullptr;
  if (!record) return refuse("no player record");
  // The account plays, is paid and keeps its results only when the session
  // its record carries proves it, and the scene lets it in.
  if (settings_.Admit) {
    // Read from the raw record here, since Sanitised takes the session out.
    const std::string session = TextOf(Field(*record, "Session")).value_or(std::string());
    if (std::optional<std::string> why = settings_.Admit(*aid, session, inScene)) return refuse(*why);
  }
  if (ioClient.id.empty()) {
    ioClient.id = *aid;
    clientByID_[*aid] = ioClient.connection;
  }
  // Sent once for each connection and ahead of the "CreateR" or "JoinR" answer. The client needs
  // it early: its objects are named after this id.
  if (!ioClient.netIDSent) {
    Post(ioClient, {{"NetID", ioClient.id}});
    ioClient.netIDSent = true;
    Event(fmt::format("{}: NetID", ioClient.id));
  }
  return Sanitised(*record, ioClient.id);
}

// Makes a client's record fit to show to others. The session is taken out, because the record goes
// to everyone in the room, and the account id is written over with the one admitted. A team of 12
// is cut to its first 10, and one that is not an array is removed.
json::object RoomHub::Sanitised(const json::object& inRecord, const std::string& inID) const {
  json::object record = inRecord;
  EraseField(record, "Session");
  SetField(record, "AID", json::value(inID));
  if (json::value* roles = Field(record, "RoleIDs"); roles && (!roles->is_array() || roles->get_array().size() > 10)) {
    if (roles->is_array())
      roles->get_array().resize(10);
    else
      EraseField(record, "RoleIDs");
  }
  return record;
}

json::object RoomHub::RoomInfo(const Room& inRoom) const {
  return {{"ID", inRoom.id},
          {"SceneID", inRoom.scene},
          {"FightValue", 0},
          {"AutoMatch", inRoom.autoMatch},
          {"CanAI", true}};
}

// Writes the server's own view over whatever the client claimed. It sets IsMaster to false in all
// cases, so for the master the caller has to put the flag back, as StampMaster and Lobby do.
void RoomHub::Stamp(Player& ioPlayer) const {
  SetField(ioPlayer.record, "IsMaster", false);
  SetField(ioPlayer.record, "IsReady", ioPlayer.ready);
  SetField(ioPlayer.record, "ResponseRoom", ioPlayer.answered);
  SetField(ioPlayer.record, "IsAI", ioPlayer.ai);
}

// To be called whenever a player is added, a record is replaced or the master changes, and before
// the records are sent, or they would carry the old flags.
void RoomHub::StampMaster(Room& ioRoom) const {
  for (Player& player : ioRoom.players) {
    Stamp(player);
    SetField(player.record, "IsMaster", player.id == ioRoom.master);
  }
}

// Opens a room with the sender as its master and first player. The scene is checked before
// Admission, which passes it on to the settings' own check.
void RoomHub::Create(Client& ioClient, const json::object& inData) {
  const std::optional<std::string> scene = TextOf(inData.if_contains("CreateR"));
  if (!IsID(scene)) {
    Event(fmt::format("{} refused (create): no scene", ioClient.Name()));
    Post(ioClient, {{"JoinErr", "no scene"}});
    return;
  }
  std::optional<json::object> record = Admission(ioClient, inData, "create", *scene);
  if (!record) return;
  Room room;
  room.id = std::to_string(nextRoomID_++);
  room.scene = *scene;
  // A missing or unreadable flag means no.
  room.autoMatch = FlagOf(inData.if_contains("AutoMatch")).value_or(false);
  room.master = ioClient.id;
  room.players.push_back(Player{ioClient.id, std::move(*record)});
  StampMaster(room);
  ioClient.room = room.id;
  // Open before the creator or an observer hears of it.
  Report(room);
  Post(ioClient, {{"CreateR", RoomInfo(room)}});
  Event(fmt::format("room {} created by {} (scene {})", room.id, ioClient.id, room.scene));
  // The room enters the map only now, so until this line RoomOf finds nothing for the creator,
  // though its room id is already set. Nothing in between looks the room up.
  roomsByID_.emplace(room.id, std::move(room));
}

// Adds the sender to a room that has not started. The room itself is checked before Admission, so
// an attempt at a full or unknown room does not tie the connection to an account.
void RoomHub::Join(Client& ioClient, const json::object& inData) {
  const json::value* wanted = inData.if_contains("JoinR");
  std::optional<std::string> roomID = TextOf(wanted);
  // The id may come as a number too: 12 finds the room "12".
  if (!roomID && wanted && NumberOf(wanted)) roomID = std::to_string(*NumberOf(wanted));
  auto it = IsID(roomID) ? roomsByID_.find(*roomID) : roomsByID_.end();
  auto refuse = [&](std::string_view inWhy) {
    Event(fmt::format("{} refused (join {}): {}", ioClient.Name(), roomID.value_or("?"), inWhy));
    Post(ioClient, {{"JoinErr", inWhy}});
  };
  if (it == roomsByID_.end()) return refuse("no such room");
  Room& room = it->second;
  if (room.started) return refuse("the room has started");
  if (room.players.size() >= limits_.PlayersPerRoom) return refuse("the room is full");
  std::optional<json::object> record = Admission(ioClient, inData, "join " + room.id, room.scene);
  if (!record) return;
  room.players.push_back(Player{ioClient.id, std::move(*record)});
  // Before any record is sent: the newcomer's own may claim to be the master's.
  StampMaster(room);
  ioClient.room = room.id;
  Post(ioClient, {{"JoinR", RoomInfo(room)}});
  // Both sides have to be told: the newcomer gets the records of those already there, AI players
  // included, and the relay below gives the others the newcomer's.
  for (const Player& player : room.players)
    if (player.id != ioClient.id) Post(ioClient, {{"Data", player.record}});
  const Player& joined = room.players.back();
  Relay(room, ioClient.id, {{"Data", joined.record}});
  Report(room);
  Event(fmt::format("{} joined room {}", ioClient.id, room.id));
}

// Passes a client's message on under its name. From is set here and is among the keys a client may
// not send, so the others can rely on it. AI players are left out, as they have no connection.
void RoomHub::Relay(Room& ioRoom, const std::string& inFrom, json::object inMessage, bool toSenderToo) {
  inMessage["From"] = inFrom;
  const std::size_t bytes = json::serialize(inMessage).size();
  for (Player& player : ioRoom.players)
    if (!player.ai && (toSenderToo || player.id != inFrom)) Deliver(ioRoom, player, inMessage, bytes);
}

// The server's own word to all connected players. It carries no From, unlike a relay.
void RoomHub::Tell(Room& ioRoom, const json::object& inMessage) {
  const std::size_t bytes = json::serialize(inMessage).size();
  for (Player& player : ioRoom.players)
    if (!player.ai) Deliver(ioRoom, player, inMessage, bytes);
}

void RoomHub::Deliver(Room& ioRoom, Player& ioPlayer, const json::object& inMessage, std::size_t inBytes) {
  // Before the start no level is loading and nothing needs to be held.
  if (!ioRoom.started || ioPlayer.loaded) {
    PostTo(ioPlayer.id, inMessage, inBytes);
    return;
  }
  // The players load at their own pace: the first hero spawned comes while
  // the slower client's battle scene is still loading.
  Client* client = ClientOf(ioPlayer.id);
  if (!client || client->closing) return;
  // The same limit as for the outbox, counted apart: a client that never finishes loading must not
  // pile up messages without end.
  ioPlayer.heldBytes += inBytes;
  ioPlayer.held.push_back(inMessage);
  if (ioPlayer.heldBytes > limits_.QueuedBytes)
    Drop(*client, fmt::format("more than {} bytes wait for its level to load", limits_.QueuedBytes));
}

// Lets the held messages go in the order they came. The flag is set first, so whatever is told
// from now on joins the outbox behind them. Saying "loaded" twice does no harm, as the list is
// then empty.
void RoomHub::Loaded(Player& ioPlayer) {
  ioPlayer.loaded = true;
  std::vector<json::object> held = std::move(ioPlayer.held);
  ioPlayer.held.clear();
  ioPlayer.heldBytes = 0;
  for (json::object& message : held) PostTo(ioPlayer.id, std::move(message));
}

// AI players count as loaded, having no level of their own to load. A room with no players would
// also give true.
bool RoomHub::AllLoaded(const Room& inRoom) {
  return std::all_of(inRoom.players.begin(), inRoom.players.end(),
                     [](const Player& player) { return player.ai || player.loaded; });
}

// Each of the three tests its own kind of scene and its own "already told" flag, so this can be
// called as often as something changes: when a player has loaded, and when one who had not has
// left.
void RoomHub::StartWhenLoaded(Room& ioRoom) {
  CoopLoaded(ioRoom);
  DuelReady(ioRoom);
  KingReady(ioRoom);
}

// Keeps one player who never loads from stalling the room: after LoadWait it is taken out and its
// connection closed, and the rest begin through Leave.
void RoomHub::DropUnloaded(std::chrono::steady_clock::time_point inNow) {
  // Gathered first: taking the last player out closes the room.
  std::vector<std::pair<std::string, std::vector<std::string>>> late;
  for (const auto& [id, room] : roomsByID_) {
    if (!room.started || inNow - room.startedAt < limits_.LoadWait) continue;
    std::vector<std::string> players;
    for (const Player& player : room.players)
      if (!player.ai && !player.loaded) players.push_back(player.id);
    if (!players.empty()) late.emplace_back(id, std::move(players));
  }
  const std::string why = fmt::format("its battle did not load within {} ms of the start", limits_.LoadWait.count());
  for (const auto& [roomID, players] : late) {
    Room& room = roomsByID_.at(roomID);
    json::array names;
    // The names are collected while the players are still in the room; after Leave, Find would
    // give nullptr.
    for (const std::string& id : players) names.push_back(json::value(PlainText(Field(room.Find(id)->record, "Name"))));
    // The ones who loaded learn why the room goes on without them, before
    // it does.
    Tell(room, {{"NotLoaded", names}});
    Event(fmt::format("room {}: goes on without {} player{} whose battle did not load", roomID, names.size(),
                      names.size() == 1 ? "" : "s"));
    for (const std::string& id : players) {
      // Looked up again for each player, because the one before may have been the last and have
      // closed the room.
      auto left = roomsByID_.find(roomID);
      if (left == roomsByID_.end()) break;
      Leave(left->second, id, why);
      // After Leave, which has cleared the client's room; when the connection closes, OnClosed
      // finds no room and does not take the player out twice.
      if (Client* client = ClientOf(id)) Drop(*client, why);
    }
  }
}

// Handles a message in a room not yet started. One message may carry several keys, and they are
// taken in the order below. What only the master may do is silently ignored from others.
void RoomHub::Lobby(Client& ioClient, Room& ioRoom, const json::object& inData) {
  Player* self = ioRoom.Find(ioClient.id);
  if (!self) return;
  const bool master = ioRoom.master == ioClient.id;
  if (const json::value* value = inData.if_contains("Data")) {
    const json::object* record = value->if_object();
    if (!record) return Skip(ioClient, "Data", "is not a record");
    // The new record replaces the old one whole, so the flags the server keeps have to be stamped
    // on again before it is relayed.
    self->record = Sanitised(*record, ioClient.id);
    StampMaster(ioRoom);
    Relay(ioRoom, ioClient.id, {{"Data", self->record}});
  }
  if (const json::value* value = inData.if_contains("Roles")) {
    const json::array* roles = value->if_array();
    if (!roles) return Skip(ioClient, "Roles", "is not an array");
    json::array team = *roles;
    if (team.size() > 10) team.resize(10);
    SetField(self->record, "RoleIDs", team);
    // ID names whose team it is, and only the team is sent, not the whole record.
    Relay(ioRoom, ioClient.id, {{"Roles", std::move(team)}, {"ID", ioClient.id}});
  }
  if (inData.contains("IsReady")) {
    self->ready = true;
    Stamp(*self);
    // Stamp has just set this to false, which would be wrong for the master.
    SetField(self->record, "IsMaster", master);
    Relay(ioRoom, ioClient.id, {{"Data", self->record}}, true);
  }
  if (const json::value* value = inData.if_contains("AutoMatch")) {
    const std::optional<bool> on = FlagOf(value);
    if (!on) return Skip(ioClient, "AutoMatch", "is not a flag");
    if (master) {
      ioRoom.autoMatch = *on;
      Report(ioRoom);
      Relay(ioRoom, ioClient.id, {{"AutoMatch", *on}});
    }
  }
  if (inData.contains("GetAI") && master) GiveAI(ioClient, ioRoom);
  if (const json::value* value = inData.if_contains("StartR")) {
    const std::optional<std::string> design = TextOf(value);
    // Not tested with IsID: an empty design is allowed here and only its length is bounded.
    if (!design || design->size() > limits_.IDLength) return Skip(ioClient, "StartR", "is not a level design");
    if (master) AskStart(ioRoom, *design);
  }
  if (const json::value* value = inData.if_contains("CanStartR")) {
    const std::optional<bool> yes = FlagOf(value);
    if (!yes) return Skip(ioClient, "CanStartR", "is not a flag");
    Answer(ioRoom, *self, master, *yes);
  }
  // Must stay last, since Leave may close the room and leave ioRoom pointing at nothing.
  if (inData.contains("RRemove")) Leave(ioRoom, ioClient.id, "asked to leave");
}

// Hands a battle result to the keeper from the settings. Nullopt means that none is set, in which
// case no event is written, or that it did not keep the result. The callers then still tell the
// player the outcome, only without the fields the keeper would have added.
std::optional<json::object> RoomHub::Keep(json::object inRecord) {
  if (!settings_.KeepRecord) return std::nullopt;
  const std::string what = fmt::format("{} {}", TextOf(inRecord.if_contains("Kind")).value_or("?"),
                                       TextOf(inRecord.if_contains("AID")).value_or("?"));
  std::optional<json::object> kept = settings_.KeepRecord(inRecord);
  Event(fmt::format("{} result {}", what, kept ? "kept" : "not kept"));
  return kept;
}

// Fills the free seats with AI accounts in the order of the settings, until the room is full or
// the accounts run out. Lobby calls it only for the master, whose client runs these players.
void RoomHub::GiveAI(Client& ioClient, Room& ioRoom) {
  json::array given;
  const std::size_t seats = IsDuel(ioRoom) ? std::min(settings_.Duel.Seats, limits_.PlayersPerRoom) : limits_.PlayersPerRoom;
  for (const json::object& account : settings_.AIAccounts) {
    if (ioRoom.players.size() >= seats) break;
    const json::object* info = account.if_contains("Info") ? account.at("Info").if_object() : nullptr;
    const std::optional<std::string> id = info ? TextOf(Field(*info, "_id")) : std::nullopt;
    // An id may stand for one player only, so an account already in the room or connected by
    // itself is passed over.
    if (!IsID(id) || ioRoom.Find(*id) || clientByID_.contains(*id)) continue;
    json::object record{{"AID", *id}};
    // The record is put together like one a client would send, so that the others show an AI
    // player in the same way. The hero ids of the team are the keys of the account's "RoleMap".
    for (std::string_view field : {"Name", "Level", "FightValue", "HeadPic", "HeadFrame", "Leader"})
      if (const json::value* value = Field(*info, field)) record[field] = *value;
    json::array roles;
    if (const json::value* heroes = Field(account, "RoleMap"); heroes && heroes->is_object())
      for (const auto& hero : heroes->get_object()) roles.emplace_back(hero.key());
    record["RoleIDs"] = std::move(roles);
    ioRoom.players.push_back(Player{*id, std::move(record), true, true, true});
    given.push_back(account);
  }
  StampMaster(ioRoom);
  // Tells of all AI players in the room, those from an earlier request included, since every
  // record has just been stamped again.
  for (const Player& player : ioRoom.players)
    if (player.ai) Tell(ioRoom, {{"Data", player.record}});
  Report(ioRoom);
  // Only the asking client gets the whole accounts. The answer goes out even when nobody could be
  // added, with an empty list.
  Post(ioClient, {{"AIData", json::object{{"Datas", given}}}});
  Event(fmt::format("room {}: {} AI players for {}", ioRoom.id, given.size(), ioClient.id));
}

// The master's wish to start. In a room with a waiting box the others must be ready, and then each
// is asked again; the room starts when Answer has a yes from all of them.
void RoomHub::AskStart(Room& ioRoom, const std::string& inDesign) {
  // The King battle's and the duel's windows have no waiting box: their
  // players neither ready up nor answer a start question, so the master's
  // word, once the room is full, is the start.
  if (KingOf(ioRoom) || IsDuel(ioRoom)) {
    ioRoom.design = inDesign;
    Event(fmt::format("room {}: {} starts it", ioRoom.id, ioRoom.master));
    StartNow(ioRoom);
    return;
  }
  for (const Player& player : ioRoom.players) {
    if (!player.ready && player.id != ioRoom.master) {
      Event(fmt::format("room {}: start refused, {} is not ready", ioRoom.id, player.id));
      return;
    }
  }
  ioRoom.design = inDesign;
  ioRoom.asking = true;
  bool others = false;
  for (Player& player : ioRoom.players) {
    if (player.ai || player.id == ioRoom.master) continue;
    // Answers to an earlier question must not count for this one.
    player.answered = false;
    others = true;
    PostTo(player.id, {{"AskStartR", 1}});
  }
  Event(fmt::format("room {}: {} asks to start", ioRoom.id, ioRoom.master));
  // A master who is alone or only with AI players has nobody to wait for, and no answer would ever
  // come to set the start off.
  if (!others) StartNow(ioRoom);
}

// Takes one player's answer to the start question. It is passed on in any case, but changes
// nothing when it comes from the master or when no question is open.
void RoomHub::Answer(Room& ioRoom, Player& ioPlayer, bool isMaster, bool inYes) {
  Relay(ioRoom, ioPlayer.id, {{"CanStartR", inYes}});
  if (isMaster || !ioRoom.asking) return;
  ioPlayer.answered = true;
  // Stamp sets IsMaster to false, which is right here, as the master has returned above.
  Stamp(ioPlayer);
  Relay(ioRoom, ioPlayer.id, {{"Data", ioPlayer.record}}, true);
  // One no ends the question for all. The answers are taken back, and the master has to ask again.
  if (!inYes) {
    ioRoom.asking = false;
    for (Player& player : ioRoom.players)
      if (!player.ai) player.answered = false;
    Event(fmt::format("room {}: {} said no to the start", ioRoom.id, ioPlayer.id));
    return;
  }
  // Still waiting for someone; the last yes gets past this loop and starts the room.
  for (const Player& player : ioRoom.players)
    if (!player.ai && player.id != ioRoom.master && !player.answered) return;
  StartNow(ioRoom);
}

void RoomHub::StartNow(Room& ioRoom) {
  // The start itself is what the clients load their levels for.
  Tell(ioRoom, {{"StartR", ioRoom.design}});
  // Only after the Tell: from here on Deliver holds messages for players who have not loaded, and
  // a held "StartR" would never set them loading. The time below is what DropUnloaded measures
  // from.
  ioRoom.started = true;
  ioRoom.startedAt = std::chrono::steady_clock::now();
  ioRoom.asking = false;
  Report(ioRoom);
  Event(fmt::format("room {} started (level design {})", ioRoom.id, ioRoom.design));
}

// Takes a player out, hands on what it held and closes the room when no human is left. An id that
// is not in the room changes nothing. ioRoom may be gone when this returns, so callers must not
// touch it without looking it up again.
void RoomHub::Leave(Room& ioRoom, const std::string& inID, std::string_view inReason) {
  // A copy, because the events and the erase at the end need the id while the room that owns it is
  // being destroyed.
  const std::string roomID = ioRoom.id;
  auto it = std::find_if(ioRoom.players.begin(), ioRoom.players.end(), [&](const Player& p) { return p.id == inID; });
  if (it == ioRoom.players.end()) return;
  // Before the start the leaver hears it too, and clears its room.
  if (!ioRoom.started) Tell(ioRoom, {{"RRemove", inID}});
  ioRoom.players.erase(it);
  // Only now, so that in a started room the leaver is not told of its own going.
  if (ioRoom.started) Tell(ioRoom, {{"DisNetID", inID}});
  if (Client* client = ClientOf(inID)) client->room.clear();
  // The master's client ran the monsters: in a started room they stay, the
  // next master's to run, so the boss is still there to be killed.
  std::string heir;
  if (ioRoom.master == inID && ioRoom.started)
    for (const Player& player : ioRoom.players)
      if (!player.ai) {
        heir = player.id;
        break;
      }
  for (auto object = ioRoom.objects.begin(); object != ioRoom.objects.end();) {
    NetObject& held = object->second;
    if (held.owner == inID && !heir.empty() && (held.monster || held.part)) held.owner = heir;
    object = held.owner == inID ? ioRoom.objects.erase(object) : std::next(object);
  }
  Event(fmt::format("{} left room {}: {}", inID, roomID, inReason));
  // The loop above may have removed the king's hero. The crown has to pass on before the battle's
  // next turn.
  if (ioRoom.king.crowned && !ioRoom.king.over && !ioRoom.objects.contains(ioRoom.king.kingObject)) CrownAnother(ioRoom);
  // Leaving a fight that has begun gives it up.
  if (ioRoom.started && IsDuel(ioRoom) && !ioRoom.duel.over) DuelOver(ioRoom, inID);

  if (ioRoom.master == inID) {
    // The AI players ran on the master's client.
    if (!ioRoom.started) {
      // Told one by one while they are still in the list, then removed. In a started room AI
      // players stay, and the next master takes them over.
      for (const Player& player : ioRoom.players)
        if (player.ai) Tell(ioRoom, {{"RRemove", player.id}});
      std::erase_if(ioRoom.players, [](const Player& p) { return p.ai; });
    }
    ioRoom.master.clear();
    // The list is in order of joining, so the human who has been there longest takes over.
    for (const Player& player : ioRoom.players) {
      if (!player.ai) {
        ioRoom.master = player.id;
        break;
      }
    }
    if (!ioRoom.master.empty()) {
      StampMaster(ioRoom);
      Tell(ioRoom, {{"Master", ioRoom.master}});
      Event(fmt::format("room {}: {} is the master", roomID, ioRoom.master));
    }
  }
  if (!ioRoom.master.empty()) Report(ioRoom);
  // The one the others waited for may be the one who left.
  if (ioRoom.started && !ioRoom.master.empty()) StartWhenLoaded(ioRoom);
  // Without a human there is no master, which makes an empty master the sign that the room is
  // done. AI players alone never keep a room open.
  if (ioRoom.master.empty()) {
    // Told last: whoever waits for the line finds the room already gone.
    Report(ioRoom, false);
    // Destroys ioRoom; only the copied id may be used after this.
    roomsByID_.erase(roomID);
    Event(fmt::format("room {} closed", roomID));
  }
}

// Works on a copy, as the handlers still read the message itself. Only top-level keys are taken
// out; values deeper down, such as the HP in a spawn or in a damage record, are set right by
// Battle and Package.
json::object RoomHub::Relayable(const json::object& inData) const {
  json::object relay = inData;
  for (std::string_view key : kServerOnlyKeys) relay.erase(key);
  return relay;
}

// Handles a message in a started room. Loading is dealt with first and may come along with
// something else; after that the first kind that matches is carried out and the rest of the
// message is not looked at.
void RoomHub::Battle(Client& ioClient, Room& ioRoom, const json::object& inData) {
  if (inData.contains("LLoaded") || inData.contains("GReady")) {
    // Queued ahead of the held messages Loaded lets go, so the client knows who the master is
    // before it hears of the first spawn.
    Post(ioClient, {{"Master", ioRoom.master}});
    if (Player* player = ioRoom.Find(ioClient.id)) Loaded(*player);
    StartWhenLoaded(ioRoom);
  }
  if (inData.contains("RRemove")) {
    Leave(ioRoom, ioClient.id, "asked to leave");
    return;
  }
  if (const json::value* value = inData.if_contains("SpawnID")) {
    const std::optional<std::string> id = TextOf(value);
    if (!IsID(id)) return Skip(ioClient, "SpawnID", "is not an object id");
    // A missing NID fails as well, since nullopt never equals an id.
    if (TextOf(inData.if_contains("NID")) != ioClient.id) return Skip(ioClient, "NID", "names another owner");
    if (!NumberOf(inData.if_contains("Index"))) return Skip(ioClient, "Index", "is not a number");
    auto known = ioRoom.objects.find(*id);
    // A client may announce its own object again, which refreshes what is kept of it. Such a
    // repeat takes no new room, so the limit below counts only new ids.
    if (known != ioRoom.objects.end() && known->second.owner != ioClient.id)
      return Skip(ioClient, "SpawnID", "names another client's object");
    if (known == ioRoom.objects.end() && ioRoom.objects.size() >= limits_.ObjectsPerRoom)
      return Skip(ioClient, "SpawnID", fmt::format("passes the room's {} objects", limits_.ObjectsPerRoom));
    json::object relay = Relayable(inData);
    NetObject& object = ioRoom.objects[*id];
    object.owner = ioClient.id;
    object.hp = SpawnHP(inData);
    object.dead = object.hp && *object.hp <= 0;
    // The full HP from here on: heals stop at it, revivals and the crown restore it, and shares of
    // HP are reckoned against it. An object without HP has 0 here.
    object.spawnHP = object.hp.value_or(0);
    object.side = ioClient.id;
    object.spawned = std::chrono::steady_clock::now();
    // The component's place in "Serial" is the number messages address it by as "CI". If the first
    // state with a record is the third, this is 2, and a later crown is sent to component 2.
    if (const json::array* serial = inData.contains("Serial") ? inData.at("Serial").if_array() : nullptr)
      for (std::size_t i = 0; i < serial->size(); ++i)
        if (const json::object* state = (*serial)[i].if_object(); state && state->contains("R1")) {
          object.component = static_cast<std::int64_t>(i);
          break;
        }
    if (const json::object* record = SpawnRecord(inData)) {
      object.hero = TextOf(Field(*record, "CharID")).value_or(std::string());
      object.monster = FlagOf(Field(*record, "IsMonster")).value_or(false);
      object.part = FlagOf(Field(*record, "IsPart")).value_or(false);
      // Only the room's own players may be fought for: the owner's client
      // runs the AI players' heroes, never another client's.
      const std::optional<std::string> side = TextOf(Field(*record, "ScoreID"));
      const Player* player = side ? ioRoom.Find(*side) : nullptr;
      if (player && (player->id == ioClient.id || (player->ai && ioRoom.master == ioClient.id))) object.side = *side;
    }
    // The master's client runs the monsters, but their HP is the level
    // design's: a stronger boss would take (and pay) more damage.
    const std::optional<std::int64_t> most =
        object.monster || object.part ? MonsterHPOf(ioRoom, object.hero) : std::nullopt;
    if (most && object.hp && *object.hp > *most) {
      const CoopStage* stage = CoopOf(ioRoom);
      const bool pooled = stage && stage->Record == RoomRecordKind::WorldBoss && settings_.Coop.BossHP;
      Event(fmt::format("room {}: {} spawned {} with HP {}, clamped to its {}'s {}", ioRoom.id, ioClient.id, *id,
                        *object.hp, pooled ? "world boss pool" : "level design", *most));
      // The kept object and the relayed copy must change together. With a level design of 5000 and
      // a spawn of 9000, the server would otherwise count down from 5000 while the other clients
      // showed 9000.
      object.hp = *most;
      object.spawnHP = *most;
      json::object* record = SpawnRecord(relay);
      json::value* data = record ? Field(*record, "Data") : nullptr;
      if (json::value* hp = data && data->is_object() ? Field(data->get_object(), "HP") : nullptr) *hp = *most;
    }
    Relay(ioRoom, ioClient.id, std::move(relay));
    Event(fmt::format("room {}: {} spawned {}{}", ioRoom.id, ioClient.id, *id,
                      object.hp ? fmt::format(" (HP {})", *object.hp) : std::string()));
    return;
  }
  if (const json::value* value = inData.if_contains("DestoryID")) {
    const std::optional<std::string> id = TextOf(value);
    auto known = id ? ioRoom.objects.find(*id) : ioRoom.objects.end();
    if (known == ioRoom.objects.end() || known->second.owner != ioClient.id)
      return Skip(ioClient, "DestoryID", "names no object of its own");
    // The object just goes: no death is told or counted for it.
    ioRoom.objects.erase(known);
    Relay(ioRoom, ioClient.id, Relayable(inData));
    return;
  }
  if (inData.contains("CI") && inData.contains("ID")) {
    Package(ioClient, ioRoom, inData);
    return;
  }
  if (const json::value* value = inData.if_contains("BMsg")) {
    const std::optional<std::int64_t> index = NumberOf(value);
    if (!index) return Skip(ioClient, "BMsg", "is not a number");
    // Built anew from the number alone, so nothing else the client put into the message reaches
    // the others.
    Relay(ioRoom, ioClient.id, {{"BMsg", *index}, {"MsgID", ioClient.id}});
  }
}

const json::object* RoomHub::SpawnRecord(const json::object& inSpawn) const { return RecordOfSpawn(inSpawn); }

json::object* RoomHub::SpawnRecord(json::object& ioSpawn) const { return RecordOfSpawn(ioSpawn); }

// The most HP a monster may come with, or nullopt for no bound, as in a scene that is not co-op or
// whose monsters' HP is not known. The world boss's remaining pool goes before the table.
std::optional<std::int64_t> RoomHub::MonsterHPOf(const Room& inRoom, std::string_view inCharacter) const {
  const CoopStage* stage = CoopOf(inRoom);
  if (!stage) return std::nullopt;
  // Every player's battles drain one world boss: what is left of it is its
  // HP, far past what its level design would give it.
  if (stage->Record == RoomRecordKind::WorldBoss && settings_.Coop.BossHP)
    if (const std::optional<std::int64_t> pool = settings_.Coop.BossHP(inRoom.scene)) return pool;
  if (stage->MonsterHP.empty()) return std::nullopt;
  if (auto it = stage->MonsterHP.find(inCharacter); it != stage->MonsterHP.end()) return it->second;
  // A character the table does not list gets the highest value in it: with 100 and 900 listed, an
  // unknown one may have up to 900.
  std::int64_t most = 0;
  for (const auto& [character, hp] : stage->MonsterHP) most = std::max(most, hp);
  return most;
}

// Gives the HP of the first record that has a readable one, going on past those without, where
// SpawnRecord stops at the first record. Nullopt marks an object that cannot be hurt: Package
// relays damage to it but counts none, and it never dies.
std::optional<std::int64_t> RoomHub::SpawnHP(const json::object& inSpawn) const {
  const json::value* serial = inSpawn.if_contains("Serial");
  if (!serial || !serial->is_array()) return std::nullopt;
  for (const json::value& state : serial->get_array()) {
    const json::object* component = state.if_object();
    const json::value* record = component ? component->if_contains("R1") : nullptr;
    if (!record || !record->is_object()) continue;
    const json::value* data = Field(record->get_object(), "Data");
    if (!data || !data->is_object()) continue;
    if (const std::optional<std::int64_t> hp = NumberOf(Field(data->get_object(), "HP"))) return hp;
  }
  return std::nullopt;
}

// Relays a command to one component of an object, and keeps the HP itself when the command is
// damage. The order is fixed: the hit is relayed, then the death told, then the battle's own rules
// run, so clients never hear of a death before the blow.
void RoomHub::Package(Client& ioClient, Room& ioRoom, const json::object& inData) {
  const std::optional<std::int64_t> component = NumberOf(inData.if_contains("CI"));
  const std::optional<std::string> id = TextOf(inData.if_contains("ID"));
  if (!component || !IsID(id)) return Skip(ioClient, "CI", "does not address a component");
  auto known = ioRoom.objects.find(*id);
  if (known == ioRoom.objects.end()) return Unannounced(ioClient, *id, inData);
  NetObject& object = known->second;
  // A character's record says who it is; only its owner says it.
  if (inData.contains("R1") && object.owner != ioClient.id)
    return Skip(ioClient, "R1", "is the record of another client's object");
  json::object relay = Relayable(inData);
  bool died = false;
  std::int64_t taken = 0;
  std::optional<json::object> hit;
  std::optional<json::object> kingHit;
  if (json::value* damage = relay.if_contains("Da")) {
    json::object* record = damage->if_object();
    if (!record) return Skip(ioClient, "Da", "is not a damage record");
    if (object.hp) {
      // Missing or negative damage counts as 0, so a hit cannot heal.
      const std::int64_t amount = std::max<std::int64_t>(0, NumberOf(Field(*record, "Damage")).value_or(0));
      const std::int64_t before = *object.hp;
      if (FlagOf(Field(*record, "IsBUFF")).value_or(false)) {
        // A heal: up to the HP the character came with, and never back
        // from the dead.
        if (!object.dead) *object.hp = std::max(before, std::min(before + amount, object.spawnHP));
      } else {
        *object.hp = std::max<std::int64_t>(0, before - amount);
        // What was really lost, not what was claimed: a hit of 50 on 30 HP takes 30. Boss damage
        // and king points are paid by this number.
        taken = before - *object.hp;
      }
      // Overwrites the sender's figure with the HP that is left by the server's count, so all
      // clients go by the same number.
      SetField(*record, "PreHP", *object.hp);
      // True only for the hit that brings the HP to 0. Later hits on the dead must not tell or
      // count the death again.
      died = !object.dead && *object.hp == 0;
      object.dead = *object.hp == 0;
      // A copy, because relay is moved away before the hit has been fully dealt with.
      hit = *record;
    }
  }
  if (hit && taken > 0) {
    // Who dealt it: the hitting object's side, else the sender.
    const std::optional<std::string> source = TextOf(Field(*hit, "SourceNetID"));
    auto by = source ? ioRoom.objects.find(*source) : ioRoom.objects.end();
    // Damage is credited to the side the object fights for, not to its sender. An AI player's hero
    // is run by the master's client, but its damage belongs to the AI player.
    const std::string attacker = by != ioRoom.objects.end() ? by->second.side : ioClient.id;
    if (object.monster && CoopOf(ioRoom)) ioRoom.coop.bossDamage[attacker] += taken;
    if (!object.monster && KingOf(ioRoom))
      kingHit = json::object{{"Attacker", attacker}, {"Object", by != ioRoom.objects.end() ? by->first : std::string()}};
  }
  // These two kinds of command also go back to the one who sent them.
  const bool backToSender = relay.contains("PSk") || relay.contains("HPIt");
  Relay(ioRoom, ioClient.id, std::move(relay), backToSender);
  if (died) {
    Tell(ioRoom, {{"CI", *component}, {"ID", *id}, {"HP", 0}, {"Dead", 1}});
    Event(fmt::format("room {}: {} is dead", ioRoom.id, *id));
    CoopDied(ioRoom, *id, *component);
    DuelDied(ioRoom);
  }
  // After the death is told: the next king comes with it.
  if (kingHit) KingHit(ioRoom, *id, *kingHit, taken, died, *component);
}

void RoomHub::Unannounced(Client& ioClient, const std::string& inID, const json::object& inData) {
  // A client names its objects "<its net id>_<n>" and may send a command of
  // one before announcing it: a hero's start status goes out as it is
  // added, its spawn after it in the same batch, carrying that status. The
  // others cannot place it before the spawn, so there is nothing to relay,
  // and nothing amiss. What the server would have to keep (damage, the
  // character record) and another's object are a client's fault.
  const bool own = inID.size() > ioClient.id.size() + 1 && inID.starts_with(ioClient.id + "_");
  if (!own) return Skip(ioClient, "ID", "names no object of the room");
  if (inData.contains("Da") || inData.contains("R1")) Skip(ioClient, "ID", "names an object it has not announced");
}

// Lets the server's owner speak to a room. An unknown room is ignored, and players still loading
// get the message once they are done.
void RoomHub::Say(std::string_view inRoomID, const json::object& inMessage) {
  auto it = roomsByID_.find(inRoomID);
  if (it == roomsByID_.end()) return;
  Tell(it->second, inMessage);
  Event(fmt::format("room {}: said {}", it->second.id, json::serialize(inMessage)));
}

// Nullptr means the scene is no co-op stage; the co-op methods below use this as their test and do
// nothing then.
const CoopStage* RoomHub::CoopOf(const Room& inRoom) const {
  auto it = settings_.Coop.Stages.find(inRoom.scene);
  return it == settings_.Coop.Stages.end() ? nullptr : &it->second;
}

// Starts the clock once all have loaded, so time spent loading is not taken from the time limit.
// The started flag makes later calls harmless.
void RoomHub::CoopLoaded(Room& ioRoom) {
  Coop& coop = ioRoom.coop;
  if (!CoopOf(ioRoom) || coop.started || !AllLoaded(ioRoom)) return;
  coop.started = true;
  coop.start = std::chrono::steady_clock::now();
  coop.nextTime = coop.start + settings_.Coop.TimeEvery;
  Tell(ioRoom, {{"PVEStart", 1}});
  Event(fmt::format("room {}: PVEStart", ioRoom.id));
}

// Called by Package after the object has been marked dead. A fallen monster may win the stage, and
// a fallen hero is put down for revival or, if it was the last one up, loses it.
void RoomHub::CoopDied(Room& ioRoom, const std::string& inObjectID, std::int64_t inComponent) {
  Coop& coop = ioRoom.coop;
  const CoopStage* stage = CoopOf(ioRoom);
  if (!stage || !coop.started || coop.over) return;
  auto it = ioRoom.objects.find(inObjectID);
  if (it == ioRoom.objects.end()) return;
  const NetObject& object = it->second;
  if (object.monster) {
    // A part of a monster does not count as one of the stage's monsters.
    if (!object.part && ++coop.monstersDead >= stage->Monsters) CoopOver(ioRoom, true);
    return;
  }
  coop.revives[inObjectID] = {std::chrono::steady_clock::now() + settings_.Coop.ReviveAfter, inComponent};
  // Looks at the heroes of all players, so one left standing anywhere keeps the battle going. When
  // none is left, the revival just put down never comes, as CoopTurn stops once the battle is
  // over.
  const bool anyHeroAlive = std::any_of(ioRoom.objects.begin(), ioRoom.objects.end(), [](const auto& entry) {
    return !entry.second.monster && entry.second.hp && !entry.second.dead;
  });
  if (!anyHeroAlive) CoopOver(ioRoom, false);
}

void RoomHub::CoopTurn(Room& ioRoom, std::chrono::steady_clock::time_point inNow) {
  Coop& coop = ioRoom.coop;
  const CoopStage* stage = CoopOf(ioRoom);
  if (!stage || !coop.started || coop.over) return;
  // Checked before anything else, so that no time or revival is sent in the turn that ends the
  // battle.
  if (inNow - coop.start >= stage->TimeLimit) {
    CoopOver(ioRoom, false);
    return;
  }
  if (inNow >= coop.nextTime) {
    const double elapsed = std::chrono::duration<double>(inNow - coop.start).count();
    // Cut to tenths of a second, not rounded: 12.37 is sent as 12.3.
    Tell(ioRoom, {{"STime", std::floor(elapsed * 10) / 10}});
    // Counted from now, not from the time it was due, so a late turn is not followed by a burst of
    // messages.
    coop.nextTime = inNow + settings_.Coop.TimeEvery;
  }
  ReviveDue(ioRoom, coop.revives, inNow);
}

// Stands up the heroes whose time has come; the co-op and the King battle share it. Each due entry
// is used up even if it has no effect, for the object may have been removed, or be up again
// because it was crowned.
void RoomHub::ReviveDue(Room& ioRoom, Revives& ioRevives, std::chrono::steady_clock::time_point inNow) {
  for (auto it = ioRevives.begin(); it != ioRevives.end();) {
    if (inNow < it->second.at) {
      ++it;
      continue;
    }
    auto object = ioRoom.objects.find(it->first);
    if (object != ioRoom.objects.end() && object->second.dead) {
      object->second.hp = object->second.spawnHP;
      object->second.dead = object->second.spawnHP <= 0;
      Tell(ioRoom, {{"CI", it->second.component}, {"ID", it->first}, {"HP", object->second.spawnHP}});
      Event(fmt::format("room {}: {} stands up", ioRoom.id, it->first));
    }
    it = ioRevives.erase(it);
  }
}

// Ends a co-op battle and sends each human its own result. CoopDied and CoopTurn check the over
// flag before calling, so it runs once for a room.
void RoomHub::CoopOver(Room& ioRoom, bool isWin) {
  Coop& coop = ioRoom.coop;
  coop.over = true;
  std::int64_t players = 0;
  for (const Player& player : ioRoom.players) players += player.ai ? 0 : 1;
  const CoopStage* stage = CoopOf(ioRoom);
  const RoomRecordKind kind = stage ? stage->Record : RoomRecordKind::None;
  // How much of the monsters' HP is gone, in percent: the boss's damage the
  // abyss carries to the next try.
  std::int64_t monsterHP = 0;
  std::int64_t monsterLost = 0;
  for (const auto& [id, object] : ioRoom.objects)
    if (object.monster && !object.part && object.hp && object.spawnHP > 0) {
      monsterHP += object.spawnHP;
      monsterLost += object.spawnHP - *object.hp;
    }
  // Two monsters of 1000 HP, one dead and one with 500 left, give 1500 * 100 / 2000 = 75. A win is
  // 100 by definition, and with no monster to measure it is 0.
  const std::int64_t bossPercent = isWin ? 100 : monsterHP > 0 ? monsterLost * 100 / monsterHP : 0;
  for (const Player& player : ioRoom.players) {
    if (player.ai) continue;
    json::object result{{"Win", isWin}, {"PlayerCount", players}};
    const std::vector<std::string> team = TeamOf(player);
    // Only a win is paid.
    if (isWin && settings_.Coop.PayResult)
      if (std::optional<json::object> paid = settings_.Coop.PayResult(player.id, ioRoom.scene, team))
        result["Result"] = std::move(*paid);
    if (kind == RoomRecordKind::WorldBoss || kind == RoomRecordKind::Abyss || kind == RoomRecordKind::GuildBoss) {
      auto dealt = coop.bossDamage.find(player.id);
      const std::int64_t damage = dealt == coop.bossDamage.end() ? 0 : dealt->second;
      result["BossDamage"] = damage;
      json::object heroes;
      for (const auto& [id, object] : ioRoom.objects)
        if (!object.monster && object.side == player.id && !object.hero.empty() && object.spawnHP > 0)
          heroes[object.hero] = object.dead || !object.hp ? 100 : 100 - std::clamp<std::int64_t>(*object.hp * 100 / object.spawnHP, 0, 100);
      json::array heroIDs;
      for (const std::string& hero : team) heroIDs.emplace_back(hero);
      std::optional<json::object> kept = Keep({{"Kind", RecordName(kind)},
                                               {"AID", player.id},
                                               {"Scene", ioRoom.scene},
                                               {"Win", isWin},
                                               {"BossDamage", damage},
                                               {"BossPercent", bossPercent},
                                               {"HeroDamage", std::move(heroes)},
                                               {"Team", std::move(heroIDs)}});
      if (kept)
        for (const auto& field : *kept) result[field.key()] = field.value();
    }
    PostTo(player.id, {{"GameOver", std::move(result)}});
  }
  Event(fmt::format("room {}: GameOver ({})", ioRoom.id, isWin ? "win" : "loss"));
}

std::vector<std::string> RoomHub::TeamOf(const Player& inPlayer) const {
  // The record's team as the lobby last heard it ("Roles" replace it), one
  // id each and no more than a record may carry.
  std::vector<std::string> team;
  const json::value* roles = Field(inPlayer.record, "RoleIDs");
  if (!roles || !roles->is_array()) return team;
  for (const json::value& role : roles->get_array()) {
    // Ids may be text or numbers and are compared as text: "2", 2 and "3" make a team of "2" and
    // "3", in that order.
    const std::string id = PlainText(&role);
    if (IsID(id) && std::find(team.begin(), team.end(), id) == team.end()) team.push_back(id);
  }
  return team;
}

// The text a kept record carries as its "Kind". KingOver writes "King" itself, so a change to that
// name has to be made in both places.
std::string_view RoomHub::RecordName(RoomRecordKind inKind) {
  switch (inKind) {
    case RoomRecordKind::WorldBoss: return "WorldBoss";
    case RoomRecordKind::Abyss: return "Abyss";
    case RoomRecordKind::King: return "King";
    case RoomRecordKind::GuildBoss: return "GuildBoss";
    case RoomRecordKind::Duel: return "Duel";
    case RoomRecordKind::None: break;
  }
  return "None";
}

// Tells the players once that all have loaded and sets when the fight begins; DuelTurn does the
// rest when that time comes.
void RoomHub::DuelReady(Room& ioRoom) {
  Duel& duel = ioRoom.duel;
  if (!IsDuel(ioRoom) || duel.told || duel.over || !AllLoaded(ioRoom)) return;
  duel.told = true;
  duel.fightAt = std::chrono::steady_clock::now() + settings_.Duel.StartAfter;
  Tell(ioRoom, {{"GStart", ioRoom.master}});
  Event(fmt::format("room {}: GStart ({})", ioRoom.id, ioRoom.master));
}

// Moves a duel from told to fighting, and ends it at the time limit. The scene need not be tested,
// since only DuelReady sets told and it has tested that.
void RoomHub::DuelTurn(Room& ioRoom, std::chrono::steady_clock::time_point inNow) {
  Duel& duel = ioRoom.duel;
  if (!duel.told || duel.over) return;
  if (duel.fighting) {
    auto limit = settings_.Duel.Stages.find(ioRoom.scene);
    // The limit runs from the start of the fight, not from "GStart". A scene without an entry has
    // none.
    if (limit != settings_.Duel.Stages.end() && inNow - duel.fightStart >= limit->second) DuelTimeUp(ioRoom);
    return;
  }
  if (inNow < duel.fightAt) return;
  duel.fighting = true;
  duel.fightStart = inNow;
  Tell(ioRoom, {{"PVPStart", 1}});
  Event(fmt::format("room {}: PVPStart", ioRoom.id));
}

// Decides a duel that ran out of time by the share of HP each side has kept. The totals alone
// would favour the side with the larger heroes.
void RoomHub::DuelTimeUp(Room& ioRoom) {
  // Each side's share of the HP its heroes came with, compared across
  // without division: kept_a / spawned_a < kept_b / spawned_b.
  struct Share {
    std::string player;
    std::int64_t kept = 0;
    std::int64_t spawned = 0;
  };
  std::vector<Share> shares;
  for (const Player& player : ioRoom.players) {
    Share share{player.id};
    for (const auto& [id, object] : ioRoom.objects) {
      if (object.monster || !object.hp || object.side != player.id) continue;
      // HP above what the hero came with is not counted, so no side can have kept more than all of
      // it.
      share.kept += std::max<std::int64_t>(0, std::min(*object.hp, object.spawnHP));
      share.spawned += std::max<std::int64_t>(0, object.spawnHP);
    }
    // A side without any HP to measure is left out. Then there are not two shares, no loser is
    // found and the duel is a draw.
    if (share.spawned > 0) shares.push_back(share);
  }
  const auto less = [](const Share& a, const Share& b) {
    // With 50 of 200 against 40 of 100, 50 * 100 is less than 40 * 200, so the first side has kept
    // less though it has more HP left. Long double keeps the products from overflowing 64 bits.
    return static_cast<long double>(a.kept) * b.spawned < static_cast<long double>(b.kept) * a.spawned;
  };
  std::string loser;
  if (shares.size() == 2 && less(shares[0], shares[1])) loser = shares[0].player;
  if (shares.size() == 2 && less(shares[1], shares[0])) loser = shares[1].player;
  Event(loser.empty() ? fmt::format("room {}: duel over at the time limit, a draw", ioRoom.id)
                      : fmt::format("room {}: duel over at the time limit, {} kept less", ioRoom.id, loser));
  DuelOver(ioRoom, loser);
}

// Looks for a side whose heroes are all down. Called after each death, it usually finds none and
// the duel goes on.
void RoomHub::DuelDied(Room& ioRoom) {
  Duel& duel = ioRoom.duel;
  if (!IsDuel(ioRoom) || !duel.told || duel.over) return;
  std::string loser;
  for (const Player& player : ioRoom.players) {
    int heroes = 0;
    int down = 0;
    for (const auto& [id, object] : ioRoom.objects) {
      if (object.monster || !object.hp || object.side != player.id) continue;
      ++heroes;
      if (object.dead) ++down;
    }
    // A player with no heroes yet has not lost, so 0 of 0 must not count as all down.
    if (heroes > 0 && down == heroes) {
      loser = player.id;
      break;
    }
  }
  if (loser.empty()) return;
  Event(fmt::format("room {}: duel over, {} is down", ioRoom.id, loser));
  DuelOver(ioRoom, loser);
}

// Ends the duel for a loser, or as a draw when inLoser is empty. Death, time limit and leaving can
// all lead here, and the first one settles it.
void RoomHub::DuelOver(Room& ioRoom, const std::string& inLoser) {
  Duel& duel = ioRoom.duel;
  if (duel.over) return;
  duel.over = true;
  // The one who gave the fight up is kept as beaten too, though it hears
  // nothing any more.
  std::vector<std::string> accounts;
  for (const Player& player : ioRoom.players)
    if (!player.ai) accounts.push_back(player.id);
  if (!inLoser.empty() && !ioRoom.Find(inLoser)) accounts.push_back(inLoser);
  // Without a loser the fight is a draw: nobody won, nobody lost, and the
  // ladder stays as it was.
  const bool draw = inLoser.empty();
  for (const std::string& account : accounts) {
    const bool win = !draw && account != inLoser;
    json::object result{{"IsWin", win}};
    if (draw) result["IsDraw"] = true;
    if (settings_.KeepRecord) {
      json::object record{{"Kind", RecordName(RoomRecordKind::Duel)}, {"AID", account}, {"Scene", ioRoom.scene}, {"Win", win}};
      if (draw) record["Draw"] = true;
      if (std::optional<json::object> kept = Keep(record))
        for (const auto& field : *kept) result[field.key()] = field.value();
    } else {
      // Without a keeper the scores live only in this object's memory. An account's first duel
      // starts from 0.
      std::int64_t& score = duelScores_[account];
      const std::int64_t before = score;
      if (!draw) score = std::max<std::int64_t>(0, score + (win ? settings_.Duel.WinScore : -settings_.Duel.LoseScore));
      result["NowScore"] = score;
      // The change that was really made: a loss of 10 at a score of 5 stops at 0 and is told as
      // -5.
      result["AddScore"] = score - before;
    }
    // Sent past Deliver, so that a player whose level is still loading is not kept waiting for the
    // result.
    PostTo(account, result);
  }
  Event(inLoser.empty() ? fmt::format("room {}: duel result, nobody won", ioRoom.id)
                        : fmt::format("room {}: duel result, {} lost", ioRoom.id, inLoser));
}

// Gives how long the battle lasts, and nullptr for a scene that is no King battle, which makes it
// the test for one as well.
const std::chrono::milliseconds* RoomHub::KingOf(const Room& inRoom) const {
  auto it = settings_.King.Stages.find(inRoom.scene);
  return it == settings_.King.Stages.end() ? nullptr : &it->second;
}

void RoomHub::KingReady(Room& ioRoom) {
  King& king = ioRoom.king;
  if (!KingOf(ioRoom) || king.told || !AllLoaded(ioRoom)) return;
  king.told = true;
  king.toldAt = std::chrono::steady_clock::now();
  for (const Player& player : ioRoom.players) {
    // Rows are made here and nowhere else, one for each player, AI players included.
    // KingScores::Hit ignores sides without a row, and the row of someone who leaves stays and
    // keeps its place.
    KingScores::Row& row = king.rows[player.id];
    row.HeadPic = PlainText(Field(player.record, "HeadPic"));
    row.HeadFrame = PlainText(Field(player.record, "HeadFrame"));
  }
  Tell(ioRoom, {{"GStart", ioRoom.master}});
  Event(fmt::format("room {}: GStart ({})", ioRoom.id, ioRoom.master));
}

// Runs a King battle: it picks the first king, then on each turn stands up the fallen, passes on a
// waiting crown, ends the battle at its limit and sends the scores when due.
void RoomHub::KingTurn(Room& ioRoom, std::chrono::steady_clock::time_point inNow) {
  King& king = ioRoom.king;
  const std::chrono::milliseconds* limit = KingOf(ioRoom);
  if (!limit || !king.told || king.over) return;
  if (!king.crowned) {
    // Each player's first hero that stands; the crown waits for all of
    // them, or not longer than FirstKingAfter.
    std::map<std::string, std::string, std::less<>> heroes;
    for (const auto& [id, object] : ioRoom.objects) {
      if (object.monster || object.part || !object.hp || object.dead || !ioRoom.Find(object.side)) continue;
      auto known = heroes.find(object.side);
      // Of a player's standing heroes the one that came first is taken, so each player has one
      // chance in the draw however many heroes it has.
      if (known == heroes.end() || object.spawned < ioRoom.objects.at(known->second).spawned) heroes[object.side] = id;
    }
    const bool everyone = heroes.size() == ioRoom.players.size();
    if (heroes.empty() || (!everyone && inNow - king.toldAt < settings_.King.FirstKingAfter)) return;
    auto first = heroes.begin();
    // The bounds of the distribution are both included, hence the minus one. The list is not
    // empty, as that case has returned above.
    std::advance(first, std::uniform_int_distribution<std::size_t>(0, heroes.size() - 1)(random_));
    king.crowned = true;
    king.start = inNow;
    // Due at once, so the first scores go out in the turn of the crowning.
    king.nextScore = inNow;
    Crown(ioRoom, first->second);
  }
  ReviveDue(ioRoom, king.revives, inNow);
  // After the revivals, so that a hero who has just stood up can take a crown that nobody holds.
  if (king.kingObject.empty()) CrownAnother(ioRoom);
  if (inNow - king.start >= *limit) {
    KingOver(ioRoom);
    return;
  }
  if (inNow >= king.nextScore) {
    KingScoresOut(ioRoom);
    king.nextScore = inNow + settings_.King.ScoreEvery;
  }
}

// Draws the buff a new king gets; the stronger the player, the more of the list is open to it. An
// AI player or a record without a fight value still gets the first one, and an empty list gives no
// buff.
std::string RoomHub::KingBuff(const Room& inRoom, const std::string& inAccount) {
  const std::vector<std::string>& buffs = settings_.King.Buffs;
  if (buffs.empty()) return {};
  const Player* player = inRoom.Find(inAccount);
  const std::int64_t fight = player ? NumberOf(Field(player->record, "FightValue")).value_or(0) : 0;
  std::size_t allowed = 1;
  // With steps 100 and 500, a fight value of 300 passes one, so one of the first two buffs is
  // drawn. The cap below covers a list shorter than its steps allow.
  for (std::int64_t step : settings_.King.BuffSteps)
    if (fight >= step) ++allowed;
  allowed = std::min(allowed, buffs.size());
  return buffs[std::uniform_int_distribution<std::size_t>(0, allowed - 1)(random_)];
}

// Makes a hero the king and tells the room. kingObject is the hero that wears the crown and king
// the account it fights for; scoring goes by the account.
void RoomHub::Crown(Room& ioRoom, const std::string& inObject) {
  King& king = ioRoom.king;
  auto it = ioRoom.objects.find(inObject);
  if (it == ioRoom.objects.end()) return;
  NetObject& object = it->second;
  const std::string old = king.kingObject;
  king.kingObject = inObject;
  king.king = object.side;
  // The new king's client refills its HP.
  object.hp = object.spawnHP;
  object.dead = object.spawnHP <= 0;
  // The new king has full HP, so a revival still waiting for it has no purpose.
  king.revives.erase(inObject);
  json::object crown{{"CI", object.component}, {"ID", inObject}, {"King", KingBuff(ioRoom, object.side)}};
  // Left out for the first king and when the same hero is crowned again, since there is no one
  // else to take the crown from.
  if (!old.empty() && old != inObject) crown["OKing"] = old;
  Tell(ioRoom, crown);
  Event(fmt::format("room {}: {} is the king ({})", ioRoom.id, king.king, inObject));
}

// Passes the crown to a standing hero drawn at random. Heroes of other players come first; another
// hero of the same account gets it only when there are none.
void RoomHub::CrownAnother(Room& ioRoom) {
  King& king = ioRoom.king;
  std::vector<std::string> others;
  std::vector<std::string> anyone;
  for (const auto& [id, object] : ioRoom.objects) {
    if (object.monster || object.part || !object.hp || object.dead || !ioRoom.Find(object.side)) continue;
    if (id == king.kingObject) continue;
    anyone.push_back(id);
    if (object.side != king.king) others.push_back(id);
  }
  const std::vector<std::string>& pool = others.empty() ? anyone : others;
  if (pool.empty()) {
    // No one stands: the crown waits for the first hero up.
    if (!ioRoom.objects.contains(king.kingObject)) king.kingObject.clear();
    return;
  }
  Crown(ioRoom, pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random_)]);
}

// Scores a hit and moves the crown when the king falls. Package calls it after the HP and the dead
// flags have been updated, and the test for the killer below depends on that.
void RoomHub::KingHit(Room& ioRoom, const std::string& inVictim, const json::object& inDamage, std::int64_t inTaken,
                      bool isDeath, std::int64_t inComponent) {
  King& king = ioRoom.king;
  const std::chrono::milliseconds* limit = KingOf(ioRoom);
  if (!limit || !king.crowned || king.over) return;
  auto victim = ioRoom.objects.find(inVictim);
  if (victim == ioRoom.objects.end()) return;
  const std::string attacker = TextOf(inDamage.if_contains("Attacker")).value_or(std::string());
  const std::string by = TextOf(inDamage.if_contains("Object")).value_or(std::string());
  const auto now = std::chrono::steady_clock::now();
  // With a limit of 300 seconds and DoubleLast at 60, gains count twice from second 240 on.
  const double plus = now - king.start >= *limit - settings_.King.DoubleLast ? 2 : 1;
  const KingScores::Rules rules{settings_.King.DamageToKing, settings_.King.DamageFromKing, settings_.King.KillBonus};
  // Noted before the crown can move, as kingObject may name another hero afterwards.
  const bool wasKing = inVictim == king.kingObject;
  const bool kingDown = KingScores::Hit(king.rows, rules, king.king, attacker, victim->second.side, inTaken,
                                        victim->second.spawnHP, isDeath, plus);
  // Put down before the crown moves on, for every fallen hero, the king included.
  if (isDeath) king.revives[inVictim] = {now + settings_.King.ReviveAfter, inComponent};
  if (!wasKing || !isDeath) return;
  auto killer = ioRoom.objects.find(by);
  // The killer takes the crown only if it is still in the room and on its feet, and if the scoring
  // took it for a kill by another player. Otherwise one is drawn at random.
  if (kingDown && killer != ioRoom.objects.end() && !killer->second.dead)
    Crown(ioRoom, by);
  else
    CrownAnother(ioRoom);
}

void RoomHub::KingScoresOut(Room& ioRoom) {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - ioRoom.king.start).count();
  Tell(ioRoom, {{"ScoreMap", json::object{{"ScoreMap", KingScores::Snapshot(ioRoom.king.rows)}}},
                {"STime", std::floor(elapsed * 10) / 10}});
}

// Ends the battle: last scores, the word that it is over, then each human's own result. The scores
// go first, so that clients show the final state when the end is announced.
void RoomHub::KingOver(Room& ioRoom) {
  King& king = ioRoom.king;
  king.over = true;
  KingScoresOut(ioRoom);
  Tell(ioRoom, {{"GameOver", 1}});
  // Those who left still have rows, so they hold their places and count in the number of players,
  // but get no result below.
  const std::vector<std::string> places = KingScores::Places(king.rows);
  for (std::size_t place = 0; place < places.size(); ++place) {
    const Player* player = ioRoom.Find(places[place]);
    if (!player || player->ai) continue;
    // With four players and a step of 20, the first gains 30 and the last loses 30. Places count
    // from 0 here, while the kept rank counts from 1.
    const std::int64_t change = KingScores::PlaceChange(place, places.size(), settings_.King.PlaceStep);
    json::object result{{"Error", ""}, {"RealScore", change}};
    if (std::optional<json::object> kept = Keep({{"Kind", "King"},
                                                 {"AID", player->id},
                                                 {"Scene", ioRoom.scene},
                                                 {"Rank", static_cast<std::int64_t>(place + 1)},
                                                 {"Players", static_cast<std::int64_t>(places.size())},
                                                 {"Change", change},
                                                 {"Score", king.rows[player->id].Score}}))
      for (const auto& field : *kept) result[field.key()] = field.value();
    PostTo(player->id, result);
  }
  Event(fmt::format("room {}: King over, first {}", ioRoom.id, places.empty() ? std::string("no one") : places[0]));
}

}  // namespace roomserver
