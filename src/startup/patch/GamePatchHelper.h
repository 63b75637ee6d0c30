#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <functional>
#include <string>

// The unpacking routes of patch archives. The game uses the zip route; the
// single-7z, zip-of-7z, zip-of-LZMA and UPK routes are the counterparts of
// the patch builder's other packings.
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
};
