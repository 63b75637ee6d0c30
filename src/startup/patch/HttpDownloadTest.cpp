/*
 * Runs real download attempts against a local host that serves 3,000,000 random bytes, then checks
 * the file on disk and the requests the host saw. Each test first sets up the partial file and the
 * host's misbehaviour, and Attempt then runs one worker to its end, so the checks read settled
 * values. The host's record spans a whole test, which is why a test with two attempts expects both
 * ranges.
 */
#include "startup/patch/HttpDownload.h"

#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HttpDownloadTest : public PatchTest {
 protected:
  void SetUp() override {
    PatchTest::SetUp();
    // Random content makes a block that is misplaced or written twice show up in the comparison.
    source = RandomBytes(3000000);
    WriteFile(Served() / "patch.zip", source);
    server = std::make_unique<TestPatchHost>(Served());
  }
  void TearDown() override {
    server.reset();
    PatchTest::TearDown();
  }

  fs::path Served() const { return dataDir() / "served"; }
  fs::path Local() const { return dataDir() / "local"; }
  std::string Url() const { return server->url() + "patch.zip"; }

  // One attempt to its end.
  std::shared_ptr<HttpDownload> Attempt(bool resume = true) {
    // A new object each time, because an attempt's counters and flags are not reset for another
    // run.
    auto attempt = std::make_shared<HttpDownload>();
    attempt->DownloadFile(Url(), Local().string(), "patch.zip", resume);
    // ASSERT_TRUE would not compile in a function that returns a value, so after a timeout the
    // test carries on with an unfinished attempt.
    EXPECT_TRUE(WaitFor([&] { return attempt->IsFinished(); }));
    return attempt;
  }

  std::string source;
  std::unique_ptr<TestPatchHost> server;
};

TEST_F(HttpDownloadTest, ANewFileAsksFromByteZero) {
  const auto attempt = Attempt();
  EXPECT_TRUE(attempt->IsDone());
  EXPECT_EQ(attempt->Progress(), 1.0f);
  EXPECT_EQ(attempt->FileBytesReceived(), 3000000);
  EXPECT_EQ(attempt->FileTotalBytes(), 3000000);
  EXPECT_THAT(server->Ranges(), ElementsAre("bytes=0-"));
  // Comparing inside EXPECT_TRUE keeps megabytes of binary data out of the failure message.
  EXPECT_TRUE(ReadFile(Local() / "patch.zip") == source);
}

TEST_F(HttpDownloadTest, APartialFileGrowsFromItsEnd) {
  WriteFile(Local() / "patch.zip", source.substr(0, 1000000));
  const auto attempt = Attempt();
  EXPECT_TRUE(attempt->IsDone());
  EXPECT_THAT(server->Ranges(), ElementsAre("bytes=1000000-"));
  EXPECT_TRUE(ReadFile(Local() / "patch.zip") == source);
}

TEST_F(HttpDownloadTest, AWholeFileIsNotFetchedAgain) {
  WriteFile(Local() / "patch.zip", source);
  const auto attempt = Attempt();
  EXPECT_TRUE(attempt->IsDone());
  EXPECT_EQ(attempt->Progress(), 1.0f);
  // The size request is still needed, as it is the only way to know that the file is whole.
  EXPECT_EQ(server->Count("HEAD"), 1);
  EXPECT_EQ(server->Count("GET"), 0);
}

TEST_F(HttpDownloadTest, WithoutResumeTheOldFileGoesFirst) {
  WriteFile(Local() / "patch.zip", source.substr(0, 1000000));
  EXPECT_TRUE(Attempt(false)->IsDone());
  EXPECT_THAT(server->Ranges(), ElementsAre("bytes=0-"));
  EXPECT_TRUE(ReadFile(Local() / "patch.zip") == source);
}

TEST_F(HttpDownloadTest, AHostWithoutASizeIsAFailedAttemptNotAWholeFile) {
  server->omitLength = true;
  const auto attempt = Attempt();
  EXPECT_FALSE(attempt->IsDone());
  // The -1 from the size request is not stored, so the total stays at its initial 0.
  EXPECT_EQ(attempt->FileTotalBytes(), 0);
  EXPECT_EQ(attempt->LastFailure(), HttpDownload::Failure::NoSize);
  EXPECT_EQ(server->Count("GET"), 0);

  // The length is back, so the 404 alone has to account for the next failure.
  server->omitLength = false;
  server->headStatus = 404;
  EXPECT_EQ(Attempt()->LastFailure(), HttpDownload::Failure::NoSize) << "an error page's length is no archive size";
  EXPECT_EQ(HttpDownload::GetLength(Url()), -1);
  server->headStatus = 0;
  EXPECT_EQ(HttpDownload::GetLength(Url()), 3000000);
}

