/*
 * Checks the packing routes of GamePatchHelper by packing a small tree and unpacking it with the
 * matching coroutine, then comparing names and bytes. The fixture supplies the source, output and
 * target folders and resets the helper's static settings around each test, since the routes read
 * them as shared state. One parameterised test covers the round trip for five routes. The
 * remaining tests look at single rules: empty and missing sources, the exact commands handed to
 * the runner, what the built-in runner refuses, and how MD5 keys, list lines and archive names are
 * formed.
 */
#include "startup/patch/GamePatchHelper.h"

#include "engine/testing/LogCapture.h"
#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Pack = bool (*)(const std::string&, const std::string&, const std::string&,
                      const GamePatchHelper::ProgressCallback&, std::string*);
using Unpack = engine::Task (*)(std::string, std::string, GamePatchHelper::ProgressCallback,
                                GamePatchHelper::FailedCallback);

// RunProcess and SevenZipSettleMilliseconds are static members of the helper, so a value left by
// one test would reach the next; both are set before and after each test.
class GamePatchPackTest : public PatchTest {
 protected:
  void SetUp() override {
    PatchTest::SetUp();
    // Removes the pause CreatePatchByMany7z makes before zipping, which would otherwise slow each
    // test that uses that route.
    GamePatchHelper::SevenZipSettleMilliseconds = 0;
    GamePatchHelper::RunProcess = nullptr;
  }
  void TearDown() override {
    GamePatchHelper::SevenZipSettleMilliseconds = 5000;
    GamePatchHelper::RunProcess = nullptr;
    PatchTest::TearDown();
  }

  fs::path Source() const { return dataDir() / "build" / "src"; }
  // The output folder's text ends in a separator: the archive path is the
  // folder's text followed directly by the name.
  std::string Out() const { return (dataDir() / "out").string() + "/"; }
  fs::path Target() const { return dataDir() / "assetbundle"; }

  // Loose files, a folder two deep, an empty file and a ".meta" file.
  void BuildTree() {
    // The ".meta" file tells the routes that drop such files from those that keep them, and the
    // empty file checks that a body of zero bytes is restored as a file.
    files = {{"android", RandomBytes(3000)},
             {"AssetBundleLink.txt", "links"},
             {"ui/main.ab", RandomBytes(40000, 3)},
             {"ui/deep/empty.ab", ""},
             {"ui/main.ab.meta", "guid"}};
    for (const auto& [name, body] : files) WriteFile(Source() / name, body);
  }

  // Relative name to content, as written by BuildTree; the round trip compares the unpacked files
  // with it.
  std::map<std::string, std::string> files;
};

// Pairs a packing function with the coroutine that reads its format, plus what differs between the
// routes in the result.
struct Route {
  const char* name;
  Pack pack;
  Unpack unpack;
  // The archive the unpacking is given, in the output folder.
  const char* archive;
  // False where packing leaves ".meta" files out, as GetAllFileMap does for the LZMA route; the
  // unpacked tree then has four files instead of five.
  bool keepsMeta;
  // What stays in the output folder beside the archive.
  std::vector<std::string> outputFiles;
};
// GoogleTest finds this by argument-dependent lookup and prints the route's name in messages;
// without it a struct is shown as raw bytes.
void PrintTo(const Route& c, std::ostream* os) { *os << c.name; }

class PackRoute : public GamePatchPackTest, public ::testing::WithParamInterface<Route> {};

