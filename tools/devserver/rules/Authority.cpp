/*
 * Decides who a request speaks for and what that account may do, and reads the content tables that
 * some of those rules come from. A sign-in credential is checked for its signature and age, its
 * nonce is looked up and then taken, and a session is started that later requests must carry.
 * Sessions and the GM lists are guarded by their own mutexes. The table readers turn
 * comma-separated text into rows keyed by column name, from which the stage, feature switch and
 * drop rules are built.
 */
#include "rules/Authority.h"

#include "rules/AccountJson.h"
#include "engine/platform/SignInCredential.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace devserver {

namespace {

// Returns at least one part, and keeps empty ones: "a--b" split at '-' gives "a", "" and "b", and
// an empty text gives one empty part. Callers skip the empty parts where they mean nothing.
std::vector<std::string> Split(std::string_view inText, char inSeparator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = inText.find(inSeparator, start);
    parts.emplace_back(inText.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The number must fill the whole text, so "12x" and "" are refused. Negative numbers are refused
// too, because FeatureBits uses the number as a bit position. The output may have been written
// even when the answer is false.
bool ParseSwitch(std::string_view inText, int& out) {
  auto [end, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), out);
  return ec == std::errc() && end == inText.data() + inText.size() && out >= 0;
}

// A design-table column that holds feature switches: VersionControl,
// VersionControls, VERSION_SWITCH, Version.
bool IsSwitchColumn(std::string_view inHeader) {
  std::string upper(inHeader);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.find("VERSION") != std::string::npos;
}

// The whole text, embedded NULs and all, as the routes read it: the gate
// must prove the very account the route then serves.
std::string_view Field(const boost::json::object& inData, std::string_view inKey) {
  // A missing or mistyped field reads as empty, which IsLive refuses. The view points into the
  // request's data and is good only as long as that data is.
  const boost::json::value* value = inData.if_contains(inKey);
  return value && value->is_string() ? std::string_view(value->get_string()) : std::string_view();
}

// Issue and Matches both hash through here, salt first and then secret. Changing that order or the
// digest would make the records already kept match nothing.
std::string SaltedHash(std::string_view inSalt, std::string_view inSecret) {
  std::string message;
  message.append(inSalt).append(inSecret);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A digest that cannot be made must not pass for one that matches.
  if (EVP_Digest(message.data(), message.size(), digest, &length, EVP_sha256(), nullptr) != 1) std::abort();
  return engine::SignInCredential::Hex(digest, length);
}

// The issuer is part of the key, so the same nonce from two issuers counts as two different
// sign-ins.
std::string NonceKey(const engine::SignInCredential::Claims& inClaims) { return inClaims.issuer + "." + inClaims.nonce; }

}  // namespace

std::string SessionTable::Start(const std::string& inAccountID) {
  std::string session = engine::SignInCredential::RandomHex(16);
  std::lock_guard lock(mutex_);
  // An account has one live session: a new sign-in overwrites the old one, and requests still
  // carrying that are refused from then on.
  live_[inAccountID] = session;
  return session;
}

void SessionTable::End(std::string_view inAccountID) {
  std::lock_guard lock(mutex_);
  if (auto it = live_.find(inAccountID); it != live_.end()) live_.erase(it);
}

bool SessionTable::IsLive(std::string_view inAccountID, std::string_view inSession) const {
  if (inAccountID.empty() || inSession.empty()) return false;
  std::lock_guard lock(mutex_);
  auto it = live_.find(inAccountID);
  // The sizes must be compared first, since CRYPTO_memcmp reads the same number of bytes from both
  // sides. Its running time does not depend on where they differ.
  return it != live_.end() && it->second.size() == inSession.size() &&
         CRYPTO_memcmp(it->second.data(), inSession.data(), inSession.size()) == 0;
}

// Routes that are answered without a session, either by their exact name or by the handler's
// prefix.
bool SessionTable::IsOpenRoute(const ReceivedRequest& inRequest) {
  static const std::set<std::string, std::less<>> kOpen{
      "AccountHandler.LoginBulletin", "AccountHandler.ServerStatus", "AccountHandler.GetDBList",
      "AccountHandler.CheckAccountExist", "AccountHandler.LoginLog", "SdkHandler.QuerySdkKey",
      "SdkHandler.QueryAdMobServerData"};
  const std::string_view route = inRequest.route;
  if (kOpen.contains(route) || route.rfind("ServerSettingsHandler.", 0) == 0) return true;
  // A login that asks for a session is where one starts; a login without
  // that ask is a signed-in client reading its account again.
  return route == "AccountHandler.Login" && inRequest.data.contains("NSession");
}

// None lets the request go on; a reply is the refusal to send back. The session is looked up under
// the account the request itself names, so one account's session does not open another's.
std::optional<Reply> SessionTable::Check(const ReceivedRequest& inRequest) const {
  if (IsOpenRoute(inRequest)) return std::nullopt;
  if (IsLive(Field(inRequest.data, "AID"), Field(inRequest.data, "SessionID"))) return std::nullopt;
  return Reply::Error(kErrorID, "the request carries no live session of its account");
}

std::string SignInVerifier::Sign(std::string_view inIssuer, std::string_view inUserID, std::int64_t inIssuedAt,
                                 std::string_view inNonce) const {
  return engine::SignInCredential::Sign(key_, inIssuer, inUserID, inIssuedAt, inNonce);
}

// Gives the claims only when the signature holds and the time of issue lies in the window, both
// ends included. A credential issued at 1000 is good from 1000 - kClockSkewSeconds, for an issuer
// whose clock runs ahead, to 1000 + kWindowSeconds. Whether it was used before is not looked at
// here; UsedSignInNonces answers that.
std::optional<engine::SignInCredential::Claims> SignInVerifier::Check(std::string_view inCredential,
                                                                      std::string_view inUserID,
                                                                      std::initializer_list<std::string_view> inIssuers,
                                                                      std::int64_t inNow) const {
  std::optional<engine::SignInCredential::Claims> claims =
      engine::SignInCredential::Verify(key_, inCredential, inUserID, inIssuers);
  if (!claims || claims->issuedAt > inNow + kClockSkewSeconds || claims->issuedAt < inNow - kWindowSeconds)
    return std::nullopt;
  return claims;
}

bool UsedSignInNonces::IsUsed(const engine::SignInCredential::Claims& inClaims) const {
  return issuedAt.find(NonceKey(inClaims)) != issuedAt.end();
}

// Records the nonce without asking whether it was there, so IsUsed has to be asked first. Nonces
// older than the window are dropped, which keeps the map small and reopens nothing:
// SignInVerifier::Check refuses credentials of that age by the same bound.
void UsedSignInNonces::Take(const engine::SignInCredential::Claims& inClaims, std::int64_t inNow) {
  // The stale keys are gathered first because erasing an entry inside the loop over the map would
  // invalidate the loop's iterator.
  std::vector<std::string> stale;
  for (const auto& [nonce, issued] : issuedAt)
    if (issued < inNow - SignInVerifier::kWindowSeconds) stale.push_back(nonce);
  for (const std::string& nonce : stale) issuedAt.erase(nonce);
  issuedAt[NonceKey(inClaims)] = inClaims.issuedAt;
}

// The plain secret exists only in the returned text; the record keeps its salt and hash, so it
// cannot be read back later.
std::string AccountLoginSecrets::Issue() {
  std::string secret = engine::SignInCredential::RandomHex(32);
  LoginSecretRecord record;
  record.salt = engine::SignInCredential::RandomHex(16);
  record.hash = SaltedHash(record.salt, secret);
  // Records stand oldest first, so the front ones go until there is room for one more. With a cap
  // of 5 and 5 held, one is dropped and the new one makes 5 again.
  if (secrets.size() >= kMaxSecrets) secrets.erase(secrets.begin(), secrets.end() - (kMaxSecrets - 1));
  secrets.push_back(std::move(record));
  return secret;
}

bool AccountLoginSecrets::Matches(std::string_view inSecret) const {
  if (inSecret.empty()) return false;
  bool found = false;
  // Every record is compared, so the time taken does not tell which matched.
  for (const LoginSecretRecord& record : secrets) {
    // Each record has its own salt, so the secret is hashed anew for each.
    const std::string hash = SaltedHash(record.salt, inSecret);
    found |= hash.size() == record.hash.size() && CRYPTO_memcmp(hash.data(), record.hash.data(), hash.size()) == 0;
  }
  return found;
}

// The first line that is not empty names the columns, and each later one becomes a row keyed by
// them. A short row lacks its last columns, and cells beyond the header are dropped. A file that
// cannot be opened gives no rows.
std::vector<std::map<std::string, std::string>> ReadContentTable(const std::filesystem::path& inPath) {
  std::vector<std::map<std::string, std::string>> rows;
  std::ifstream table(inPath);
  std::string line;
  std::vector<std::string> header;
  while (std::getline(table, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A UTF-8 byte order mark would otherwise become part of the first column's name, and looking
    // up that column would find nothing.
    if (header.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.empty()) continue;
    std::vector<std::string> cells = Split(line, ',');
    if (header.empty()) {
      header = std::move(cells);
      continue;
    }
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

StageRules ReadStageRules(const std::filesystem::path& inContent) {
  StageRules rules;
  if (inContent.empty()) return rules;
  // The rows are taken as non-const because operator[] adds an empty cell for a column the row
  // lacks. The reference to the id stays good through that, since a std::map does not move its
  // entries.
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    const std::string& id = row["ID"];
    if (id.empty()) continue;
    rules.stageIDs.insert(id);
    if (row["DefaultOpen"] == "1") rules.defaultOpen.push_back(id);
    std::vector<std::string> next;
    // A NextID of "12--13" gives "12" and "13"; a stage with no followers gets no entry in
    // nextStages.
    for (std::string& following : Split(row["NextID"], '-'))
      if (!following.empty()) next.push_back(std::move(following));
    if (!next.empty()) rules.nextStages[id] = std::move(next);
  }
  return rules;
}

std::set<int> ReadFeatureSwitches(const std::filesystem::path& inContent) {
  std::set<int> switches;
  if (inContent.empty()) return switches;
  std::error_code ec;
  // With the error code given, a missing folder yields an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(inContent / "StaticData", ec)) {
    if (entry.path().extension() != ".txt") continue;
    for (const auto& row : ReadContentTable(entry.path()))
      for (const auto& [column, cell] : row) {
        if (!IsSwitchColumn(column)) continue;
        for (const std::string& id : Split(cell, '-')) {
          int number = 0;
          // Parts that are no number are passed over one by one: "3-x-7" still gives 3 and 7. The
          // GM switches are held back, so a table that names one does not turn it on.
          if (ParseSwitch(id, number) && !kGmFeatureSwitches.contains(number)) switches.insert(number);
        }
      }
  }
  return switches;
}

std::string FeatureBits(const std::set<int>& inSwitches) {
  if (inSwitches.empty()) return {};
  // The largest id sets the length, and ids must not be negative. For {1, 10} that is 10 / 8 + 1 =
  // 2 bytes, 0x02 and 0x04, which encode as "AgQ=".
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*inSwitches.rbegin() / 8 + 1), 0);
  for (int id : inSwitches) bytes[static_cast<std::size_t>(id / 8)] |= static_cast<std::uint8_t>(1u << (id % 8));
  return Base64(bytes);
}

