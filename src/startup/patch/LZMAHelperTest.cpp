/*
 * Round-trips files through LZMAHelper, then hands it a file made by the xz tool and a set of
 * damaged ones. ExtractLZMA works on a thread of its own, so each test starts it through Extract,
 * which waits until Reports has seen the end. Only after that are the progress values, the
 * failures and the output file looked at.
 */
#include "startup/patch/LZMAHelper.h"

#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

bool HaveXz() { return RunProgram({"xz", "--version"}) == 0; }

class LZMAHelperTest : public PatchTest {
 protected:
  fs::path Dir() const { return dataDir() / "lzma"; }

  // True says that the work ended in time, not that it succeeded: a failed extraction finishes
  // too, so callers must also look at failures().
  bool Extract(const fs::path& in, const fs::path& out, Reports& reports) {
    LZMAHelper::ExtractLZMA(in.string(), out.string(), reports.Progress(), reports.Failed());
    return WaitFor([&] { return reports.finished(); });
  }
};

TEST_F(LZMAHelperTest, TheWriterStoresItsPropertiesAndTheLengthAndReadsBack) {
  WriteFile(Dir() / "ten.txt", "0123456789");
  Reports creating;
  ASSERT_TRUE(LZMAHelper::CreateLZMA((Dir() / "ten.txt").string(), (Dir() / "ten.lzma").string(), creating.Progress()));
  const std::string bytes = ReadFile(Dir() / "ten.lzma");
  ASSERT_GE(bytes.size(), 13u);
  // 0x5D is 93, which is (2 * 5 + 0) * 9 + 3. The next four bytes read 0x00400000, 4 MiB, and the
  // last eight hold the length, 10. The explicit 13 is needed because the literal contains zero
  // bytes.
  EXPECT_EQ(bytes.substr(0, 13), std::string("\x5D\x00\x00\x40\x00\x0A\x00\x00\x00\x00\x00\x00\x00", 13));
  EXPECT_EQ(creating.values().front(), 0.0f);
  EXPECT_EQ(creating.values().back(), 1.0f);

  // One half hardly compresses and the other is a single long run, so the coder meets both
  // extremes in one file.
  const std::string big = RandomBytes(300000) + std::string(300000, 'z');
  WriteFile(Dir() / "big.bin", big);
  ASSERT_TRUE(LZMAHelper::CreateLZMA((Dir() / "big.bin").string(), (Dir() / "big.lzma").string(), {}));
  for (const char* name : {"ten", "big"}) {
    SCOPED_TRACE(name);
    Reports reports;
    ASSERT_TRUE(Extract(Dir() / (std::string(name) + ".lzma"), Dir() / "out" / name, reports));
    EXPECT_THAT(reports.failures(), IsEmpty());
    EXPECT_EQ(ReadFile(Dir() / "out" / name), std::string(name) == "ten" ? "0123456789" : big);
    const std::vector<float> values = reports.values();
    EXPECT_EQ(values.front(), 0.0f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(std::count(values.begin(), values.end(), 1.0f), 1);
    // The last value is left out of the range because it is the closing 1.
    EXPECT_TRUE(std::all_of(values.begin(), values.end() - 1, [](float v) { return v < 1.0f; }));
  }
}

TEST_F(LZMAHelperTest, FilesOfTheStandardToolDecodeWithTheirOwnProperties) {
  if (!HaveXz()) GTEST_SKIP() << "xz is not installed";
  const std::string original = RandomBytes(50000, 3) + std::string(70000, 'q');
  WriteFile(Dir() / "plain.bin", original);
  // Size unknown with an end marker, and a 1 MiB dictionary.
  ASSERT_EQ(RunProgram({"xz", "--format=lzma", "--lzma1=preset=6,dict=1MiB", "--keep", "--stdout", (Dir() / "plain.bin").string()},
                (Dir() / "plain.lzma").string()),
            0);
  const std::string header = ReadFile(Dir() / "plain.lzma").substr(0, 13);
  // Little-endian 0x00100000. It differs from the 4 MiB of CreateLZMA, so this file checks that
  // the reader goes by the header.
  ASSERT_EQ(header.substr(1, 4), std::string("\x00\x00\x10\x00", 4)) << "a 1 MiB dictionary";

  Reports reports;
  ASSERT_TRUE(Extract(Dir() / "plain.lzma", Dir() / "nested/out.bin", reports));
  EXPECT_THAT(reports.failures(), IsEmpty());
  EXPECT_EQ(ReadFile(Dir() / "nested/out.bin"), original);
}

TEST_F(LZMAHelperTest, ABrokenFileFailsAndLeavesNoOutput) {
  WriteFile(Dir() / "src.bin", RandomBytes(100000));
  ASSERT_TRUE(LZMAHelper::CreateLZMA((Dir() / "src.bin").string(), (Dir() / "good.lzma").string(), {}));
  const std::string good = ReadFile(Dir() / "good.lzma");
  std::string flipped = good;
  // Starting at 200 leaves the 13 header bytes intact, so the damage is met in the stream. XOR
  // with a nonzero value changes each byte it touches.
  for (std::size_t i = 200; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
  // Only the size field, bytes 5 to 12, is replaced. Its fifth byte is 1, which makes 2^32, or 4
  // GiB, against a kMaxOutputSize of 2 GiB.
  std::string bomb = good.substr(0, 5) + std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8) + good.substr(13);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"corrupt", flipped},
      {"only a header", good.substr(0, 13)},
      {"shorter than a header", good.substr(0, 7)},
      {"a claimed size beyond the limit", bomb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Dir() / "bad.lzma", c.bytes);
    Reports reports;
    ASSERT_TRUE(Extract(Dir() / "bad.lzma", Dir() / "out.bin", reports));
    EXPECT_EQ(reports.failures().size(), 1u);
    const std::vector<float> values = reports.values();
    EXPECT_EQ(std::count(values.begin(), values.end(), 1.0f), 0);
    EXPECT_FALSE(fs::exists(Dir() / "out.bin"));
  }
}

}  // namespace
