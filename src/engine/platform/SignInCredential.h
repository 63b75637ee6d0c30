#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The credentials the desktop stand-ins of the sign-in providers (Google
// sign-in, the social network, the games service) hand out with a user, as
// the real providers hand out an id token, an access token or a server
// credential: something the game server can check, never the bare id.
//
// A credential is "ISSUER.NONCE.SIGNATURE": the issuer ("google", "facebook",
// "games"), 32 random hex digits, and the lower-case hex HMAC-SHA256 under
// the providers' key of ISSUER "\n" USER-ID "\n" NONCE. The key stands for
// the providers' own; the dev server is given the same one to verify with.
// Without a key set, a random one of the process is used: its credentials
// are unguessable and no server accepts them.
//
// The stand-ins' key: process-wide, main thread only. Sign, Verify and
// ReadKeyFile hold no state; any thread.
class SignInCredential {
 public:
  static constexpr std::string_view kGoogle = "google";
  static constexpr std::string_view kFacebook = "facebook";
  static constexpr std::string_view kGamesService = "games";

  // A fresh credential of the issuer for that user, under the stand-ins' key.
  static std::string Issue(std::string_view issuer, std::string_view userId);
  static void SetKey(std::string key);
  static void Reset();

  // The credential for that nonce under a key, as a server recomputes it.
  static std::string Sign(std::string_view key, std::string_view issuer, std::string_view userId,
                          std::string_view nonce);
  // Whether the credential is one of those issuers' for that user under the
  // key; never with an empty key or user id. Compares in constant time.
  static bool Verify(std::string_view key, std::string_view credential, std::string_view userId,
                     std::initializer_list<std::string_view> issuers);
  // The key as a file holds it, one line of at least 16 bytes; none, with
  // the reason, otherwise.
  static std::optional<std::string> ReadKeyFile(const std::filesystem::path& path, std::string* whyNot);
  // Twice that many hex digits from the system's generator, unguessable.
  static std::string RandomHex(std::size_t byteCount);
};

}  // namespace engine
