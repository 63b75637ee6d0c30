#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShowData;

// A row of "StaticData/Dialog": one line of a story dialogue. Consecutive rows
// of one show id make a show (ShowData); an empty show id continues the show
// of the row above. Slots 2 and 3 have the same columns as slot 1.
//
// The rows and shows are built on the table-parse thread, then shared and
// read-only on the main thread until the table loads again. The derived
// texts and lists are computed on first use (main thread) and kept.
struct DialogStaticData {
  enum class E_DialogType : int32_t { Normal = 0, Drama = 1 };

  static constexpr std::string_view Black_ShowType = "Black";
  static constexpr std::string_view BlackTitle_ShowType = "BlackTitle";
  static constexpr std::string_view Full_ShowType = "PicFull";
  static constexpr std::string_view ShakeCharacter_ShowType = "ShakeCharacter";
  static constexpr std::string_view ShakeDialogCharacter_ShowType = "ShakeDialogCharacter";
  static constexpr std::string_view ShakeDialog_ShowType = "ShakeDialog";
  static constexpr std::string_view ShakeBackground_ShowType = "ShakeBackground";
  static constexpr std::string_view InputRole1Name_ShowType = "InputRole1Name";
  static constexpr std::string_view InputRole2Name_ShowType = "InputRole2Name";
  static constexpr std::string_view ShakeAll_ShowType = "ShakeAll";

  std::string ID;
  std::string ShowID;
  std::string Speaker;
  std::string Dialog = "Talk_";
  std::string Role1;
  std::string Monster1Image;
  std::string Monster1Prefab;
  std::string Role1Motion;
  std::string Role1Face;
  std::string Role1Scale;
  std::string Role1Color;
  std::string Role1Effect;
  std::string Role2;
  std::string Monster2Image;
  std::string Monster2Prefab;
  std::string Role2Motion;
  std::string Role2Face;
  std::string Role2Scale;
  std::string Role2Color;
  std::string Role2Effect;
  std::string Role3;
  std::string Monster3Image;
  std::string Monster3Prefab;
  std::string Role3Motion;
  std::string Role3Face;
  std::string Role3Scale;
  std::string Role3Color;
  std::string Role3Effect;
  std::string Music;
  std::string Sound;
  std::string DialogImagePerfab;
  bool CantSkip = false;
  int32_t DialogType = 0;
  std::string ShowType;

  // The shows by id, filled by InitStaticData.
  static inline std::map<std::string, std::shared_ptr<ShowData>, std::less<>> ShowDataMap;

  // With IsFouce false and a show already stored, nothing happens. Otherwise
  // the map is emptied and rebuilt from the text; false (logged) when the
  // text has no header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // The show of the id, or nullptr.
  static ShowData* GetShowData(std::string_view inShowID);

  // The localized speaker name and line text (a missing key reads as itself).
  const std::string& SpeakerText() const;
  const std::string& DialogText() const;
  // The cells split at every '-', empty pieces kept.
  const std::vector<std::string>& Role1Effects() const;
  const std::vector<std::string>& Role2Effects() const;
  const std::vector<std::string>& Role3Effects() const;
  const std::vector<std::string>& ShowTypes() const;

  // One of the ShowTypes pieces is exactly the word (case-sensitive).
  bool ContainsType(std::string_view inWord) const;

  // Splits at every '-', keeping empty pieces: "" gives [""], "a--b" gives
  // ["a", "", "b"].
  static std::vector<std::string> SplitList(std::string_view inCell);

 private:
  mutable std::optional<std::string> m_SpeakerText;
  mutable std::optional<std::string> m_DialogText;
  mutable std::optional<std::vector<std::string>> m_Role1Effects;
  mutable std::optional<std::vector<std::string>> m_Role2Effects;
  mutable std::optional<std::vector<std::string>> m_Role3Effects;
  mutable std::optional<std::vector<std::string>> m_ShowTypes;
};
BOOST_DESCRIBE_STRUCT(DialogStaticData, (),
                      (ID, ShowID, Speaker, Dialog, Role1, Monster1Image, Monster1Prefab, Role1Motion, Role1Face,
                       Role1Scale, Role1Color, Role1Effect, Role2, Monster2Image, Monster2Prefab, Role2Motion,
                       Role2Face, Role2Scale, Role2Color, Role2Effect, Role3, Monster3Image, Monster3Prefab,
                       Role3Motion, Role3Face, Role3Scale, Role3Color, Role3Effect, Music, Sound, DialogImagePerfab,
                       CantSkip, DialogType, ShowType))

// One show: its id and its lines in table order (at least one when built
// from the table).
struct ShowData {
  std::string ShowID;
  std::vector<std::shared_ptr<DialogStaticData>> DialogueDatas;
};
