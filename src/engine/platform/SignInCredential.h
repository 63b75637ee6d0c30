#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The credentials the desktop stand-ins of the sign-in providers (Google
// sign-in, the social network, the games service) and of the publishers'
// SDKs hand out with a user, as the real ones hand out an id token, an
// access token, a server credential or a login token: something the game
// server can check, never the bare id.
//
// A credential is "ISSUER.TIME.NONCE.SIGNATURE": the issuer ("google",
// "facebook", "games", "taskel", "southasia"), the issue time in whole
// seconds since the epoch, 32 random hex digits, and the lower-case hex
// HMAC-SHA256 under the providers' key of ISSUER "\n" USER-ID "\n" TIME "\n"
// NONCE. The key stands for the providers' own; the dev server is given the
// same one to verify with. A server takes each credential once and only
// shortly after its issue, so one that reached a log or another device is
// worth nothing. Without a key set, a random one of the process is used:
// its credentials are unguessable and no server accepts them.
//
// The stand-ins' key and Issue: process-wide, main thread only (Issue reads
// the device's wall clock). Sign, Verify and ReadKeyFile hold no state; any
// thread.
class SignInCredential {
 public:
  static constexpr std::string_view kGoogle = "google";
  static constexpr std::string_view kFacebook = "facebook";
  static constexpr std::string_view kGamesService = "games";
  static constexpr std::string_view kTaskel = "taskel";
  static constexpr std::string_view kSouthAsia = "southasia";

  // What a credential with a good signature says of itself.
  struct Claims {
    std::string issuer;
    std::int64_t issuedAt = 0;
    std::string nonce;
  };

  // A fresh credential of the issuer for that user, issued now, under the
  // stand-ins' key.
  static std::string Issue(std::string_view issuer, std::string_view userId);
  static void SetKey(std::string key);
  static void Reset();

  // The credential for that time and nonce under a key, as a server
  // recomputes it.
  static std::string Sign(std::string_view key, std::string_view issuer, std::string_view userId,
                          std::int64_t issuedAt, std::string_view nonce);
  // What the credential claims, when it is one of those issuers' for that
  // user under the key; none with an empty key or user id. The signature is
  // compared in constant time. Whether its time is recent and its nonce
  // unused is the verifier's to judge.
  static std::optional<Claims> Verify(std::string_view key, std::string_view credential, std::string_view userId,
                                      std::initializer_list<std::string_view> issuers);
  // The key as a file holds it, one line of at least 16 bytes; none, with
  // the reason, otherwise.
  static std::optional<std::string> ReadKeyFile(const std::filesystem::path& path, std::string* whyNot);
  // Twice that many hex digits from the system's generator, unguessable.
  static std::string RandomHex(std::size_t byteCount);
  // The bytes as lower-case hex digits, as signatures and nonces are written.
  static std::string Hex(const unsigned char* bytes, std::size_t count);
};

}  // namespace engine