TEST_F(HttpDownloadTest, OneByteShortIsNotWholeEvenWhenTheFractionRoundsToOne) {
  // 99,999,999 of 100,000,000 bytes is 1.0 in single precision.
  fs::create_directories(Local());
  {
    std::ofstream(Local() / "patch.zip", std::ios::binary);
  }
  // Extending an empty file stands in for a large partial download without moving 100 MB.
  fs::resize_file(Local() / "patch.zip", 99999999);
  server->headLength = 100000000;
  // The failing GET adds no bytes, so the progress seen below is the one computed from the file's
  // length before the transfer.
  server->getStatus = 500;
  const auto attempt = Attempt();
  // Floats of this size are 8 apart, so 99,999,999 becomes 100,000,000 even before the division.
  EXPECT_EQ(attempt->Progress(), 1.0f);
  EXPECT_FALSE(attempt->IsDone());
  EXPECT_EQ(attempt->LastFailure(), HttpDownload::Failure::Http);
  EXPECT_THAT(server->Ranges(), ElementsAre("bytes=99999999-"));
  EXPECT_EQ(fs::file_size(Local() / "patch.zip"), 99999999u);
}

TEST_F(HttpDownloadTest, ACutConnectionKeepsItsBytesAndTheNextAttemptResumes) {
  server->cutAfter = 1200000;
  // Only one reply is cut, so the second attempt can run through.
  server->cutCount = 1;
  const auto first = Attempt();
  EXPECT_FALSE(first->IsDone());
  EXPECT_EQ(first->FileBytesReceived(), 1200000);
  EXPECT_EQ(fs::file_size(Local() / "patch.zip"), 1200000u);

  const auto second = Attempt();
  EXPECT_TRUE(second->IsDone());
  EXPECT_THAT(server->Ranges(), ElementsAre("bytes=0-", "bytes=1200000-"));
  EXPECT_TRUE(ReadFile(Local() / "patch.zip") == source);
}

TEST_F(HttpDownloadTest, AHostThatIgnoresTheRangeStartsTheFileOver) {
  // The filler differs from the source, so old bytes left in place would fail the comparison.
  WriteFile(Local() / "patch.zip", std::string(1000000, 'x'));
  server->ignoreRange = true;
  EXPECT_TRUE(Attempt()->IsDone());
  EXPECT_TRUE(ReadFile(Local() / "patch.zip") == source);
}

TEST_F(HttpDownloadTest, AFileLongerThanTheArchiveStartsOver) {
  WriteFile(Local() / "patch.zip", source + "trailing");
  EXPECT_TRUE(Attempt()->IsDone());
  EXPECT_THAT(server->Ranges(), ElementsAre("bytes=0-"));
  EXPECT_TRUE(ReadFile(Local() / "patch.zip") == source);
}

TEST_F(HttpDownloadTest, AFileAnotherWriterHoldsFailsAtOnce) {
  fs::create_directories(Local());
  const int fd = ::open((Local() / "patch.zip").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // This descriptor comes from a separate open, so its lock shuts the worker out although both are
  // in one process.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto attempt = Attempt();
  EXPECT_EQ(attempt->LastFailure(), HttpDownload::Failure::FileLocked);
  EXPECT_EQ(attempt->FileTotalBytes(), 0);
  // The lock is tried before the size request, so the host hears nothing.
  EXPECT_THAT(server->Requests(), IsEmpty());
  ::close(fd);
}

TEST_F(HttpDownloadTest, FileNamesTravelAsOneEncodedSegment) {
  EXPECT_EQ(HttpDownload::EscapeFileName("patch 1.0.4.zip"), "patch%201.0.4.zip");
  // Left as they are, "?" would start a query and "#" a fragment, and the host would be asked for
  // a file named "a".
  EXPECT_EQ(HttpDownload::EscapeFileName("a?b#c&d.zip"), "a%3Fb%23c%26d.zip");
}

}  // namespace
