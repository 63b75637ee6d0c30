/*
 * Checks the preference store against real files in the fixture's data folder. Each test sets
 * values through the static interface, then closes and reopens the store or looks at the folder
 * itself, so what it sees has been through the disk. The damage and failure tests plant bad files
 * or block the temporary file's path, then check both the log and the files left behind.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class EnginePrefs : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerPrefs::Open(dataDir());
  }
  fs::path File() const { return dataDir() / PlayerPrefs::kFileName; }
  // Stands in for a new process: Close writes and empties the store, so values read afterwards
  // come from the file.
  void Restart() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(dataDir());
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir())) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(EnginePrefs, ValuesSurviveARestart) {
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetInt("min", INT_MIN);
  // Neither 0.1f nor the smallest denormal below is a short decimal, so both test that the text
  // keeps full precision.
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
  // Quotes, a backslash, a newline and non-ASCII bytes must all come through JSON escaping
  // unchanged.
  PlayerPrefs::SetString("name", "\"Ayla\" \\ \xe5\x8b\x87\xe8\x80\x85\n");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetInt("deleted", 3);
  PlayerPrefs::DeleteKey("deleted");
  Restart();

  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("name"), "\"Ayla\" \\ \xe5\x8b\x87\xe8\x80\x85\n");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));

  PlayerPrefs::DeleteAll();
  // An emptied store must be written too, or the old entries would return here.
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("max"));
}

TEST_F(EnginePrefs, ChangesReachTheFileAtTheEndOfTheFrame) {
  PlayerPrefs::SetInt("stage", 12);
  // A set touches memory only; the file appears with the frame's flush.
  EXPECT_FALSE(fs::exists(File()));
  rt().Step(0.125f);
  ASSERT_TRUE(fs::exists(File()));
  const std::string written = Read(File());
  PlayerPrefs::SetInt("stage", 12);  // unchanged: no write
  // With the file gone, a needless write would show by making it again.
  fs::remove(File());
  rt().Step(0.125f);
  EXPECT_FALSE(fs::exists(File()));
  // The store has nothing pending and would not write the file itself, so the saved text is put
  // back for the restart to read.
  Write(File(), written);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("stage"), 12);
}

TEST_F(EnginePrefs, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  PlayerPrefs::SetInt("gold", 5);
  PlayerPrefs::SetString("server", "asia-1");
  PlayerPrefs::Save();
  const std::string good = Read(File());
  // From broken JSON to valid JSON of the wrong shape: cut short, empty, binary, no object,
  // entries of the wrong type, a wrong value, two types at once, an int out of range. The binary
  // case gives its length because it starts with a zero byte.
  const std::string cases[] = {
      good.substr(0, good.size() / 2),
      "",
      std::string("\0\xff\x01garbage", 10),
      "[1, 2]",
      R"({"version": 1, "entries": 5})",
      R"({"version": 1, "entries": {"gold": {"i": "five"}}})",
      R"({"version": 1, "entries": {"gold": {"i": 1, "f": 2}}})",
      R"({"version": 1, "entries": {"gold": {"i": 99999999999}}})",
  };
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    // Done before planting the bad file, since Open closes first and pending changes would
    // overwrite it.
    PlayerPrefs::Close();
    // Also removes the last case's set-aside file, so the name is plain ".corrupt" each time.
    for (const auto& entry : fs::directory_iterator(dataDir())) fs::remove(entry.path());
    Write(File(), bad);
    testing::LogCapture log;

    PlayerPrefs::Open(dataDir());
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
    EXPECT_GE(log.Count(LogLevel::Error, File().string()), 1);
    EXPECT_THAT(Files(), ::testing::ElementsAre("prefs.json.corrupt"));
    // The damaged bytes are kept exactly as found.
    EXPECT_EQ(Read(dataDir() / "prefs.json.corrupt"), bad);

    PlayerPrefs::SetInt("gold", 7);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 7) << "the new store is written and read again";
  }
}

TEST_F(EnginePrefs, ReadingAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetFloat("speed", 1.5f);
  PlayerPrefs::SetString("count", "4");
  // The types must survive the file as well, not just memory.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("speed", -1), -1);
  // The text "4" is not parsed into a number.
  EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("count"));

  PlayerPrefs::SetFloat("level", 2.5f);  // a key may change type
  EXPECT_EQ(PlayerPrefs::GetFloat("level"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
}

// Root ignores file permissions, so failures are arranged with things that
// stop root too: a directory where the temporary file goes, and a full disk.
TEST_F(EnginePrefs, AFailedWriteLeavesTheOldFileWholeAndIsRetried) {
  PlayerPrefs::SetInt("gold", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_THAT(Files(), ::testing::ElementsAre("prefs.json")) << "no temporary file left";
  const std::string before = Read(File());
  // Must match the name WriteFileAtomically builds, or the obstacles below block nothing.
  const fs::path temp = File().string() + ".tmp";

  struct Case {
    const char* what;
    std::function<void()> obstruct;
    std::function<void()> clear;
  };
  const Case cases[] = {
      {"temporary file cannot be made", [&] { fs::create_directory(temp); }, [&] { fs::remove(temp); }},
      {"disk full", [&] { fs::create_symlink("/dev/full", temp); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The directory case comes first and has already run when this skips.
    if (std::string(c.what) == "disk full" && !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    c.obstruct();
    testing::LogCapture log;
    PlayerPrefs::SetInt("gold", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "[PlayerPrefs] cannot"), 1);
    // The frame's flush sees the change still pending but holds back after the failure.
    rt().Step(0.125f);
    EXPECT_EQ(log.Count(LogLevel::Error, "[PlayerPrefs] cannot"), 1) << "not retried every frame";
    EXPECT_EQ(Read(File()), before);

    c.clear();
    EXPECT_THAT(Files(), ::testing::ElementsAre("prefs.json"));
    Restart();  // Close writes what is still pending
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 2);
    // Puts the file back to what `before` holds, and makes the next case's 2 a real change.
    PlayerPrefs::SetInt("gold", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
}

}  // namespace
}  // namespace engine
