#pragma once

#include <functional>
#include <string>

// Packs a folder tree into a UPK package (UpkFormat.h). A development tool:
// the patch builder and the tests use it, the game only reads packages.
class UpkPackHelper {
 public:
  // Every file of the folder and its sub-folders except those whose
  // extension is exactly ".meta", in directory-listing order; entry paths are
  // the files' paths with the folder's path removed (so they begin with '/'
  // when the folder is given without a trailing separator).
  //
  // Runs on the calling thread. The callback gets 0, then the fraction of
  // body bytes written after each 1024-byte chunk (when it changed and while
  // bytes remain), then 1 once the package is closed. False, with the reason
  // and no report of 1, when the folder or a file cannot be read or the
  // package cannot be written, or a file or the package reaches 2 GiB.
  static bool PackFolderAsync(const std::string& folderpath, const std::string& upkfilepath,
                              const std::function<void(float)>& inProgressCallback, std::string* whyNot = nullptr);
};
