#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The prompt at the end of a story stage: a title with Next and Lobby, or
// Lobby alone. It answers its caller once with the choice (true for Next)
// and sends nothing. Lives in the battle scene's panel registry. Main thread
// only.
class StoryEndGameUIControl : public UIPanel<StoryEndGameUIControl> {
 public:
  static constexpr std::string_view kTypeName = "StoryEndGameUIControl";
  static constexpr std::string_view Name = "UI/Stage/StoryEndGameUIControl";

  engine::Ref<engine::Text> Title;
  // The Next button's label; the button is its parent object.
  engine::Ref<engine::Text> OKText;
  std::function<void(bool)> Callback;

  static void ShowPanel(bool inIsBattleStory, bool inSingleButton, std::function<void(bool)> inCallback);

  void BattleStoryShow(bool inSingleButton, std::function<void(bool)> inCallback);
  void PetStoryShow(bool inSingleButton, std::function<void(bool)> inCallback);
  void OnNext() { Answer(true); }
  void OnLobby() { Answer(false); }

 private:
  void ShowNextButton(bool inShow);
  void Answer(bool inGoOn);
};
BOOST_DESCRIBE_STRUCT(StoryEndGameUIControl, (UIPanel<StoryEndGameUIControl>), (Title, OKText))
