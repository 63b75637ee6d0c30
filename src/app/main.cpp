// The headless game client: boots the runtime on a content folder, loads the
// first scene and runs frames, printing a short trace of what happens.

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "app/MiscSetting.h"
#include "app/headless/HeadlessPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/Network.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/SignInCredential.h"
#include "engine/platform/SocialNetworkSDK.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/ui/UIFramework.h"
#include "hero/model/RoleData.h"
#include "items/model/RuneBasicStaticData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "net/NetworkSetting.h"
#include "net/WWWManager.h"
#include "pets/PetManager.h"
#include "pets/model/PetFateData.h"
#include "sdk/FBHelper.h"
#include "sdk/MobileAdsDesktopFake.h"
#include "sdk/PublisherSDKDesktopFakes.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "startup/patch/GamePatchControl.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/StartupScreens.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Defaults for a content folder whose ProjectSettings does not load: main then takes this struct
// as it stands, with a 0.02 s fixed step, a frame step of at most a third of a second and 30
// frames per second.
struct ProjectSettings {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  // Zero or less is not taken as unpaced: main falls back to 30 then. The --fps option wins over
  // this value, and its 0 does mean unpaced.
  int targetFrameRate = 30;
  // Pairs of physics layers whose colliders pass through each other (the
  // project's layer collision matrix); every other pair collides.
  std::vector<std::vector<int>> ignoredLayerCollisions;
};
// Boost.Describe exposes just the members listed here by name, so a new setting has to be added to
// this list as well as to the struct before code that walks the description can see it.
BOOST_DESCRIBE_STRUCT(ProjectSettings, (), (fixedDeltaTime, maximumDeltaTime, targetFrameRate, ignoredLayerCollisions))

struct KeyPress {
  // One --press option. Parse refuses frames below 1, because main raises its counter before it
  // compares, so the first frame that can match is 1.
  engine::KeyCode key;
  int frame;
};

// One --permission option, taken apart by ParsePermission and handed to the permission system by
// ApplyPlatform.
struct PermissionScript {
  // A platform permission name, or empty for every permission without a script.
  std::string name;
  // In the order the prompts come. A script without a name holds exactly one answer, which
  // ParsePermission checks and ApplyPlatform relies on when it takes the front one.
  std::vector<engine::PermissionAnswer> answers;
};

// The Korea edition's login choice: a guest, or the Google or Facebook user
// the desktop's stand-ins sign in.
struct LoginChoice {
  // Guest leaves both sign-in services unscripted, and id and name stay empty.
  HeadlessPlayer::LoginChoice kind = HeadlessPlayer::LoginChoice::Guest;
  // Set for Google and Facebook. It has passed IsPlainID, so it holds no ':' that could be mixed
  // up with the separator of the option.
  std::string id;
  // Set for Facebook alone; a Google user is scripted with the id in place of a name.
  std::string name;
};

// The command line as Parse read it. An unset optional or an empty text means the option was not
// given, and main then leaves the content's or the platform's own value alone. The until flags
// come from a single --until value, so apart from untilLobby and untilRoom, which group several
// goals, they exclude each other.
struct Options {
  // Required, and has to exist before the run.
  fs::path content;
  // Required too, but created by Parse when it is missing. Preferences and permission grants are
  // kept in it, so two runs on the same folder share them.
  fs::path data;
  int frames = 0;  // 0: until the game quits
  // Unset takes the content's rate. 0 runs without pauses, with each frame still counting as 1/30
  // s of game time.
  std::optional<int> fps;
  // Filled by each --press in turn. Several presses may name the same frame, and all of them are
  // tapped in it.
  std::vector<KeyPress> presses;
  std::string server;  // game-server address; empty: the content's settings
  std::optional<GameArea> edition;
  // Written into the preferences at start, so the choice outlasts the run.
  std::optional<Languages> language;
  // What the name box is answered with; empty: the box waits.
  std::string name;
  // Applied in the order given on the command line.
  std::vector<PermissionScript> permissions;
  std::optional<int> apiLevel;
  std::optional<engine::NetworkReachability> network;
  // Stop with 0 once the lobby is entered with a named account.
  bool untilLobby = false;
  // The goal is the lobby after the rune round (--until runes).
  bool untilRunes = false;
  // The goal is the lobby after the pet list's summon (--until pets).
  bool untilPets = false;
  // The goal is a co-op room's battle (--until room), or that battle
  // fought to its result and left for the lobby (--until room-result).
  bool untilRoom = false;
  // Parse sets untilRoom along with this one, so a test of untilRoom covers both room goals.
  bool untilRoomResult = false;
  // The goal is the lobby after an AI battle challenge (--until aipvp).
  bool untilAIPVP = false;
  // The goal is the lobby after the friends window's friend-code page
  // (--until friends).
  bool untilFriends = false;
  // The goal is the lobby after the activity lists' tiles and the
  // expedition's and the event tower's stages entered through their tiles
  // (--until activities).
  bool untilActivities = false;
  // The goal is the lobby after a stage too strong for the account is lost,
  // revived once and lost again (--until defeat).
  bool untilDefeat = false;
  // The goal is the lobby after the standing tower's floor and the holiday
  // windows of two lobby buttons (--until tower).
  bool untilTower = false;
  // The goal is the lobby after the ranking window's boards, the King
  // reward table and an AI battle from its tile (--until ladders).
  bool untilLadders = false;
  // The goal is the lobby after the summon window's summons and a purchase
  // in each group of the custom store (--until summons).
  bool untilSummons = false;
  // The goal is the lobby after the event list was opened from its button and the day's monthly
  // sign-in claimed (--until events).
  bool untilEvents = false;
  // The goal is the lobby after the settings round: the settings screen's
  // GM console (a GM account's), forum page and log-out, the rewarded
  // video between, and the login again (--until settings); the ads
  // stand-in has a video to play (--ad-video).
  bool untilSettings = false;
  bool adVideo = false;
  // The goal is the lobby after a row bought in the expedition's shop and
  // in the store hub's shop page, and a free-choice card exchanged
  // (--until shops).
  bool untilShops = false;
  // The goal is the lobby after the guild round, as its founder
  // (--until guild-found) or as the one who asks to join (--until guild-join).
  bool untilGuildFound = false;
  bool untilGuildJoin = false;
  // A member's guild tabs (--until guild-tabs).
  bool untilGuildTabs = false;
  // The top-ups, the event list's and the quest screen's claims and the
  // slot machine's score shop (--until claims).
  bool untilClaims = false;
  // The social round whose end is the goal (--until friend-ask,
  // friend-answer, chat or mail), and the other player it is played with:
  // the friend code typed into the search (--friend-code) or the name whose
  // request is accepted (--friend-name).
  HeadlessPlayer::SocialRound social = HeadlessPlayer::SocialRound::None;
  // Parse refuses the goal friend-ask while this is empty.
  std::string friendCode;
  // Parse refuses the goal friend-answer while this is empty. main passes it to the social round
  // for the goals other than friend-ask.
  std::string friendName;
  // A friend's hero in the team of each stage played (--friend-helper).
  bool friendHelper = false;
  // The co-op room the player goes into from the lobby (--room); no stage:
  // none.
  HeadlessPlayer::RoomWay roomWay = HeadlessPlayer::RoomWay::Create;
  std::string roomStage;
  // A one-against-one room from the duel window instead (--room 1v1).
  bool duelRoom = false;
  // An online mode's room from its tile or tab (--room king and the like).
  std::optional<HeadlessPlayer::OnlineMode> modeRoom;
  // The publisher SDK's user; none: the SDK's login is cancelled.
  std::optional<PublisherSDKDesktopFakes::User> sdkUser;
  // The games service's player; none: the sign-in is refused.
  std::optional<std::string> gamesServicePlayer;
  // The stages the player plays from the lobby, in turn; empty: none.
  std::vector<std::string> stages;
  // The stage whose team panel the player opens and reads; empty: none.
  std::string team;
  // Handed on twice: to ScriptLoginChoice, which prepares the sign-in service, and as its kind to
  // the player, who makes the choice on the login screen.
  LoginChoice loginChoice;
  // The key the sign-in stand-ins sign their credentials with.
  std::optional<std::string> signInKey;
};

