/*
 * Tests the download poller, GamePatchControl::DownloadFile, on simulated time and without a
 * network. Start runs it as a task on the fixture's host until an attempt or a message box exists
 * or the task has ended. The tests then set the newest attempt's counters, step the runtime a
 * second per poll and press message box buttons by calling the stored answers. The vectors of
 * attempts, boxes and size requests record what the poller did.
 */
#include "startup/patch/GamePatchControl.h"

#include "foundation/core/TextSource.h"
#include "startup/patch/testing/PatchFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;

namespace {

// An attempt whose counters the test sets, one poll at a time.
class ScriptedDownload : public HttpDownload {
 public:
  // Starts no worker, so the counters move only through Set and Fail.
  void DownloadFile(const std::string& inURL, const std::string&, const std::string&, bool) override {
    url = inURL;
  }
  void Close() override { closed = true; }

  void Set(std::int64_t received, std::int64_t total) {
    state_->received = received;
    state_->total = total;
    state_->progress = total > 0 ? static_cast<float>(received) / static_cast<float>(total) : 0.0f;
    // A total of 0 means the size is not known yet, so equal counters of 0 and 0 must not count as
    // a whole file.
    state_->done = total > 0 && received == total;
  }
  // The worker ended without the archive.
  void Fail(Failure inKind) {
    state_->Fail(inKind, "status 404");
    // Finished without done is how a failed worker differs from one that has not answered yet.
    state_->finished = true;
  }

  std::string url;
  bool closed = false;
};

struct Box {
  std::string content;
  bool withCancel = false;
  // The poller's own callback; calling it stands for pressing a button.
  std::function<void(MessageBoxResult)> answer;
};

class PollerTest : public PatchTest {
 protected:
  void SetUp() override {
    PatchTest::SetUp();
    GamePatchControl::GamePatchURL = "http://patch.example/GamePatch/android/";
    // Plenty of room, so the space check stays out of the way of tests that are not about it.
    engine::Storage::SetExternalSpace(engine::StorageSpace{100000, 0, 100000});
    AppServices::Current().MessageBoxControl.ShowMessage =
        [this](const std::string&, const std::string& content, std::function<void(MessageBoxResult)> answer, bool,
               bool withCancel) { boxes.push_back({content, withCancel, std::move(answer)}); };
  }
  void TearDown() override {
    // The controller goes before the fixture is taken down, because its destructor still closes
    // the attempt and the zip extraction.
    control.reset();
    TextSource::Reset();
    PatchTest::TearDown();
  }

  GamePatchControl::Environment Env() {
    GamePatchControl::Environment env;
    env.Host = [this]() -> engine::Behaviour* { return &host(); };
    env.NewHttpDownload = [this] {
      attempts.push_back(std::make_shared<ScriptedDownload>());
      return attempts.back();
    };
    env.GetLength = [this](const std::string& url) {
      // The size request runs on a worker thread, hence the lock.
      std::lock_guard lock(lengthMutex);
      lengthUrls.push_back(url);
      // The n-th request gets the n-th entry and the last entry repeats: with {-1, 3000} the first
      // request fails and all later ones give 3000. The default of 3000 matches the total that
      // Poll uses.
      return lengths.empty() ? std::int64_t{3000} : lengths[std::min(lengthUrls.size(), lengths.size()) - 1];
    };
    return env;
  }

  // Starts the poller and steps until its first attempt exists.
  void Start(const std::string& file = "patch 1.zip") {
    control = std::make_unique<GamePatchControl>(Env());
    task = host().StartCoroutine(control->DownloadFile(dataDir().string(), file, true));
    // Steps of a millisecond leave nearly the whole first poll interval ahead, so the tests can
    // count seconds from here.
    ASSERT_TRUE(PumpUntil(rt(), [&] { return !attempts.empty() || !boxes.empty() || Ended(); }, 0.001f));
  }
  // The runtime drops a finished task, which empties the weak pointer.
  bool Ended() const { return task.expired(); }
  // One poll of a second, the attempt's counters set first.
  void Poll(std::int64_t received, std::int64_t total = 3000) {
    // Works on the newest attempt, so after a restart the same call feeds the replacement. The two
    // half steps add up to kPollSeconds.
    attempts.back()->Set(received, total);
    rt().Step(0.5f);
    rt().Step(0.5f);
  }

