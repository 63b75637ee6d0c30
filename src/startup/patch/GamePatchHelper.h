#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The unpacking routes of patch archives, and the packing routes of the
// patch builder that make them. The game uses the zip route; the single-7z,
// zip-of-7z, zip-of-LZMA and UPK routes are the counterparts of the
// builder's other packings.
//
// Every route is a frame-stepped task that reports to its callbacks on the
// main thread, handing the workers' values over once per frame: progress
// values below 1 while it runs, then either 1 exactly once, last, after the
// archive and its intermediate files are deleted, or the failure callback
// once (a missing or corrupt archive, a full disk, a stopped extraction, an
// unsafe list). After a failure the archive is left where it was. Files land
// below the target folder only; entries and list rows that would lead
// outside it are logged and skipped.
class GamePatchHelper {
 public:
  using ProgressCallback = std::function<void(float)>;
  using FailedCallback = std::function<void(const std::string& why)>;

  // Starts the zip route on the host and returns at once.
  static void ExtractPatch(engine::Behaviour& host, const std::string& inZipFile, const std::string& inTargetDir,
                           ProgressCallback inProgressCallback, FailedCallback inFailedCallback);

  // A zip archive extracted into the target folder: entry percent ÷ 100
  // while it runs.
  static engine::Task CoExtractPatchByZip(std::string inZipFile, std::string inTargetDir,
                                          ProgressCallback inProgressCallback, FailedCallback inFailedCallback);
  // One 7z archive extracted into the target folder on a worker thread:
  // 0.01 more every 3 seconds (up to 0.6) until the first entry is out, then,
  // every 0.5 seconds, entries out ÷ entries. Relative paths are taken from
  // the persistent data folder.
  static engine::Task CoExtractPatchBy7z(std::string inZipFile, std::string inTargetDir,
                                         ProgressCallback inProgressCallback, FailedCallback inFailedCallback);
  // A zip of 7z archives (and loose files), through the folder
  // "<persistent data>/temp/": 0 to 0.1 for the zip, then each 7z archive
  // extracted into the target folder and each loose file copied into the
  // persistent data folder on a worker thread, the shown value easing once a
  // second toward 0.1 + 0.9 × (files done + 1) ÷ files; then it climbs by
  // 0.01 every 0.01 seconds to 0.99, then 1.
  static engine::Task CoExtractPatchByMany7z(std::string inZipFile, std::string inTargetDir,
                                             ProgressCallback inProgressCallback, FailedCallback inFailedCallback);
  // A zip of LZMA-alone files with the list "LZMAList.txt", through the
  // folder "<target>/temp/": 0 to 0.25 for the zip, 0.25 + 0.75 × files done
  // ÷ files (0.98 for the last), 0.99, then 1. A start cut off after the zip
  // was unpacked goes on from the temporary folder; files already expanded
  // count as done.
  static engine::Task CoExtractPatchByManyLZMA(std::string inZipFile, std::string inTargetDir,
                                               ProgressCallback inProgressCallback, FailedCallback inFailedCallback);
  // An LZMA-alone file holding a UPK package: expanded beside the archive
  // (its name with ".zip" turned into ".upk"), 0 to 0.75, then the package
  // into the target folder, 0.75 to 1.
  static engine::Task CoExtractPatchByUPK(std::string inZipFile, std::string inTargetDir,
                                          ProgressCallback inProgressCallback, FailedCallback inFailedCallback);

  // The package file of the UPK route.
  static std::string UpkPackagePath(const std::string& inZipFile);

  // The packing side, a development tool nothing in the game's start calls.
  // Every route runs on the calling thread. It first checks the source
  // folder: a missing one logs "Create Patch '<folder>' Failed. Dir Not
  // Found!!" and the route stops without a report. The archive is the output
  // folder's text followed directly by the archive name. Progress values
  // run from 0 to below 1, then 1 once, last, when the route ended normally
  // (true). A failure of the zip packer or the LZMA compressor ends the
  // route with false and the reason; a failed 7z command is logged and the
  // route goes on with what it has.

