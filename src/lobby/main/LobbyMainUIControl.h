#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"
#include "pets/screens/PetLive2DControl.h"
#include "social/screens/MarqueeUIBottom.h"
#include "social/screens/MarqueeUIControl.h"

#include <boost/describe.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AccountData;
class AccountManager;
class ActivityManager;
struct ItemData;
namespace engine {
class Animator;
}

// The pet corner's objects on the main screen's template.
struct LobbyPetCornerFields {
  engine::Ref<PetLive2DControl> PetLive2D;
  engine::Ref<engine::Text> PetFeelLevel;
  engine::Ref<engine::Text> PetFeeling;
  engine::Ref<engine::Image> PetFeelBar;
  engine::Ref<engine::Image> TouchHeadCount;
  // One picture per number of touches left, from 0 up.
  std::vector<std::shared_ptr<engine::Sprite>> CountImage;
  engine::Ref<engine::Text> TouchHeadCD;
  engine::Ref<engine::GameObject> TouchHeadResetButton;
  engine::Ref<engine::GameObject> PetGiftButton;
};
BOOST_DESCRIBE_STRUCT(LobbyPetCornerFields, (),
                      (PetLive2D, PetFeelLevel, PetFeeling, PetFeelBar, TouchHeadCount, CountImage, TouchHeadCD,
                       TouchHeadResetButton, PetGiftButton))

// The lobby's main screen: one per lobby scene, on the main panel. It runs
// the lobby's start-up (StartLobby, on the application object so that hiding
// the panel does not stop it), copies the reminder flags onto their dots
// once per second of play clock, and holds the shared pictures other screens
// borrow (DefaultHeadPic, CardColorIcon).
//
// The reminder flags are written by the reminder refresh and the event
// screens; every flag is false at creation. Object references are set on the
// panel template.
//
// Main thread only.
class LobbyMainUIControl : public engine::Behaviour, public LobbyPetCornerFields {
 public:
  static constexpr std::string_view kTypeName = "LobbyMainUIControl";

  // The live main screen; null when the lobby is not up.
  static LobbyMainUIControl* Instance();

  ::AccountData* AccountData() const;
  ::AccountManager* AccountManager() const;

  std::string BGM;

  engine::Ref<engine::GameObject> GuildButton;
  engine::Ref<engine::GameObject> HolidayButton;
  engine::Ref<engine::GameObject> CharacterBonusGiftButton;
  engine::Ref<engine::GameObject> CustomStoreButton;
  engine::Ref<engine::GameObject> AnnounceButton;
  engine::Ref<engine::GameObject> AdMobButton;
  engine::Ref<engine::GameObject> VerrinBindAccountButton;
  engine::Ref<engine::GameObject> ShopTipObj;
  engine::Ref<engine::GameObject> Remind_BusinessActivity;
  engine::Ref<engine::GameObject> Remind_Drama;
  engine::Ref<engine::GameObject> Remind_Quest;
  engine::Ref<engine::GameObject> Remind_Friend;
  engine::Ref<engine::GameObject> Remind_Mail;
  engine::Ref<engine::GameObject> Remind_Guild;
  engine::Ref<engine::GameObject> Remind_Character;
  engine::Ref<engine::GameObject> QuestDramaObject;
  engine::Ref<engine::GameObject> CompanyProductButton;
  engine::Ref<engine::GameObject> ExtraDropCountUI;
  engine::Ref<engine::GameObject> Remind_Pet;
  engine::Ref<engine::GameObject> PetFeelObject;
  engine::Ref<engine::GameObject> TouchHeadObject;
  engine::Ref<engine::GameObject> MsgBg;
  // The top event strip, hidden while the event list is open.
  engine::Ref<engine::GameObject> TopActivityListObject;
  engine::Ref<engine::GameObject> CarnivalButton;
  engine::Ref<engine::GameObject> ActivityCarnivalButton;
  engine::Ref<engine::GameObject> Remind_Carnival;
  engine::Ref<engine::GameObject> Remind_ActivityCarnival;
  engine::Ref<engine::GameObject> Remind_SenveDay;
  engine::Ref<engine::GameObject> Button_SenveDay;
  engine::Ref<engine::GameObject> Remind_ActivitySevenDay;
  engine::Ref<engine::GameObject> Button_ActivitySevenDay;
  engine::Ref<engine::GameObject> Remind_ReturnSevenDay;
  engine::Ref<engine::GameObject> Button_ReturnSevenDay;
  engine::Ref<engine::GameObject> Button_FirstAddGoldReward;
  engine::Ref<engine::GameObject> Remind_FirstAddGoldReward;
  engine::Ref<engine::GameObject> Remind_CustomStore;
  engine::Ref<engine::GameObject> Remind_Store;
  engine::Ref<engine::GameObject> LittleMaryButton;
  engine::Ref<engine::GameObject> LittleMaryRemind;
  std::vector<engine::Ref<engine::GameObject>> HolidayButtons;
  engine::Ref<engine::Text> AdMobNextTime;
  engine::Ref<engine::Text> ShopTipText;
  engine::Ref<engine::Text> TouchHeadResetButtonText;
  engine::Ref<engine::Text> QuestDramaText;
  engine::Ref<engine::Text> CompanyProductName;
  // The bottom chat marquee (the newest complex-channel line) and the
  // scrolling system marquee (server messages and item announcements).
  engine::Ref<::MarqueeUIBottom> MarqueeUIBottom;
  engine::Ref<::MarqueeUIControl> MarqueeUIControl_System;

