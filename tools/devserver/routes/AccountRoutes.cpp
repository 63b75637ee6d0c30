#include "routes/GameRoutes.h"

#include "routes/AccountItems.h"
#include "routes/AIPVPRoutes.h"
#include "rules/AccountJson.h"
#include "routes/AddGoldRoutes.h"
#include "world/AnswerMemory.h"
#include "routes/BonusRoutes.h"
#include "rules/Economy.h"
#include "routes/EventRoutes.h"
#include "world/GameClock.h"
#include "routes/AddGoldStepRoutes.h"
#include "routes/GuildRoutes.h"
#include "routes/GmRoutes.h"
#include "routes/PetRoutes.h"
#include "routes/SdkRoutes.h"
#include "routes/SignInRoutes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace devserver {

namespace {

// The accounts of the server's world, by account id, kept across restarts
// (World.h), each entry its own document. Handlers run on several server
// threads at once, so every use holds the lock.
struct AccountStore {
  std::mutex mutex;
  SocialAccounts accounts;
  KeptMap<std::string> accountByDevice;
  // A publisher SDK's user to the account made for them.
  KeptMap<std::string> accountByPublisherUser;
  // A Google id (of the Google sign-in or the games service) and a Facebook
  // id to the account they were first proven for.
  KeptMap<std::string> accountByGoogleUser;
  KeptMap<std::string> accountByFacebookUser;
  // Each account's login secrets, as salted hashes only, by account id.
  KeptMap<AccountLoginSecrets> loginSecrets;
  // The sign-in credentials taken, each good for one login or binding.
  UsedSignInNonces usedSignInNonces;
  // Accounts given a secret in this run whose secrets no request has yet
  // shown to have arrived: the session gate's cue to note it. Not kept: an
  // account's next login by its secret notes it after a restart. Its own
  // lock, taken alone.
  std::mutex onTheWayMutex;
  std::set<std::string, std::less<>> secretsOnTheWay;
  std::mt19937_64 random{std::random_device{}()};
  Kept<std::int64_t> nextCUID = 100001;

  std::string RandomHex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < digits; ++i) text += kHex[random() % 16];
    return text;
  }
};

boost::json::object& SocialOf(boost::json::object& info) {
  boost::json::value& social = info["SocialInfo"];
  if (!social.is_object()) social = boost::json::object{{"_id", Text(info, "_id")}};
  return social.as_object();
}

// A guest login brings the device's id; the trace says that it came (and
// whether an account id came with it), never the id itself.
void TraceDeviceLogin(const std::string& device, const std::string& accountID) {
  if (device.empty()) return;
  std::printf("devserver: AccountHandler.Login with the device id, %s\n",
              accountID.empty() ? "without an account id" : "with an account id");
  std::fflush(stdout);
}

// A fresh account as the client's copy has it: a header with the new
// player's wallet and energy, everything else at the client's defaults.
boost::json::object NewAccount(const std::string& id, const std::string& dbid, std::int64_t cuid) {
  boost::json::object info{{"_id", id},        {"DBID", dbid},
                           {"Name", ""},       {"Level", 1},
                           {"Exp", 0},         {"Money", 10000},
                           {"FreeGold", kNewAccountDiamonds}, {"RealGold", 0},
                           {"Energy", 60},     {"FightValue", 1},
                           {"Leader", "2"},    {"HeadPic", "5"},
                           {"HeadFrame", "1"}, {"CUID", std::to_string(cuid)},
                           // Kept for good: the publisher's role reports send it
                           // as the role's creation.
                           {"CreateTime", DateText(GameNow())}};
  // The starting hero of the sample content with its two skills, and a star
  // chart whose first node (node 1 of the heroes' role type "3", the table
  // reader keeps no node 0) is open.
  boost::json::object hero{{"_id", id + "-2"}, {"StaticID", "2"}, {"Class", 1},   {"Level", 1},
                           {"Exp", 0},         {"FV", 10},        {"SkinID", ""}, {"SkinIDs", boost::json::array{}},
                           {"Teached", 0}};
  boost::json::array skills{boost::json::object{{"Genre", "2101"}, {"Level", 1}},
                            boost::json::object{{"Genre", "2102"}, {"Level", 1}}};
  boost::json::object star{{"_id", id}, {"DKP", 30}, {"RoleStarMap", boost::json::object{{"3", "Ag=="}}}};
  return boost::json::object{
      {"Info", std::move(info)},
      {"RoleMap", boost::json::object{{"2", std::move(hero)}}},
      {"Skills", boost::json::object{{"SkillMap", boost::json::object{{"2", std::move(skills)}}}}},
      {"StarInfo", std::move(star)},
      {"Items", boost::json::array{}},
      {"Scenes", boost::json::array{}},
      {"VersionControlInfo", ""},
      {"ItemNextUID", 1}};
}