// Printed to stdout for --help and to stderr below the message of a refused command line. It is
// kept by hand, so an option or goal added in Parse needs its lines here too.
constexpr const char* kUsage =
    "usage: game --content DIR --data DIR [options]\n"
    "  --content DIR       the game content (resources, scenes, settings)\n"
    "  --data DIR          the writable data folder (preferences, downloads); created if missing\n"
    "  --frames N          stop after N frames (default: run until the game quits)\n"
    "  --fps N             frames per second, paced to real time; 0 runs unpaced (default: the content's)\n"
    "  --press KEY@FRAME   press and release a key (Escape, F1, A, Alpha1, ...) at a frame\n"
    "  --server HOST:PORT  the game server to talk to (default: the content's network settings)\n"
    "  --edition NAME      Taskel, Global, SouthAsia or Korea (default: the content's build settings)\n"
    "  --language CODE     the player's interface language: CHT, CHS, ENG, JPN, KOR, MSA, RUS, SPA,\n"
    "                      THA, VIE, FRA, DEU or IND (kept in the data folder like the player's choice)\n"
    "  --name NAME         the name typed into the name box of a new account\n"
    "  --permission NAME=ANSWER[,ANSWER...]\n"
    "                      how the system prompts for a permission are answered, prompt by prompt\n"
    "                      (grant, deny or never; the last repeats); NAME is READ_PHONE_STATE,\n"
    "                      READ_EXTERNAL_STORAGE, another android.permission name, or all\n"
    "  --api-level N       the Android API level (default 30)\n"
    "  --network KIND      wifi, mobile or none (default wifi)\n"
    "  --until lobby       exit 0 once the lobby is entered with a named account, 1 when the\n"
    "                      frame limit comes first; after a battle it also waits for the\n"
    "                      leader's level-up in the hero hub to end, answered or failed, and\n"
    "                      always for a running tutorial, whose steps the player taps\n"
    "  --until runes       as --until lobby, then in the hero hub's rune tab put a bag rune on\n"
    "                      the leader and take it off again; 1 when that fails\n"
    "  --until pets        as --until lobby, then open the pet list with the lobby's pet button,\n"
    "                      summon the pet whose fragments are enough, feed a pet and send it on a\n"
    "                      dispatch quest; 1 when that fails\n"
    "  --until aipvp       as --until lobby, then challenge the AI battle window's first opponent\n"
    "                      with the stored order and watch the replay to its result; 1 when that fails\n"
    "  --until friends     as --until lobby, then show the friends window's friend-code page and close it\n"
    "  --until activities  as --until lobby, then list both activity lists' tiles and enter the expedition's\n"
    "                      and the event tower's stages through their tiles as far as their team panels\n"
    "  --until defeat      as --until lobby, then lose the day's element trial's stage too strong for the\n"
    "                      account, revive once for its price, lose again and take the first failure's\n"
    "                      offer over the defeat screen; 1 when that fails\n"
    "  --until tower       as --until lobby, then play the standing tower's next floor from its tile and\n"
    "                      buy a row of its shop, look at the holiday window of stages from its lobby\n"
    "                      button, and buy a row of the store holiday's window with the floor's ticket\n"
    "  --until ladders     as --until lobby, then read the ranking window's five boards, the King window's\n"
    "                      reward table, and challenge an AI battle opponent from the solo list's tile\n"
    "  --until summons     as --until lobby, then summon once free and once with a ticket bought with coins\n"
    "                      in the summon window, look at its friend summons, and buy an offer of each\n"
    "                      custom store group\n"
    "  --until events      as --until lobby, then open the event list with the lobby's event button and\n"
    "                      claim today's monthly sign-in; 1 when that fails\n"
    "  --until guild-found as --until lobby, then found a guild named as the account from the lobby's guild\n"
    "                      button with the account's own diamonds, accept the first join request that comes\n"
    "                      and check in; 1 when that fails (too few diamonds included)\n"
    "  --until guild-join  as --until lobby, then ask to join the guild finder's first guild and wait for\n"
    "                      the guild panel's member poll to show its member view; 1 when that fails\n"
    "  --until guild-tabs  as --until lobby, then as a guild member hand in a donation row the bag pays, take\n"
    "                      (or claim) an activity quest, raise an activity skill and buy a guild shop row\n"
    "                      with the contribution earned, each from its guild tab; 1 when that fails\n"
    "  --until friend-ask  with --friend-code: as --until lobby, then in the friends window's find page\n"
    "                      search that friend code and ask the player found; 1 when that fails\n"
    "  --until friend-answer\n"
    "                      with --friend-name: as --until lobby, then on the friends window's request page\n"
    "                      accept that player's request, refuse every other, and send the new friend\n"
    "                      the day's gift; 1 when that fails\n"
    "  --until chat        as --until lobby, then open the chat from the lobby and send the public line\n"
    "                      'Hello from NAME'; 1 when it does not come back in the chat log\n"
    "  --until mail        as --until lobby, then open the first mail still to take from the mail box,\n"
    "                      read it and take it; 1 when that fails\n"
    "  --until social-gifts\n"
    "                      as --until lobby, then in the friends window's social invite page log in to the\n"
    "                      social network (--login-choice facebook:ID:NAME gives its user), open the social\n"
    "                      friends, send the first one due the day's gift and all the gift; 1 when that fails\n"
    "  --until settings    as --until lobby, then the tool bar's settings: a GM account's GM console adds\n"
    "                      100 diamonds, the member tab's forum page loads from the game's web host;\n"
    "                      the lobby's rewarded video watched once; the settings' log-out panel back to\n"
    "                      the login, and the login again to the lobby as the same account; 1 when that fails\n"
    "  --ad-video          the ads stand-in has a rewarded video to play, which it plays to its end\n"
    "  --until shops       as --until lobby, then win the expedition's level from its tile and buy a row\n"
    "                      of its shop with the badges it paid, buy a row of the store hub's shop page\n"
    "                      with the account's diamonds or coins, and exchange a free-choice card in the\n"
    "                      hub's card window; 1 when that fails\n"
    "  --until claims      as --until lobby, then top up with the shop page's month cards, claim what the\n"
    "                      event list's top-up events, the quest screen's tabs and the slot machine's score\n"
    "                      shop pay; 1 when that fails\n"
    "  --friend-code CODE  the friend code --until friend-ask searches\n"
    "  --friend-name NAME  the player whose request --until friend-answer accepts\n"
    "  --friend-helper     with --stage: on each stage's team panel, put the first friend's hero the\n"
    "                      hero picker's friends' tab lists into the slot that lends one\n"
    "  --until room        with --room: exit 0 once the room's battle scene has loaded with the\n"
    "                      room's synchroniser and every other player's hero has arrived in it\n"
    "                      with the room's start status, 1 when the room fails or the frame limit\n"
    "                      comes first\n"
    "  --until room-result as --until room, then fight the room's battle by the auto fight to the\n"
    "                      room's result, leave its result screen and exit 0 back in the lobby\n"
    "  --room create:ID|match:ID\n"
    "                      in the lobby, open the room lobby, page it to stage ID and press quick\n"
    "                      match, expecting to open an auto-match room (create) or to be matched\n"
    "                      into another player's (match); press Ready in the waiting box\n"
    "                      and, as the room's master, Start once another player is listed and\n"
    "                      everyone is ready\n"
    "  --room list:ID|join:ID\n"
    "                      as create and match, from the online activity list's co-op tile, the\n"
    "                      window's card of stage ID and its room list: a room made through the\n"
    "                      list's creation panel (list), or another player's room joined from its\n"
    "                      row (join); in the room's battle a quick message sent and the bubbles read\n"
    "  --room 1v1          with --until room-result: in the lobby, open the online activity list with the\n"
    "                      lobby's button, its one-against-one tile, press Match and confirm the team;\n"
    "                      a player who waits alone is joined, else the room server's AI fills the room\n"
    "  --room king|worldboss|abyss|guildboss\n"
    "                      with --until room-result: the mode from its tile of the online activity list\n"
    "                      (the King's of the solo list, the guild boss from the guild's boss tab), its\n"
    "                      window's start, the team, its\n"
    "                      room's battle by the auto fight to its result window, and back to the lobby\n"
    "  --sdk-user ID[:NAME]\n"
    "                      the user the publisher SDK signs in (Taskel and SouthAsia editions);\n"
    "                      without it the SDK's login is cancelled\n"
    "  --games-service ID|refuse\n"
    "                      the games service signs in the player ID, or refuses (the default)\n"
    "  --stage ID[,ID...]  in the lobby, go through the chapter and stage lists into each stage in\n"
    "                      turn and play it: a battle by its Battle button and the team panel,\n"
    "                      picking a leader where the team has none, a story by its Story button\n"
    "                      (its end goes on to the next stage when that is the next one given);\n"
    "                      --until lobby then waits for the lobby's main screen after the last\n"
    "                      (after a first run's tutorial, with a free single summon in the store,\n"
    "                      the expedition, the event list opened and closed and the guild panel,\n"
    "                      where a guild is founded when the account holds its price)\n"
    "  --team ID           in the lobby, go through the lists to that stage's team panel, read the\n"
    "                      team it restores and go home; --until lobby waits for it\n"
    "  --login-choice guest|google:ID|facebook:ID:NAME\n"
    "                      the Korea edition's login choice (default guest); the Google or\n"
    "                      Facebook stand-in signs in that user\n"
    "  --sign-in-key FILE  the key (one line of at least 16 bytes) the stand-ins of Google sign-in,\n"
    "                      the social network, the games service and the publishers' SDKs sign their\n"
    "                      credentials with;\n"
    "                      the game server checks them with the same key (default: a key of the run,\n"
    "                      which no server accepts)\n";

