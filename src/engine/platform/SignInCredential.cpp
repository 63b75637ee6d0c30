#include "engine/platform/SignInCredential.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0xf];
  }
  return text;
}

std::string& Key() {
  static std::string key;
  if (key.empty()) key = SignInCredential::RandomHex(32);
  return key;
}

}  // namespace

std::string SignInCredential::Sign(std::string_view key, std::string_view issuer, std::string_view userId,
                                   std::string_view nonce) {
  std::string message;
  message.append(issuer).append("\n").append(userId).append("\n").append(nonce);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
       message.size(), digest, &length);
  return std::string(issuer) + "." + std::string(nonce) + "." + Hex(digest, length);
}

bool SignInCredential::Verify(std::string_view key, std::string_view credential, std::string_view userId,
                              std::initializer_list<std::string_view> issuers) {
  if (key.empty() || userId.empty()) return false;
  const std::size_t first = credential.find('.');
  const std::size_t second = first == std::string_view::npos ? first : credential.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view issuer = credential.substr(0, first);
  const std::string_view nonce = credential.substr(first + 1, second - first - 1);
  if (nonce.size() != 32 || std::find(issuers.begin(), issuers.end(), issuer) == issuers.end()) return false;
  const std::string expected = Sign(key, issuer, userId, nonce);
  return expected.size() == credential.size() &&
         CRYPTO_memcmp(expected.data(), credential.data(), expected.size()) == 0;
}

std::string SignInCredential::Issue(std::string_view issuer, std::string_view userId) {
  return Sign(Key(), issuer, userId, RandomHex(16));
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
  if (!key.empty() && key.back() == '\r') key.pop_back();
  if (key.size() < 16) return fail("the key file holds fewer than 16 bytes");
  return key;
}

std::string SignInCredential::RandomHex(std::size_t byteCount) {
  std::vector<unsigned char> bytes(byteCount);
  // A guessable credential or session would prove nothing.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) std::abort();
  return Hex(bytes.data(), bytes.size());
}

void SignInCredential::Reset() { Key().clear(); }

}  // namespace engine
