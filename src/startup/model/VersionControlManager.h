#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/core/StaticDataTable.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The server-driven feature switches of one login.
//
// The server sends the account's switches as one text, AccountData's
// VersionControlInfo: standard Base64 of a byte string in which feature id n
// is on when bit n % 8 (least significant first) of byte n / 8 is set. Bits
// past the end, negative ids, ids that are not decimal integers and texts
// that are not Base64 all read as off; nothing is reported.
//
// Ownership: the account root creates one in its constructor and keeps it for
// its login. The manager holds no switch state of its own: it asks the root's
// account copy for the text on every test, so a new login answer changes
// every answer at once. The manager created last is the current login's
// (Current) until it is destroyed; scene components and the loading screen
// reach the switches through it. A new login builds its root before the old
// one goes, so the old root's end does not clear the new one.
//
// Main thread only; the tests are pure functions of the text and the ids.
class VersionControlManager {
 public:
  // The account copy's switch text, or null while the account root has no
  // account copy yet. Called on every account test.
  using VersionInfoSource = std::function<const std::string*()>;

  explicit VersionControlManager(VersionInfoSource inVersionInfo);
  ~VersionControlManager();
  VersionControlManager(const VersionControlManager&) = delete;
  VersionControlManager& operator=(const VersionControlManager&) = delete;

  static constexpr std::string_view ErrorVersion = "Version Disable";
  static constexpr std::string_view ErrorTimeUp = "Time's Up";
  static constexpr std::string_view KEY = "ID";
  static constexpr std::string_view TimeKey = "OpenTime";