// The equipment pieces a hero wears, in inventory order: table id, level
// and how many sub attributes each rolled.
std::string WornPieces(const AccountData& inData, const std::string& inHeroID) {
  // Gives for two worn pieces A and B a text like "2 pieces: A level 3 (2 sub), B level 1 (0
  // sub)", and "0 pieces" without a colon when nothing is worn.
  std::string pieces;
  int count = 0;
  for (const ItemData& item : inData.Items) {
    // Both tests are needed: runes carry the wearer's id in the same field, so an item without
    // equipment data is passed over here and left to WornRunes.
    if (item.EquipRoleID != inHeroID || !item.EquipData) continue;
    pieces += fmt::format("{}{} level {} ({} sub)", pieces.empty() ? "" : ", ", item.StaticID(), item.EquipData->Level,
                          item.EquipData->SubAttrMap.size());
    ++count;
  }
  return fmt::format("{} pieces{}{}", count, pieces.empty() ? "" : ": ", pieces);
}

// The runes a hero wears, in inventory order: part, level and set.
std::string WornRunes(const AccountData& inData, const std::string& inHeroID) {
  // Builds a text like "1 worn: part 2 level 5 set none", or "0 worn" when the hero has no rune
  // on.
  std::string runes;
  int count = 0;
  for (const ItemData& item : inData.Items) {
    // Rune data can be present and still be empty; such an item is not counted.
    if (item.EquipRoleID != inHeroID || !item.RuneData || item.RuneData->IsEmpty()) continue;
    const ItemStaticData* row = item.ItemStaticData();
    const RuneBasicStaticData* rune = item.RuneData->RuneStaticData();
    // An item or rune whose table row is not found still counts as worn. It shows part 0 or set
    // "none", so a gap in the tables appears in the trace and does not end the report.
    runes += fmt::format("{}part {} level {} set {}", runes.empty() ? "" : ", ", row ? row->EQUIP_PART : 0,
                         item.RuneData->Level, rune ? rune->SetID : std::string("none"));
    ++count;
  }
  return fmt::format("{} worn{}{}", count, runes.empty() ? "" : ": ", runes);
}

// The account's pets, in inventory order, with their class, love level and
// the fates they have active among the account's pets.
void ReportPets(const AccountData& inData) {
  // Holds pointers into the account's item list, so that list must not grow or shrink before the
  // report is done.
  std::vector<const ItemData*> pets;
  for (const ItemData& item : inData.Items)
    if (item.IsPetType() && item.PetData) pets.push_back(&item);
  // The fates are worked out from the whole list at once, which is why the pets are collected
  // first and printed in a second pass.
  const PetFateData fates = PetFateData::RefreshPetFate(pets);
  for (const ItemData* item : pets) {
    std::string active;
    // Find gives null for a pet without an entry; the text then stays empty and is printed as
    // "none".
    if (const std::vector<std::string>* ids = fates.PetFateMap.Find(item->PetData->PetID))
      for (const std::string& id : *ids) active += (active.empty() ? "" : ", ") + id;
    engine::Log::Infof("[Game] pet '{}': class {}, love level {}, fates: {}", item->PetData->PetID,
                       item->PetData->Class, item->PetData->FeelLevel, active.empty() ? "none" : active);
  }
  if (pets.empty()) engine::Log::Info("[Game] pets: none");
  // As the login answer counted them.
  engine::Log::Infof("[Game] petting refills used: {}", PetManager::ResetCount);
}

// The account's heroes with the numbers the sample tables give them and the
// pieces they wear, and its star chart, as the login copy brought them.
void ReportHeroes(AccountData& inData) {
  // FightValue works from the hero and the account together, so the account has to be complete,
  // with items and skills, before this is called. main calls it once LobbyReached has held.
  for (auto& [id, hero] : inData.RoleMap) {
    const float fightValue = hero.FightValue(&inData, true);
    engine::Log::Infof("[Game] hero '{}': class {}, level {}, {} skills, fight value {}", id, hero.Class, hero.Level,
                       inData.Skills.GetUsedSkills(id).size(), fightValue);
    engine::Log::Infof("[Game] hero '{}' wears {}", id, WornPieces(inData, id));
    engine::Log::Infof("[Game] hero '{}' runes: {}", id, WornRunes(inData, id));
  }
  std::string open;
  // Writes one part per role type in the map, also for one with no open star. With 12 points the
  // line can read "12 points, 3 open under role type 'A', 0 open under role type 'B'", and it
  // stops after the points when the map is empty.
  for (const auto& [role, bits] : inData.StarInfo.RoleStarMap) {
    const std::size_t count = inData.StarInfo.GetEquipStarDatas(role).size();
    open += fmt::format("{}{} open under role type '{}'", open.empty() ? "" : ", ", count, role);
  }
  engine::Log::Infof("[Game] star chart: {} points{}{}", inData.StarInfo.DKP, open.empty() ? "" : ", ", open);
}

// The account's items as the login copy brought them, and its bag count.
void ReportItems(const AccountData& inData) {
  // Lists entries, not single items: a stack of five A and one B gives "2 installed (A x5, B x1)".
  // The bag count beside it comes from the account's own record and is 0 when that record is
  // absent, so the two numbers need not agree.
  std::string items;
  for (const ItemData& item : inData.Items)
    items += fmt::format("{}{} x{}", items.empty() ? "" : ", ", item.StaticID(), item.Count);
  engine::Log::Infof("[Game] items: {} installed ({}), bag count {}", inData.Items.size(), items,
                     inData.Info ? inData.Info->BagItemCount : 0);
}

