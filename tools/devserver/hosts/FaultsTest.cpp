/*
 * Pins down the specification grammar and the draws through the public interface of Faults, with
 * no server or socket involved. A draw follows from seed, key, count and rule alone, so even the
 * statistical check gives the same result on every run. Drawing advances an object's counts, which
 * is why the tests parse objects of their own.
 */
#include "hosts/Faults.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using devserver::FaultKind;
using devserver::Faults;

TEST(DevServerFaults, RefusesSpecsThatSayNothingClear) {
  // Some entries are close to valid ones: "seed=1" names no fault, "seed=2@route" gives a setting
  // a route, and the last fails on its second item after a good first.
  for (const char* spec : {"", "close,", "shake", "close=1.5", "close=-0.1", "close=x", "close@", "close@a+",
                           "seed=1", "seed=1.5", "delay=-3", "seed=2@route", "late=0.5,stall="}) {
    std::string why;
    EXPECT_EQ(Faults::Parse(spec, &why), nullptr) << spec;
    EXPECT_FALSE(why.empty()) << spec;
  }
  const auto faults = Faults::Parse("late=0.25@AccountHandler.Login+AccountHandler.SetName,seed=7,delay=4,stall=9");
  ASSERT_NE(faults, nullptr);
  EXPECT_EQ(faults->seed(), 7u);
  EXPECT_EQ(faults->delaySeconds(), 4.0);
  EXPECT_EQ(faults->stallSeconds(), 9.0);
  EXPECT_TRUE(faults->HasRouteFaults());
  EXPECT_FALSE(faults->HasPatchFaults());
}

TEST(DevServerFaults, RateAndRoutesDecideWhichRequestsMeetAFault) {
  const auto always = Faults::Parse("cut@AccountHandler.Login");
  const auto never = Faults::Parse("cut=0");
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(always->DrawForRoute("AccountHandler.Login"), FaultKind::Cut);
    EXPECT_EQ(always->DrawForRoute("AccountHandler.SetName"), std::nullopt);
    EXPECT_EQ(never->DrawForRoute("AccountHandler.Login"), std::nullopt);
  }
  // Game-route faults never reach the patch host, and a HEAD only ever
  // meets a wrong length.
  const auto mixed = Faults::Parse("close,patch-cut,patch-length");
  EXPECT_EQ(mixed->DrawForRoute("AccountHandler.Login"), FaultKind::Close);
  EXPECT_EQ(mixed->DrawForPatch("patch_1.0.4.zip", false), FaultKind::PatchCut);
  EXPECT_EQ(mixed->DrawForPatch("patch_1.0.4.zip", true), FaultKind::PatchLength);

  const auto half = Faults::Parse("error=0.5");
  int met = 0;
  for (int i = 0; i < 1000; ++i) met += half->DrawForRoute("AccountHandler.GetDBList").has_value();
  // About 500 of the 1000 draws should meet the fault. The default seed fixes the exact number,
  // and the band only has to hold it.
  EXPECT_GT(met, 400);
  EXPECT_LT(met, 600);
}

TEST(DevServerFaults, TheSameSeedRepeatsTheFaultsOfEachRouteWhateverTheOrder) {
  const char* spec = "badjson=0.4,seed=49";
  const auto a = Faults::Parse(spec);
  const auto b = Faults::Parse(spec);
  std::vector<bool> loginA, listA, loginB, listB;
  for (int i = 0; i < 50; ++i) {
    loginA.push_back(a->DrawForRoute("AccountHandler.Login").has_value());
    listA.push_back(a->DrawForRoute("AccountHandler.GetDBList").has_value());
  }
  // The other server takes the routes in another order.
  for (int i = 0; i < 50; ++i) listB.push_back(b->DrawForRoute("AccountHandler.GetDBList").has_value());
  // Login draws here after 50 GetDBList requests, where the first server alternated the two. A
  // count shared between routes would number these requests differently.
  for (int i = 0; i < 50; ++i) loginB.push_back(b->DrawForRoute("AccountHandler.Login").has_value());
  EXPECT_EQ(loginA, loginB);
  EXPECT_EQ(listA, listB);
  // Guards against a draw that ignores the route: with equal seeds and counts the two lists would
  // then be the same.
  EXPECT_NE(loginA, listA);

  const auto other = Faults::Parse("badjson=0.4,seed=50");
  std::vector<bool> loginOther;
  for (int i = 0; i < 50; ++i) loginOther.push_back(other->DrawForRoute("AccountHandler.Login").has_value());
  EXPECT_NE(loginOther, loginA);
}