  std::shared_ptr<engine::Sprite> DefaultHeadPic;
  // Card frames indexed by item colour.
  std::vector<std::shared_ptr<engine::Sprite>> CardColorIcon;

  // Reminder flags: an entry flag and a dot flag per event.
  bool IsShowCarnivalNewAccount_Button = false;
  bool IsShowCarnival_Button = false;
  bool IsShowCarnivalNewAccount_Remind = false;
  bool IsShowCarnival_Remind = false;
  bool IsShowSignReward_Remind = false;
  bool IsShowSignReward_Button = false;
  bool IsShowActivitySignReward_Remind = false;
  bool IsShowActivitySignReward_Button = false;
  bool IsShowReturnSignReward_Remind = false;
  bool IsShowReturnSignReward_Button = false;
  bool IsShowFirstAddGold_Button = false;
  bool IsShowFirstAddGold_Remind = false;
  bool IsShowCustomStore_Remind = false;
  bool IsShowStoreRemind = false;
  bool IsShowLittleMary_Button = false;
  bool IsShowLittleMary_Remind = false;
  bool IsShowSignReward_Month_Remind = false;
  bool IsShowMonthCard_Remind = false;
  bool IsShowLuckyCat_Remind = false;
  bool IsShowAddGoldReward_A_Remind = false;
  bool IsShowAddGoldReward_B_Remind = false;
  bool IsShowAddGoldReward_C_Remind = false;
  bool IsShowGrowthPlan_Remind = false;
  bool IsShowCostGoldReward_Remind = false;
  bool IsShowMonthCard_IAP_Lv1_Remind = false;
  bool IsShowMonthCard_IAP_Lv2_Remind = false;
  bool IsShowOnlineReward_NewAccount_Remind = false;
  bool IsShowOnlineReward_Remind = false;
  bool IsShowAddGoldRank_Remind = false;
  bool IsShowAddGoldContinue_Remind = false;
  bool IsShowFBShare_Remind = false;
  bool IsShowAddGoldReward_A_Button = false;
  bool IsShowAddGoldReward_B_Button = false;
  bool IsShowAddGoldReward_C_Button = false;
  bool IsShowAddGoldReward_Step_Button = false;
  bool IsShowAddGoldReward_Step_Remind = false;
  bool IsShowCostGoldReward_Button = false;
  bool IsShowNewAccountCostGoldReward_Button = false;
  bool IsShowNewAccountCostGoldReward_Remind = false;
  bool IsShowMonthCard_Button = false;
  bool IsShowMonthCard_IAP_Lv1_Button = false;
  bool IsShowMonthCard_IAP_Lv2_Button = false;
  bool IsShowGrowthPlan_Button = false;
  bool IsShowSignReward_Month_Button = false;
  bool IsShowLuckyCat_Button = false;
  bool IsShowOnlineReward_NewAccount_Button = false;
  bool IsShowOnlineReward_Button = false;
  bool IsShowAddGoldRank_Button = false;
  bool IsShowAddGoldContinue_Button = false;
  bool IsFBShare_Button = false;
  bool IsShowExchangeCard_Button = false;
  bool IsShowExchangeCard_Remind = false;

