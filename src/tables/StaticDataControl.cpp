/*
 * Keeps the ordered registry of design tables and brings their texts from resource files or asset
 * bundles to a ThreadStaticDataControl worker. The loads are coroutines that queue each text with
 * its parser and registry index, and start the worker once the last text is in. Language texts
 * skip the worker and go straight to the installed LanguageTextStore. RegisterParser and the
 * choice of GameArea have to come before a load, because the load reads both as it goes.
 */
#include "tables/StaticDataControl.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/resources/AssetBundle.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/BundleRoots.h"
#include "foundation/resources/FileSystem.h"
#include "tables/FilterStaticData.h"
#include "tables/StandardStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace {

constexpr std::string_view kTableBundle = "staticdata/staticdata.assetbundle";
constexpr std::string_view kGlobalTableBundle = "staticdata/staticdata_global.assetbundle";

// A function-local static is built on first use, so a store may install itself during static
// initialization in any order. Both functions start out empty, which is why the callers test them
// before calling.
LanguageTextStore& Store() {
  static LanguageTextStore store;
  return store;
}
GAME_HOOKS_IN_FILE("StaticDataControl.LanguageTextStore", Store);

// Numbers the tables consecutively from first: nine tables with first = 94 get 94 to 102. The list
// is taken by value so that paths and parsers can be moved out of it.
std::vector<StaticDataInfo> Indexed(std::vector<std::pair<std::string, StaticDataParser>> tables, int32_t first) {
  std::vector<StaticDataInfo> out;
  for (auto& [path, parser] : tables) out.push_back({std::move(path), std::move(parser), first++});
  return out;
}