  // A program with its arguments, each handed over as it is: no shell reads
  // them, so no file name can change the command.
  struct PatchCommand {
    std::string Program;
    std::vector<std::string> Arguments;
    // The command line as written out for the logs.
    std::string Text() const;
  };
  // Runs a command, waiting for its end when asked; false (why says which)
  // when it could not be run or ended badly.
  using ProcessRunner = std::function<bool(const PatchCommand&, bool inWait, std::string* whyNot)>;
  // Empty: the built-in runner, which does what the 7z tools' "a" command
  // does (a new LZMA 7z archive of the files and folders named) in-process
  // and runs nothing else.
  static inline ProcessRunner RunProcess;
  // How long the zip-of-7z route waits for its 7z commands' archives.
  static inline int SevenZipSettleMilliseconds = 5000;

  // The zip route.
  static bool CreatePatch(const std::string& inSourceDir, const std::string& inZipDir, const std::string& inZipName,
                          const ProgressCallback& inProgressCallback, std::string* whyNot = nullptr);
  // The folder packed into a zip archive, entries relative to the folder.
  static bool CreatePatchByZip(const std::string& inSourceDir, const std::string& inZipDir,
                               const std::string& inZipName, const ProgressCallback& inProgressCallback,
                               std::string* whyNot = nullptr);
  // A zip of 7z archives made in "<output>temp/": "base.7z" of the loose
  // files and one "<name>.7z" per direct subfolder.
  static bool CreatePatchByMany7z(const std::string& inSourceDir, const std::string& inZipDir,
                                  const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                  std::string* whyNot = nullptr);
  // One 7z archive (the archive name's ".zip" turned into ".7z") of the
  // loose files and the direct subfolders; 0.5 before the command, 1 after.
  // An archive path containing "ios" uses the Mac tool.
  static bool CreatePatchBy7z(const std::string& inSourceDir, const std::string& inZipDir,
                              const std::string& inZipName, const ProgressCallback& inProgressCallback,
                              std::string* whyNot = nullptr);
  // A zip of one LZMA-alone file per file, named by the MD5 text of its
  // relative path, with the list "LZMAList.txt", made in
  // "<output>/temp_patchfile/"; ".meta" files are left out.
  static bool CreatePatchByManyLZMA(const std::string& inSourceDir, const std::string& inZipDir,
                                    const std::string& inZipName, const ProgressCallback& inProgressCallback,
                                    std::string* whyNot = nullptr);
  // The folder packed into a UPK package beside the archive (the name's
  // ".zip" turned into ".upk"), which is then compressed into the archive
  // as an LZMA-alone file; the package stays. The output folder must exist.
  static bool CreatePatchByUPK(const std::string& inSourceDir, const std::string& inZipDir,
                               const std::string& inZipName, const ProgressCallback& inProgressCallback,
                               std::string* whyNot = nullptr);

  // Every file of the folder tree but ".meta" files, by the MD5 text of its
  // relative path: its full path (backslashes read as '/') with the folder's
  // full path taken off, so it begins with '/' when the folder is given
  // without a trailing separator.
  static std::map<std::string, std::string> GetAllFileMap(const std::string& inDir);
  // The MD5 digest of the text's bytes as 32 upper-case hexadecimal digits.
  static std::string CreateMD5(std::string_view inValue);

  // The 7z tools' folders, beside the project's data folder.
  static std::string WindowsToolFolder();
  static std::string MacToolFolder();
  // The single-7z route's archive: a final ".zip" becomes ".7z".
  static std::string SevenZipArchivePath(const std::string& inZipFile);
  // Runs a 7z command and waits for it; the command is logged, and a failure
  // too ("cmd [<command>] failed. <why>").
  static bool AndroidCreate7zip(const PatchCommand& theCmd);
  // Starts the Mac packing script of a full patch, or of a difference patch,
  // and does not wait.
  static bool IOSCreate7z(bool IsDiff);
};