  // The well-known feature ids. Tables name switches by number, feature code
  // by these names.
  static constexpr std::string_view GMVerID = "1";
  static constexpr std::string_view GMPassStageVerID = "2";
  static constexpr std::string_view GuildVerID = "3";
  static constexpr std::string_view FBVerID = "4";
  static constexpr std::string_view OpenURLVerID = "5";
  static constexpr std::string_view AnnounceVerID = "6";
  static constexpr std::string_view GamerWebViewVerID = "7";
  static constexpr std::string_view FBInviteVerID = "8";
  static constexpr std::string_view SerialNumberVerID = "9";
  static constexpr std::string_view FBFriendVerID = "10";
  static constexpr std::string_view MonthCard_IAP_Lv1 = "26";
  static constexpr std::string_view MonthCard_IAP_Lv2 = "27";
  static constexpr std::string_view Comment = "49";
  static constexpr std::string_view ShareVerID = "50";
  static constexpr std::string_view OldPlayerVerID = "51";
  static constexpr std::string_view Leader = "80";
  static constexpr std::string_view Equip5VerID = "81";
  static constexpr std::string_view Equip6VerID = "82";
  static constexpr std::string_view Equip7VerID = "83";
  static constexpr std::string_view Equip8VerID = "84";
  static constexpr std::string_view Skill4VerID = "85";
  static constexpr std::string_view Skill5VerID = "86";
  static constexpr std::string_view Pet4VerID = "87";
  static constexpr std::string_view Pet5VerID = "88";
  static constexpr std::string_view MaruBase = "89";
  static constexpr std::string_view MaruEquip5VerID = "90";
  static constexpr std::string_view MaruEquip6VerID = "91";
  static constexpr std::string_view MaruEquip7VerID = "92";
  static constexpr std::string_view MaruEquip8VerID = "93";
  static constexpr std::string_view MaruSkill4VerID = "94";
  static constexpr std::string_view MaruSkill5VerID = "95";
  static constexpr std::string_view MaruPet4VerID = "96";
  static constexpr std::string_view MaruPet5VerID = "97";
  static constexpr std::string_view NewAccountBonusGift = "110";
  static constexpr std::string_view BonusGift = "111";
  static constexpr std::string_view MonthCard = "112";
  static constexpr std::string_view MonthCard_AllLife = "113";
  static constexpr std::string_view GrowthPlan = "121";
  static constexpr std::string_view LittleMaryVersionID_1 = "122";
  static constexpr std::string_view SignInReward = "126";
  static constexpr std::string_view SignInReward_Month = "127";
  static constexpr std::string_view FirstAddGold = "128";
  static constexpr std::string_view DoubleAddGold = "129";
  static constexpr std::string_view AddGold_A = "130";
  static constexpr std::string_view AddGold_B = "131";
  static constexpr std::string_view AddGold_C = "132";
  static constexpr std::string_view CostGoldReward_NewAccount = "133";
  static constexpr std::string_view FirstFailGame = "135";
  static constexpr std::string_view CustomStore = "137";
  static constexpr std::string_view CostGoldReward = "138";
  static constexpr std::string_view OnlineReward_NewAccount = "139";
  static constexpr std::string_view OnlineReward = "140";
  static constexpr std::string_view UnlimitedTower_01_40 = "144";
  static constexpr std::string_view UnlimitedTower_41_50 = "145";
  static constexpr std::string_view UnlimitedTower_51_60 = "146";
  static constexpr std::string_view UnlimitedTower_61_70 = "147";
  static constexpr std::string_view UnlimitedTower_71_80 = "148";
  static constexpr std::string_view NewAccountGuild = "150";
  static constexpr std::string_view CharacterBonusGift = "151";
  static constexpr std::string_view GuildBossVerID = "154";
  static constexpr std::string_view Expedition = "155";
  static constexpr std::string_view GemSystem = "156";
  static constexpr std::string_view GuildActivitySkill = "159";
  static constexpr std::string_view FriendHelp = "160";
  static constexpr std::string_view Fashion = "161";
  static constexpr std::string_view Ostra = "164";
  static constexpr std::string_view TalentSystem = "166";
  static constexpr std::string_view RuneSystem = "167";
  static constexpr std::string_view ItemExchange = "168";
  static constexpr std::string_view AddGoldReward_Step = "175";
  static constexpr std::string_view WorldBossVerID = "176";
  static constexpr std::string_view ChangeLanguage = "177";
  static constexpr std::string_view RuneUpgradeByGold = "181";
  static constexpr std::string_view GameFriendInviteCode = "194";
  static constexpr std::string_view CHTLanguage = "186";
  static constexpr std::string_view CHSLanguage = "187";
  static constexpr std::string_view ENGLanguage = "188";
  static constexpr std::string_view LuckyCat = "182";
  static constexpr std::string_view LuckyCat_NewAccount = "183";
  static constexpr std::string_view Carnival_NewAccount = "260";
  static constexpr std::string_view Carnival = "261";
  static constexpr std::string_view AddGoldRank = "263";
  static constexpr std::string_view AddGoldContinue = "264";
  static constexpr std::string_view ExtraDropCountSetting = "265";
  static constexpr std::string_view ActivitySignInReward = "517";
  static constexpr std::string_view ReturnSignInReward = "518";
  static constexpr std::string_view ActivityUnlimitedTower = "519";
  static constexpr std::string_view RoleFragment = "1000";
  static constexpr std::string_view EquipmentFragment = "1001";
  static constexpr std::string_view AdMod = "1002";
  static constexpr std::string_view Subscription = "1003";
  static constexpr std::string_view SubscriptionGoogle = "1004";

  // The switch that offers each interface language in the pickers, in picker
  // order. Vietnamese shares its switch with RuneUpgradeByGold.
  static const std::vector<std::pair<Languages, std::string_view>>& LanguageVersionMap();
  // The language's switch id; "" for a language without one (COMPLEX).
  static std::string_view GetLanguageVersionID(Languages inLanguage);

  // The manager of the current login; null before the first and after the
  // current one is destroyed.
  static VersionControlManager* Current();

  // The account root holds an account copy.
  bool HasAccountData() const;
  // The account's switch text; "" without an account copy.
  std::string VersionInfo() const;

