#include "foundation/core/UrlGuard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(UrlGuard, OnlyAnHttpOrHttpsAddressWithAHostAndNothingHiddenPasses) {
  struct Case {
    std::string address;
    bool passes;
  };
  const Case cases[] = {
      {"http://help.example.com", true},
      {"https://help.example.com/ticket?id=3", true},
      {"HTTPS://Example.com:8443#top", true},
      {"https://user@evil.example", false},
      {"https://help.example.com:pw@evil.example/", false},
      {"https://help.example.com/a b", false},
      {" https://help.example.com", false},
      {"https://help.example.com/\x01"s, false},
      {"https://help.example.com\0.evil"s, false},
      {"https://help.example.com/\x7f", false},
      {"https://help.example.com\\@evil.example", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http://:80/", false},
      {"https:help.example.com", false},
      {"javascript:alert(1)", false},
      {"file:///data/secret", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlGuard::IsWebAddress(c.address), c.passes) << '"' << c.address << '"';
}

}  // namespace

// The scheme matches in either case, but something must follow it, and the rules on blanks and
// user parts still hold.
TEST(UrlGuard, AStoreLinkIsAWebAddressOrThePlatformStoresOwnPage) {
  struct Case {
    std::string address;
    bool passes;
  };
  const Case cases[] = {
      {"https://store.example.com/app", true},
      {"market://details?id=com.example.game", true},
      {"ITMS-APPS://itunes.example.com/app/id1", true},
      {"market://", false},
      {"market://details?id=a b", false},
      {"intent://details#Intent;end", false},
      {"javascript:alert(1)", false},
      {"https://user@evil.example", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlGuard::IsStoreLink(c.address), c.passes) << '"' << c.address << '"';
}