  std::unique_ptr<GamePatchControl> control;
  std::weak_ptr<engine::TaskState> task;
  std::vector<std::shared_ptr<ScriptedDownload>> attempts;
  std::vector<Box> boxes;
  std::mutex lengthMutex;
  std::vector<std::string> lengthUrls;
  std::vector<std::int64_t> lengths;
};

TEST_F(PollerTest, AnAttemptWithoutASizeAfterASecondIsReplaced) {
  Start();
  ASSERT_EQ(attempts.size(), 1u);
  // The space in the file name arrives encoded as %20.
  EXPECT_EQ(attempts[0]->url, "http://patch.example/GamePatch/android/patch%201.zip");
  EXPECT_TRUE(control->Downloading);
  rt().Step(0.5f);
  EXPECT_EQ(attempts.size(), 1u);
  rt().Step(0.5f);
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_TRUE(attempts[0]->closed);
  rt().Step(1.0f);
  EXPECT_EQ(attempts.size(), 3u);
}

// An attempt that fails outright (a file the host does not have) is tried
// again a few times, then the player is asked; one whose worker merely has
// not answered yet, or found the file still locked by the last one, is
// replaced without a word as before.
TEST_F(PollerTest, AttemptsThatFailOutrightAreTriedAFewTimesThenThePlayerIsAsked) {
  Start();
  attempts.back()->Fail(HttpDownload::Failure::FileLocked);
  rt().Step(1.0f);
  // Two failures, one short of the limit of 3. The locked file before them did not count, or the
  // box would already come in this loop.
  for (int i = 1; i < GamePatchControl::kFailedAttemptsBeforeAsking; ++i) {
    attempts.back()->Fail(HttpDownload::Failure::Http);
    rt().Step(1.0f);
  }
  rt().Step(1.0f);  // one that has not answered yet
  EXPECT_TRUE(boxes.empty());
  const std::size_t before = attempts.size();
  // The third counted failure. The unanswered attempt before it neither added to the count nor
  // cleared it.
  attempts.back()->Fail(HttpDownload::Failure::Http);
  rt().Step(1.0f);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].content, "UI_MsgBox_NetError");
  EXPECT_TRUE(boxes[0].withCancel);
  EXPECT_EQ(attempts.size(), before) << "nothing more until the player answers";
  boxes[0].answer(MessageBoxResult::Yes);
  ASSERT_TRUE(PumpUntil(rt(), [&] { return attempts.size() == before + 1; }, 0.001f));
  EXPECT_FALSE(Ended());
}

TEST_F(PollerTest, FifteenPollsWithoutNewBytesInAllRestartTheAttempt) {
  Start();
  Poll(100);                                   // new bytes
  for (int i = 0; i < 10; ++i) Poll(100);      // 10 stalls
  Poll(200);                                   // new bytes again; the count stays
  for (int i = 0; i < 4; ++i) Poll(200);       // 14 stalls
  EXPECT_EQ(attempts.size(), 1u);
  Poll(200);                                   // the 15th
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_TRUE(attempts[0]->closed);
  // The count starts again with the new attempt (its first poll brings new bytes).
  for (int i = 0; i < 15; ++i) Poll(300);
  EXPECT_EQ(attempts.size(), 2u);
  // Of the 15 polls just made the first brought new bytes and 14 stalled, so this one is the 15th
  // stall.
  Poll(300);
  EXPECT_EQ(attempts.size(), 3u);
}

TEST_F(PollerTest, TheFieldsFollowTheAttemptAndTheEndComesWithTheWholeFile) {
  Start();
  // 210 of 3000 bytes is 7 percent, shown with two digits as 07.
  Poll(210);
  EXPECT_EQ(control->DownloadPatchProgress, 7.0f);
  EXPECT_EQ(control->DownloadPatchString, "UI_GamePatch_Downloading07 %   ");
  EXPECT_EQ(control->DownloadPatchFile, "patch 1.zip");
  // 2999 of 3000 is 99.97 percent and must be cut to 99, so that 100 appears only with the whole
  // file.
  Poll(2999);
  EXPECT_EQ(control->DownloadPatchString, "UI_GamePatch_Downloading99 %   ");
  EXPECT_FALSE(Ended());
  Poll(3000);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(control->Downloading);
  EXPECT_EQ(control->DownloadPatchProgress, 100.0f);
  EXPECT_EQ(control->DownloadPatchString, "UI_GamePatch_Downloading100 %   ");
}