// Every table but the edition variants, in registry order.
std::vector<std::pair<std::string, StaticDataParser>> MainTables() {
  // The position here becomes the registry index: LobbyBg is 0, STANDARD 27 and Fashion 93.
  // Inserting a line shifts every later table, and the area and filter tables too, since their
  // first index comes from this list's size.
  return {
      {"StaticData/LobbyBg", PendingStaticDataParser("LobbyBgStaticData")},
      {"StaticData/Loading", PendingStaticDataParser("LoadingStaticData")},
      {"StaticData/SCENE", PendingStaticDataParser("SceneStaticData")},
      {"StaticData/SceneArea", PendingStaticDataParser("SceneAreaStaticData")},
      {"StaticData/SceneClass", PendingStaticDataParser("SceneClassStaticData")},
      {"StaticData/SceneClassStarReward", PendingStaticDataParser("SceneClassStarRewardStaticData")},
      {"StaticData/StarCondition", PendingStaticDataParser("StarConditionStaticData")},
      {"StaticData/EnergyCost", PendingStaticDataParser("EnergyCostStaticData")},
      {"StaticData/PUBLIC_VARIABLE", PendingStaticDataParser("PublicVariableStaticData")},
      {"StaticData/Attribute", PendingStaticDataParser("AttributeStaticData")},
      {"StaticData/Character", PendingStaticDataParser("CharacterStaticData")},
      {"StaticData/CharacterClassRefrence", PendingStaticDataParser("CharacterClassRefrenceStaticData")},
      {"StaticData/CharacterFate", PendingStaticDataParser("CharacterFateStaticData")},
      {"StaticData/SKILL", PendingStaticDataParser("SkillStaticData")},
      {"StaticData/SKILL_TRIGGER", PendingStaticDataParser("SkillTriggerStaticData")},
      {"StaticData/SkillUIList", PendingStaticDataParser("SkillUIListStaticData")},
      {"StaticData/STATUS", PendingStaticDataParser("StatusStaticData")},
      {"StaticData/ITEM", PendingStaticDataParser("ItemStaticData")},
      {"StaticData/ItemExchange", PendingStaticDataParser("ItemExchangeStaticData")},
      {"StaticData/Guild", PendingStaticDataParser("GuildStaticData")},
      {"StaticData/GuildCheckinReward", PendingStaticDataParser("GuildCheckinRewardStaticData")},
      {"StaticData/GuildSkillIcon", PendingStaticDataParser("GuildSkillIconStaticData")},
      {"StaticData/GuildQuest", PendingStaticDataParser("GuildQuestStaticData")},
      {"StaticData/ExtraDropRate", PendingStaticDataParser("ExtraDropRateStaticData")},
      {"StaticData/Dialog", PendingStaticDataParser("DialogStaticData")},
      {"StaticData/BONUS_SKILL", PendingStaticDataParser("BonusSkillStaticData")},
      {"StaticData/Achievement", PendingStaticDataParser("AchievementStaticData")},
      {"StaticData/STANDARD", &StandardStaticData::InitStaticData},
      {"StaticData/TESTITEM", PendingStaticDataParser("TestEquipStaticData")},
      {"StaticData/DefaultSet", PendingStaticDataParser("DefaultSetStaticData")},
      {"StaticData/NewStore", PendingStaticDataParser("NewStoreStaticData")},
      {"StaticData/NewStoreFirstBuy", PendingStaticDataParser("NewStoreFirstBuyStaticData")},
      {"StaticData/StorePriceRefrence", PendingStaticDataParser("StorePriceRefrenceStaticData")},
      {"StaticData/ShopReset", PendingStaticDataParser("ShopResetStaticData")},
      {"StaticData/Mail", PendingStaticDataParser("MailStaticData")},
      {"StaticData/Quest", PendingStaticDataParser("QuestStaticData")},
      {"StaticData/Activity", PendingStaticDataParser("ActivityStaticData")},
      {"StaticData/KingPVPReward", PendingStaticDataParser("KingPVPRewardStaticData")},
      {"StaticData/FBInviteReward", PendingStaticDataParser("FBInviteRewardStaticData")},
      {"StaticData/GameFriendInviteReward", PendingStaticDataParser("GFInviteRewardStaticData")},
      {"StaticData/CharacterEvent", PendingStaticDataParser("CharacterEvent")},
      {"StaticData/Teaching", PendingStaticDataParser("TeachingStaticData")},
      {"StaticData/PetAttack", PendingStaticDataParser("PetAttackStaticData")},
      {"StaticData/KingScore", PendingStaticDataParser("KingScoreStaticData")},
      {"StaticData/VersionControl", PendingStaticDataParser("VersionControlStaticData")},
      {"StaticData/VersionItemLv", PendingStaticDataParser("VersionItemLvStaticData")},
      {"StaticData/HeadPic", PendingStaticDataParser("HeadPicStaticData")},
      {"StaticData/HeadFrame", PendingStaticDataParser("HeadFrameStaticData")},
      {"StaticData/BattleBuff", PendingStaticDataParser("BattleBuffStaticData")},
      {"StaticData/GrowthPlan", PendingStaticDataParser("GrowthPlanStaticData")},
      {"StaticData/EquipShow", PendingStaticDataParser("EquipShowStaticData")},
      {"StaticData/ChatBlockSetting", PendingStaticDataParser("ChatBlockSettingStaticData")},
      {"StaticData/GuildBossReward", PendingStaticDataParser("GuildBossRewardStaticData")},
      {"StaticData/RuneBasic", PendingStaticDataParser("RuneBasicStaticData")},
      {"StaticData/RuneLevelGroup", PendingStaticDataParser("RuneLevelGroupStaticData")},
      {"StaticData/RuneMajorAttrGroup", PendingStaticDataParser("RuneMajorAttrGroupStaticData")},
      {"StaticData/RuneSubAttrGroup", PendingStaticDataParser("RuneSubAttrGroupStaticData")},
      {"StaticData/RuneMainAttrRefrence", PendingStaticDataParser("RuneMainAttrRefrenceStaticData")},
      {"StaticData/RuneSet", PendingStaticDataParser("RuneSetStaticData")},
      {"StaticData/LittleMaryDrop", PendingStaticDataParser("LittleMaryDropStaticData")},
      {"StaticData/CNChannel", PendingStaticDataParser("CNChannelStaticData")},
      {"StaticData/Equipment", PendingStaticDataParser("EquipStaticData")},
      {"StaticData/EquipClass", PendingStaticDataParser("EquipClassStaticData")},
      {"StaticData/EquipMajorAttrGroup", PendingStaticDataParser("EquipMajorAttrGroupStaticData")},
      {"StaticData/EquipSubAttrGroup", PendingStaticDataParser("EquipSubAttrGroupStaticData")},
      {"StaticData/EquipMainAttrRefrence", PendingStaticDataParser("EquipMainAttrRefrenceStaticData")},
      {"StaticData/Equipset", PendingStaticDataParser("EquipsetStaticData")},
      {"StaticData/Pet", PendingStaticDataParser("PetStaticData")},
      {"StaticData/PetLevelRefrence", PendingStaticDataParser("PetLevelRefrenceStaticData")},
      {"StaticData/PetClassRefrence", PendingStaticDataParser("PetClassRefrenceStaticData")},
      {"StaticData/PetShow", PendingStaticDataParser("PetShowStaticData")},
      {"StaticData/PetFavorite", PendingStaticDataParser("PetFavoriteStaticData")},
      {"StaticData/PetBehavior", PendingStaticDataParser("PetBehaviorStaticData")},
      {"StaticData/PetQuestAbility", PendingStaticDataParser("PetQuestAbilityStaticData")},
      {"StaticData/PetQuestCondition", PendingStaticDataParser("PetQuestConditionStaticData")},
      {"StaticData/PetQuest", PendingStaticDataParser("PetQuestStaticData")},
      {"StaticData/PetFate", PendingStaticDataParser("PetFateStaticData")},
      {"StaticData/PetFateSkill", PendingStaticDataParser("PetFateSkillStaticData")},
      {"StaticData/PetQuestRateRefrence", PendingStaticDataParser("PetQuestRateRefrenceStaticData")},
      {"StaticData/CarnivalQuest", PendingStaticDataParser("CarnivalQuestStaticData")},
      {"StaticData/CarnivalReward", PendingStaticDataParser("CarnivalRewardStaticData")},
      {"StaticData/HitCRT", PendingStaticDataParser("HitCRTStaticData")},
      {"StaticData/Star", PendingStaticDataParser("StarStaticData")},
      {"StaticData/AttributeGroup", PendingStaticDataParser("AttributeGroupStaticData")},
      {"StaticData/SkillEffectTriggerStaticData", PendingStaticDataParser("SkillEffectTriggerStaticData")},
      {"StaticData/SkillLevelGroupStaticData", PendingStaticDataParser("SkillLevelGroupStaticData")},
      {"StaticData/RoleSound", PendingStaticDataParser("RoleSoundStaticData")},
      {"StaticData/Gem", PendingStaticDataParser("GemStaticData")},
      {"StaticData/GemMergeEvent", PendingStaticDataParser("GemMergeEventStaticData")},
      {"StaticData/GuildActivityQuest", PendingStaticDataParser("GuildActivityQuestStaticData")},
      {"StaticData/GuildActivityQuestReward", PendingStaticDataParser("GuildActivityQuestRewardStaticData")},
      {"StaticData/GuildActivityQuestSkill", PendingStaticDataParser("GuildActivityQuestSkillStaticData")},
      {"StaticData/GuildActivityQuestSkillLevel", PendingStaticDataParser("GuildActivityQuestSkillLevelStaticData")},
      {"StaticData/Fashion", PendingStaticDataParser("FashionStaticData")},
  };
}

