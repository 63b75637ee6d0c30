// The patch builder's side of the patch helper: a folder of built resource
// files packed into the archive of each patch route.

#include "startup/patch/GamePatchHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "startup/patch/GamePatchData.h"
#include "startup/patch/LZMAHelper.h"
#include "startup/patch/SevenZipHelper.h"
#include "startup/patch/UpkPackHelper.h"
#include "startup/patch/ZipControl.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// SevenZipAdd puts this switch last and BuiltInRunner accepts a command only when its last
// argument equals it, so both must go on using the same text.
constexpr std::string_view kSevenZipSwitch = "-m0=LZMA";

std::string Slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

bool Fail(std::string* whyNot, std::string why) {
  if (whyNot) *whyNot = std::move(why);
  return false;
}

// Each route calls this before it makes or clears an output folder, so a missing source leaves the
// output side untouched. A path that names a plain file fails too, and the error_code overload
// turns a file system error into false instead of an exception.
bool SourceFound(const std::string& inSourceDir, std::string* whyNot) {
  std::error_code ec;
  if (fs::is_directory(inSourceDir, ec)) return true;
  engine::Log::Error("Create Patch '" + inSourceDir + "' Failed. Dir Not Found!!");
  return Fail(whyNot, "the folder " + inSourceDir + " does not exist");
}

void MakeFolder(const std::string& inDir) {
  std::error_code ec;
  if (!inDir.empty()) fs::create_directories(inDir, ec);
}

// The temp folders are zipped whole, so a file left from an earlier run would end up in the new
// archive if it were not removed here.
void FreshFolder(const std::string& inDir) {
  std::error_code ec;
  fs::remove_all(inDir, ec);
  fs::create_directories(inDir, ec);
}

// The files (or the folders) directly in the folder, in name order, by
// their paths as the folder's text followed by their names.
std::vector<std::string> Direct(const std::string& inDir, bool folders) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(inDir, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status does not follow links, so a symbolic link counts as neither file nor folder
    // and is left out of both lists.
    const fs::file_status status = it->symlink_status(ec);
    if (folders ? fs::is_directory(status) : fs::is_regular_file(status)) out.push_back(it->path().string());
  }
  // Directory iteration has no fixed order; sorting makes the arguments and the order of the 7z
  // commands the same on each run.
  std::sort(out.begin(), out.end());
  return out;
}

// The size test has to come first: with a text shorter than the ending, the unsigned subtraction
// would wrap around.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The archive of the zip-packing steps: percents below 100 scaled into the
// route's share, 1 only once the archive is written.
bool Zip(const std::string& inFolder, const std::string& inArchive,
         const std::function<void(int)>& inPercent, const GamePatchHelper::ProgressCallback& inProgress,
         std::string* whyNot) {
  // The callers' percent functions drop 100, because a finished percentage can arrive before the
  // call has returned successfully; the 1 is reported below instead.
  if (!ZipControl::CreateFastZip(inFolder, inArchive, ZipControl::DefaultPassword, inPercent, whyNot)) return false;
  if (inProgress) inProgress(1.0f);
  return true;
}

// Does what the 7z tools' "a <archive> <inputs...> -m0=LZMA" does, and
// nothing else: no program is started.
bool BuiltInRunner(const GamePatchHelper::PatchCommand& inCommand, bool, std::string* whyNot) {
  // Only the file name is compared, so the tool's folder need not exist for the built-in runner:
  // ".../windows/7za" gives "7za".
  const std::string tool = fs::path(inCommand.Program).filename().string();
  const std::vector<std::string>& args = inCommand.Arguments;
  // The size test guards front() and back(). Three arguments are enough, so {"a", "base.7z",
  // "-m0=LZMA"} passes with an empty input list, which is what a source without loose files
  // produces.
  if ((tool != "7za" && tool != "7zx") || args.size() < 3 || args.front() != "a" || args.back() != kSevenZipSwitch)
    return Fail(whyNot, "only the 7z tool's add command runs here");
  // Drops the verb, the archive and the trailing switch: {"a", "o.7z", "s/f", "s/ui", "-m0=LZMA"}
  // leaves "s/f" and "s/ui".
  const std::vector<std::string> inputs(args.begin() + 2, args.end() - 1);
  return SevenZipHelper::Create7z(args[1], inputs, whyNot);
}