  // One id against the account: false without an account copy, true for an
  // empty id, else the one-id test on the account's text.
  bool IsVersionActive(std::string_view inVersionID) const;
  // Ids against the account: false without an account copy; empty ids are
  // skipped; every other id must pass the one-id test (an empty list passes).
  bool IsVersionActive(const std::vector<std::string>& inVersionIDs) const;

  // One id against a text: false for an empty text, true for an empty id,
  // false for an id that is not a decimal integer, else whether its bit is set.
  static bool IsVersionActive(std::string_view inVersionInfo, std::string_view inCheckVersionID);
  // Ids against a text, as the design tables test their switch columns: true
  // for an empty list; false for an empty text; true when the first id is
  // empty (the rest is not looked at); else every id must be a decimal
  // integer whose bit is set. An empty id after the first fails.
  static bool IsVersionActive(std::string_view inVersionInfo, const std::vector<std::string>& inCheckVersionIDs);

  // The level cap of an item under a switch text: the item's colour column
  // of the cap row of the highest of the switches 45..41 that is on, or of the
  // default row "0" when none is; 0 without the item, the chosen row or a
  // known colour.
  static int32_t GetMaxItemLv(std::string_view inVersionInfo, std::string_view inItemID);

  // The item table's colour of an item (0 white to 5 red), none for an item
  // not in the table. The item area installs it; absent, no item is known.
  static inline std::function<std::optional<int32_t>(std::string_view inItemID)> ItemColor;

 private:
  VersionInfoSource m_VersionInfo;
};
GAME_HOOKS(VersionControlManager, ItemColor);

// A plain switch record of the server's switch list. No client operation reads
// it.
struct VersionControlData {
  std::string ID;
  std::string Name;
  bool IsOpen = false;
  DateTime OpenTime = DefaultOpenTime();

  static DateTime DefaultOpenTime();
};
BOOST_DESCRIBE_STRUCT(VersionControlData, (), (ID, Name, IsOpen, OpenTime))

// Item level caps per switch, table "StaticData/VersionItemLv": the row "0"
// is the default, the rows "41" to "45" are chosen by those switches. The caps
// are per item colour.
struct VersionItemLvStaticData : StaticDataTable<VersionItemLvStaticData, std::string> {
  // "0" by default: the mapper leaves a "0" cell at the default, and the
  // default row must still be found under "0" (an empty id cell names it too).
  std::string ID = "0";
  int32_t WhiteLv = 0;
  int32_t GreenLv = 0;
  int32_t BlueLv = 0;
  int32_t PurpleLv = 0;
  int32_t GoldLv = 0;
  int32_t RedLv = 0;

  static constexpr auto KeyField = &VersionItemLvStaticData::ID;

  // The row "0", or null.
  static const VersionItemLvStaticData* GetDefaultLvSetting();
  // The cap of a colour 0..5; 0 for any other colour.
  int32_t GetLvByColor(int32_t inColor) const;
};
BOOST_DESCRIBE_STRUCT(VersionItemLvStaticData, (), (ID, WhiteLv, GreenLv, BlueLv, PurpleLv, GoldLv, RedLv))

// The descriptive catalogue of the switches, table "StaticData/VersionControl",
// kept as a list in file order.
struct VersionControlStaticData {
  enum class eType : int32_t { GeneralSwitch = 0, EventSwitch = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(eType, GeneralSwitch, EventSwitch)

  std::string ID;
  int32_t Type = 0;
  // The localized key of the switch's description.
  std::string Description;

  // Defined below the class: a vector of the class itself needs it complete.
  static std::vector<VersionControlStaticData> s_StaticDataList;

  eType TYPE() const { return static_cast<eType>(Type); }
  std::string DescText() const;

  // Without IsFouce a filled list is kept. Fails (false, logged) only on an
  // empty text; the list is then empty.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The Description of the first row of exactly that id; "" when none.
  static std::string GetVersionName(std::string_view inVersion);
};
BOOST_DESCRIBE_STRUCT(VersionControlStaticData, (), (ID, Type, Description))
inline std::vector<VersionControlStaticData> VersionControlStaticData::s_StaticDataList;