// The nine tables with one variant for the Global edition and one for the
// others, by name.
const std::vector<std::pair<std::string, StaticDataParser>>& AreaTables() {
  // Names carry no folder because the same list serves both editions. Sharing it also gives a
  // variant the same index in either edition: DropMain is 94 and SkillUpgrade 102.
  static const std::vector<std::pair<std::string, StaticDataParser>> tables = {
    {"DropMain", PendingStaticDataParser("DropMainStaticData")},
    {"DropManager", PendingStaticDataParser("DropManagerStaticData")},
    {"DropGroup", PendingStaticDataParser("DropGroupStaticData")},
    {"ExtraDrop", PendingStaticDataParser("ExtraDropStaticData")},
    {"LevelEvent", PendingStaticDataParser("LevelEventStaticData")},
    {"CharacterLevelRefrence", PendingStaticDataParser("CharacterLevelRefrenceStaticData")},
    {"EquipLevelGroup", PendingStaticDataParser("EquipLevelGroupStaticData")},
    {"PetLoveLevel", PendingStaticDataParser("PetLoveLevelStaticData")},
    {"SkillUpgrade", PendingStaticDataParser("SkillUpgradeStaticData")},
  };
  return tables;
}

// Plain concatenation, so the folder must end in a slash. Parsers are copied, which lets one
// edition's parser be replaced later without touching the other's.
std::vector<std::pair<std::string, StaticDataParser>> AreaTablesUnder(std::string_view folder) {
  std::vector<std::pair<std::string, StaticDataParser>> out;
  for (const auto& [name, parser] : AreaTables()) out.emplace_back(std::string(folder) + name, parser);
  return out;
}