// A RunProcess that is set replaces the built-in runner completely and also receives the wait
// flag, which BuiltInRunner ignores.
bool Run(const GamePatchHelper::PatchCommand& inCommand, bool inWait, std::string* whyNot) {
  if (GamePatchHelper::RunProcess) return GamePatchHelper::RunProcess(inCommand, inWait, whyNot);
  return BuiltInRunner(inCommand, inWait, whyNot);
}

GamePatchHelper::PatchCommand SevenZipAdd(std::string inTool, std::string inArchive,
                                          const std::vector<std::string>& inInputs) {
  GamePatchHelper::PatchCommand command{std::move(inTool), {"a", std::move(inArchive)}};
  command.Arguments.insert(command.Arguments.end(), inInputs.begin(), inInputs.end());
  command.Arguments.emplace_back(kSevenZipSwitch);
  return command;
}

}  // namespace

// Joined by single spaces without quoting, so an argument that holds a space looks like two. The
// text is for log lines; runners are handed Program and Arguments.
std::string GamePatchHelper::PatchCommand::Text() const {
  std::string text = Program;
  for (const std::string& argument : Arguments) text += " " + argument;
  return text;
}

std::string GamePatchHelper::WindowsToolFolder() {
  return engine::Application::dataPath().generic_string() + "/../../ClientPatch/7zCommandLine/windows/";
}

std::string GamePatchHelper::MacToolFolder() {
  return engine::Application::dataPath().generic_string() + "/../../ClientPatch/7zCommandLine/mac/";
}

std::string GamePatchHelper::SevenZipArchivePath(const std::string& inZipFile) {
  if (!EndsWith(inZipFile, ".zip")) return inZipFile;
  return inZipFile.substr(0, inZipFile.size() - 4) + ".7z";
}

// Gives two uppercase hex digits per byte, high half first, so 0xD4 becomes "D4" and a whole
// digest 32 characters. These texts serve as file names and list entries, so a change of letter
// case would change both. A failed digest gives an empty text.
std::string GamePatchHelper::CreateMD5(std::string_view inValue) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(inValue.data(), inValue.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    engine::Log::Error("CreateMD5: the digest failed");
    return {};
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0f];
  }
  return text;
}

// The key is the MD5 of the relative path, not of the file's content, so a file keeps its key when
// only its bytes change.
std::map<std::string, std::string> GamePatchHelper::GetAllFileMap(const std::string& inDir) {
  std::map<std::string, std::string> map;
  std::error_code ec;
  // Both this prefix and the file paths are made absolute and given forward slashes, otherwise the
  // comparison below would not match. The prefix is cut as plain text: "/b/src" leaves
  // "/ui/main.ab", while "/b/src/" leaves "ui/main.ab", and the two have different keys.
  const std::string full = Slashes(fs::absolute(inDir, ec).string());
  engine::Log::Info(full);
  for (fs::recursive_directory_iterator it(inDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!fs::is_regular_file(it->symlink_status(ec)) || it->path().extension() == ".meta") continue;
    std::string path = Slashes(fs::absolute(it->path(), ec).string());
    if (path.compare(0, full.size(), full) == 0) path.erase(0, full.size());
    std::string key = CreateMD5(path);
    // The first file keeps the key. Besides a digest collision, this happens when CreateMD5 fails
    // for two files and gives both an empty key, or when a name containing a backslash turns into
    // the same text as a nested path.
    if (map.contains(key)) {
      engine::Log::Errorf("GetAllFileMap: {} gives the key {} of another file; left out", path, key);
      continue;
    }
    engine::Log::Info(path + " -> " + key);
    map.emplace(std::move(key), std::move(path));
  }
  return map;
}

bool GamePatchHelper::AndroidCreate7zip(const PatchCommand& theCmd) {
  engine::Log::Info("cmd [" + theCmd.Text() + "]");
  std::string why;
  if (Run(theCmd, true, &why)) return true;
  engine::Log::Error("cmd [" + theCmd.Text() + "] failed. " + why);
  return false;
}

