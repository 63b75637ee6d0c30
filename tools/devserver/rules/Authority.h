#pragma once

#include "hosts/DevServer.h"
#include "engine/platform/SignInCredential.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <filesystem>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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

// The sessions the server has issued: one live session per account, made
// at a login that asks for one ("NSession") and ended by the next such login
// of the same account, or by "AccountHandler.RemoveSession". Every request
// but those that come before a session exists must carry the live session
// of the account its "AID" names; the routes then read "AID" as proven.
// Shared between the server's threads; every use locks.
class SessionTable {
 public:
  static constexpr std::string_view kErrorID = "SessionError";

  // A new session for the account, ending the one it had: its id, 32
  // random hex digits from the system's generator.
  std::string Start(const std::string& inAccountID);
  void End(std::string_view inAccountID);
  bool IsLive(std::string_view inAccountID, std::string_view inSession) const;

  // Routes a client sends before it has a session, none of which reads or
  // changes an account: the login that asks for one, the bulletin, server
  // status and list, the account check, the start-up log, the SDK keys and
  // the rewarded videos' limits, and the patch routes.
  static bool IsOpenRoute(const ReceivedRequest& inRequest);
  // The dispatcher's entry check: "SessionError" for a request that needs a
  // session and does not carry its account's live one; none otherwise.
  std::optional<Reply> Check(const ReceivedRequest& inRequest) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> live_;
};

// The sign-in providers' and the publishers' credentials, checked as the
// game server checks a provider's token before it trusts the id that comes
// with it. The desktop stand-ins sign with a key the server is given as
// well (--sign-in-key); the format is engine::SignInCredential's. A
// credential is taken only within a short window from its issue, and only
// once (the caller keeps the nonces taken, UsedSignInNonces). A server
// without the key can verify nothing and refuses every such sign-in.
class SignInVerifier {
 public:
  // How long after its issue a credential is still taken, and how far its
  // time may run ahead of the server's clock (the device's clock is not the
  // server's).
  static constexpr std::int64_t kWindowSeconds = 300;
  static constexpr std::int64_t kClockSkewSeconds = 60;

  SignInVerifier() = default;
  explicit SignInVerifier(std::string inKey) : key_(std::move(inKey)) {}

  bool HasKey() const { return !key_.empty(); }
  // What the credential claims, when it is one of those issuers' for that
  // user id and its time lies within the window before inNow (seconds since
  // the epoch); none otherwise.
  std::optional<engine::SignInCredential::Claims> Check(std::string_view inCredential, std::string_view inUserID,
                                                        std::initializer_list<std::string_view> inIssuers,
                                                        std::int64_t inNow) const;
  // A credential as the stand-ins issue it (the server's tests sign with it).
  std::string Sign(std::string_view inIssuer, std::string_view inUserID, std::int64_t inIssuedAt,
                   std::string_view inNonce) const;

 private:
  std::string key_;
};

// The credentials a server has taken, by issuer and nonce, with their issue
// time. One past the window cannot be taken again anyway, so Take forgets
// those. Plain data, kept with the accounts under their lock.
struct UsedSignInNonces {
  KeptMap<std::int64_t> issuedAt;

  bool IsUsed(const engine::SignInCredential::Claims& inClaims) const;
  void Take(const engine::SignInCredential::Claims& inClaims, std::int64_t inNow);
};

// One login secret as the server keeps it: a random salt and the hex
// SHA-256 of the salt and the secret, never the secret itself.
struct LoginSecretRecord {
  std::string salt;
  std::string hash;
};
BOOST_DESCRIBE_STRUCT(LoginSecretRecord, (), (salt, hash))

// The login secrets of one account, one for each device it was given to:
// the server issues one with each session that a login gives without one
// (a new account, a provider's or publisher's user on another device), and
// a later login proves the account by any of them. `held` once a secret
// has surely reached its device: a later login came with it, or the session
// that came with it was used. Plain data, kept with the accounts.
struct AccountLoginSecrets {
  // The most secrets an account keeps; a new one beyond it pushes out the oldest.
  static constexpr std::size_t kMaxSecrets = 8;

  std::vector<LoginSecretRecord> secrets;
  bool held = false;

  // A new random secret (64 hex digits) for one more device; the secret
  // goes to the device, its hash stays here.
  std::string Issue();
  // Whether the secret is one of the account's, compared in constant time.
  bool Matches(std::string_view inSecret) const;
};
BOOST_DESCRIBE_STRUCT(AccountLoginSecrets, (), (secrets, held))

// The rows of a comma-separated content table under their header's names;
// a missing table has none.
std::vector<std::map<std::string, std::string>> ReadContentTable(const std::filesystem::path& inPath);

// One item of a drop at its least count, as a fixed reward (a first clear,
// a quest) pays it with no dice.
struct FixedDrop {
  std::string itemID;
  std::int64_t count = 0;
};
// The content's item drops (DropMain.txt) by drop id, each row at its least
// count; a row of another drop type or without a count is left out.
std::map<std::string, std::vector<FixedDrop>, std::less<>> ReadFixedItemDrops(const std::filesystem::path& inContent);

}  // namespace devserver