// With 94 main tables this is 94 for both area lists. Their indexes coincide, but a load takes
// only one of the two lists, so no two tables of one pass share an index.
int32_t FirstAreaIndex() { return static_cast<int32_t>(StaticDataControl::StaticDataInfoMap().size()); }

// The result points into the static map, so it stays valid after the call; null means the path is
// not a language text, which is how the bundle loops skip other assets.
const Languages* FindLanguage(std::string_view path) {
  for (const auto& [p, language] : StaticDataControl::LanguagesTextMap())
    if (p == path) return &language;
  return nullptr;
}

}  // namespace

namespace {

// Told apart from a row class's parser by its type, so the registry can say
// which tables still wait for theirs.
struct PendingParser {
  // Kept only so that PendingTables can name the class a table is waiting for.
  std::string rowClass;
  // Answers success without storing a row, so a table still waiting for its row class does not
  // count as a failed parse.
  bool operator()(std::string_view, bool) const { return true; }
};

}  // namespace

// The wrapped object keeps its concrete type inside the std::function, which PendingTables relies
// on to recognize it. The name is copied, so the view may refer to a temporary.
StaticDataParser PendingStaticDataParser(std::string_view rowClass) { return PendingParser{std::string(rowClass)}; }

// Linear scan with an exact, case-sensitive match; the first hit wins. The pointer refers into
// m_Entries and is good only as long as the list lives, which matters for the temporary lists from
// FilterTables.
const StaticDataInfo* StaticDataInfoList::Find(std::string_view path) const {
  for (const StaticDataInfo& info : m_Entries)
    if (info.Path == path) return &info;
  return nullptr;
}

StaticDataInfo* StaticDataInfoList::Find(std::string_view path) {
  // as_const selects the const overload; without it this function would call itself endlessly.
  // Casting the const away is legal because *this is not const here.
  return const_cast<StaticDataInfo*>(std::as_const(*this).Find(path));
}

const std::vector<std::pair<std::string, Languages>>& StaticDataControl::LanguagesTextMap() {
  // Read in both directions: FindLanguage goes from path to language, GetLanguageTextPath from
  // language to path. Each path and each language must therefore appear once.
  static const std::vector<std::pair<std::string, Languages>> map = {
      {"StaticData/Text/CHT", Languages::CHT}, {"StaticData/Text/CHS", Languages::CHS},
      {"StaticData/Text/ENG", Languages::ENG}, {"StaticData/Text/KOR", Languages::KOR},
      {"StaticData/Text/SPA", Languages::SPA}, {"StaticData/Text/IND", Languages::IND},
      {"StaticData/Text/THA", Languages::THA}, {"StaticData/Text/VIE", Languages::VIE},
  };
  return map;
}

// The mutable list stays private and callers get the const view from StaticDataInfoMap.
// RegisterParser is what changes an entry, and it changes the parser alone.
StaticDataInfoList& StaticDataControl::MainMap() {
  static StaticDataInfoList map(Indexed(MainTables(), 0));
  return map;
}

StaticDataInfoList& StaticDataControl::GlobalMap() {
  // The first call also builds MainMap through FirstAreaIndex. MainMap needs neither area list, so
  // the initialization cannot loop back.
  static StaticDataInfoList map(Indexed(AreaTablesUnder("StaticData_Global/"), FirstAreaIndex()));
  return map;
}

StaticDataInfoList& StaticDataControl::DefaultMap() {
  // These variants share the "StaticData/" folder with the main tables but are not in MainMap, so
  // "StaticData/DropMain" is found only here.
  static StaticDataInfoList map(Indexed(AreaTablesUnder("StaticData/"), FirstAreaIndex()));
  return map;
}

const StaticDataInfoList& StaticDataControl::StaticDataInfoMap() { return MainMap(); }
const StaticDataInfoList& StaticDataControl::StaticDataInfoMap_Global() { return GlobalMap(); }
const StaticDataInfoList& StaticDataControl::StaticDataInfoMap_Default() { return DefaultMap(); }

