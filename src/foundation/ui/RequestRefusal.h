#pragma once

#include "net/WWWError.h"

#include <span>
#include <string_view>

// A request the player pressed for answers the press, whatever became of it.
// A refusal the screen's own table names (by the error's id, or by the text
// the stage routes carry as the error's message) shows that table's text;
// any other refusal, and an answer that could not be read (no error given),
// shows the request failure box. A lost connection never gets here: the
// request layer resends it, or asks the player first.
namespace RequestRefusal {

struct Text {
  std::string_view Error;
  std::string_view Key;
};

// Says that the server could not complete the request.
inline constexpr std::string_view FailureKey = "UI_MsgBox_NetError";

// The text key for the error: its table's, else FailureKey.
std::string_view KeyFor(const WWWError* inError, std::span<const Text> inTable = {});
// The text in a message box titled "UI_MsgBox_Msg", above every panel.
void Show(const WWWError* inError, std::span<const Text> inTable = {});

}  // namespace RequestRefusal
