/*
 * Checks the simulated Google sign-in: which thread answers, that a task ends once, and how the
 * configuration changes. Its state is process-wide, so the fixture resets it around each test to
 * bring back the cancel default and the worker thread.
 */
#include "engine/platform/GoogleSignIn.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

class GoogleSignInTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GoogleSignIn::Reset();
  }
  void TearDown() override {
    GoogleSignIn::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(GoogleSignInTest, TheScriptedUserArrivesFromAnotherThreadAfterTheContinuationIsAttached) {
  GoogleSignIn::ScriptUser("Gwen", "g-7");
  auto task = GoogleSignIn::SignIn();
  // Starts as true so that a continuation that never runs fails the check below. It is atomic
  // because another thread writes it.
  std::atomic<bool> onMainThread{true};
  GoogleSignIn::User user;
  const std::thread::id main = std::this_thread::get_id();
  task->ContinueWith([&](const GoogleSignIn::SignInTask& done) {
    onMainThread = std::this_thread::get_id() == main;
    user = done.Result();
  });
  EXPECT_FALSE(task->IsCompleted()) << "the package answers after the call";
  // The answer was posted by SignIn and needs a frame to run; after that the worker has been
  // joined, so the plain user variable can be read here.
  rt().RunFrames(2, 0.1f);
  ASSERT_EQ(task->state(), GoogleSignIn::SignInTask::State::Completed);
  EXPECT_FALSE(onMainThread);
  EXPECT_EQ(user.UserId, "g-7");
  EXPECT_EQ(user.DisplayName, "Gwen");
  EXPECT_FALSE(user.IdToken.empty());
}

TEST_F(GoogleSignInTest, ATaskEndsOnceAndALateContinuationRunsAtOnce) {
  GoogleSignIn::ScriptPending();
  auto task = GoogleSignIn::SignIn();
  rt().RunFrames(3, 0.1f);
  EXPECT_FALSE(task->IsCompleted());
  // The join makes the fault the first end, so the Cancel after it must change nothing.
  std::thread([task] { task->Fault({{GoogleSignIn::Status::NetworkError, "offline"}}, "failed"); }).join();
  task->Cancel();
  ASSERT_TRUE(task->IsFaulted());
  int runs = 0;
  task->ContinueWith([&](const GoogleSignIn::SignInTask& done) {
    ++runs;
    ASSERT_EQ(done.InnerErrors().size(), 1u);
    EXPECT_EQ(GoogleSignIn::StatusName(done.InnerErrors()[0].status), "NetworkError");
  });
  // No frame has run since the continuation was attached, so a count of 1 shows it ran inside
  // ContinueWith.
  EXPECT_EQ(runs, 1);
}

TEST_F(GoogleSignInTest, TheConfigurationIsSetOnceAndChangedInPlace) {
  EXPECT_FALSE(GoogleSignIn::configuration());
  GoogleSignIn::SetUseGameSignIn(true);
  EXPECT_FALSE(GoogleSignIn::configuration()) << "nothing to change yet";
  // Game sign-in begins as true, so the false read back below proves the change reached the stored
  // configuration.
  GoogleSignIn::SetConfiguration({"client", true, true});
  GoogleSignIn::SetUseGameSignIn(false);
  ASSERT_TRUE(GoogleSignIn::configuration());
  EXPECT_EQ(GoogleSignIn::configuration()->WebClientId, "client");
  EXPECT_FALSE(GoogleSignIn::configuration()->UseGameSignIn);
  // Changing a field does not count as setting a configuration.
  EXPECT_EQ(GoogleSignIn::configurationsSet(), 1);
}

}  // namespace
}  // namespace engine