// Searches main, Global and default in turn. "StaticData_Global/DropMain" changes the Global
// variant alone, and "StaticData/DropMain" needs its own registration. The filter tables are in
// none of these lists; their parsers are set in FilterTables, and registering "StaticData/Filter"
// returns false.
bool StaticDataControl::RegisterParser(std::string_view path, StaticDataParser parser) {
  for (StaticDataInfoList* list : {&MainMap(), &GlobalMap(), &DefaultMap()})
    if (StaticDataInfo* entry = list->Find(path)) {
      // Path and RegistryIndex stay as they are, so a new parser does not alter the parse order.
      // Returning right away also means the parser is moved from only once.
      entry->Parser = std::move(parser);
      return true;
    }
  engine::Log::Errorf("[StaticDataControl] no table \"{}\" in the registry; its parser is not registered", path);
  return false;
}

std::vector<StaticDataControl::PendingTable> StaticDataControl::PendingTables() {
  // target yields null unless the stored callable is exactly a PendingParser, so a table leaves
  // this list as soon as a real parser replaces it. Before any registration it holds 111 entries:
  // 93 main tables (STANDARD already has its parser) and nine for each edition.
  std::vector<PendingTable> pending;
  for (const StaticDataInfoList* list : {&MainMap(), &GlobalMap(), &DefaultMap()})
    for (const StaticDataInfo& entry : *list)
      if (const auto* parser = entry.Parser.target<PendingParser>()) pending.push_back({entry.Path, parser->rowClass});
  return pending;
}

// Built afresh on each call and returned by value, so the caller must keep the list while it uses
// entries from it. Areas other than SouthAsia and Korea leave the suffix empty; Korea gives
// "StaticData/Filter_Korea".
StaticDataInfoList StaticDataControl::FilterTables(::GameArea area) {
  std::string suffix;
  if (area == ::GameArea::SouthAsia) suffix = "_SouthAsia";
  if (area == ::GameArea::Korea) suffix = "_Korea";
  // Places the filters behind all other tables: 94 main plus nine area tables make Filter 103 and
  // NameFilter 104.
  const int32_t first = FirstAreaIndex() + static_cast<int32_t>(AreaTables().size());
  return StaticDataInfoList(Indexed({{"StaticData/Filter" + suffix, &FilterStaticData::InitStaticData},
                                      {"StaticData/NameFilter" + suffix, &NameFilterStaticData::InitStaticData}},
                                     first));
}

StaticDataControl& StaticDataControl::Instance() {
  // The component is fetched or created on first use and cached. OnDestroy empties the cache, so
  // the next call asks ServiceHost again.
  if (!s_Instance) s_Instance = ServiceHost::GetOrAdd<StaticDataControl>();
  return *s_Instance;
}

void StaticDataControl::OnDestroy() {
  // The comparison keeps the destruction of some other instance from dropping the cached one.
  if (s_Instance == this) s_Instance.reset();
}

// Replaces both functions together; installing an empty store brings back the defaults.
void StaticDataControl::InstallLanguageStore(LanguageTextStore store) { Store() = std::move(store); }

Languages StaticDataControl::CurrentLanguage() {
  return Store().CurrentLanguage ? Store().CurrentLanguage() : Languages::CHS;
}

// Both routes for language texts end here: the direct calls, and CoLoadLanguagesText, which
// InitLanguagesText gives this function as its parser.
void StaticDataControl::ParseLanguageText(Languages language, std::string_view text, bool IsFouce) {
  if (Store().InitStaticData) Store().InitStaticData(language, text, IsFouce);
}

// Resets static state only. The instance's counters, worker and load error stay, as do the parsers
// already registered. The :: is needed because the member GameArea hides the type of that name.
void StaticDataControl::ResetForTests() {
  GameArea = ::GameArea::Taskel;
  IsLoading = false;
  Store() = LanguageTextStore{};
  IsAssetBundleMode = nullptr;
  OnStartTime = nullptr;
  OnEndTime = nullptr;
}

// False while there is no worker, which covers both the time before the first load and the time
// after FailBundleLoad has dropped it. The call to Instance creates the component if it does not
// exist yet.
bool StaticDataControl::IsFinish() {
  const auto& worker = Instance().ThreadStaticDataControl;
  return worker && worker->IsFinish();
}

void StaticDataControl::InitAllStaticData(bool IsFouce) {
  // IsLoading means that a load has been started, not that one is running: the load does not clear
  // it at its end. A second call with false therefore does nothing, while one with true starts a
  // new pass.
  if (!IsFouce && IsLoading) return;
  Instance().LoadAllStaticData(IsFouce);
  IsLoading = true;
}

void StaticDataControl::LoadAllStaticData(bool IsFouce) { StartCoroutine(ThreadLoadAllStaticData(IsFouce)); }