  // The play-clock time before which the reminder refresh does not run
  // again.
  float NextRefreshTime() const { return m_NextRefreshTime; }
  void SetNextRefreshTime(float inValue) { m_NextRefreshTime = inValue; }

  // The flags the once-per-second step copies onto objects, in order.
  using FlagRow = std::pair<bool LobbyMainUIControl::*, engine::Ref<engine::GameObject> LobbyMainUIControl::*>;
  static const std::array<FlagRow, 16>& FlagTable();
  // The dot flags behind Remind_BusinessActivity.
  static const std::array<bool LobbyMainUIControl::*, 15>& BusinessActivityFlags();

  // The lobby's start-up sequence; the screen starts it once per lobby
  // scene as a task of the application object. It holds the screen by a
  // handle and skips the screen's own parts once the screen is gone.
  static engine::Task StartLobby(engine::Ref<LobbyMainUIControl> inScreen);
  // This screen's start-up has run to its end.
  bool IsStartLobbyDone() const { return m_IsStartLobbyDone; }
  engine::Task GameReadyProcess();
  void ProcessActivity();
  // One copy of HolidayButton per holiday row running now with its switch
  // on, into HolidayButtons.
  void CreateHolidayButtons(const ::ActivityManager& inActivities);
  void RefreshPet();
  void ProcessLobbyShopTip();
  // Items arrived since the player last looked (pref "UISeeItemUID").
  bool IsNewItem() const;
  void PreLoadUI() {}
  // The start button: the chapter list.
  void OnStartButtonClick();
  // The online button: the room lobby of the co-op stages.
  void OpenNetScene();
  // The hero button: the hero list, which opens on the leader.
  void OnNewTeamSet();
  // The pet button: the pet list on the showroom's lobby pet.
  void OnNewPet();
  // The store button: the summon window.
  void OnStore();
  // The ranking button: the leaderboards.
  void OnRanking();
  // The guild button: the guild screen.
  void OnGuild();
  // The friends window, on the tool bar's history. Also reached from a
  // quest row's go action and from a store product's confirm box.
  void OnFriend();
  // The store button's dot flag: a free summon of any kind is there to take.
  void RefreshRemind_Store();
  // The exchange-card button and its dot: shown while a free-choice card is
  // held.
  void RefreshRemind_ExchangeCard();
  // The quest button and the story-quest button: the quest screen, the
  // latter on its story tab; both count the opening for the play report.
  void OnQuest();
  // The hero-pack button: opens the packs window on the main canvas.
  void OnCharacterBonusGift();
  // The solo and the online activity lists.
  void OnActivity();
  void OnNetRoomPanel();
  // The event button: opens the event list.
  void OnActivityList();
  void OnQuestDrama();
  // The other feature buttons (LobbyMainUIControl_Buttons.cpp). A feature
  // with a server switch does nothing while the switch is off.
  void OnSettings();
  void OnBackpack();
  // Only while a SouthAsia publisher account is signed in.
  void OnOpenBindAccount();
  void OnMail();
  void OnChat();
  void OnActivityStore();
  void OnCustomStore();
  void OnCompanyProduct();
  // The two carnivals, the three seven-day sign-ins, the first top-up and
  // the slot machine open with the event strip hidden until they close.
  void OnCarnival();
  void OnActivityCarnival();
  void OnSevenDay_SignIn();
  void OnActivitySevenDay_SignIn();
  void OnReturnSevenDay_SignIn();
  void OnClickFirstAddGoldReward();
  // Clears the showroom first: the draw panel covers the lobby.
  void OnClickLittleMary();
  // The publisher's user centre in the SouthAsia edition, the game's own
  // announcements elsewhere.
  void OnAnnounce();
  // The daily announcement's close callback; nothing to do.
  void OnAnnounceUIClose() {}
  void OnShowAd();
  void OnSerialNumber();
  // The holiday activity whose localized name is the pressed button's
  // object name; nothing when none is active under that name.
  void OnHolidayActivity(engine::GameObject* inButton);
  // The close-callback of a panel opened with the event strip hidden: shows
  // the strip again while this screen lives.
  std::function<void()> ShowStripOnClose();