// The source folder is given without a trailing separator, the way a build
// script names it.
TEST_P(PackRoute, PacksATreeTheMatchingUnpackingRestoresByteForByte) {
  BuildTree();
  // CreatePatchByUPK has no MakeFolder call of its own, so the folder is made here for all the
  // routes alike.
  fs::create_directories(Out());
  std::vector<float> packed;
  std::string why;
  ASSERT_TRUE(GetParam().pack(Source().string(), Out(), "p.zip", [&](float v) { packed.push_back(v); }, &why)) << why;
  ASSERT_FALSE(packed.empty());
  // Exact comparison of floats works here because the routes pass the literal 1.0f and do not
  // compute it.
  EXPECT_EQ(packed.back(), 1.0f);
  EXPECT_EQ(std::count(packed.begin(), packed.end(), 1.0f), 1) << "1 once, last";
  EXPECT_TRUE(std::all_of(packed.begin(), packed.end(), [](float v) { return v >= 0.0f && v <= 1.0f; }));

  std::vector<std::string> left = FilesUnder(Out());
  // The routes leave "temp/" and "temp_patchfile/" behind; the prefix covers both, so only the
  // delivered files are compared.
  std::erase_if(left, [](const std::string& f) { return f.starts_with("temp"); });
  // The comparison depends on order, so a route's outputFiles must be listed in name order, as
  // "p.upk" before "p.zip".
  EXPECT_EQ(left, GetParam().outputFiles);

  Reports reports;
  host().StartCoroutine(GetParam().unpack(Out() + GetParam().archive, Target().string(), reports.Progress(),
                                          reports.Failed()));
  ASSERT_TRUE(Finish(reports));
  ASSERT_THAT(reports.failures(), IsEmpty());
  std::vector<std::string> expected;
  for (const auto& [name, body] : files)
    if (GetParam().keepsMeta || !name.ends_with(".meta")) expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  // Comparing the whole list also catches extra files, such as a list or an inner archive left in
  // the target; the loop below then compares contents.
  ASSERT_EQ(FilesUnder(Target()), expected);
  for (const std::string& name : expected) EXPECT_EQ(ReadFile(Target() / name), files[name]) << name;
}