engine::Task StaticDataControl::ThreadLoadAllStaticData(bool IsFouce) {
  // The area list is static, so the reference holds across the waits below; the filter list lives
  // in this coroutine's frame for the same span.
  const StaticDataInfoList& area = GameArea == ::GameArea::Global ? StaticDataInfoMap_Global() : StaticDataInfoMap_Default();
  const StaticDataInfoList filters = FilterTables(GameArea);
  NowLoadCount = 0;
  // For every edition this comes to 94 + 9 + 2 = 105. It is set before the first request because
  // each answered request takes one off.
  NeedLoadCount = static_cast<int32_t>(StaticDataInfoMap().size() + area.size() + filters.size());
  // This pass's own worker: a newer pass (or a failed bundle load) replacing
  // the member must not take over the texts still on their way to this one.
  const auto worker = std::make_shared<::ThreadStaticDataControl>(IsFouce);
  ThreadStaticDataControl = worker;
  engine::Log::Info(fmt::format("Start Load AllStaticData , NeedLoadCount : {}", NeedLoadCount));

  // Requests go out in registry order, but answers may come in another. Each entry's RegistryIndex
  // travels with its text for that reason.
  const std::array<const StaticDataInfoList*, 3> lists = {&StaticDataInfoMap(), &area, &filters};
  for (const StaticDataInfoList* list : lists)
    for (const StaticDataInfo& entry : *list) {
      // The entry is passed by value, so the request owns its copy. With MaxLoadCount at 3, the
      // wait below holds back the next table while three requests are still unanswered.
      StartCoroutine(ProcessLoadTextByResources(entry, worker));
      while (NowLoadCount >= MaxLoadCount) co_yield engine::WaitForEndOfFrame{};
    }
  while (NeedLoadCount > 0) co_yield engine::WaitForEndOfFrame{};

  engine::Log::Info(fmt::format("End Load AllStaticData : {}", engine::Time::realtimeSinceStartup()));
  // Started last, when every request has been answered and the worker holds the whole set that it
  // must parse in registry order. Missing texts do not hold this up, since they are counted down
  // too.
  worker->StartThread();
}

engine::Task StaticDataControl::ProcessLoadTextByResources(StaticDataInfo entry,
                                                           std::shared_ptr<::ThreadStaticDataControl> worker) {
  // Takes a load slot before the request goes out; the callback gives it back.
  ++NowLoadCount;
  // Worker and entry are captured by value, so the callback owns what it needs whenever the answer
  // arrives. A null text is logged and that table is simply not queued.
  auto queue = [this, worker, entry](std::shared_ptr<TextAsset> text) {
    if (text && worker)
      worker->Add(ThreadStaticData(entry.Path, std::move(text->text), entry.Parser, entry.RegistryIndex));
    else
      engine::Log::Error("ProcessLoadTextByResources ERROR! : " + entry.Path);
    // Both counts drop on failure as well. Otherwise one missing file would keep its slot and
    // leave ThreadLoadAllStaticData waiting for a zero that never comes: with one text missing of
    // 105, 104 are queued and the count still reaches 0.
    --NowLoadCount;
    --NeedLoadCount;
  };
  co_yield FileSystem::Instance().CoLoadTextAsync(entry.Path, queue);
}

// A coroutine cannot return the bundle, so caller and callback share one slot, the outer pointer.
// The inner pointer stays null until a bundle opens, and the callers take a null slot as failure.
engine::Task StaticDataControl::OpenTableBundle(std::string bundleName,
                                                std::shared_ptr<std::shared_ptr<AssetBundle>> out) {
  AssetBundleControl& bundles = AssetBundleControl::Instance();
  auto keep = [out](std::shared_ptr<AssetBundle> bundle) { *out = std::move(bundle); };
  // A downloaded copy is used when there is one; its absence is the usual
  // case before the first patch and not worth an error line.
  const std::string patched = BundleRoots::GetPatchPath(bundleName);
  // The error_code overload reports trouble by returning false instead of throwing, so an
  // unreadable path falls through to the shipped copy.
  std::error_code ec;
  if (std::filesystem::is_regular_file(patched, ec)) co_yield bundles.LoadFromFileAsync(patched, false, false, keep);
  // Tests the slot, not the file, so the shipped copy is also tried when a downloaded file exists
  // but does not open.
  if (!*out) co_yield bundles.LoadFromFileAsync(BundleRoots::GetPatchStreamingPath(bundleName), false, false, keep);
}