  // The marquees and the pop-ups of the first lobby entry after a login
  // (LobbyMainUIControl_Marquee.cpp).
  // The daily announcement and the operator's product page, each at most
  // once a game day ("AnnonuceDays", "CompanyProductDays").
  void ProcessAnnonuceUI();
  void CompanyProductUI();
  // The bottom marquee takes the newest of the last four complex-channel
  // lines (black-listed senders skipped); item and rune announcements among
  // them also go to the system marquee.
  void ProcessMarqueeMessage();
  // Once per second: the server's messages, each held back for its
  // interval, then one of the last five system lines while the system
  // marquee has room.
  void ProcessMarqueeBar();
  // The system marquee follows the user setting.
  void ReSetMarquee();
  // At the first lobby start after a login, once the custom store's show
  // data is in: the offers kept for this login ("CustomStoreAD_" + id) pop
  // up, or wait for the next Home when the main screen is not up.
  void ProcessCustomStoreADOnLogin();
  // The reminder refresh, started at every enabling: the local dots each
  // time, the server's (and with them the event sweep) at most once per
  // kRefreshInterval of play clock. It holds the screen by a handle, so it
  // may run on another object and outlive the screen.
  engine::Task RefreshRemind();
  static constexpr float kRefreshInterval = 40.0f;
  // The quest dots and the story-quest line from the quest list held.
  void RefreshRemind_Quest();
  void RefreshRemind_Mail();
  // Nothing for a player without a guild: the dot keeps its state.
  void RefreshRemind_Guild();
  void RefreshRemind_ExtraDropCount();
  void RefreshRemind_CompanyProduct();
  // The custom store's dot flag: lit on a day of the year other than the
  // one its window was last opened.
  void RefreshRemind_CustomStore();
  // The server events' entries and dots (LobbyMainUIControl_Events*.cpp):
  // each refresher asks its event's manager and sets its IsShow flag pair in
  // the answer.
  void RefreshRemind_BusinessActivity();
  void RefreshRemind_SignInReward();
  void RefreshRemind_ActivitySignInReward();
  void RefreshRemind_ReturnSignInReward();
  void RefreshRemind_SignInReward_Month();
  void RefreshRemind_MonthCard();
  void RefreshRemind_MonthCard_IAP_Lv1();
  void RefreshRemind_MonthCard_IAP_Lv2();
  void RefreshRemind_FirstAddGold();
  void RefreshRemind_AddGoldReward_A();
  void RefreshRemind_AddGoldReward_B();
  void RefreshRemind_AddGoldReward_C();
  void RefreshRemind_AddGoldReward_Step();
  void RefreshRemind_CostGoldReward();
  void RefreshRemind_NewAccountCostGoldReward();
  void RefreshRemind_GrowthPlan();
  void RefreshRemind_LuckyCat();
  // The lucky-cat dot from a table and the player's record: lit before the
  // first draw, and between steps while the diamonds pay the next step.
  void ProcesskLuckyCatRemind(const struct LuckyCatTable& inTabke, const struct LuckyCatRecord& inRecord);
  void RefreshRemind_LittleMary();
  void RefreshRemind_CarnivalNewAccount();
  void RefreshRemind_Carnival();
  void RefreshRemind_OnlineReward();
  void RefreshRemind_OnlineReward_NewAccount();
  void RefreshRemind_AddGoldRank();
  void RefreshRemind_AddGoldContinue();
  void RefreshRemind_FBShare();
  // The friend dot, after the friends window closed.
  void RefreshRemind_Friend();
  // Fetches the subscription record while both subscription switches are
  // on; a refused query is logged, the kept record stays.
  void Refresh_Subscription();
  // The pet corner (objects in LobbyPetCornerFields): the showroom's lobby
  // pet as a 2D character whose head the player touches for affection, and
  // the hourly energy gift.
  // A touch has just succeeded: the corner's panels show at the next step.
  bool IsShowPetFeelObject = false;
  // Seconds of play clock since the panels were last shown.
  float HideTime = 6.0f;
  static constexpr float kPetPanelShowSeconds = 6.0f;

