#include "engine/platform/SignInCredential.h"

#include "engine/runtime/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace engine {
namespace {

constexpr const char* kKey = "the providers' key of the test";
constexpr const char* kNonce = "0123456789abcdef0123456789abcdef";

class SignInCredentialTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SignInCredential::Reset();
    WallClock::UseSystemClock();
  }
};

TEST_F(SignInCredentialTest, AnIssuedCredentialClaimsItsIssuerTheDevicesTimeAndAFreshNonce) {
  SignInCredential::SetKey(kKey);
  WallClock::Set(SysMillis(std::chrono::milliseconds(1'700'000'000'750)));
  const std::string first = SignInCredential::Issue(SignInCredential::kTaskel, "u-9");
  const std::string second = SignInCredential::Issue(SignInCredential::kTaskel, "u-9");

  const auto claims = SignInCredential::Verify(kKey, first, "u-9", {SignInCredential::kTaskel});
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->issuer, "taskel");
  EXPECT_EQ(claims->issuedAt, 1'700'000'000);
  EXPECT_EQ(claims->nonce.size(), 32u);
  const auto again = SignInCredential::Verify(kKey, second, "u-9", {SignInCredential::kTaskel});
  ASSERT_TRUE(again);
  EXPECT_NE(again->nonce, claims->nonce) << "two issues are two credentials";
}

// Anything but the signed text itself, under the same key, claims nothing.
TEST_F(SignInCredentialTest, OnlyTheSignedTextForItsUserIssuerAndKeyVerifies) {
  const std::string good = SignInCredential::Sign(kKey, "google", "g-1", 1'700'000'000, kNonce);
  ASSERT_TRUE(SignInCredential::Verify(kKey, good, "g-1", {"google", "games"}));

  struct Case {
    const char* what;
    std::string key;
    std::string credential;
    std::string user;
  };
  const std::string signature = good.substr(good.rfind('.') + 1);
  const Case cases[] = {
      {"another user", kKey, good, "g-2"},
      {"no user", kKey, good, ""},
      {"another key", "another key of sixteen", good, "g-1"},
      {"no key", "", good, "g-1"},
      {"an issuer not asked for", kKey, SignInCredential::Sign(kKey, "facebook", "g-1", 1'700'000'000, kNonce), "g-1"},
      {"a later time", kKey, "google.1700000001." + std::string(kNonce) + "." + signature, "g-1"},
      {"the time written otherwise", kKey, "google.01700000000." + std::string(kNonce) + "." + signature, "g-1"},
      {"a cut signature", kKey, good.substr(0, good.size() - 1), "g-1"},
      {"a short nonce", kKey, SignInCredential::Sign(kKey, "google", "g-1", 1'700'000'000, "0123"), "g-1"},
      {"the old form without a time", kKey, "google." + std::string(kNonce) + "." + signature, "g-1"},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(SignInCredential::Verify(c.key, c.credential, c.user, {"google", "games"})) << c.what;
}

}  // namespace
}  // namespace engine
