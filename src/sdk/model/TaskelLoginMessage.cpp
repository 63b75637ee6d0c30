/*
 * Splits a login answer into parts, from which the status, the user and the log line are then read
 * by index.
 */
#include "sdk/model/TaskelLoginMessage.h"

#include "sdk/model/MaskedText.h"

#include <fmt/format.h>

TaskelLoginMessage TaskelLoginMessage::Parse(std::string_view inPayload, std::string_view inSeparator) {
  TaskelLoginMessage message;
  if (inPayload.empty()) return message;
  // An empty separator is found at position 0 and removes nothing, so the loop below would never
  // end.
  if (inSeparator.empty()) {
    message.Parts.emplace_back(inPayload);
    return message;
  }
  for (;;) {
    const auto at = inPayload.find(inSeparator);
    // Without a further separator substr takes the whole rest, so the last part is stored before
    // the break. With "|" as separator, "TRUE|7||tok" gives "TRUE", "7", "" and "tok".
    message.Parts.emplace_back(inPayload.substr(0, at));
    if (at == std::string_view::npos) break;
    inPayload.remove_prefix(at + inSeparator.size());
  }
  return message;
}

std::string TaskelLoginMessage::Status() const { return Parts.empty() ? std::string() : Parts.front(); }

std::optional<TaskelSDKUserInfo> TaskelLoginMessage::User() const {
  if (Status() != "TRUE" || Parts.size() < 5) return std::nullopt;
  return TaskelSDKUserInfo{Parts[1], Parts[2], Parts[3], Parts[4]};
}

std::string TaskelLoginMessage::LogText() const {
  if (Parts.empty()) return "(empty)";
  // A "TRUE" with fewer than five parts has no user and falls through to the status line, as "TRUE
  // (4 parts)".
  if (std::optional<TaskelSDKUserInfo> user = User())
    return fmt::format("TRUE, channel id '{}', user {}, channel '{}'", user->ChannelID, MaskedText(user->TaskelID),
                       user->Channel);
  // Only a known status: whatever else an answer carries may be the token.
  const std::string status = Status();
  const bool known = status == "TRUE" || status == "FALSE" || status == "CANCEL" || status == "LOGOUT";
  return fmt::format("{} ({} parts)", known ? status : std::string("an unknown status"), Parts.size());
}