  // The hourly energy gift's setting of the device's current hour.
  struct PetGiftSetting {
    std::string ID;
    std::string Dialog1;
    std::string Dialog2;
  };
  // What the corner asks of the pet and gift services, installed by the
  // lobby. Absent: no touch is sent (the panels still show), no story pop-up
  // opens and no gift is offered.
  struct PetCornerHooks {
    std::function<void(std::function<void(bool, const std::vector<ItemData>&)>)> TouchHead;
    // The id of the pet's story stage of that affection level; empty: none.
    std::function<std::string(const std::string& petID, int level)> StorySceneOfLevel;
    // PetFeelLevelUp opened in its lobby form for the pet and stage.
    std::function<void(const std::string& petID, const std::string& sceneID)> ShowFeelLevelUp;
    // The gift setting of the device's local hour, or none; then the ids of
    // the settings already claimed, or none.
    std::function<void(std::function<void(std::optional<PetGiftSetting>)>)> QueryGiftSetting;
    std::function<void(std::function<void(std::optional<std::vector<std::string>>)>)> QueryGiftRecord;
    // The claim, keyed by the device's local date and time; the rewards, or
    // none when the answer carried no list.
    std::function<void(std::function<void(std::optional<std::vector<ItemData>>)>)> ReceiveGift;
  };
  static inline PetCornerHooks PetCorner;

  // The owned item of the showroom's lobby pet, or null (no account copy,
  // no show row, or the pet is not owned). Looked up on each use, so it
  // always follows the showroom's pet and the inventory's latest copy.
  ItemData* NowPetItem() const;
  engine::Task CoLoadLive2D();
  void ProcessFeeling(const ItemData& inPetItem);
  void ProcessPetTouchHead();
  void OnTouchHeadSuccess();
  void ProcessPetGift();
  void OnPetEnergyGift();
  void OnResetPetTouchHead();
  void OnFeelInfoUI();
  // "mm:ss" with at least two digits each.
  static std::string TouchTimerText(int inSeconds);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The once-per-second step.
  void ApplyReminders();

  float _NextUpdateTime = 1.0f;
  float m_LastPetStepTime = -1.0f;
  std::optional<PetGiftSetting> m_GiftSetting;
  float m_NextRefreshTime = 0.0f;
  bool m_IsStartLobbyDone = false;
  int marqueeLastIndex = 0;
  // Per server marquee text: the play-clock time before which it does not
  // scroll again.
  std::map<std::string, float> _MarqueeMessageCD;
  engine::Ref<engine::Animator> animator;
};
BOOST_DESCRIBE_STRUCT(LobbyMainUIControl, (engine::Behaviour, LobbyPetCornerFields),
                      (BGM, GuildButton, HolidayButton, CharacterBonusGiftButton, CustomStoreButton, AnnounceButton, AdMobButton, VerrinBindAccountButton, ShopTipObj, Remind_BusinessActivity, Remind_Drama, Remind_Quest, Remind_Friend, Remind_Mail, Remind_Guild, Remind_Character, QuestDramaObject, CompanyProductButton, ExtraDropCountUI, Remind_Pet, PetFeelObject, TouchHeadObject, MsgBg, CarnivalButton, ActivityCarnivalButton, Remind_Carnival, Remind_ActivityCarnival, Remind_SenveDay, Button_SenveDay, Remind_ActivitySevenDay, Button_ActivitySevenDay, Remind_ReturnSevenDay, Button_ReturnSevenDay, Button_FirstAddGoldReward, Remind_FirstAddGoldReward, Remind_CustomStore, Remind_Store, LittleMaryButton, LittleMaryRemind, HolidayButtons, AdMobNextTime, ShopTipText, TouchHeadResetButtonText, QuestDramaText, CompanyProductName, MarqueeUIBottom, MarqueeUIControl_System, TopActivityListObject, DefaultHeadPic, CardColorIcon))
BOOST_DESCRIBE_STRUCT(LobbyMainUIControl::PetCornerHooks, (),
                      (TouchHead, StorySceneOfLevel, ShowFeelLevelUp, QueryGiftSetting, QueryGiftRecord, ReceiveGift))
GAME_HOOKS(LobbyMainUIControl, PetCorner);
