#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "foundation/core/GameArea.h"
#include "foundation/core/HookRegistry.h"
#include "tables/Languages.h"
#include "tables/ThreadStaticDataControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AssetBundle;

// A table's parser: its row class's InitStaticData (text, IsFouce) → success.
using StaticDataParser = ThreadStaticData::InitFunctionType;
// A language text's parser: the localized text store's InitStaticData.
using LanguageTextParser = std::function<void(Languages, std::string_view text, bool IsFouce)>;

// The parser of a table whose row class has not registered yet: it takes the
// text and does nothing. The area that owns the row class registers its
// InitStaticData in its place (StaticDataControl::RegisterParser).
StaticDataParser PendingStaticDataParser(std::string_view rowClass);

// One registered table: its path (also the resource path of its text, and
// "StaticData/" + the bundle asset name), its parser and its place in the
// registry, which is the order the parse worker parses in.
struct StaticDataInfo {
  std::string Path;
  StaticDataParser Parser;
  int32_t RegistryIndex = 0;
};

// Registered tables in registry order, looked up by path.
class StaticDataInfoList {
 public:
  StaticDataInfoList() = default;
  explicit StaticDataInfoList(std::vector<StaticDataInfo> entries) : m_Entries(std::move(entries)) {}

  const StaticDataInfo* Find(std::string_view path) const;
  StaticDataInfo* Find(std::string_view path);
  bool contains(std::string_view path) const { return Find(path) != nullptr; }
  std::size_t size() const { return m_Entries.size(); }
  auto begin() const { return m_Entries.begin(); }
  auto end() const { return m_Entries.end(); }

 private:
  std::vector<StaticDataInfo> m_Entries;
};

// The localized text store as the table loaders see it; the store installs
// itself. Until it does, the current language is CHS and language texts go
// nowhere.
struct LanguageTextStore {
  std::function<Languages()> CurrentLanguage;
  LanguageTextParser InitStaticData;
};
BOOST_DESCRIBE_STRUCT(LanguageTextStore, (), (CurrentLanguage, InitStaticData))

// The registry of every design table and the loader that fills them. A
// component on the application object's scene object (ServiceHost), reached
// through Instance.
//
// Two full loads, each handing the texts to a new parse worker that parses
// them on its thread in registry order:
//   - the resource-folder load, InitAllStaticData: every table text read
//     through the resource loader, at most MaxLoadCount at a time;
//   - the bundle load, LoadAssetBundleStaticDataByAll: every table asset of
//     the design-table bundle "staticdata/staticdata.assetbundle" (downloaded
//     root first, then shipped) and, for the Global edition, of
//     "staticdata/staticdata_global.assetbundle"; it reports progress 0..1
//     and, when a bundle opens from neither root, fails: no table is
//     queued and IsLoadFailed says so, for the start-up to stop on.
// GameArea picks the edition's variant of the nine area tables and of the
// word filters. The row classes' maps may be read once IsFinish is true.
//
// Language texts are loaded on demand (InitLanguagesText) and parsed at once
// on the main thread by the localized text store.
//
// Main thread only.
class StaticDataControl final : public engine::Behaviour {
 public:
  static StaticDataControl& Instance();

  // The edition whose variants the next full load takes; the start-up copies
  // the build's edition here before each full load.
  static inline ::GameArea GameArea = ::GameArea::Taskel;
  static inline bool IsLoading = false;

  int32_t NowLoadCount = 0;
  int32_t NeedLoadCount = 0;
  int32_t MaxLoadCount = 3;
  // The newest full load's worker; none before the first.
  std::shared_ptr<::ThreadStaticDataControl> ThreadStaticDataControl;

  // The registry, in the order the tables are listed for the game. Its
  // paths and order are fixed here; the parsers are the areas' own.
  static const std::vector<std::pair<std::string, Languages>>& LanguagesTextMap();
  static const StaticDataInfoList& StaticDataInfoMap();
  static const StaticDataInfoList& StaticDataInfoMap_Global();
  static const StaticDataInfoList& StaticDataInfoMap_Default();
  // The two word-filter tables of an edition ("StaticData/Filter",
  // "StaticData/NameFilter", with "_SouthAsia" or "_Korea" for those).
  static StaticDataInfoList FilterTables(::GameArea area);
  // An area's row class takes over the parsing of one registered table
  // (an edition variant is registered under its own path). False, logged,
  // for a path the registry does not list. Run at install, before any load;
  // a load under way keeps the parsers it started with.
  static bool RegisterParser(std::string_view path, StaticDataParser parser);
  // The registered tables whose row class has not taken over their parsing
  // yet, in registry order (main, Global, default), with that class's name:
  // their texts load and are dropped.
  struct PendingTable {
    std::string Path;
    std::string RowClass;
  };
  static std::vector<PendingTable> PendingTables();

  // Starts the resource-folder load unless one was started before (or with
  // IsFouce, always).
  static void InitAllStaticData(bool IsFouce);
  void LoadAllStaticData(bool IsFouce);
  engine::Task ThreadLoadAllStaticData(bool IsFouce);
  // Queues the table's text on `worker`, the worker of the pass that asked.
  engine::Task ProcessLoadTextByResources(StaticDataInfo entry, std::shared_ptr<::ThreadStaticDataControl> worker);

  // The bundle load; the task ends when the tables are parsed or the load
  // failed.
  engine::Task LoadAssetBundleStaticDataByAll(bool IsFouce, std::function<void(float)> progress);
  // The last bundle load opened neither bundle root's copy of a table bundle.
  bool IsLoadFailed() const { return m_LoadFailed; }
  const std::string& LoadError() const { return m_LoadError; }

  // The newest worker has parsed every queued table.
  static bool IsFinish();

  static std::string GetLanguageTextPath(Languages inLanguages);
  engine::Task InitLanguagesText(Languages inLanguages, bool IsFouce, bool isFromResource);
  engine::Task LoadAssetBundleStaticData_Language(bool IsFouce);
  engine::Task CoLoadLanguagesText(std::string inPath, bool IsFouce, LanguageTextParser parser, Languages inLanguage);

  static void InstallLanguageStore(LanguageTextStore store);
  static Languages CurrentLanguage();
  static void ParseLanguageText(Languages language, std::string_view text, bool IsFouce);

  // What the application object answers for these; it installs them.
  // Without them the game runs from the resource folder and nothing is timed.
  static inline std::function<bool()> IsAssetBundleMode;
  static inline std::function<void(std::string_view step)> OnStartTime;
  static inline std::function<float(std::string_view step)> OnEndTime;

  static void ResetForTests();

 protected:
  void OnDestroy() override;

 private:
  engine::Task OpenTableBundle(std::string bundleName, std::shared_ptr<std::shared_ptr<AssetBundle>> out);
  void FailBundleLoad(std::string_view bundleName);

  static inline engine::Ref<StaticDataControl> s_Instance;
  static StaticDataInfoList& MainMap();
  static StaticDataInfoList& GlobalMap();
  static StaticDataInfoList& DefaultMap();
  bool m_LoadFailed = false;
  std::string m_LoadError;
};
GAME_HOOKS(StaticDataControl, IsAssetBundleMode);
GAME_HOOKS(StaticDataControl, OnStartTime);
GAME_HOOKS(StaticDataControl, OnEndTime);