// The login answer: the copy, its public code, the game clock's offset and,
// for a new session, the session that goes with the account id (which ends
// the account's earlier one).
boost::json::object LoginAnswer(SessionTable& sessions, const boost::json::object& account, bool newSession) {
  boost::json::object answer = ClientCopy(account);
  const std::string cuid = Text(InfoOf(answer), "CUID");
  const std::string id = Text(InfoOf(answer), "_id");
  answer["CUID"] = cuid;
  answer["UtcOffset"] = "8";
  AddPetLogin(answer, account);
  if (newSession) {
    answer["AID"] = id;
    answer["SessionID"] = sessions.Start(id);
  }
  return answer;
}

// Now on the clock the providers' credentials carry: seconds since the epoch.
std::int64_t UnixNow() { return GameNow() - kGameClockOffset; }

// A sign-in provider's or publisher's user named by a login or a binding:
// the id, and what the credential beside it claims when it proves that id
// and is recent. A proven credential may still have been used already.
struct ProvenUser {
  std::string id;
  std::optional<engine::SignInCredential::Claims> claims;

  bool Named() const { return !id.empty(); }
  bool Proven() const { return claims.has_value(); }
};
ProvenUser ProvenGoogleUser(const SignInVerifier& inVerifier, const boost::json::object& inData, std::int64_t inNow) {
  ProvenUser user{Text(inData, "GoogleID"), std::nullopt};
  // The Google sign-in and the games service both put their user in GoogleID.
  user.claims = inVerifier.Check(Text(inData, "GoogleToken"), user.id,
                                 {engine::SignInCredential::kGoogle, engine::SignInCredential::kGamesService}, inNow);
  return user;
}
ProvenUser ProvenFacebookUser(const SignInVerifier& inVerifier, const boost::json::object& inData, std::int64_t inNow) {
  ProvenUser user{Text(inData, "FBID"), std::nullopt};
  user.claims = inVerifier.Check(Text(inData, "FBToken"), user.id, {engine::SignInCredential::kFacebook}, inNow);
  return user;
}
// Both publishers' SDKs put their user in TaskelID and its login token in Token.
ProvenUser ProvenPublisherUser(const SignInVerifier& inVerifier, const boost::json::object& inData,
                               std::int64_t inNow) {
  ProvenUser user{Text(inData, "TaskelID"), std::nullopt};
  user.claims = inVerifier.Check(Text(inData, "Token"), user.id,
                                 {engine::SignInCredential::kTaskel, engine::SignInCredential::kSouthAsia}, inNow);
  return user;
}

// Whether a device or a provider could have issued the id: none holds a
// control character, and a NUL would end the id for a reader of C text.
bool IsIssuableID(std::string_view inID) {
  return std::none_of(inID.begin(), inID.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

// Binds a proven provider id to an account; false when it is bound to
// another one already.
bool BindUser(KeptMap<std::string>& ioBindings, const std::string& inUser, const std::string& inAccountID) {
  auto [it, added] = ioBindings.emplace(inUser, inAccountID);
  return added || it->second == inAccountID;
}

// The trace of a provider's or publisher's user at a login: whether its
// credential proves it; never the id or the credential.
void TraceProviderLogin(const char* inProvider, const ProvenUser& inUser, bool inUsed) {
  if (!inUser.Named()) return;
  const char* outcome = !inUser.Proven() ? "without a matching credential: refused"
                        : inUsed          ? "with a credential used before: refused"
                                          : "with a matching credential";
  std::printf("devserver: AccountHandler.Login for a %s user %s\n", inProvider, outcome);
  std::fflush(stdout);
}

// The account the session of a gated request belongs to has surely got
// the secret that came with that session: a device id no longer opens it.
// A unit of work of its own, once per secret on its way.
void NoteSecretHeld(World& ioWorld, AccountStore& ioStore, std::string_view inAccountID) {
  {
    std::lock_guard lock(ioStore.onTheWayMutex);
    auto it = ioStore.secretsOnTheWay.find(inAccountID);
    if (it == ioStore.secretsOnTheWay.end()) return;
    ioStore.secretsOnTheWay.erase(it);
  }
  ioWorld.Run([&] {
    std::lock_guard lock(ioStore.mutex);
    if (auto it = ioStore.loginSecrets.find(inAccountID); it != ioStore.loginSecrets.end()) it->second.held = true;
    return true;
  });
}

}  // namespace

void AddServerTime(Reply& ioReply, std::int64_t inUtcSeconds) {
  if (ioReply.contentType.rfind("application/json", 0) != 0 || ioReply.body.size() < 2 || ioReply.body.front() != '{')
    return;
  const std::string member = "\"Utc\":" + std::to_string(inUtcSeconds);
  ioReply.body.insert(1, ioReply.body[1] == '}' ? member : member + ",");
}

void RegisterGameRoutes(DevServer& inServer) { RegisterGameRoutes(inServer, GameRoutesOptions{}); }

void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs) {
  RegisterGameRoutes(inServer, std::move(inStageIDs), {});
}