void GmAccounts::AddID(std::string inAccountID) {
  std::lock_guard lock(mutex_);
  ids_.insert(std::move(inAccountID));
}

void GmAccounts::AddName(std::string inName) {
  std::lock_guard lock(mutex_);
  names_.insert(std::move(inName));
}

// An account is a GM by its own flag, by its listed id or by its listed name. The flag must be a
// JSON true; a 1 or the text "true" does not count.
bool GmAccounts::IsGM(const boost::json::object& inAccount) const {
  if (const boost::json::value* flag = inAccount.if_contains("GM"); flag && flag->is_bool() && flag->get_bool())
    return true;
  const boost::json::value* info = inAccount.if_contains("Info");
  if (!info || !info->is_object()) return false;
  auto text = [&](std::string_view key) -> std::string_view {
    const boost::json::value* value = info->as_object().if_contains(key);
    return value && value->is_string() ? std::string_view(value->get_string()) : std::string_view();
  };
  // The sets may grow through AddID and AddName while requests are answered, so both lookups
  // happen under one lock.
  std::lock_guard lock(mutex_);
  const std::string_view id = text("_id");
  const std::string_view name = text("Name");
  // Empty texts are ruled out first, so an account without an id or name cannot match an empty
  // entry in the lists.
  return (!id.empty() && ids_.contains(id)) || (!name.empty() && names_.contains(name));
}