TEST_F(PollerTest, WithoutAPatchHostNothingIsFetched) {
  GamePatchControl::GamePatchURL.clear();
  Start();
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(attempts.empty());
  // The poller ends before it even asks for the size.
  EXPECT_TRUE(lengthUrls.empty());
}

TEST_F(PollerTest, AFailedSizeRequestAsksAndTriesAgain) {
  lengths = {-1, 3000};
  Start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].content, "UI_MsgBox_NetError");
  EXPECT_TRUE(boxes[0].withCancel);
  // No attempt may start while the size is unknown; Yes repeats the size request first.
  EXPECT_TRUE(attempts.empty());
  boxes[0].answer(MessageBoxResult::Yes);
  ASSERT_TRUE(PumpUntil(rt(), [&] { return !attempts.empty(); }, 0.001f));
  EXPECT_EQ(lengthUrls.size(), 2u);
}

TEST_F(PollerTest, CancellingAFailedSizeRequestQuits) {
  lengths = {-1};
  Start();
  ASSERT_EQ(boxes.size(), 1u);
  boxes[0].answer(MessageBoxResult::Cancel);
  rt().Step(0.1f);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(control->QuitRequested());
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(attempts.empty());
}

TEST_F(PollerTest, ASizeRequestThatNeverAnswersTimesOut) {
  struct Latch {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<bool> returned{false};
  };
  // Shared with the lambda, because the worker still waits on the latch after the poller has given
  // up on it.
  auto latch = std::make_shared<Latch>();
  GamePatchControl::Environment env = Env();
  env.GetLength = [latch](const std::string&) {
    std::unique_lock lock(latch->mutex);
    latch->released.wait(lock, [&] { return latch->release; });
    latch->returned = true;
    return std::int64_t{-1};
  };
  control = std::make_unique<GamePatchControl>(env);
  task = host().StartCoroutine(control->DownloadFile(dataDir().string(), "p.zip", true));
  // 29 seconds stay under kSizeRequestSeconds; the next step reaches 30, and the short one after
  // it leaves a frame for the box to open.
  for (int i = 0; i < 29; ++i) rt().Step(1.0f);
  EXPECT_TRUE(boxes.empty());
  rt().Step(1.0f);
  rt().Step(0.1f);
  EXPECT_EQ(boxes.size(), 1u);
  {
    std::lock_guard lock(latch->mutex);
    // Frees the blocked worker, and the wait below sees it through before the test ends.
    latch->release = true;
  }
  latch->released.notify_all();
  EXPECT_TRUE(WaitFor([&] { return latch->returned.load(); }));
}

TEST_F(PollerTest, TooLittleFreeSpaceShowsTheNeedAndQuits) {
  // Without a text source the key itself comes back and the number would not show, so this one
  // supplies a placeholder.
  TextSource::Install([](std::string_view key) {
    return key == "UI_GamePatch_NoSpace" ? std::string("need {0} MB") : std::string(key);
  });
  // 2621440 bytes are 2.5 MB, cut to 2 before the factor of 2.3 is applied; the resulting 4.6 is
  // above the 3 MB free and is shown as 4.
  lengths = {2621440};  // 2 MB, 4.6 needed
  engine::Storage::SetExternalSpace(engine::StorageSpace{3, 0, 10});
  Start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].content, "need 4 MB");
  EXPECT_FALSE(boxes[0].withCancel);
  EXPECT_TRUE(attempts.empty());
  // Yes is the box's only button and here it means quit, not try again.
  boxes[0].answer(MessageBoxResult::Yes);
  rt().Step(0.1f);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(PollerTest, AnArchiveUnderAMegabyteAlwaysFits) {
  // One byte under SIZE_MB counts as 0 whole megabytes, so the need is 0 and even 0 MB free is
  // enough.
  lengths = {1048575};
  engine::Storage::SetExternalSpace(engine::StorageSpace{0, 10, 10});
  Start();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(attempts.size(), 1u);
}

TEST_F(PollerTest, ClosingStopsTheAttemptAndThePoller) {
  Start();
  Poll(100);
  control->Close();
  EXPECT_TRUE(attempts[0]->closed);
  // The poller notices the close at its next poll; if it did not, it would replace the closed
  // attempt with a new one.
  rt().Step(1.0f);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(attempts.size(), 1u) << "no new attempt after a close";
}

}  // namespace