void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs,
                        FirstClearRewards inFirstClearRewards) {
  GameRoutesOptions options;
  options.stages.stageIDs = std::move(inStageIDs);
  options.firstClear = std::move(inFirstClearRewards);
  RegisterGameRoutes(inServer, std::move(options));
}

GameRoutesOptions ReadGameRoutesOptions(const std::filesystem::path& inContent) {
  GameRoutesOptions options;
  options.stages = ReadStageRules(inContent);
  options.firstClear = ReadFirstClearRewards(inContent);
  options.featureSwitches = ReadFeatureSwitches(inContent);
  options.stores = ReadStoreContent(inContent);
  options.social = ReadSocialContent(inContent);
  options.quests = ReadQuestContent(inContent);
  options.guilds = ReadGuildContent(inContent);
  options.roomContent = ReadRoomContent(inContent);
  options.activities = ReadActivityContent(inContent);
  options.roomRecords = ReadRoomRecordContent(inContent);
  options.trials = ReadTrialContent(inContent);
  options.normalSkills = ReadNormalSkills(inContent);
  options.gm = ReadGmContent(inContent);
  options.economy = ReadEconomyContent(inContent);
  options.days = ReadGameDaysContent(inContent);
  return options;
}

void RegisterGameRoutes(DevServer& inServer, GameRoutesOptions inOptions) {
  auto store = std::make_shared<AccountStore>();
  // What the accounts keep across restarts; a lasting map the store gains
  // is one more line here.
  World& world = inServer.world();
  world.Keep("accounts", store, store->accounts);
  world.Keep("device-accounts", store, store->accountByDevice);
  world.Keep("publisher-accounts", store, store->accountByPublisherUser);
  world.Keep("google-accounts", store, store->accountByGoogleUser);
  world.Keep("facebook-accounts", store, store->accountByFacebookUser);
  world.Keep("login-secrets", store, store->loginSecrets);
  world.Keep("used-sign-in-nonces", store, store->usedSignInNonces.issuedAt);
  world.KeepOne("account-serial", store, store->nextCUID);
  auto stores = std::make_shared<const StoreContent>(std::move(inOptions.stores));
  using Request = const ReceivedRequest&;
  std::shared_ptr<GmAccounts> gm = inOptions.gmAccounts ? inOptions.gmAccounts : std::make_shared<GmAccounts>();
  auto stageRules = std::make_shared<const StageRules>(inOptions.stages);
  auto economy = std::make_shared<const EconomyContent>(inOptions.economy);
  // Days and weeks turn over in one place every account route shares.
  inOptions.days.economy = economy;
  auto days = std::make_shared<GameDays>(std::move(inOptions.days));
  GameDays::Keep(world, days);
  // Every account's feature switches, and a GM account's.
  inOptions.featureSwitches.insert(kEventFeatureSwitches.begin(), kEventFeatureSwitches.end());
  inOptions.featureSwitches.insert(kAddGoldStepFeatureSwitches.begin(), kAddGoldStepFeatureSwitches.end());
  inOptions.featureSwitches.insert(kAddGoldFeatureSwitches.begin(), kAddGoldFeatureSwitches.end());
  inOptions.featureSwitches.insert(kSocialFeatureSwitches.begin(), kSocialFeatureSwitches.end());
  inOptions.featureSwitches.insert(kGuildFeatureSwitches.begin(), kGuildFeatureSwitches.end());
  inOptions.featureSwitches.insert(kBonusFeatureSwitches.begin(), kBonusFeatureSwitches.end());
  inOptions.featureSwitches.insert(kSignInFeatureSwitches.begin(), kSignInFeatureSwitches.end());
  inOptions.featureSwitches.insert(kLobbyFeatureSwitches.begin(), kLobbyFeatureSwitches.end());
  const std::string playerBits = FeatureBits(inOptions.featureSwitches);
  std::set<int> gmSwitches = inOptions.featureSwitches;
  gmSwitches.insert(kGmFeatureSwitches.begin(), kGmFeatureSwitches.end());
  const std::string gmBits = FeatureBits(gmSwitches);

  // Every request but those before a session exists must carry its
  // account's live session, so the account a route reads from "AID" is the
  // one that signed in, and GM rights follow it.
  auto sessions = std::make_shared<SessionTable>();
  inServer.SetGate([sessions, store, &world](Request request) -> std::optional<Reply> {
    if (std::optional<Reply> refused = sessions->Check(request)) return refused;
    if (!SessionTable::IsOpenRoute(request)) NoteSecretHeld(world, *store, Text(request.data, "AID"));
    return std::nullopt;
  });
  // Every answer object carries the server's time, which the client keeps
  // for its reports.
  inServer.SetReplyFilter([](Request, Reply& reply) { AddServerTime(reply, GameNow() - kGameClockOffset); });
  auto signIn = std::make_shared<const SignInVerifier>(std::move(inOptions.signIn));

  // Runs the handler on the account the request names, under the lock,
  // the account brought up to the game clock's day and week first. A GM
  // route stops here for every account that is not a GM.
  // What a request did to the account counts toward its quests; set once
  // the quest routes are in.
  auto questCounter = std::make_shared<QuestCounter>();
  auto withAccount = [store, gm, questCounter, days](auto handler) {
    return [store, gm, questCounter, days, handler](Request request) {
      std::lock_guard lock(store->mutex);
      auto it = store->accounts.find(Text(request.data, "AID"));
      if (it == store->accounts.end()) return Reply::Error("NoAccount", "no such account");
      if (GmAccounts::IsGmRoute(request.route) && !gm->IsGM(it->second))
        return Reply::Error(GmAccounts::kRefusedID, GmAccounts::kRefusedMessage);
      days->BringUpToDate(it->second, GameNow());
      OpenQuestNotes(it->second);
      const std::int64_t coins = Number(InfoOf(it->second), "Money");
      const std::int64_t diamonds = GoldOf(it->second);
      const std::int64_t energy = Number(InfoOf(it->second), kEnergySpentKey);
      Reply reply = handler(request, it->second);
      if ((it = store->accounts.find(Text(request.data, "AID"))) == store->accounts.end()) return reply;
      if (*questCounter) {
        boost::json::object& info = InfoOf(it->second);
        const RequestGains gains{Number(info, "Money") - coins, GoldOf(it->second) - diamonds,
                                 Number(info, kEnergySpentKey) - energy};
        (*questCounter)(it->second, gains, IsDone(reply));
      }
      // What other players are shown of it follows what the request changed.
      InfoOf(it->second)["FightValue"] = ReckonedFightValue(it->second);
      return reply;
    };
  };

  // The client's start-up progress report; nothing to answer but "received".
  inServer.On("AccountHandler.LoginLog", [](Request) { return Reply::Ok(); });
  for (const char* report : {"AccountHandler.DeviceInfo", "AccountHandler.DataAnalysis", "AccountHandler.GetCNQbid"})
    inServer.On(report, [](Request) { return Reply::Ok(); });
  inServer.On("AccountHandler.RemoveSession", [sessions](Request request) {
    sessions->End(Text(request.data, "AID"));
    return Reply::Ok();
  });

  inServer.On("AccountHandler.LoginBulletin", [bulletin = inOptions.bulletinURL, &inServer](Request) {
    // A page of its own is named on the game's web host, where the game's
    // web view reaches the server.
    const std::string page = bulletin.starts_with("/") ? "http://" + inServer.address() + bulletin : bulletin;
    return Reply::Json({{"Title", "Dev server"},
                        {"Content", "Welcome to the local game server."},
                        {"WebBulletinURL", page},
                        {"CustomerServiceURL", ""},
                        {"FansClubURL", ""},
                        {"IsTestServer", 1}});
  });
  inServer.On("AccountHandler.ServerStatus", [](Request) {
    return Reply::Json({{"ServerIsOn", "TRUE"}, {"Title", ""}, {"Content", ""}, {"IsTestServer", 1}});
  });
  // The sample content's own release (content/Version.txt) and nothing to
  // patch, so the start-up passes its patch stage. The patch routes, when
  // registered after these, answer with their releases instead.
  inServer.On("ServerSettingsHandler.GamePatchList", [](Request) {
    return Reply::Json(
        {{"List", boost::json::array{boost::json::object{{"Platform", "Android"}, {"Version", "1.0.3"}}}}});
  });
  // Two game servers, so the client shows its server list; the newer one
  // first, as live servers list them, which leaves the older one as the
  // client's choice on a first start.
  inServer.On("AccountHandler.GetDBList", [](Request) {
    return Reply::Json({{"Infos", boost::json::array{
                                      boost::json::object{{"_id", "2"},
                                                          {"Name", "Dev server 2"},
                                                          {"Status", "UI_ServerStatus_New"},
                                                          {"IsOn", 1}},
                                      boost::json::object{{"_id", "1"},
                                                          {"Name", "Dev server 1"},
                                                          {"Status", "UI_ServerStatus_Good"},
                                                          {"IsOn", 1}}}}});
  });

  inServer.On("AccountHandler.CheckAccountExist", [store](Request request) {
    std::lock_guard lock(store->mutex);
    const bool known = store->accounts.count(Text(request.data, "AID")) > 0 ||
                       store->accountByDevice.count(Text(request.data, "DeviceID")) > 0;
    return known ? Reply::Ok() : Reply::Error("NoAccount", "no such account");
  });

  // A login that asks for a session proves the account it gets one for:
  // by a login secret the server gave that account, or by a provider's or
  // publisher's credential whose user is bound to it. A login naming no
  // account finds the account of its proven user, or makes a new one; a
  // guest's device id finds the device's account only until the account's
  // first secret has surely reached the device (the first answer may have
  // been lost; a device id is no secret), and afterwards makes the device a
  // new guest account. A refused login changes nothing, and the account's
  // live session lives on. A login without "NSession" is a signed-in client
  // reading its account again: the session gate has proven it.
  inServer.On("AccountHandler.Login", [store, stores, gm, stageRules, economy, days, playerBits, gmBits, sessions,
                                       signIn](Request request) {
    std::lock_guard lock(store->mutex);
    const std::int64_t now = UnixNow();
    const bool newSession = request.data.contains("NSession");
    std::string id = Text(request.data, "AID");
    const std::string device = Text(request.data, "DeviceID");
    for (const char* field : {"DeviceID", "GoogleID", "FBID", "TaskelID"})
      if (!IsIssuableID(Text(request.data, field)))
        return Reply::Error("LoginError", "an id holds a control character");
    TraceDeviceLogin(device, id);
    // A provider's or publisher's user signs in by its credential, never by
    // the bare id: a live server asks the provider, this one checks the
    // stand-ins' signature, its time and that it was not taken before.
    const ProvenUser google = ProvenGoogleUser(*signIn, request.data, now);
    const ProvenUser facebook = ProvenFacebookUser(*signIn, request.data, now);
    const ProvenUser publisher = ProvenPublisherUser(*signIn, request.data, now);
    bool refusedCredential = false;
    for (const auto& [provider, user] : {std::pair{"Google", &google}, std::pair{"Facebook", &facebook},
                                         std::pair{"publisher", &publisher}}) {
      const bool used = user->Proven() && store->usedSignInNonces.IsUsed(*user->claims);
      TraceProviderLogin(provider, *user, used);
      refusedCredential |= user->Named() && (!user->Proven() || used);
    }
    if (refusedCredential)
      return Reply::Error("LoginError", "the sign-in's credential does not match its id, is out of date or was used");

    auto boundTo = [&](const ProvenUser& user, const KeptMap<std::string>& bindings) {
      if (!user.Proven()) return std::string();
      auto known = bindings.find(user.id);
      return known == bindings.end() ? std::string() : known->second;
    };
    const std::string publisherAccount = boundTo(publisher, store->accountByPublisherUser);
    const std::string googleAccount = boundTo(google, store->accountByGoogleUser);
    const std::string facebookAccount = boundTo(facebook, store->accountByFacebookUser);
    auto deviceAccount = [&]() -> std::string {
      auto known = store->accountByDevice.find(device);
      if (device.empty() || known == store->accountByDevice.end()) return {};
      auto secrets = store->loginSecrets.find(known->second);
      return secrets != store->loginSecrets.end() && secrets->second.held ? std::string() : known->second;
    };
    bool bySecret = false;
    if (!id.empty()) {
      if (!store->accounts.contains(id)) return Reply::Error("NoAccount", "no such account");
      auto secrets = store->loginSecrets.find(id);
      bySecret = newSession && secrets != store->loginSecrets.end() &&
                 secrets->second.Matches(Text(request.data, "LoginSecret"));
      const bool proven = !newSession || bySecret || id == publisherAccount || id == googleAccount ||
                          id == facebookAccount || id == deviceAccount();
      std::printf("devserver: AccountHandler.Login for an account %s\n",
                  !newSession ? "already signed in"
                  : bySecret  ? "proven by its login secret"
                  : proven    ? "proven by its sign-in"
                              : "it does not prove: refused");
      std::fflush(stdout);
      if (!proven) return Reply::Error("LoginError", "the login does not prove the account it names");
    } else {
      for (const std::string* found : {&publisherAccount, &googleAccount, &facebookAccount})
        if (id.empty()) id = *found;
      if (id.empty()) id = deviceAccount();
    }
    if (id.empty()) {
      id = store->RandomHex(24);
      std::string dbid = Text(request.data, "DBID");
      auto made = store->accounts.emplace(id, NewAccount(id, dbid.empty() ? "1" : dbid, store->nextCUID++)).first;
      GiveStartingItems(made->second);
      OpenDefaultStages(made->second, *stageRules);
      if (!publisher.Proven() && !google.Proven() && !facebook.Proven() && !device.empty())
        store->accountByDevice[device] = id;
    }
    auto it = store->accounts.find(id);
    if (it == store->accounts.end()) return Reply::Error("NoAccount", "no such account");
    if (it->second.contains("Locked")) return Reply::Error("RemoveAccountError ", "SelfLock");
    for (const ProvenUser* user : {&google, &facebook, &publisher})
      if (user->Proven()) store->usedSignInNonces.Take(*user->claims, now);
    boost::json::object& info = InfoOf(it->second);
    if (!device.empty()) SocialOf(info)["DeviceID"] = device;
    if (publisher.Proven() && BindUser(store->accountByPublisherUser, publisher.id, id))
      SocialOf(info)["TaskelID"] = publisher.id;
    // A provider's user is bound to the account of its first login; one
    // bound to another account already stays there.
    if (google.Proven() && BindUser(store->accountByGoogleUser, google.id, id)) SocialOf(info)["GoogleID"] = google.id;
    if (facebook.Proven() && BindUser(store->accountByFacebookUser, facebook.id, id)) {
      SocialOf(info)["FBID"] = facebook.id;
      SocialOf(info)["FBName"] = Text(request.data, "FBName");
    }
    it->second["VersionControlInfo"] = gm->IsGM(it->second) ? gmBits : playerBits;
    // The energy that came back while the player was away.
    if (!economy->levels.empty()) RefillEnergy(*economy, InfoOf(it->second), GameNow());
    // An account kept from before creation times were kept starts its own
    // now, and keeps it.
    if (boost::json::object& header = InfoOf(it->second); !header.contains("CreateTime"))
      header["CreateTime"] = DateText(GameNow());
    // Today's entries, tickets, quests and ladders, whatever came to pass
    // while the player was away.
    days->BringUpToDate(it->second, GameNow());
    InfoOf(it->second)["LastLogin"] = DateText(GameNow());
    InfoOf(it->second)["FightValue"] = ReckonedFightValue(it->second);
    boost::json::object answer = LoginAnswer(*sessions, it->second, newSession);
    if (newSession) {
      AccountLoginSecrets& secrets = store->loginSecrets[id];
      if (bySecret) {
        secrets.held = true;
      } else {
        answer["LoginSecret"] = secrets.Issue();
        if (!secrets.held) {
          std::lock_guard onTheWay(store->onTheWayMutex);
          store->secretsOnTheWay.insert(id);
        }
      }
    }
    AddStoreLogin(answer, *stores);
    AddSocialLogin(it->second, answer);
    return Reply::Json(answer);
  });

  inServer.On("AccountHandler.SetName", [store, withAccount, gm, playerBits, gmBits](Request request) {
    const std::string name = Text(request.data, "Name");
    if (name.empty()) return Reply::Error("NameFilter", "the name is empty");
    return withAccount([&](Request, boost::json::object& account) {
      for (const std::string& holder : store->accounts.KeysBy(SocialAccounts::kByName, name))
        if (&std::as_const(store->accounts).at(holder) != &account)
          return Reply::Error("NameDuplicate", "the name is taken");
      InfoOf(account)["Name"] = name;
      // A name the GM list names makes a GM at once, in the session that
      // gave it: the answer carries the switches that come with it.
      account["VersionControlInfo"] = gm->IsGM(account) ? gmBits : playerBits;
      boost::json::object answer = InfoOf(account);
      answer["VersionControlInfo"] = account["VersionControlInfo"];
      return Reply::Json(answer);
    })(request);
  });

  inServer.On("AccountHandler.SetHeadPic", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["HeadPic"] = Text(request.data, "HeadPic");
                return Reply::Json({{"HeadPic", Text(request.data, "HeadPic")}});
              }));
  inServer.On("AccountHandler.SetHeadFrame", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["HeadFrame"] = Text(request.data, "HeadFrame");
                return Reply::Json({{"HeadFrame", Text(request.data, "HeadFrame")}});
              }));
  inServer.On("AccountHandler.SetLeader", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["Leader"] = Text(request.data, "Leader");
                return Reply::Json(InfoOf(account));
              }));

  // Binding, as signing in, takes a provider's id only with its credential,
  // and only while no other account holds it.
  inServer.On("AccountHandler.BindGoogleID", withAccount([store, signIn](Request request, boost::json::object& account) {
                const std::int64_t now = UnixNow();
                const ProvenUser google = ProvenGoogleUser(*signIn, request.data, now);
                if (!IsIssuableID(google.id)) return Reply::Error("BindError", "the Google id holds a control character");
                if (!google.Proven() || store->usedSignInNonces.IsUsed(*google.claims))
                  return Reply::Error("BindError", "the credential does not match the Google id or was used");
                if (!BindUser(store->accountByGoogleUser, google.id, Text(InfoOf(account), "_id")))
                  return Reply::Error("BindError", "the Google id is bound to another account");
                store->usedSignInNonces.Take(*google.claims, now);
                SocialOf(InfoOf(account))["GoogleID"] = google.id;
                return Reply::Ok();
              }));
  inServer.On("AccountHandler.BindAppleID", withAccount([](Request request, boost::json::object& account) {
                SocialOf(InfoOf(account))["AppleID"] = Text(request.data, "AppleID");
                return Reply::Ok();
              }));
  inServer.On("AccountHandler.BindFBID", withAccount([store, signIn](Request request, boost::json::object& account) {
                const std::int64_t now = UnixNow();
                const ProvenUser facebook = ProvenFacebookUser(*signIn, request.data, now);
                if (!IsIssuableID(facebook.id))
                  return Reply::Error("BindError", "the Facebook id holds a control character");
                if (!facebook.Proven() || store->usedSignInNonces.IsUsed(*facebook.claims))
                  return Reply::Error("BindError", "the credential does not match the Facebook id or was used");
                store->usedSignInNonces.Take(*facebook.claims, now);
                // An id another account holds binds nothing: the answer lists
                // both accounts for the player to choose from.
                if (!BindUser(store->accountByFacebookUser, facebook.id, Text(InfoOf(account), "_id"))) {
                  const auto bound = store->accounts.find(store->accountByFacebookUser[facebook.id]);
                  boost::json::array both{InfoOf(account)};
                  if (bound != store->accounts.end()) both.push_back(PublicInfo(InfoOf(bound->second)));
                  return Reply::Json({{"Accounts", std::move(both)}});
                }
                boost::json::object& social = SocialOf(InfoOf(account));
                social["FBID"] = facebook.id;
                social["FBName"] = Text(request.data, "FBName");
                return Reply::Json({{"Accounts", boost::json::array{InfoOf(account)}}});
              }));

  inServer.On("AccountHandler.GetPlayerCard", [store](Request request) {
    std::lock_guard lock(store->mutex);
    auto it = std::as_const(store->accounts).find(Text(request.data, "CardID"));
    if (it == store->accounts.end()) return Reply::Error("NoAccount", "no such account");
    return Reply::Json({{"Info", PublicSubInfo(InfoOf(it->second))}, {"Roles", boost::json::array{}}});
  });

  inServer.On("AccountHandler.LockSelfAccount", withAccount([](Request, boost::json::object& account) {
                account["Locked"] = true;
                return Reply::Ok();
              }));

  // One route for both GM currencies: "Gold" adds free diamonds, "Money" coins.
  inServer.On("AccountHandler.GMAddMoney", withAccount([](Request request, boost::json::object& account) {
                const std::optional<std::int64_t> gold = RequestCountAt(request.data, "Gold");
                const std::optional<std::int64_t> money = RequestCountAt(request.data, "Money");
                if ((request.data.contains("Gold") && !gold) || (request.data.contains("Money") && !money))
                  return Reply::Error("Error_Data", "an amount is not a whole number of at least 1");
                boost::json::object& info = InfoOf(account);
                boost::json::object answer;
                if (gold) {
                  info["FreeGold"] = Number(info, "FreeGold") + *gold;
                  answer["Gold"] = Number(info, "FreeGold") + Number(info, "RealGold");
                }
                if (money) {
                  info["Money"] = Number(info, "Money") + *money;
                  answer["Money"] = Number(info, "Money");
                }
                return Reply::Json(answer);
              }));
  inServer.On("AccountHandler.GMSetEnergy", withAccount([](Request request, boost::json::object& account) {
                InfoOf(account)["Energy"] = Number(request.data, "Energy");
                return Reply::Json(InfoOf(account));
              }));

  RegisterHeroRoutes(inServer, withAccount, economy);
  RegisterItemRoutes(inServer, withAccount, economy);
  RegisterBagRoutes(inServer, withAccount);
  RegisterEquipmentRoutes(inServer, withAccount, economy);
  RegisterPetRoutes(
      inServer, [withAccount](PetAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      economy);
  auto stages = std::make_shared<StageRecordsConfig>();
  stages->rules = *stageRules;
  stages->firstClear = std::move(inOptions.firstClear);
  stages->economy = *economy;
  RegisterStageRoutes(inServer, withAccount, stages);
  RegisterStoreRoutes(
      inServer, [withAccount](StoreAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      stores);
  const ServerMailer mailer = RegisterSocialRoutes(
      inServer,
      [withAccount, store](SocialAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([store, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, store->accounts);
        });
      },
      std::make_shared<const SocialContent>(std::move(inOptions.social)));
  // Units of an item onto the account: coins, diamonds or a bag stack; a
  // ticket never past its stack.
  const auto grant = [days](boost::json::object& account, const std::string& inItemID, std::int64_t inCount) {
    if (const std::optional<std::int64_t> room = days->TicketRoom(account, inItemID)) inCount = std::min(inCount, *room);
    if (inCount <= 0) return boost::json::object{{"_id", ""}, {"_StaticID", inItemID}, {"Count", 0}};
    if (inItemID == "1") return GiveCoins(account, inCount);
    if (inItemID == "50") {
      boost::json::object& info = InfoOf(account);
      info["FreeGold"] = Number(info, "FreeGold") + inCount;
      return boost::json::object{{"_id", ""}, {"_StaticID", inItemID}, {"Count", inCount}};
    }
    boost::json::object entry = GiveItem(account, inItemID, inCount);
    SyncBagCount(account);
    return entry;
  };
  RegisterGmRoutes(
      inServer, [withAccount](GmAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::make_shared<const GmContent>(std::move(inOptions.gm)), grant);
  auto questContent = std::make_shared<const QuestContent>(std::move(inOptions.quests));
  *questCounter = RegisterQuestRoutes(
      inServer, [withAccount](QuestAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      questContent, grant, days.get());
  inOptions.guilds.drops = economy;
  inOptions.guilds.quests = questContent;
  RegisterGuildRoutes(
      inServer,
      [withAccount, store](GuildAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([store, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, store->accounts);
        });
      },
      std::make_shared<const GuildContent>(std::move(inOptions.guilds)), grant);
  RegisterEventRoutes(
      inServer,
      [withAccount, gm](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([gm, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, gm->IsGM(account));
        });
      },
      grant);
  RegisterSignInRoutes(
      inServer,
      [withAccount](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount(
            [inHandler](Request request, boost::json::object& account) { return inHandler(request, account, false); });
      },
      grant, mailer);
  RegisterAddGoldStepRoutes(
      inServer, [withAccount](AddGoldStepAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      grant, days.get());
  RegisterAddGoldRoutes(
      inServer,
      [withAccount, gm](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([gm, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, gm->IsGM(account));
        });
      },
      grant);
  RegisterAIPVPRoutes(
      inServer,
      [withAccount, gm](EventAccountHandler inHandler) -> DevServer::Handler {
        return withAccount([gm, inHandler](Request request, boost::json::object& account) {
          return inHandler(request, account, gm->IsGM(account));
        });
      },
      grant, std::move(inOptions.normalSkills));
  // One world boss for every account: the activity routes show it, the room
  // results drain it.
  auto worldBoss = std::make_shared<WorldBossStore>(WorldBossStore::Settings{inOptions.activities.worldBossScenes});
  WorldBossStore::Keep(inServer.world(), worldBoss);
  RegisterActivityRoutes(
      inServer, [withAccount](ActivityAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::make_shared<const ActivityContent>(std::move(inOptions.activities)), grant, worldBoss);
  RegisterSdkRoutes(
      inServer, [withAccount](SdkAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      grant);
  RegisterBonusRoutes(
      inServer, [withAccount](BonusAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      grant);
  inOptions.trials.drops = economy;
  RegisterTrialRoutes(
      inServer, [withAccount](TrialAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::make_shared<const TrialContent>(std::move(inOptions.trials)), grant);
  inOptions.roomRecords.economy = economy;
  RegisterRoomRecordRoutes(
      inServer, [withAccount](RoomAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
      std::move(inOptions.roomRecords), worldBoss, grant);
  if (inOptions.rooms) {
    inOptions.roomContent.economy = economy;
    inOptions.roomContent.days = days;
    RegisterRoomRoutes(
        inServer, std::move(*inOptions.rooms),
        [withAccount](RoomAccountHandler inHandler) -> DevServer::Handler { return withAccount(inHandler); },
        std::move(inOptions.roomContent), sessions, std::make_shared<const WeeklyLadders>(store->accounts, days),
        [store](std::string_view inAccountID) -> const boost::json::object* {
          auto account = std::as_const(store->accounts).find(inAccountID);
          return account == store->accounts.end() ? nullptr : &account->second;
        });
  } else {
    // No room server runs beside this one: the room-server lists are empty,
    // as a server with none up gives them, and the online list's ping test
    // has nothing to ping.
    for (const char* route : {"MatchRoomHandler.QueryRegionsInfo", "MatchRoomHandler.GetRoomServerInfo"})
      inServer.On(route, [](Request) { return Reply::Json({{"InfoList", boost::json::array{}}}); });
  }
  AnswerRequestsOnce(inServer, [store](std::string_view inAccountID,
                                      const std::function<void(boost::json::object&)>& inVisit) {
    std::lock_guard lock(store->mutex);
    auto account = store->accounts.find(inAccountID);
    if (account == store->accounts.end()) return false;
    inVisit(account->second);
    return true;
  });
}

}  // namespace devserver