// The command is started without waiting, so true says only that the runner took it, not that the
// script has finished. Without a RunProcess the result is false, because the built-in runner
// refuses a program named Terminal.
bool GamePatchHelper::IOSCreate7z(bool IsDiff) {
  const std::string script = MacToolFolder() + (IsDiff ? "PackDiffPatch.sh" : "PackFullPatch.sh");
  const PatchCommand command{"/Applications/Utilities/Terminal.app/Contents/MacOS/Terminal", {script}};
  std::string why;
  if (Run(command, false, &why)) return true;
  engine::Log::Error("cmd [" + script + "] failed. " + why);
  return false;
}

bool GamePatchHelper::CreatePatch(const std::string& inSourceDir, const std::string& inZipDir,
                                  const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                  std::string* whyNot) {
  return CreatePatchByZip(inSourceDir, inZipDir, inZipName, inProgressCallback, whyNot);
}

bool GamePatchHelper::CreatePatchByZip(const std::string& inSourceDir, const std::string& inZipDir,
                                       const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                       std::string* whyNot) {
  if (!SourceFound(inSourceDir, whyNot)) return false;
  MakeFolder(inZipDir);
  // 42 is passed on as 0.42; 100 is held back so that Zip reports 1 exactly once, after the
  // archive is written.
  const auto percent = [&](int value) {
    if (inProgressCallback && value < 100) inProgressCallback(static_cast<float>(value) / 100.0f);
  };
  // Folder and name are joined as plain text, so the folder must end in a separator: "out" and
  // "p.zip" would give "outp.zip".
  return Zip(inSourceDir, inZipDir + inZipName, percent, inProgressCallback, whyNot);
}

// Builds one 7z for the loose files and one for each top-level folder, then zips those archives
// together. The temp folder stays behind afterwards and is cleared by the next run.
bool GamePatchHelper::CreatePatchByMany7z(const std::string& inSourceDir, const std::string& inZipDir,
                                          const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                          std::string* whyNot) {
  if (!SourceFound(inSourceDir, whyNot)) return false;
  MakeFolder(inZipDir);
  const std::string temp = inZipDir + "temp/";
  FreshFolder(temp);

  const std::string tool = WindowsToolFolder() + "7za";
  // The results of these commands are not used: a failed one is logged by AndroidCreate7zip and
  // the zip is made from the archives that are there.
  AndroidCreate7zip(SevenZipAdd(tool, temp + "base.7z", Direct(inSourceDir, false)));
  for (const std::string& folder : Direct(inSourceDir, true))
    AndroidCreate7zip(SevenZipAdd(tool, temp + fs::path(folder).filename().string() + ".7z", {folder}));

  // Blocks the calling thread between the last 7z command and the reading of the temp folder.
  std::this_thread::sleep_for(std::chrono::milliseconds(SevenZipSettleMilliseconds));
  const auto percent = [&](int value) {
    if (inProgressCallback && value < 100) inProgressCallback(static_cast<float>(value) / 100.0f);
  };
  return Zip(temp, inZipDir + inZipName, percent, inProgressCallback, whyNot);
}

bool GamePatchHelper::CreatePatchBy7z(const std::string& inSourceDir, const std::string& inZipDir,
                                      const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                      std::string* whyNot) {
  if (!SourceFound(inSourceDir, whyNot)) return false;
  MakeFolder(inZipDir);
  const std::string archive = SevenZipArchivePath(inZipDir + inZipName);
  std::error_code ec;
  // The 7z add command updates an existing archive, so entries of an older build would survive if
  // the file stayed.
  fs::remove(archive, ec);

  std::vector<std::string> inputs = Direct(inSourceDir, false);
  const std::vector<std::string> folders = Direct(inSourceDir, true);
  inputs.insert(inputs.end(), folders.begin(), folders.end());
  // The choice depends on the text "ios" occurring in the archive's path, folders included:
  // "out/ios/p.7z" selects 7zx. The comparison is case-sensitive.
  const bool mac = archive.find("ios") != std::string::npos;
  const std::string tool = mac ? MacToolFolder() + "7zx" : WindowsToolFolder() + "7za";
  const PatchCommand command = SevenZipAdd(tool, archive, inputs);
  engine::Log::Info(command.Text());
  // The tool gives no progress of its own, so this route reports 0.5 before the run and 1 after
  // it; a failed run stops at 0.5.
  if (inProgressCallback) inProgressCallback(0.5f);

  std::string why;
  if (!Run(command, true, &why)) {
    engine::Log::Error("Create 7z Failed. " + why);
    return Fail(whyNot, why);
  }
  if (inProgressCallback) inProgressCallback(1.0f);
  return true;
}

