#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The quick toast: like the ordinary toast, but messages that arrive
// together show WaittiingTime apart (0, 0.3, 0.6 s ... after the first).
// StackMessageList holds the messages shown or waiting, oldest first; a
// message leaves it when its toast goes, whatever removes the toast (its
// animation's end, a scene change), so later messages are never timed
// against toasts that are gone.
class FloatingUpMessage_Fast : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FloatingUpMessage_Fast";
  static constexpr std::string_view Name = "UI/FloatingUp/FloatingUpMessage_Fast";

  static inline float WaittiingTime = 0.3f;
  static inline std::vector<std::string> StackMessageList;
  // Game time at which the second message of a burst shows.
  static inline float NextShowTime = 0;

  engine::Ref<engine::Text> Message;

  // Queues the message; it shows on the main canvas.
  static void Show(std::string_view text);
  void OnClose();

  static void ResetForTests();

 protected:
  void OnDestroy() override;

 private:
  static engine::Task CoShow(std::string text, float delay);
  static void Forget(const std::string& text);
  void LeaveList();

  std::string entry_;
  bool listed_ = false;
};
BOOST_DESCRIBE_STRUCT(FloatingUpMessage_Fast, (engine::Behaviour), (Message))