// The stages of the chapter the chapter list opens on (the furthest one
// reached), as their rows show them; and the stage list's own rows when it
// is on the screen.
void ReportStageLists(const AccountData& inData, const std::string& inVersionInfo) {
  // Picks the last listed chapter that passes IsAdventureClassScenePass, and the first chapter
  // when none does, since that one is taken without a test. With chapters 1, 2 and 3 and a pass
  // for 2 alone, the choice goes 1, then 2, and stays at 2.
  const SceneClassStaticData* chapter = nullptr;
  for (const SceneClassStaticData* listed : SceneClassStaticData::GetStaticDataList("", inVersionInfo))
    if (!chapter || inData.IsAdventureClassScenePass(listed->ClassID)) chapter = listed;
  if (chapter) {
    std::string stages;
    // Asks for the chapter's normal scene type, so its stages of other types are left out of this
    // line.
    for (const SceneStaticData* stage :
         SceneStaticData::GetStaticDataByClassID(chapter->ClassID, chapter->SceneNormalType(), inVersionInfo))
      stages += fmt::format("{}{} {}", stages.empty() ? "" : ", ", stage->ID, HeadlessPlayer::StageState(inData, *stage));
    engine::Log::Infof("[Game] chapter {}: {}", chapter->ClassID, stages.empty() ? "no stages" : stages);
  }
  // A list object can exist while its screen is closed, so only those active in the hierarchy are
  // printed; with none open this part writes nothing.
  for (AdventureSubListUIControl* list : engine::GameObject::FindObjectsOfType<AdventureSubListUIControl>())
    if (list->gameObject()->activeInHierarchy())
      engine::Log::Infof("[Game] stage list shown: chapter {}: {}", list->SelectClassID,
                         HeadlessPlayer::StageListRows(*list, inData));
}

// The account's stage records as the account copy holds them.
void ReportStages(const AccountData& inData) {
  // Prints the star text of each record in quotes, as it is stored, so that an empty one can still
  // be seen in the trace. An account without records gives "stages: 0 recorded".
  std::string stages;
  for (const SceneData& scene : inData.Scenes)
    stages += fmt::format("{}{} '{}' ({} today)", stages.empty() ? "" : ", ", scene.SceneID, scene.StarString,
                          scene.ToDayTimes);
  engine::Log::Infof("[Game] stages: {} recorded{}{}", inData.Scenes.size(), stages.empty() ? "" : ": ", stages);
}

// Reports a command line that cannot be used and returns 2, which keeps it apart from the 1 that
// main gives a run that misses its goal. Parse returns the result directly as its exit code.
int Fail(const std::string& message) {
  std::fprintf(stderr, "game: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Succeeds when the whole text is one number that fits an int. "30x", " 30", "+30", an empty text
// and a number too large all fail. "-5" passes, so callers check the range themselves. On failure
// out keeps the value it had, because from_chars does not write it.
bool ParseInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Compares byte by byte. The casts to unsigned char matter: tolower is undefined for the negative
// values a plain char can have for bytes of 0x80 and above.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Looks a name up among the enumerators that Boost.Describe lists for E, ignoring case, so "korea"
// finds Korea. The enum has to be described for this to compile. The walk cannot stop early, so
// the last match would win if two names differed in case alone. No match gives an empty result.
template <typename E>
std::optional<E> EnumByName(std::string_view text) {
  std::optional<E> found;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
    if (EqualsNoCase(text, d.name)) found = d.value;
  });
  return found;
}

