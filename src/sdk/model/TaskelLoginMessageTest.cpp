/*
 * Checks the login answer's parsing and its log line. Payloads are joined with the same separator
 * that Parse then splits on, so the cases describe parts instead of raw text.
 */
#include "sdk/model/TaskelLoginMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr std::string_view kSep = "[taskel@login]";

// Puts the separator between parts only, so an empty part leaves two separators side by side and
// must come back as an empty string.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  bool first = true;
  for (std::string_view part : parts) {
    if (!first) text += kSep;
    text += part;
    first = false;
  }
  return text;
}

// One payload with the status and user expected from it; nullopt means that User must give none.
struct Case {
  const char* name;
  std::string payload;
  const char* status;
  std::optional<TaskelSDKUserInfo> user;
};

TEST(TaskelLoginMessage, FieldsAreReadByTheirPlace) {
  const Case cases[] = {
      {"a full answer", Join({"TRUE", "7", "u1", "tok", "qq"}), "TRUE", TaskelSDKUserInfo{"7", "u1", "tok", "qq"}},
      {"later parts ignored", Join({"TRUE", "7", "u1", "tok", "qq", "x"}), "TRUE", TaskelSDKUserInfo{"7", "u1", "tok", "qq"}},
      {"an empty user id keeps its place", Join({"TRUE", "7", "", "tok", "qq"}), "TRUE",
       TaskelSDKUserInfo{"7", "", "tok", "qq"}},
      {"four parts", Join({"TRUE", "7", "u1", "tok"}), "TRUE", std::nullopt},
      {"a cancel", "CANCEL", "CANCEL", std::nullopt},
      {"a logout", "LOGOUT", "LOGOUT", std::nullopt},
      {"nothing", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TaskelLoginMessage message = TaskelLoginMessage::Parse(c.payload, kSep);
    EXPECT_EQ(message.Status(), c.status);
    const std::optional<TaskelSDKUserInfo> user = message.User();
    // The assertion ends the test when only one side has a user. Past it both have one or neither
    // does, so checking user alone is enough before both are read.
    ASSERT_EQ(user.has_value(), c.user.has_value());
    if (!user) continue;
    EXPECT_EQ(user->ChannelID, c.user->ChannelID);
    EXPECT_EQ(user->TaskelID, c.user->TaskelID);
    EXPECT_EQ(user->Token, c.user->Token);
    EXPECT_EQ(user->Channel, c.user->Channel);
  }
}

TEST(TaskelLoginMessage, TheLogTextNeverCarriesTheTokenNorTheWholeUserID) {
  // The four payloads cover each way to the log line: a full user, a "TRUE" one part short, a
  // token standing where the status belongs, and an unknown status followed by the token. The
  // first logs the user as "u***", the last logs "an unknown status (2 parts)".
  for (const std::string& payload :
       {Join({"TRUE", "7", "user42", "tok-5ecret", "qq"}), Join({"TRUE", "7", "user42", "tok-5ecret"}),
        std::string("tok-5ecret"), Join({"ODD", "tok-5ecret"})}) {
    SCOPED_TRACE(payload);
    const std::string text = TaskelLoginMessage::Parse(payload, kSep).LogText();
    EXPECT_EQ(text.find("tok-5ecret"), std::string::npos) << text;
    EXPECT_EQ(text.find("user42"), std::string::npos) << text;
  }
}

}  // namespace