void StaticDataControl::FailBundleLoad(std::string_view bundleName) {
  engine::Log::Error("Load ab fail. File not found!");
  m_LoadFailed = true;
  m_LoadError = fmt::format("the design-table bundle \"{}\" opens neither from the downloaded nor from the shipped folder",
                            bundleName);
  engine::Log::Error("[StaticDataControl] " + m_LoadError);
  // Without a worker IsFinish answers false, so a failed load cannot pass for a finished one on
  // the strength of an earlier worker. If the Global bundle is the one that fails, the main tables
  // already queued go unparsed, since StartThread was never reached.
  ThreadStaticDataControl.reset();
}

engine::Task StaticDataControl::LoadAssetBundleStaticDataByAll(bool IsFouce, std::function<void(float)> progress) {
  // The callback may be empty. Capturing it by reference works because the parameter lives in the
  // coroutine's frame for the whole load. Progress runs 0.01, 0.25 with the main bundle open, 0.5
  // with all texts queued, then up to 1; a failed load ends before 1 is reported.
  auto report = [&progress](float value) {
    if (progress) progress(value);
  };
  // Forgets the previous attempt's failure, so a retry is judged on its own result.
  m_LoadFailed = false;
  m_LoadError.clear();
  if (OnStartTime) OnStartTime("LoadAssetBundleStaticDataByAll");
  report(0.01f);

  auto bundle = std::make_shared<std::shared_ptr<AssetBundle>>();
  co_yield OpenTableBundle(std::string(kTableBundle), bundle);
  if (!*bundle) {
    FailBundleLoad(kTableBundle);
    co_return;
  }
  report(0.25f);
  auto worker = std::make_shared<::ThreadStaticDataControl>(IsFouce);
  ThreadStaticDataControl = worker;
  auto assets = (*bundle)->LoadAllAssetsAsync();
  // allAssets is read only after this wait has ended.
  co_yield std::shared_ptr<engine::AsyncOperation>(assets);

  // The word filters ride in the same bundle, so devices run filtered too.
  const StaticDataInfoList filters = FilterTables(GameArea);
  // Read once, so one language applies to the whole pass; texts in other languages are passed
  // over.
  const Languages current = CurrentLanguage();
  for (const BundleAsset& asset : assets->allAssets) {
    // Turns an asset name into a registry path: "STANDARD" becomes "StaticData/STANDARD", found in
    // the main list with index 27.
    const std::string path = "StaticData/" + asset.name;
    const StaticDataInfo* info = StaticDataInfoMap().Find(path);
    // The Global edition skips the default variants here, because its own come from the second
    // bundle and take the same indexes.
    if (!info && GameArea != ::GameArea::Global) info = StaticDataInfoMap_Default().Find(path);
    // Only the current edition's names match: for Korea "Filter_Korea" is taken, while a plain
    // "Filter" asset matches nothing and is left out.
    if (!info) info = filters.Find(path);
    if (info) {
      if (asset.text) {
        engine::Log::Info("Load StaticData Text : " + asset.name);
        worker->Add(ThreadStaticData(info->Path, asset.text->text, info->Parser, info->RegistryIndex));
      }
      continue;
    }
    // Reached only by assets that are not tables of this edition. An asset "CHS" is looked up as
    // "StaticData/Text/CHS" and, if it is the current language, parsed on the spot.
    const Languages* language = FindLanguage("StaticData/Text/" + asset.name);
    if (language && *language == current && asset.text) {
      engine::Log::Info("Load StaticData Text : Text/" + asset.name);
      ParseLanguageText(*language, asset.text->text, IsFouce);
    }
  }

  // The variants join the same worker as the main tables, so one parse run covers both bundles and
  // the order stays that of the registry.
  if (GameArea == ::GameArea::Global) {
    auto global = std::make_shared<std::shared_ptr<AssetBundle>>();
    co_yield OpenTableBundle(std::string(kGlobalTableBundle), global);
    if (!*global) {
      FailBundleLoad(kGlobalTableBundle);
      co_return;
    }
    auto globalAssets = (*global)->LoadAllAssetsAsync();
    co_yield std::shared_ptr<engine::AsyncOperation>(globalAssets);
    for (const BundleAsset& asset : globalAssets->allAssets) {
      // An asset "DropMain" becomes "StaticData_Global/DropMain" with index 94. Names outside the
      // Global list are ignored without a message.
      const StaticDataInfo* info = StaticDataInfoMap_Global().Find("StaticData_Global/" + asset.name);
      if (info && asset.text) {
        engine::Log::Info("Load StaticData Text : " + asset.name);
        worker->Add(ThreadStaticData(info->Path, asset.text->text, info->Parser, info->RegistryIndex));
      }
    }
  }

  report(0.5f);
  // Comes after both bundles, so nothing is added once parsing has begun.
  worker->StartThread();
  while (!worker->IsFinish()) {
    // Parsing fills the second half of the bar: a LoadProgress of 0.5 is reported as 0.75.
    // Yielding after each report lets frames go on while the worker's thread parses.
    report(0.5f + 0.5f * worker->LoadProgress());
    co_yield engine::NextFrame{};
  }
  if (OnEndTime) OnEndTime("LoadAssetBundleStaticDataByAll");
  report(1.0f);
}

