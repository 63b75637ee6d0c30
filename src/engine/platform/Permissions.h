#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the player answers the system's permission prompt.
//   Grant      - allowed.
//   Deny       - refused; the system will prompt again on the next request.
//   DenyAlways - refused with "don't ask again"; later requests show no prompt
//                and only the app's settings page can turn it on.
enum class PermissionAnswer { Grant, Deny, DenyAlways };

// Parses "grant", "deny", "denyalways" (also "deny-always", "never"); case
// does not matter. Returns false and leaves `out` alone on anything else.
bool ParsePermissionAnswer(std::string_view text, PermissionAnswer& out);

// The Android runtime permissions and the Android API level.
//
// The desktop stand-in keeps one state per permission name (never asked,
// granted, refused, refused for good) and answers every system prompt from a
// script, at once, inside Request(). Names are the platform's permission names
// ("android.permission.READ_PHONE_STATE"); the short form without the
// "android.permission." prefix names the same permission. Other names are
// kept as given.
//
// Game side:
//   IsGranted(name)        - the permission check.
//   ShouldAskAgain(name)   - true while the player has refused and may still be
//                            prompted; false when granted, never asked, or
//                            refused for good.
//   Request(name)          - shows the system prompt and returns; the answer is
//                            applied before it returns. No prompt when already
//                            granted or refused for good.
//   OpenAppSettings()      - opens the app's settings page.
//   ApiLevel()             - the Android API level (default 30).
//
// Scripting (tests, the command line):
//   SetApiLevel(n);
//   SetAnswer(name, PermissionAnswer::Deny);          // every prompt for `name`
//   SetAnswers(name, {Deny, Deny, Grant});            // prompt by prompt; the
//                                                     // last one then repeats
//   SetAnswerForAll(PermissionAnswer::Grant);         // names with no script
//   SetGranted(name, true);                           // state before any prompt
//   SetSettingsGrants(true);                          // the player switches the
//                                                     // refused ones on when the
//                                                     // settings page opens
// Without a script every prompt is answered Grant.
//
// A phone keeps what the player allowed whatever becomes of the app (a kill,
// a crash, a power loss). KeepGrantsIn(file) keeps the stand-in's grants in
// a file, one permission a line: the ones it lists are granted at once, and
// each new grant is written there before the call that made it returns.
//
// Process-wide; main thread only. Reset() restores the defaults.
class Permissions {
 public:
  static bool IsGranted(const std::string& name);
  static bool ShouldAskAgain(const std::string& name);
  static void Request(const std::string& name);
  static void OpenAppSettings();
  static int ApiLevel();

  static void SetApiLevel(int level);
  static void SetAnswer(const std::string& name, PermissionAnswer answer);
  static void SetAnswers(const std::string& name, std::vector<PermissionAnswer> answers);
  static void SetAnswerForAll(PermissionAnswer answer);
  static void SetGranted(const std::string& name, bool granted);
  static void SetSettingsGrants(bool grants);
  static void KeepGrantsIn(const std::filesystem::path& file);

  // What tests read.
  static int promptCount(const std::string& name);  // prompts shown for `name`
  static int requestCount(const std::string& name); // Request() calls for `name`
  static int settingsOpenCount();

  static void Reset();
};

}  // namespace engine
