/*
 * Builds and checks signed sign-in credentials. Issue adds the current time and a fresh nonce and
 * hands them to Sign with the process key; Verify splits a credential, signs its fields again
 * under the caller's key and compares the two texts. The user id is signed but not carried in the
 * credential, so a verifier has to supply it.
 */
#include "engine/platform/SignInCredential.h"

#include "engine/runtime/WallClock.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::string& Key() {
  static std::string key;
  // Empty means unset, so a random key is made on first use and again after Reset or SetKey with
  // an empty string.
  if (key.empty()) key = SignInCredential::RandomHex(32);
  return key;
}

}  // namespace

std::string SignInCredential::Sign(std::string_view key, std::string_view issuer, std::string_view userId,
                                   std::int64_t issuedAt, std::string_view nonce) {
  const std::string time = std::to_string(issuedAt);
  std::string message;
  // The order and the newline separators are part of what is signed; changing either invalidates
  // credentials already issued.
  message.append(issuer).append("\n").append(userId).append("\n").append(time).append("\n").append(nonce);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), digest, &length);
  std::string credential(issuer);
  credential.append(".").append(time).append(".").append(nonce).append(".").append(Hex(digest, length));
  return credential;
}

std::optional<SignInCredential::Claims> SignInCredential::Verify(std::string_view key, std::string_view credential,
                                                                 std::string_view userId,
                                                                 std::initializer_list<std::string_view> issuers) {
  if (key.empty() || userId.empty()) return std::nullopt;
  std::string_view parts[4];
  std::string_view rest = credential;
  // Only the first three dots split. Any further dot stays in the last part and makes the final
  // comparison fail.
  for (int i = 0; i < 3; ++i) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    parts[i] = rest.substr(0, dot);
    rest.remove_prefix(dot + 1);
  }
  parts[3] = rest;
  const std::string_view issuer = parts[0];
  const std::string_view time = parts[1];
  const std::string_view nonce = parts[2];
  std::int64_t issuedAt = 0;
  const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), issuedAt);
  // The end check refuses trailing text: "12x" parses as 12 but stops before the x.
  if (ec != std::errc() || end != time.data() + time.size() || issuedAt < 0) return std::nullopt;
  // 32 characters is what RandomHex(16) produces in Issue, so the two numbers must change
  // together.
  if (nonce.size() != 32 || std::find(issuers.begin(), issuers.end(), issuer) == issuers.end()) return std::nullopt;
  // Re-signed from the parsed time, so "+5" or "05" for 5 cannot pass as the text that was signed.
  const std::string expected = Sign(key, issuer, userId, issuedAt, nonce);
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must be found
  // equal first.
  if (expected.size() != credential.size() ||
      CRYPTO_memcmp(expected.data(), credential.data(), expected.size()) != 0)
    return std::nullopt;
  return Claims{std::string(issuer), issuedAt, std::string(nonce)};
}

std::string SignInCredential::Issue(std::string_view issuer, std::string_view userId) {
  // Floored to whole seconds, since the count is signed and written as an integer.
  const auto now = std::chrono::floor<std::chrono::seconds>(WallClock::UtcNow());
  return Sign(Key(), issuer, userId, now.time_since_epoch().count(), RandomHex(16));
}

void SignInCredential::SetKey(std::string key) { Key() = std::move(key); }

std::optional<std::string> SignInCredential::ReadKeyFile(const std::filesystem::path& path, std::string* whyNot) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    if (whyNot) *whyNot = why;
    return std::nullopt;
  };
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail("the key file cannot be read");
  std::string key;
  std::getline(file, key);
  // Drops the carriage return of a CRLF line ending, so the same key results from either style. It
  // happens before the length check: 15 characters plus '\r' are refused.
  if (!key.empty() && key.back() == '\r') key.pop_back();
  if (key.size() < 16) return fail("the key file holds fewer than 16 bytes");
  return key;
}

std::string SignInCredential::Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // High four bits first, so 0x0a becomes "0a" and each byte yields exactly two digits.
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0xf];
  }
  return text;
}

std::string SignInCredential::RandomHex(std::size_t byteCount) {
  std::vector<unsigned char> bytes(byteCount);
  // A guessable credential or session would prove nothing.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) std::abort();
  return Hex(bytes.data(), bytes.size());
}

void SignInCredential::Reset() { Key().clear(); }

}  // namespace engine
