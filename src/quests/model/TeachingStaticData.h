#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One step of "StaticData/Teaching". The rows that share an ID form one
// tutorial, whose steps run in file order. The start conditions are read from
// a tutorial's first row, ContinueTeachID and NoAutoSave from the row it ends
// on.
//
// Filled on the table-parse thread; read on the main thread after the load.
struct TeachingStaticData {
  enum class eType : int32_t { Operating = 0, Directions = 1, Ignore = 2, Prefab = 3 };
  enum class eTriggerType : int32_t { None = 0, Lobby = 1, EndBattle = 2, BackStage = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(eType, Operating, Directions, Ignore, Prefab)
  BOOST_DESCRIBE_NESTED_ENUM(eTriggerType, None, Lobby, EndBattle, BackStage)

  // Rows of ID 0 are ignored.
  int32_t ID = 0;
  eType ShowType = eType::Operating;
  std::string Focus;
  std::string FocusTag;
  std::string Sound;
  std::string Info;
  std::string Info2;
  bool SetComplated_OnStart = false;
  bool SetComplated_OnClick = false;
  int32_t Condition_TeachID = 0;
  std::string Condition_Stage;
  int32_t Condition_TeachID_Disable = 0;
  // Hero and item ids joined by '-'.
  std::string Condition_Role;
  std::string Condition_NoRole;
  std::string Condition_Item;
  std::string Condition_NoItem;
  eTriggerType TriggerType = eTriggerType::None;
  int32_t ContinueTeachID = 0;
  bool NoAutoSave = false;
  bool FisrtFail = false;
  bool TimePause = false;
  std::string Prefab;
  bool DontCheckPreID = false;
  // A feature switch that must be on; empty for always.
  std::string Version;

  // The column split at every '-', empty pieces kept: whoever tests a list
  // skips them, so an empty column (or "-") is no condition.
  std::vector<std::string> Condition_RoleList() const { return Split(Condition_Role); }
  std::vector<std::string> Condition_NoRoleList() const { return Split(Condition_NoRole); }
  std::vector<std::string> Condition_ItemList() const { return Split(Condition_Item); }
  std::vector<std::string> Condition_NoItemList() const { return Split(Condition_NoItem); }

  // With IsFouce false and tutorials already loaded, nothing happens (true).
  // Otherwise the map and the three lists are emptied and refilled. False
  // (logged, everything empty) for a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();

  // The tutorial's rows in file order; an empty list for an unknown id.
  // Valid until the next load.
  static const std::vector<TeachingStaticData>& GetStaticDataList(int32_t inID);
  static const std::map<int32_t, std::vector<TeachingStaticData>>& StaticDataMap() { return s_StaticDataMap; }
  // Every tutorial id with a Lobby, BackStage and EndBattle row, each once,
  // in the order of its first such row. The lists themselves, not copies.
  static std::vector<int32_t>& ContinueOnLobbyList() { return s_LobbyList; }
  static std::vector<int32_t>& GetStaticDataList_BackToStage() { return s_BackStageList; }
  static std::vector<int32_t>& GetStaticDataList_IsBattle() { return s_BattleList; }
  static bool IsShowOnLobby(int32_t inID);
  static std::vector<int32_t> GetIDs();
  // The id of the file's last row (not the largest id); 0 before loading.
  static int32_t FinalTeachingID() { return s_FinalTeachingID; }

 private:
  static std::vector<std::string> Split(std::string_view inColumn);

  static inline std::map<int32_t, std::vector<TeachingStaticData>> s_StaticDataMap;
  static inline std::vector<int32_t> s_LobbyList;
  static inline std::vector<int32_t> s_BackStageList;
  static inline std::vector<int32_t> s_BattleList;
  static inline int32_t s_FinalTeachingID = 0;
};
BOOST_DESCRIBE_STRUCT(TeachingStaticData, (),
                      (ID, ShowType, Focus, FocusTag, Sound, Info, Info2, SetComplated_OnStart, SetComplated_OnClick,
                       Condition_TeachID, Condition_Stage, Condition_TeachID_Disable, Condition_Role, Condition_NoRole,
                       Condition_Item, Condition_NoItem, TriggerType, ContinueTeachID, NoAutoSave, FisrtFail,
                       TimePause, Prefab, DontCheckPreID, Version))
