#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The prompt that asks the player to rate the game in the platform store,
// shown after a reveal once the server asked for it.
class CommentUIControl : public UIPanel<CommentUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CommentUIControl";
  static constexpr std::string_view Name = "UI/Store/New/CommentUIControl";
  static constexpr bool IsPopup = true;

  // Run when the prompt is hidden.
  std::function<void()> onDisable;

  // Loads or finds the prompt on the dialog canvas without showing it.
  static void GetPanel(std::function<void(CommentUIControl*)> inCallback);
  // Loads or finds it on the main canvas and shows it.
  static void ShowPanel(std::function<void(CommentUIControl*)> inCallback);

  // Closes the prompt and opens the game's page in the platform store.
  void OnOK();
  void OnNO();

 protected:
  void OnDisable() override {
    if (onDisable) onDisable();
  }

 private:
  void Close();
};
BOOST_DESCRIBE_STRUCT(CommentUIControl, (UIPanel<CommentUIControl>), ())