// Packing is called with "p.zip" for each route, but the 7z route changes the ending, so its
// unpacking is given "p.7z". The lambda turns the route names into test names, which must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Routes, PackRoute,
    ::testing::Values(Route{"Zip", &GamePatchHelper::CreatePatchByZip, &GamePatchHelper::CoExtractPatchByZip, "p.zip",
                            true, {"p.zip"}},
                      Route{"ZipOf7z", &GamePatchHelper::CreatePatchByMany7z,
                            &GamePatchHelper::CoExtractPatchByMany7z, "p.zip", true, {"p.zip"}},
                      Route{"Single7z", &GamePatchHelper::CreatePatchBy7z, &GamePatchHelper::CoExtractPatchBy7z,
                            "p.7z", true, {"p.7z"}},
                      Route{"ZipOfLZMA", &GamePatchHelper::CreatePatchByManyLZMA,
                            &GamePatchHelper::CoExtractPatchByManyLZMA, "p.zip", false, {"p.zip"}},
                      Route{"Upk", &GamePatchHelper::CreatePatchByUPK, &GamePatchHelper::CoExtractPatchByUPK,
                            "p.zip", false, {"p.upk", "p.zip"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The zip library writes no file for an archive without entries; the route
// still has to leave an archive behind when it reports success.
TEST_F(GamePatchPackTest, AnEmptyFolderPacksIntoAnEmptyArchive) {
  fs::create_directories(Source());
  // The output folder does not exist yet, so this also relies on the route making it. The empty
  // callback and the null whyNot show that both are optional.
  ASSERT_TRUE(GamePatchHelper::CreatePatchByZip(Source().string(), Out(), "p.zip", {}, nullptr));
  ASSERT_TRUE(fs::exists(Out() + "p.zip"));
  Reports reports;
  host().StartCoroutine(GamePatchHelper::CoExtractPatchByZip(Out() + "p.zip", Target().string(), reports.Progress(),
                                                             reports.Failed()));
  ASSERT_TRUE(Finish(reports));
  EXPECT_THAT(reports.failures(), IsEmpty());
  EXPECT_THAT(FilesUnder(Target()), IsEmpty());
}

TEST_F(GamePatchPackTest, AMissingSourceFolderIsLoggedAndReportsNothing) {
  const std::string missing = (dataDir() / "nowhere").string();
  // CreatePatch is in the list although it only forwards to the zip route; the count of one below
  // shows that forwarding does not log the error twice.
  for (Pack pack : {&GamePatchHelper::CreatePatch, &GamePatchHelper::CreatePatchByZip,
                    &GamePatchHelper::CreatePatchByMany7z, &GamePatchHelper::CreatePatchBy7z,
                    &GamePatchHelper::CreatePatchByManyLZMA, &GamePatchHelper::CreatePatchByUPK}) {
    engine::testing::LogCapture log;
    std::vector<float> reports;
    EXPECT_FALSE(pack(missing, Out(), "p.zip", [&](float v) { reports.push_back(v); }, nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Create Patch '" + missing + "' Failed. Dir Not Found!!"), 1);
    EXPECT_THAT(reports, IsEmpty());
  }
  // Holds because SourceFound runs ahead of MakeFolder and FreshFolder in the routes.
  EXPECT_FALSE(fs::exists(Out())) << "the output folder is left untouched";
}

// No shell is started: each command reaches the runner as a program and its
// arguments, so a file name is never read as part of a command.
TEST_F(GamePatchPackTest, SevenZipCommandsReachTheRunnerAsSeparateArgumentsAndAFailedOneIsLogged) {
  // The name contains a space and shell syntax; it must arrive as one unchanged argument.
  WriteFile(Source() / "a b;rm -rf x", "loose");
  WriteFile(Source() / "ui" / "main.ab", "ui");
  struct Call {
    GamePatchHelper::PatchCommand command;
    bool wait;
  };
  std::vector<Call> calls;
  // Stands in for the tool: it records each call, fails for "ui.7z" and writes a small file for
  // other archives so the outer zip has input. The size checks are needed because IOSCreate7z
  // passes a single argument.
  GamePatchHelper::RunProcess = [&](const GamePatchHelper::PatchCommand& command, bool wait, std::string* why) {
    calls.push_back({command, wait});
    if (command.Arguments.size() > 1 && command.Arguments[1].ends_with("ui.7z")) {
      *why = "no such tool";
      return false;
    }
    if (command.Arguments.size() > 1) WriteFile(command.Arguments[1], "made by the tool");
    return true;
  };
  engine::testing::LogCapture log;
  // True in spite of the failed "ui.7z", since this route only logs a failed inner command.
  ASSERT_TRUE(GamePatchHelper::CreatePatchByMany7z(Source().string(), Out(), "p.zip", {}, nullptr));

  const std::string tool = GamePatchHelper::WindowsToolFolder() + "7za";
  // One command for the loose files and one for the folder "ui". ASSERT stops the test here if the
  // count differs, before calls is indexed.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].command.Program, tool);
  EXPECT_THAT(calls[0].command.Arguments,
              ElementsAre("a", Out() + "temp/base.7z", (Source() / "a b;rm -rf x").string(), "-m0=LZMA"));
  EXPECT_THAT(calls[1].command.Arguments,
              ElementsAre("a", Out() + "temp/ui.7z", (Source() / "ui").string(), "-m0=LZMA"));
  EXPECT_TRUE(calls[0].wait && calls[1].wait);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cmd [" + calls[1].command.Text() + "] failed. no such tool"), 1);
  EXPECT_THAT(FilesUnder(Out() + "temp"), ElementsAre("base.7z")) << "the route goes on with what it has";
  EXPECT_TRUE(fs::exists(Out() + "p.zip"));

  // The runner captured the vector by reference and stays installed, so clearing it starts a new
  // count for the next route.
  calls.clear();
  // The folder's name puts "ios" into the archive path, which makes CreatePatchBy7z choose the mac
  // tool.
  const std::string ios = (dataDir() / "ios").string() + "/";
  ASSERT_TRUE(GamePatchHelper::CreatePatchBy7z(Source().string(), ios, "p.zip", {}, nullptr));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].command.Program, GamePatchHelper::MacToolFolder() + "7zx");
  // The single 7z route makes one command for everything, with loose files ahead of folders rather
  // than in one common name order.
  EXPECT_THAT(calls[0].command.Arguments, ElementsAre("a", ios + "p.7z", (Source() / "a b;rm -rf x").string(),
                                                      (Source() / "ui").string(), "-m0=LZMA"));

  calls.clear();
  EXPECT_TRUE(GamePatchHelper::IOSCreate7z(true));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].command.Program, "/Applications/Utilities/Terminal.app/Contents/MacOS/Terminal");
  EXPECT_THAT(calls[0].command.Arguments, ElementsAre(GamePatchHelper::MacToolFolder() + "PackDiffPatch.sh"));
  EXPECT_FALSE(calls[0].wait);
}

TEST_F(GamePatchPackTest, TheBuiltInRunnerRunsOnlyTheSevenZipTool) {
  engine::testing::LogCapture log;
  // SetUp cleared RunProcess, so the call reaches the built-in runner, which rejects it by program
  // name.
  EXPECT_FALSE(GamePatchHelper::IOSCreate7z(false));
  const std::string script = GamePatchHelper::MacToolFolder() + "PackFullPatch.sh";
  // The expected text ends before the reason, so the wording of the runner's refusal can change
  // without breaking this test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cmd [" + script + "] failed. "), 1);
  // "sh" is refused before its arguments are used, so the file "x" never appears.
  EXPECT_FALSE(GamePatchHelper::AndroidCreate7zip({"sh", {"-c", "touch " + (dataDir() / "x").string()}}));
  EXPECT_FALSE(fs::exists(dataDir() / "x"));
}

TEST_F(GamePatchPackTest, TheFileMapKeysEachRelativePathByItsMD5) {
  EXPECT_EQ(GamePatchHelper::CreateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  // A fixed digest pins both the uppercase form and the leading '/' as part of the hashed text;
  // the loop below could not notice a change in CreateMD5, because it calls the same function on
  // both sides.
  EXPECT_EQ(GamePatchHelper::CreateMD5("/ui/main.ab"), "50C918392AD4B7C850AB2CA65F26CF0F");
  BuildTree();

  const std::map<std::string, std::string> bare = GamePatchHelper::GetAllFileMap(Source().string());
  std::vector<std::string> paths;
  for (const auto& [md5, path] : bare) {
    EXPECT_EQ(md5, GamePatchHelper::CreateMD5(path));
    paths.push_back(path);
  }
  // The map is ordered by MD5, so the paths are sorted before the comparison; in byte order 'A'
  // comes before 'a'.
  std::sort(paths.begin(), paths.end());
  EXPECT_THAT(paths, ElementsAre("/AssetBundleLink.txt", "/android", "/ui/deep/empty.ab", "/ui/main.ab"));

  // With the trailing separator the cut prefix includes the '/', so the same file gets the path
  // "ui/main.ab" and a different key from the one above.
  const std::map<std::string, std::string> slashed = GamePatchHelper::GetAllFileMap(Source().string() + "/");
  EXPECT_EQ(slashed.at(GamePatchHelper::CreateMD5("ui/main.ab")), "ui/main.ab");
  EXPECT_EQ(slashed.size(), 4u);
}

// A folder named without a trailing separator: each list line carries the
// path with its leading '/', and its file is named by the MD5 of that path.
TEST_F(GamePatchPackTest, TheLzmaListKeepsTheLeadingSeparatorOfEachPath) {
  BuildTree();
  std::string why;
  ASSERT_TRUE(GamePatchHelper::CreatePatchByManyLZMA(Source().string(), Out(), "p.zip", {}, &why)) << why;
  // The route leaves this folder in place after zipping, which lets the test read the list without
  // unpacking the archive.
  const fs::path temp = fs::path(Out()) / "temp_patchfile";
  const std::string list = ReadFile(temp / "LZMAList.txt");
  std::vector<std::string> lines;
  // Takes only text that ends in '\n', and the route ends each line that way, so the header and
  // the four files without ".meta" make five lines.
  for (std::size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(list.substr(start, end - start));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "LZMA,FilePath");
  const std::string main = GamePatchHelper::CreateMD5("/ui/main.ab");
  EXPECT_THAT(lines, ::testing::Contains(main + ",/ui/main.ab"));
  EXPECT_TRUE(fs::exists(temp / (main + ".lzma")));
}

TEST_F(GamePatchPackTest, ArchiveNamesOfTheSevenZipAndUpkRoutes) {
  EXPECT_EQ(GamePatchHelper::SevenZipArchivePath("out/patch_1.zip"), "out/patch_1.7z");
  // A name without ".zip" comes back unchanged, with no ending added.
  EXPECT_EQ(GamePatchHelper::SevenZipArchivePath("out/patch"), "out/patch");
  EXPECT_EQ(GamePatchHelper::UpkPackagePath("out/patch_1.zip"), "out/patch_1.upk");
}

}  // namespace