// Accepts 1 to 64 letters, digits, '-', '_' and '.'. Leaving out ':', ',' and '=' matters, as
// these separate the parts of the option values that carry such ids.
bool IsPlainID(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// Looser than IsPlainID: blanks, ':' and bytes of 0x80 and above pass, so names in any script can
// be typed, while control characters are refused. The limit counts bytes, so 64 allows at most 21
// characters of three UTF-8 bytes each.
bool IsPlainName(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// Reads guest, google:ID or facebook:ID:NAME and returns nothing for any other form.
// "facebook:77:Ann:B" splits at the first two colons into the id "77" and the name "Ann:B".
std::optional<LoginChoice> ParseLoginChoice(std::string_view value) {
  LoginChoice choice;
  // A fresh choice already has the kind Guest.
  if (value == "guest") return choice;
  const auto colon = value.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = value.substr(0, colon);
  std::string_view rest = value.substr(colon + 1);
  if (kind == "google") {
    // The rest is taken whole, so a second colon, as in google:77:Ann, fails the id check.
    if (!IsPlainID(rest)) return std::nullopt;
    choice.kind = HeadlessPlayer::LoginChoice::Google;
    choice.id = rest;
    return choice;
  }
  if (kind != "facebook") return std::nullopt;
  const auto second = rest.find(':');
  // An empty name is refused here too, since IsPlainName needs at least one character.
  if (second == std::string_view::npos || !IsPlainID(rest.substr(0, second)) || !IsPlainName(rest.substr(second + 1)))
    return std::nullopt;
  choice.kind = HeadlessPlayer::LoginChoice::Facebook;
  choice.id = rest.substr(0, second);
  choice.name = rest.substr(second + 1);
  return choice;
}

// The stand-ins answer the chosen user; a desktop otherwise has no Google
// or Facebook account, so their sign-ins are cancelled.
void ScriptLoginChoice(const LoginChoice& choice) {
  // The option carries no name for a Google user, so the id fills both places.
  if (choice.kind == HeadlessPlayer::LoginChoice::Google) engine::GoogleSignIn::ScriptUser(choice.id, choice.id);
  // From here on just the Facebook user is left; guest and Google choices end here.
  if (choice.kind != HeadlessPlayer::LoginChoice::Facebook) return;
  engine::SocialNetworkSDK::SetAppId("desktop");
  // The stand-in hands out the access token of its own for the user.
  engine::SocialNetworkSDK::LoginResult login;
  // The login answer and the profile answer below have to give the same user id, as both describe
  // one user; both take it from the choice.
  login.ResultDictionary = boost::json::object{{"user_id", choice.id}};
  engine::SocialNetworkSDK::ScriptLogin(std::move(login));
  engine::SocialNetworkSDK::GraphResult me;
  me.ResultDictionary = boost::json::object{{"id", choice.id}, {"name", choice.name}};
  // The raw text is produced from the dictionary so that the two forms of the answer cannot
  // differ. It has to be filled before the result is moved away in the next step.
  me.RawResult = boost::json::serialize(*me.ResultDictionary);
  // The profile is tied to the query text that FBHelper defines for the name, so the two stay in
  // step when that text changes.
  engine::SocialNetworkSDK::ScriptGraph(std::string(FBHelper::NameQuery), std::move(me));
}

// "READ_PHONE_STATE" is short for "android.permission.READ_PHONE_STATE".
std::optional<PermissionScript> ParsePermission(std::string_view value) {
  // Takes NAME=ANSWER[,ANSWER...] apart. "READ_PHONE_STATE=deny,grant" becomes the name
  // android.permission.READ_PHONE_STATE with the answers deny and grant. Any part that cannot be
  // read rejects the whole script.
  const auto eq = value.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  const std::string_view name = value.substr(0, eq);
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return std::nullopt;
  PermissionScript script;
  // A name with a dot in it is taken as complete, and one without gets the Android prefix. "all",
  // in any case, leaves the name empty, which stands for every permission without a script.
  if (!EqualsNoCase(name, "all"))
    script.name = name.find('.') == std::string_view::npos ? "android.permission." + std::string(name) : std::string(name);
  std::string_view answers = value.substr(eq + 1);
  // Each turn reads up to the next comma, and without one the count npos makes substr take the
  // rest. A comma at the end leaves an empty last answer, which goes through the same check as the
  // others.
  while (true) {
    const auto comma = answers.find(',');
    engine::PermissionAnswer answer{};
    if (!engine::ParsePermissionAnswer(answers.substr(0, comma), answer)) return std::nullopt;
    script.answers.push_back(answer);
    if (comma == std::string_view::npos) break;
    answers.remove_prefix(comma + 1);
  }
  // Every permission without a script has one answer for every prompt.
  if (script.name.empty() && script.answers.size() != 1) return std::nullopt;
  return script;
}

// Returns an exit code when the command line is not usable.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  // Reads the options from left to right. A repeated option replaces its earlier value, except
  // --press and --permission, which add up. Rules that involve two options are checked after the
  // loop, so the order on the command line does not matter to them.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Ends the run with 0 straight away, before the required folders are asked for. An unusable
    // option further left has already failed by then.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // The two switches without a value are dealt with before the check for a value, or they would
    // swallow the next argument.
    if (arg == "--friend-helper") {
      options.friendHelper = true;
      continue;
    }
    if (arg == "--ad-video") {
      options.adVideo = true;
      continue;
    }
    // Names the options that take a value, so that the test for a missing one stands in a single
    // place. An option added to the chain below has to be listed here as well, or it is refused as
    // unknown before the chain is reached.
    const bool takesValue = arg == "--content" || arg == "--data" || arg == "--frames" || arg == "--fps" ||
                            arg == "--press" || arg == "--server" || arg == "--edition" || arg == "--language" ||
                            arg == "--name" || arg == "--permission" || arg == "--api-level" ||
                            arg == "--network" || arg == "--until" || arg == "--sdk-user" ||
                            arg == "--games-service" || arg == "--stage" || arg == "--team" ||
                            arg == "--login-choice" || arg == "--room" || arg == "--sign-in-key" ||
                            arg == "--friend-code" || arg == "--friend-name";
    if (!takesValue) return Fail("unknown option '" + arg + "'");
    if (i + 1 >= argc) return Fail("option '" + arg + "' needs a value");
    // Takes the next argument as it is, even when it starts with "--", and moves i past it so that
    // the loop does not read it as an option.
    const std::string value = argv[++i];
    if (arg == "--content") {
      options.content = value;
    } else if (arg == "--data") {
      options.data = value;
    } else if (arg == "--frames") {
      // ParseInt runs first, so the range test sees the number just read. 0 is allowed and means
      // no limit.
      if (!ParseInt(value, options.frames) || options.frames < 0) return Fail("--frames needs a whole number >= 0");
    } else if (arg == "--fps") {
      int fps = 0;
      if (!ParseInt(value, fps) || fps < 0) return Fail("--fps needs a whole number >= 0");
      // Stored even when it is 0, since a set 0 (unpaced) differs from an unset option (the
      // content's rate).
      options.fps = fps;
    } else if (arg == "--press") {
      // "Escape@30" gives the key Escape and frame 30. Without an '@' the whole value is looked up
      // as a key, but the npos test comes first in the condition below and refuses it before the
      // frame part is cut out.
      const auto at = value.find('@');
      int frame = 0;
      auto key = engine::KeyCodeFromName(value.substr(0, at));
      if (at == std::string::npos || !key || !ParseInt(value.substr(at + 1), frame) || frame < 1)
        return Fail("--press needs KEY@FRAME, such as Escape@30");
      options.presses.push_back({*key, frame});
    } else if (arg == "--server") {
      // The slash is refused so that a full web address with a scheme or a path is not taken for a
      // host and port.
      if (value.empty() || value.find_first_of(" \t/") != std::string::npos)
        return Fail("--server needs HOST:PORT, such as 127.0.0.1:8088");
      options.server = value;
    } else if (arg == "--edition") {
      options.edition = EnumByName<GameArea>(value);
      if (!options.edition) return Fail("--edition needs Taskel, Global, SouthAsia or Korea");
    } else if (arg == "--language") {
      options.language = EnumByName<Languages>(value);
      // COMPLEX is an enumerator like the others, so the lookup can find it, but it is not a
      // language a player may choose here.
      if (!options.language || *options.language == Languages::COMPLEX)
        return Fail("--language needs a language code such as ENG or CHS");
    } else if (arg == "--name") {
      if (value.empty()) return Fail("--name needs a name");
      options.name = value;
    } else if (arg == "--permission") {
      std::optional<PermissionScript> script = ParsePermission(value);
      if (!script) return Fail("--permission needs NAME=ANSWER[,ANSWER...] with grant, deny or never, such as READ_PHONE_STATE=deny,grant");
      options.permissions.push_back(std::move(*script));
    } else if (arg == "--api-level") {
      // Parsed into a local first, so that the option is set only with a number that has passed
      // the check.
      int level = 0;
      if (!ParseInt(value, level) || level < 1) return Fail("--api-level needs a whole number >= 1");
      options.apiLevel = level;
    } else if (arg == "--network") {
      if (EqualsNoCase(value, "wifi"))
        options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
      else if (EqualsNoCase(value, "mobile"))
        options.network = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
      else if (EqualsNoCase(value, "none"))
        options.network = engine::NetworkReachability::NotReachable;
      else
        return Fail("--network needs wifi, mobile or none");
    } else if (arg == "--stage") {
      // A second --stage starts the list anew and does not add to the first.
      options.stages.clear();
      // "101,102" adds 101 on the first turn and 102 on the second, then ends for lack of a comma.
      // "101," fails, as the empty text after the comma is no plain id.
      for (std::string_view rest = value;;) {
        const auto comma = rest.find(',');
        const std::string_view id = rest.substr(0, comma);
        if (!IsPlainID(id)) return Fail("--stage needs stage ids joined by ',', such as 101 or 101,102,103");
        options.stages.emplace_back(id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    } else if (arg == "--team") {
      if (value.empty() || value.find_first_of(" \t") != std::string::npos) return Fail("--team needs a stage id, such as 102");
      options.team = value;
    } else if (arg == "--friend-code") {
      if (!IsPlainID(value)) return Fail("--friend-code needs a friend code of letters, digits, '-', '_' or '.'");
      options.friendCode = value;
    } else if (arg == "--friend-name") {
      if (!IsPlainName(value)) return Fail("--friend-name needs a player's name");
      options.friendName = value;
    } else if (arg == "--until") {
      // The goals are checked here and turned into flags below. A new goal needs an entry in both
      // places: without the first it is refused, and without the second it would act like plain
      // 'lobby'.
      if (value != "lobby" && value != "runes" && value != "pets" && value != "room" && value != "room-result" &&
          value != "aipvp" && value != "friends" && value != "events" && value != "guild-found" &&
          value != "guild-join" && value != "activities" && value != "friend-ask" && value != "friend-answer" &&
          value != "chat" && value != "mail" && value != "settings" && value != "shops" && value != "guild-tabs" &&
          value != "defeat" && value != "tower" && value != "ladders" && value != "summons" && value != "claims" &&
          value != "social-gifts")
        return Fail(
            "--until needs the goal 'lobby', 'runes', 'pets', 'room', 'room-result', 'aipvp', 'friends', 'events', "
            "'guild-found', 'guild-join', 'guild-tabs', 'activities', 'friend-ask', 'friend-answer', 'chat', 'mail', "
            "'settings', 'shops', 'defeat', 'tower', 'ladders', 'summons', 'claims' or 'social-gifts'");
      // This and the flags below are all assigned from the one value, also with None and false, so
      // a later --until fully replaces an earlier one.
      options.social = value == "friend-ask"      ? HeadlessPlayer::SocialRound::FriendAsk
                       : value == "friend-answer" ? HeadlessPlayer::SocialRound::FriendAnswer
                       : value == "chat"          ? HeadlessPlayer::SocialRound::Chat
                       : value == "mail"          ? HeadlessPlayer::SocialRound::MailRead
                       : value == "social-gifts"  ? HeadlessPlayer::SocialRound::SocialGifts
                                                  : HeadlessPlayer::SocialRound::None;
      // Set before untilRoom, which reads it.
      options.untilRoomResult = value == "room-result";
      options.untilRoom = value == "room" || options.untilRoomResult;
      // Every goal except the two room goals ends in the lobby, so 'runes', 'mail' and the like
      // set this along with their own flag. Without --until it stays false, and the run goes on to
      // the frame limit or until the game quits.
      options.untilLobby = !options.untilRoom;
      options.untilRunes = value == "runes";
      options.untilPets = value == "pets";
      options.untilAIPVP = value == "aipvp";
      options.untilFriends = value == "friends";
      options.untilActivities = value == "activities";
      options.untilDefeat = value == "defeat";
      options.untilTower = value == "tower";
      options.untilLadders = value == "ladders";
      options.untilSummons = value == "summons";
      options.untilEvents = value == "events";
      options.untilSettings = value == "settings";
      options.untilShops = value == "shops";
      options.untilGuildFound = value == "guild-found";
      options.untilGuildJoin = value == "guild-join";
      options.untilGuildTabs = value == "guild-tabs";
      options.untilClaims = value == "claims";
    } else if (arg == "--room" && value == "1v1") {
      // The room kinds without a stage id are matched first, because the general branch further
      // down needs a colon and would refuse them.
      options.duelRoom = true;
    } else if (arg == "--room" && (value == "king" || value == "worldboss" || value == "abyss" || value == "guildboss")) {
      using Mode = HeadlessPlayer::OnlineMode;
      options.modeRoom = value == "king" ? Mode::King : value == "worldboss" ? Mode::WorldBoss
                                                      : value == "abyss"     ? Mode::Abyss
                                                                             : Mode::GuildBoss;
    } else if (arg == "--room") {
      // "create:3002" gives the way create and the stage 3002. Without a colon the stage stays
      // empty, which IsPlainID refuses.
      const auto colon = value.find(':');
      const std::string way = value.substr(0, colon);
      const std::string stage = colon == std::string::npos ? std::string() : value.substr(colon + 1);
      if ((way != "create" && way != "match" && way != "list" && way != "join") || !IsPlainID(stage))
        return Fail("--room needs create:ID, match:ID, list:ID or join:ID with a stage id (such as create:3002), 1v1, "
                    "king, worldboss, abyss or guildboss");
      using Way = HeadlessPlayer::RoomWay;
      options.roomWay = way == "create" ? Way::Create : way == "match" ? Way::Match : way == "list" ? Way::List : Way::Join;
      options.roomStage = stage;
    } else if (arg == "--sdk-user") {
      // "7:Ann" gives the ID 7 and the name Ann; without a colon the name is empty. Of the two
      // parts, the ID is the one that has to be plain.
      const auto colon = value.find(':');
      PublisherSDKDesktopFakes::User user{value.substr(0, colon),
                                          colon == std::string::npos ? std::string() : value.substr(colon + 1)};
      if (!IsPlainID(user.ID)) return Fail("--sdk-user needs ID[:NAME] with an ID of letters, digits, '-', '_' or '.'");
      options.sdkUser = std::move(user);
    } else if (arg == "--games-service") {
      if (value != "refuse" && !IsPlainID(value))
        return Fail("--games-service needs a player ID of letters, digits, '-', '_' or '.', or 'refuse'");
      // 'refuse' stores nothing, since ApplyPlatform already takes a missing player as a refusal.
      if (value != "refuse") options.gamesServicePlayer = value;
    } else if (arg == "--sign-in-key") {
      // The file is read while the options are parsed, so a missing or unfit key ends the run with
      // its reason before the runtime is started.
      std::string whyNot;
      options.signInKey = engine::SignInCredential::ReadKeyFile(value, &whyNot);
      if (!options.signInKey) return Fail("--sign-in-key '" + value + "': " + whyNot);
    } else if (arg == "--login-choice") {
      std::optional<LoginChoice> choice = ParseLoginChoice(value);
      if (!choice)
        return Fail("--login-choice needs guest, google:ID or facebook:ID:NAME with an ID of letters, digits, '-', '_' or '.'");
      options.loginChoice = std::move(*choice);
    }
  }
  // Both go into the same stage list of the HeadlessPlayer, which has one goal for the whole list:
  // to play or to look at the team.
  if (!options.stages.empty() && !options.team.empty()) return Fail("--stage and --team cannot go together");
  // The room's battle is where the run ends; nothing of the lobby is after it.
  if (options.untilRoom && options.roomStage.empty() && !options.duelRoom && !options.modeRoom)
    return Fail("--until room needs --room");
  // These rooms have a single end, the way back to the lobby after the result, so the goal room is
  // refused for them even though it passed the check above.
  if ((options.duelRoom || options.modeRoom) && !options.untilRoomResult)
    return Fail("--room 1v1, king, worldboss, abyss and guildboss go with --until room-result");
  // The helper is put into a team panel on the way into a stage, so without stages there would be
  // nothing to do.
  if (options.friendHelper && options.stages.empty()) return Fail("--friend-helper needs --stage");
  if (options.social == HeadlessPlayer::SocialRound::FriendAsk && options.friendCode.empty())
    return Fail("--until friend-ask needs --friend-code");
  if (options.social == HeadlessPlayer::SocialRound::FriendAnswer && options.friendName.empty())
    return Fail("--until friend-answer needs --friend-name");
  // A room with a stage id asks for one of the two room goals, since untilRoom stands for both.
  if (!options.roomStage.empty() && !options.untilRoom) return Fail("--room goes with --until room");
  if (!options.roomStage.empty() && (!options.stages.empty() || !options.team.empty()))
    return Fail("--room cannot go with --stage or --team");
  if (options.content.empty()) return Fail("--content is required");
  if (options.data.empty()) return Fail("--data is required");
  // With an error code the file system calls report a failure by their result and do not throw, so
  // a bad path ends in a usage message.
  std::error_code ec;
  if (!fs::is_directory(options.content, ec)) return Fail("content folder '" + options.content.string() + "' not found");
  // The result is not looked at here. The directory test after it decides, which covers a folder
  // just made, one that was there before and a path that cannot be created.
  fs::create_directories(options.data, ec);
  if (!fs::is_directory(options.data, ec))
    return Fail("data folder '" + options.data.string() + "' cannot be created");
  return std::nullopt;
}

// Prepares the platform services with the answers of the command line. main calls it before the
// runtime exists, so the game's first requests already meet the scripted answers.
void ApplyPlatform(const Options& options) {
  for (const PermissionScript& script : options.permissions) {
    // An empty name stands for all permissions without a script. ParsePermission let it through
    // with exactly one answer, so front() is there to read.
    if (script.name.empty())
      engine::Permissions::SetAnswerForAll(script.answers.front());
    else
      engine::Permissions::SetAnswers(script.name, script.answers);
  }
  if (options.apiLevel) engine::Permissions::SetApiLevel(*options.apiLevel);
  if (options.network) engine::Network::SetReachability(*options.network);
  // The option gives an ID and no name, so the ID is passed for both. One of the two scripts is
  // chosen in each run, so the sign-in has a definite answer.
  if (options.gamesServicePlayer)
    engine::GamesService::ScriptSignIn(*options.gamesServicePlayer, *options.gamesServicePlayer);
  else
    engine::GamesService::ScriptRefuse();
  // Installed in each run, also without a user: the SDK's login then ends as cancelled.
  PublisherSDKDesktopFakes::Install(options.sdkUser);
  MobileAdsDesktopFake::Install();
  // A phone with a video to play plays it to its end; a desktop has none.
  if (options.adVideo) engine::MobileAds::RewardBasedVideo().ScriptVideo();
  // Without the option no key is set here, and credentials are signed with a key of the run.
  if (options.signInKey) engine::SignInCredential::SetKey(*options.signInKey);
  ScriptLoginChoice(options.loginChoice);
}

// A phone keeps what the player allowed whatever becomes of the app;
// headless, the data folder keeps it, so a later run on the same folder,
// after a kill too, starts with the permissions an earlier one was granted.
constexpr const char* kPermissionGrantsFile = "permission-grants.txt";

// The run's goal: the lobby, entered with an account that has its name, its
// start-up run to the end.
bool LobbyReached() {
  // These tests come first because GameControl's instance is used below without a null check.
  // Another scene, or a game not yet set up, ends the check before that.
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return false;
  GameControl* game = GameControl::Instance();
  const ::AccountData* data = game->AccountData();
  const LobbyMainUIControl* main = LobbyMainUIControl::Instance();
  // Each pointer is tested before something is read through it. The name is part of the goal
  // because a new account reaches the server before it is named; main relies on Info being set
  // once this has returned true.
  return game->CurrentGameState() == GameControl::GameState::LobbyState && data && data->Info &&
         !data->Info->Name.empty() && main && main->IsStartLobbyDone();
}

void ReportLobby() {
  // Answers "hidden" both for a screen that is switched off and for one that does not exist yet.
  auto shown = [](const engine::Component* c) { return c && c->gameObject()->activeInHierarchy() ? "shown" : "hidden"; };
  engine::Log::Infof("[Game] lobby: main screen {}, tool bar {}", shown(LobbyMainUIControl::Instance()),
                     shown(LobbyToolBar::Instance()));
}

}  // namespace

// Sets up the folders and overrides, then steps the runtime frame by frame until a goal, a
// failure, a quit or the frame limit. It returns 2 for an unusable command line, 1 for a missed
// goal or a first scene that fails to load, and otherwise 0 or the code the game quit with.
int main(int argc, char** argv) {
  Options options;
  if (auto code = Parse(argc, argv, options)) return *code;

  int frame = 0;
  // Subscribed before anything else is set up, so that messages of the start are in the trace too,
  // at frame 0. The callback holds a reference to frame, so each line shows the current count, and
  // it has to be unsubscribed before main returns.
  const int traceId = engine::Log::Subscribe([&frame](engine::LogLevel level, std::string_view text) {
    // Info lines go out bare and others with their level in front. The length is passed along
    // because a string_view need not end in a null character.
    if (level == engine::LogLevel::Info)
      std::printf("%6d  %.*s\n", frame, static_cast<int>(text.size()), text.data());
    else
      std::printf("%6d  %s: %.*s\n", frame, std::string(engine::LogLevelName(level)).c_str(),
                  static_cast<int>(text.size()), text.data());
    // Flushed line by line, so that a run that is killed still leaves its trace up to that moment
    // and a reader on a pipe can follow it live.
    std::fflush(stdout);
  });

  // The folders come before the overrides below: the server and edition replace what the content's
  // settings say, and the language is written into preferences that have to be open by then.
  engine::Application::Configure(options.content, options.data);
  engine::Resources::SetRoot(options.content);
  engine::PlayerPrefs::Open(options.data);
  // The edition, like this address, is changed in the shared settings object, so it has to be set
  // before the game reads it in the first scene.
  if (!options.server.empty()) NetworkSetting::Instance().IP = options.server;
  if (options.edition) MiscSetting::Instance().GameArea = *options.edition;
  if (options.language) engine::PlayerPrefs::SetInt(GameControl::LanguageKey, static_cast<int>(*options.language));
  engine::Permissions::KeepGrantsIn(options.data / kPermissionGrantsFile);
  ApplyPlatform(options);

  // With no settings to load, the defaults of the struct are used and the run goes on.
  const ProjectSettings settings = engine::Resources::LoadSettings<ProjectSettings>("ProjectSettings").value_or(ProjectSettings{});
  engine::RuntimeConfig config;
  config.fixedDeltaTime = settings.fixedDeltaTime;
  config.maximumDeltaTime = settings.maximumDeltaTime;
  config.realTime = engine::RealTimeSource::SteadyClock;
  int exitCode = 0;
  {
    // The runtime and the player live in this inner block, so they are gone before the preferences
    // are closed and the trace is unsubscribed. What their destructors log or store still has
    // somewhere to go.
    engine::Runtime runtime(config);
    // Gives 0 when --fps 0 was given, as value_or keeps a set value. A content rate of 60 gives
    // 60, and one of 0 or less gives 30.
    const int fps = options.fps.value_or(settings.targetFrameRate > 0 ? settings.targetFrameRate : 30);
    engine::Application::SetTargetFrameRate(fps);
    // An entry that is not a pair is logged and skipped; the remaining pairs still take effect.
    for (const std::vector<int>& pair : settings.ignoredLayerCollisions) {
      if (pair.size() == 2)
        engine::Physics::IgnoreLayerCollision(pair[0], pair[1]);
      else
        engine::Log::Error("[Game] ProjectSettings: ignoredLayerCollisions takes pairs of layers");
    }

    // Scene and screen templates name the UI types, so they must be known
    // before the first scene is read; and the subsystems fill the
    // application object's hooks before it first wakes (the login screen
    // creates it).
    GameServices::Install();
    // --team travels as a list of one stage with the goal of looking at its team; otherwise the
    // --stage list, which may be empty, is played. Parse has made sure that the two are not both
    // given.
    HeadlessPlayer player(options.name,
                          options.team.empty() ? options.stages : std::vector<std::string>{options.team},
                          options.loginChoice.kind,
                          options.team.empty() ? HeadlessPlayer::StageGoal::Play : HeadlessPlayer::StageGoal::LookAtTeam);
    // These calls ask for rounds but do not run them: the rounds advance through player.Frame in
    // the loop. The lobby goal further down waits for the Done of many rounds at once, so a round
    // that was not asked for has to count as done.
    if (options.untilRunes) player.PlayRunes();
    if (options.untilPets) player.PlayPets();
    if (options.untilAIPVP) player.PlayAIBattle();
    if (options.untilFriends) player.PlayFriends();
    if (options.untilActivities) player.PlayActivities();
    if (options.untilDefeat) player.PlayDefeat();
    if (options.untilTower) player.PlayTower();
    if (options.untilLadders) player.PlayLadders();
    if (options.untilSummons) player.PlaySummons();
    if (options.untilEvents) player.PlayEvents();
    if (options.untilSettings) player.PlaySettings();
    if (options.untilShops) player.PlayShops();
    // Founding and joining share one round; true makes the player the founder, false the one who
    // asks to join.
    if (options.untilGuildFound || options.untilGuildJoin) player.PlayGuild(options.untilGuildFound);
    if (options.untilGuildTabs) player.PlayGuildTabs();
    if (options.untilClaims) player.PlayClaims();
    if (options.friendHelper) player.UseFriendHelper();
    // Called in each run, with None when no social goal was given. The second argument is the
    // friend code for friend-ask and otherwise the friend's name, which may be empty for the
    // rounds that need none.
    player.PlaySocial(options.social, options.social == HeadlessPlayer::SocialRound::FriendAsk ? options.friendCode
                                                                                              : options.friendName);
    if (!options.roomStage.empty()) player.PlayRoom(options.roomWay, options.roomStage, options.untilRoomResult);
    if (options.duelRoom) player.PlayDuel();
    if (options.modeRoom) player.PlayMode(*options.modeRoom);
    // Set where a goal is met. After the loop it tells a finished run from one that ended by a
    // failure, a quit or the frame limit.
    bool reached = false;
    const auto scenes = engine::SceneManager::SceneList();
    // Without a scene there is nothing to step, so the loop and the closing lines are passed over
    // and the run ends with 1.
    if (scenes.empty()) {
      engine::Log::Error("[Game] the content has no scene list (Scenes/SceneList)");
      exitCode = 1;
    } else {
      // The handle is kept because loading goes on while frames run; whether it failed is read
      // after the loop.
      auto first = engine::SceneManager::LoadSceneAsync(scenes.front());
      // The game advances by the same amount each frame, however long the frame really took: 1/60
      // s at 60 frames per second. Unpaced runs need some step too and use 1/30 s.
      const float dt = fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 30.0f;
      const auto start = std::chrono::steady_clock::now();
      while (options.frames == 0 || frame < options.frames) {
        // Counted up before the step, so frames are numbered from 1, and log lines written during
        // the step carry its number.
        ++frame;
        // Tapped ahead of the step, so that the game sees the key in the very frame that was asked
        // for.
        for (const KeyPress& press : options.presses)
          if (press.frame == frame) runtime.input().TapKey(press.key);
        runtime.Step(dt);
        // Tested before the goals, so a game that quits in the same frame as it would reach one
        // counts as not having reached it.
        if (engine::Application::quitRequested()) break;
        // A failure also goes before the goals. The loop just ends here; the message and the exit
        // code are worked out afterwards, while the player's flags can still be read.
        if (player.RunesFailed() || player.PetsFailed() || player.RoomFailed() || player.AIBattleFailed() ||
            player.FriendsFailed() || player.EventsFailed() || player.DuelFailed() || player.GuildFailed() ||
            player.GuildTabsFailed() || player.ActivitiesFailed() || player.ModeFailed() || player.SocialFailed() ||
            player.SettingsFailed() || player.ShopsFailed() || player.DefeatFailed() || player.TowerFailed() || player.LaddersFailed() ||
            player.SummonsFailed() || player.ClaimsFailed() || player.TapMissed())
          break;
        // The duel and the mode rooms have checks of their own because untilRoom is set for them
        // too; the general room check leaves them out.
        if (options.duelRoom && player.DuelDone()) {
          reached = true;
          const GameControl* game = GameControl::Instance();
          // The account is looked at again before its name is read, as this goal does not pass
          // through LobbyReached; without one the line shows an empty name.
          engine::Log::Infof("[Game] goal reached: the duel to its result and back in the lobby, as '{}'",
                             game->AccountData() && game->AccountData()->Info ? game->AccountData()->Info->Name
                                                                              : std::string());
          break;
        }
        if (options.modeRoom && player.ModeDone()) {
          reached = true;
          const GameControl* game = GameControl::Instance();
          engine::Log::Infof("[Game] goal reached: the {} to its result and back in the lobby, as '{}'", HeadlessPlayer::ModeName(*options.modeRoom),
                             game->AccountData() && game->AccountData()->Info ? game->AccountData()->Info->Name
                                                                              : std::string());
          break;
        }
        // RoomDone covers both room goals: PlayRoom was told through untilRoomResult whether the
        // battle has to be fought to its end, and the message below differs by the same flag.
        if (options.untilRoom && !options.duelRoom && !options.modeRoom && player.RoomDone()) {
          reached = true;
          const GameControl* game = GameControl::Instance();
          engine::Log::Infof("[Game] goal reached: the co-op room's battle of stage {}{}, as '{}'", options.roomStage,
                             options.untilRoomResult ? " to its result and back in the lobby" : "",
                             game->AccountData() && game->AccountData()->Info ? game->AccountData()->Info->Name
                                                                              : std::string());
          break;
        }
        // LobbyReached comes first for two reasons: the lobby has to be up and the account present
        // before the rounds matter, and the report below reads the account's Info without testing
        // it again. Each round then has to be done, whichever goal was chosen.
        if (options.untilLobby && LobbyReached() && player.LobbyStepsDone() && player.StoreDone() &&
            player.ExpeditionDone() && player.AIBattleDone() && player.FriendsDone() && player.ActivitiesDone() &&
            player.EventsDone() && player.GuildDone() && player.GuildTabsDone() && player.LobbyButtonsDone() &&
            player.SocialDone() && player.SettingsDone() && player.ShopsDone() && player.DefeatDone() &&
            player.TowerDone() && player.LaddersDone() && player.SummonsDone() && player.ClaimsDone()) {
          reached = true;
          const GameControl* game = GameControl::Instance();
          engine::Log::Infof("[Game] goal reached: the lobby, as '{}' (account code {})",
                             game->AccountData()->Info->Name, game->AccountManager->CUID);
          // The reports are written before the settling loop, so they show the account as it was
          // when the goal was met.
          ReportLobby();
          ReportHeroes(*game->AccountData());
          ReportItems(*game->AccountData());
          ReportPets(*game->AccountData());
          ReportStages(*game->AccountData());
          // The version text chooses which chapters and stages are listed. It is empty when the
          // version manager is absent, so that the report can still be made.
          ReportStageLists(*game->AccountData(),
                           game->AccountManager && game->AccountManager->VersionControlManager
                               ? game->AccountManager->VersionControlManager->VersionInfo()
                               : std::string());
          // The lobby's start-up does not wait for every answer it asked for
          // (the friends'); those already on the wire still reach the trace,
          // within two seconds of real time, with nothing new tapped.
          const auto settleUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
          // Ends at the time limit, on a quit or when nothing is on the wire. Its frames add to
          // the counter and can go past --frames, as the goal is already met. player.Frame is not
          // called here, which is what keeps new taps out.
          while (std::chrono::steady_clock::now() < settleUntil) {
            const WWWManager* www = WWWManager::Instance();
            // Read before the step on purpose: when the last transfer has just ended, one more
            // step still runs, and its answer can reach the game before the loop stops.
            const bool waiting = www && www->ActiveTransfers() > 0;
            ++frame;
            runtime.Step(dt);
            if (!waiting || engine::Application::quitRequested()) break;
            // Paced runs keep to the timetable of the main loop. Unpaced ones sleep for a step
            // here as well, since the answers take real time to arrive and spinning through frames
            // would not bring them sooner.
            if (fps > 0)
              std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * (1.0 / fps)));
            else
              std::this_thread::sleep_for(std::chrono::duration<double>(dt));
          }
          break;
        }
        // Comes after the checks, so in the frame that meets a goal or a failure the player does
        // nothing more. What it taps now is seen by the next step.
        player.Frame(frame);
        // Waits for a time counted from the start and not from the last frame, so small delays do
        // not add up: at 30 frames per second, frame 90 ends 3 s after the start. When a slow
        // frame has passed its time the call returns at once, and the run catches up.
        if (fps > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * (1.0 / fps)));
      }
      // Sent however the loop ended, while the runtime and its objects still exist, so the game
      // gets its chance to store what it keeps on quitting.
      runtime.SendApplicationQuit();
      if (first->failed) exitCode = 1;
      // When the game asked to quit, its own code replaces the one set so far. The checks below
      // change it only when it is 0, so a failure code of the game's own is kept.
      if (engine::Application::quitRequested()) exitCode = engine::Application::exitCode();
      if (player.TapMissed()) {
        engine::Log::Errorf("[Game] a tap missed its target after {} frames", frame);
        if (exitCode == 0) exitCode = 1;
      }
      // The frame-limit message is held back when the room failed, a tap missed or the game quit,
      // as the limit was not the cause then. The exit code is raised in each of these cases.
      if (options.untilRoom && !reached) {
        if (!player.RoomFailed() && !player.TapMissed() && !engine::Application::quitRequested())
          engine::Log::Errorf("[Game] the co-op room's battle was not reached within {} frames", frame);
        if (exitCode == 0) exitCode = 1;
      }
      // Names the round that ended the run. The order of the branches decides when more than one
      // reports a failure: the first is printed. The last branch is held back after a missed tap,
      // which has its own message above, and after a quit.
      if (options.untilLobby && !reached) {
        if (player.RunesFailed())
          engine::Log::Errorf("[Game] the rune round failed after {} frames", frame);
        else if (player.PetsFailed())
          engine::Log::Errorf("[Game] the pet list's summon failed after {} frames", frame);
        else if (player.AIBattleFailed())
          engine::Log::Errorf("[Game] the AI battle round failed after {} frames", frame);
        else if (player.FriendsFailed())
          engine::Log::Errorf("[Game] the friends round failed after {} frames", frame);
        else if (player.ActivitiesFailed())
          engine::Log::Errorf("[Game] the activity round failed after {} frames", frame);
        else if (player.EventsFailed())
          engine::Log::Errorf("[Game] the event round failed after {} frames", frame);
        else if (player.GuildFailed())
          engine::Log::Errorf("[Game] the guild round failed after {} frames", frame);
        else if (player.GuildTabsFailed())
          engine::Log::Errorf("[Game] the guild tabs' round failed after {} frames", frame);
        else if (player.SocialFailed())
          engine::Log::Errorf("[Game] the social round failed after {} frames", frame);
        else if (player.SettingsFailed())
          engine::Log::Errorf("[Game] the settings round failed after {} frames", frame);
        else if (player.DefeatFailed())
          engine::Log::Errorf("[Game] the lost stage's round failed after {} frames", frame);
        else if (player.TowerFailed())
          engine::Log::Errorf("[Game] the tower round failed after {} frames", frame);
        else if (player.LaddersFailed())
          engine::Log::Errorf("[Game] the boards' round failed after {} frames", frame);
        else if (player.SummonsFailed())
          engine::Log::Errorf("[Game] the stores' round failed after {} frames", frame);
        else if (player.ClaimsFailed())
          engine::Log::Errorf("[Game] the claim rounds failed after {} frames", frame);
        else if (!player.TapMissed() && !engine::Application::quitRequested())
          engine::Log::Errorf("[Game] the lobby was not reached within {} frames", frame);
        // A game that quits before its goal has not reached it, whatever
        // its own exit code says.
        if (exitCode == 0) exitCode = 1;
      }
      // Written for good and bad ends alike. The frame count includes those of the settling loop.
      engine::Log::Infof("[Game] stopped after {} frames, {:.2f} s of game time", frame, engine::Time::timeAsDouble());
    }
  }
  // Closed once the block above has destroyed the runtime, so preferences written during the
  // shutdown still find the store open.
  engine::PlayerPrefs::Close();
  // Has to happen before main returns, since the subscriber refers to the local frame counter.
  engine::Log::Unsubscribe(traceId);
  return exitCode;
}