// A language outside the map gets the ENG text, so the result is never an empty path. This differs
// from CurrentLanguage, which falls back to CHS when no store is installed.
std::string StaticDataControl::GetLanguageTextPath(Languages inLanguages) {
  for (const auto& [path, language] : LanguagesTextMap())
    if (language == inLanguages) return path;
  return "StaticData/Text/ENG";
}

// Tries up to three sources in order. A non-empty resource text ends the task at once; otherwise
// the table bundle is read if bundle mode is on, and the file system load follows in either case.
engine::Task StaticDataControl::InitLanguagesText(Languages inLanguages, bool IsFouce, bool isFromResource) {
  if (isFromResource) {
    std::string path = GetLanguageTextPath(inLanguages);
    std::replace(path.begin(), path.end(), '\\', '/');
    engine::Log::Info("Language ReadFrom Resoure : " + path);
    auto text = engine::Resources::LoadText(path);
    // A missing or empty resource is not an error; control falls through to the other sources.
    if (text && !text->empty()) {
      ParseLanguageText(inLanguages, *text, IsFouce);
      engine::Log::Info("Language ReadFrom Resoure  OK : " + path);
      co_return;
    }
  }
  if (IsAssetBundleMode && IsAssetBundleMode()) co_yield LoadAssetBundleStaticData_Language(IsFouce);
  // Waits for the bundle step first, so when both supply a text, this one is parsed last.
  co_yield CoLoadLanguagesText(GetLanguageTextPath(inLanguages), IsFouce, ParseLanguageText, inLanguages);
}

// Opens the table bundle just for its language text; table assets get null from FindLanguage and
// are skipped. A bundle that does not open is only logged: m_LoadFailed and the worker stay
// untouched, so a language switch cannot make the table load look failed.
engine::Task StaticDataControl::LoadAssetBundleStaticData_Language(bool IsFouce) {
  auto bundle = std::make_shared<std::shared_ptr<AssetBundle>>();
  co_yield OpenTableBundle(std::string(kTableBundle), bundle);
  if (!*bundle) {
    engine::Log::Error("Load ab fail. File not found!");
    co_return;
  }
  auto assets = (*bundle)->LoadAllAssetsAsync();
  co_yield std::shared_ptr<engine::AsyncOperation>(assets);
  const Languages current = CurrentLanguage();
  for (const BundleAsset& asset : assets->allAssets) {
    const Languages* language = FindLanguage("StaticData/Text/" + asset.name);
    if (language && *language == current && asset.text) {
      engine::Log::Info("Load StaticData Text : Text/" + asset.name);
      ParseLanguageText(*language, asset.text->text, IsFouce);
    }
  }
}

// The parser is an argument, so the caller decides where the text goes. A missing file, an empty
// text or an empty parser ends the task quietly, and whatever was parsed before stays in place.
engine::Task StaticDataControl::CoLoadLanguagesText(std::string inPath, bool IsFouce, LanguageTextParser parser,
                                                    Languages inLanguage) {
  // The same shared slot as in OpenTableBundle: the callback fills it, and it is read once the
  // wait is over.
  auto loaded = std::make_shared<std::shared_ptr<TextAsset>>();
  auto keep = [loaded](std::shared_ptr<TextAsset> text) { *loaded = std::move(text); };
  co_yield FileSystem::Instance().CoLoadTextAsync(inPath, keep);
  if (*loaded && !(*loaded)->text.empty() && parser) parser(inLanguage, (*loaded)->text, IsFouce);
}
