#pragma once

#include <boost/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// What the game server decides for an account, as the content's tables lay
// it down: which stages exist, which are open from the start and which a
// clear opens next, and which feature switches the shipped rows ask for.
struct StageRules {
  std::set<std::string, std::less<>> stageIDs;
  // Stages with DefaultOpen set: a new account has their records.
  std::vector<std::string> defaultOpen;
  // A stage's NextID, split at "-": a clear opens each of them.
  std::map<std::string, std::vector<std::string>, std::less<>> nextStages;
};
// The stage table's rules; none without content.
StageRules ReadStageRules(const std::filesystem::path& inContent);

// The feature switches the shipped rows name in their switch columns
// (VersionControl and the like), the GM switches excepted: those are the
// GM accounts' alone. None without content.
std::set<int> ReadFeatureSwitches(const std::filesystem::path& inContent);

// The GM switches: the GM tools and the stage list's pass button.
inline const std::set<int> kGmFeatureSwitches{1, 2};

// The account copy's feature-switch text: standard Base64 of the bytes,
// switch n at bit n % 8 of byte n / 8. No switches: the empty text.
std::string FeatureBits(const std::set<int>& inSwitches);

// The accounts the server answers GM routes for: those it was told by id or
// by name (the name the player gave), and those whose record carries the
// flag "GM". Every other account is refused with the error below. Shared
// between the server's threads; every use locks.
class GmAccounts {
 public:
  // The refusal: the GM switch is off for the account.
  static constexpr std::string_view kRefusedID = "Version Disable";
  static constexpr std::string_view kRefusedMessage = "GM routes answer GM accounts only";

  void AddID(std::string inAccountID);
  void AddName(std::string inName);
  bool IsGM(const boost::json::object& inAccount) const;

  // GM routes: every route of the GM handler, and any other handler's
  // method whose name starts with "GM" ("AccountHandler.GMAddMoney",
  // "StarHandler.GM_SetStarDKP"), and the mail box's test mail
  // ("MailHandler.SendTestMail").
  static bool IsGmRoute(std::string_view inRoute);

 private:
  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> ids_;
  std::set<std::string, std::less<>> names_;
};

// The rows of a comma-separated content table under their header's names;
// a missing table has none.
std::vector<std::map<std::string, std::string>> ReadContentTable(const std::filesystem::path& inPath);

}  // namespace devserver