// Compresses each file on its own into a flat folder, under the MD5 of its relative path, and
// writes a list that maps those names back to paths. The folder is then zipped, list included.
bool GamePatchHelper::CreatePatchByManyLZMA(const std::string& inSourceDir, const std::string& inZipDir,
                                            const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                            std::string* whyNot) {
  if (!SourceFound(inSourceDir, whyNot)) return false;
  MakeFolder(inZipDir);
  const std::string temp = inZipDir + "/temp_patchfile/";
  FreshFolder(temp);

  // A folder named without a trailing separator gives relative paths that
  // begin with '/' (and MD5 names of those), which the unpacking's path rule
  // reads as relative; either way the folder's text and the relative path
  // join into the file's path.
  const std::string& source = inSourceDir;
  const std::map<std::string, std::string> files = GetAllFileMap(source);

  // Binary mode keeps '\n' as one byte on Windows, where text mode would write "\r\n".
  std::ofstream list(temp + GamePatchData::ListFileName, std::ios::binary | std::ios::trunc);
  list << "LZMA,FilePath\n";
  std::size_t done = 0;
  for (const auto& [md5, relative] : files) {
    if (!LZMAHelper::CreateLZMA(source + relative, temp + md5 + ".lzma", {}, whyNot)) return false;
    list << md5 << ',' << relative << '\n';
    ++done;
    // Four files give 0.25, 0.5, 0.75 and then 0.98 instead of 1, since the outer zip is still to
    // come.
    const float value = static_cast<float>(done) / static_cast<float>(files.size());
    if (inProgressCallback) inProgressCallback(value >= 1.0f ? 0.98f : value);
  }
  // Closing flushes the buffer, so a late write error shows in the stream's state below, and the
  // list is complete before Zip reads the folder.
  list.close();
  if (!list) return Fail(whyNot, "cannot write " + temp + GamePatchData::ListFileName);

  const std::string archive = inZipDir + inZipName;
  std::error_code ec;
  fs::remove(archive, ec);
  const auto percent = [&](int value) {
    if (inProgressCallback && value < 100) inProgressCallback(0.99f);
  };
  return Zip(temp, archive, percent, inProgressCallback, whyNot);
}

// Works in two stages: the folder becomes one package beside the archive, then that package is
// compressed into the archive. The package is not deleted afterwards.
bool GamePatchHelper::CreatePatchByUPK(const std::string& inSourceDir, const std::string& inZipDir,
                                       const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                       std::string* whyNot) {
  if (!SourceFound(inSourceDir, whyNot)) return false;
  const std::string archive = inZipDir + inZipName;
  const std::string package = UpkPackagePath(archive);
  // Packing fills the first quarter of the progress, so 0.4 is reported as 0.1; its own 1 is
  // dropped.
  const auto packed = [&](float value) {
    if (inProgressCallback && value < 1.0f) inProgressCallback(value * 0.25f);
  };
  if (!UpkPackHelper::PackFolderAsync(inSourceDir, package, packed, whyNot)) return false;
  // Compression fills the other three quarters: 0.5 becomes 0.25 + 0.375 = 0.625. The final 1 is
  // sent only after CreateLZMA succeeds.
  const auto compressed = [&](float value) {
    if (inProgressCallback && value < 1.0f) inProgressCallback(0.25f + value * 0.75f);
  };
  if (!LZMAHelper::CreateLZMA(package, archive, compressed, whyNot)) return false;
  if (inProgressCallback) inProgressCallback(1.0f);
  return true;
}
