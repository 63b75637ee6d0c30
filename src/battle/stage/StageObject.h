#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

struct SceneStaticData;

// A stage button of a stage map: its kind, the boss's elements, its name,
// the stars earned, the locked and cleared marks, the level it needs and the
// energy of the next run. Authored layouts carry it and wire OnClick to
// their button; the owning screen sets the stage and onClick.
//
// Main thread only.
class StageObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StageObject";
  static constexpr std::string_view kStoryText = "STORY";
  static constexpr std::string_view kBattleText = "BATTLE";
  static constexpr engine::Color kStoryTint{0, 0, 1, 0.5f};
  static constexpr engine::Color kBattleTint{1, 0, 0, 0.5f};
  // The most boss element icons shown.
  static constexpr size_t kMaxElementIcons = 3;

  // The handlers the layouts' buttons name.
  static void RegisterHandlers();

  engine::Ref<engine::Text> TypeText;
  engine::Ref<engine::Image> TitleImage;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::GameObject> Star;
  std::vector<engine::Ref<engine::GameObject>> GetStar;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Clear;
  std::vector<engine::Ref<engine::Image>> TypeList;
  engine::Ref<engine::Text> LevelValue;
  engine::Ref<engine::Text> Energy;
  ::SceneStaticData* SceneStaticData = nullptr;
  std::function<void(StageObject*)> onClick;

  // Fills the button for the stage; nothing without one.
  void SetData(::SceneStaticData* inStaticData);
  void Refresh() { SetData(SceneStaticData); }
  // Refused while the locked cover shows.
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(StageObject, (engine::Behaviour),
                      (TypeText, TitleImage, Name, Bg, Count, Star, GetStar, Lock, Select, Clear, TypeList, LevelValue,
                       Energy))