// Tells GM routes by their shape, "Handler.method": everything under GMHandler, and any method
// that starts with "gm" in either case, such as "gmAdd" or "GMAdd". A route without a dot is none.
bool GmAccounts::IsGmRoute(std::string_view inRoute) {
  const std::size_t dot = inRoute.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view handler = inRoute.substr(0, dot);
  const std::string_view method = inRoute.substr(dot + 1);
  if (handler == "GMHandler") return true;
  // The mail box's test mail, which the client asks as its GM operation.
  if (inRoute == "MailHandler.SendTestMail") return true;
  return method.size() >= 2 && std::toupper(static_cast<unsigned char>(method[0])) == 'G' &&
         std::toupper(static_cast<unsigned char>(method[1])) == 'M';
}

std::map<std::string, std::vector<FixedDrop>, std::less<>> ReadFixedItemDrops(const std::filesystem::path& inContent) {
  std::map<std::string, std::vector<FixedDrop>, std::less<>> drops;
  // Rows sharing an ID add up to one list in table order. The count comes from "Min" alone and
  // must be a whole number above zero: "3" gives 3 units, while "2.5", "0" or an empty cell skips
  // the row.
  for (auto& row : ReadContentTable(inContent / "StaticData" / "DropMain.txt")) {
    if (row["DropType"] != "Item" || row["ID"].empty() || row["DropRefrence"].empty()) continue;
    std::int64_t count = 0;
    const std::string& least = row["Min"];
    auto [end, ec] = std::from_chars(least.data(), least.data() + least.size(), count);
    if (ec != std::errc() || end != least.data() + least.size() || count <= 0) continue;
    drops[row["ID"]].push_back({row["DropRefrence"], count});
  }
  return drops;
}

}  // namespace devserver
