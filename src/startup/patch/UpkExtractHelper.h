#pragma once

#include <functional>
#include <string>

// Extracts a UPK package (UpkFormat.h) into a folder on a worker thread.
//
// The whole table is read and checked before the first file is written.
// Every entry path goes through the path guard below the output folder: an
// entry that would land outside it is logged and not written. Bodies are
// copied in 1024-byte chunks; a body that cannot be read whole fails the
// extraction and its file is removed, never left short.
//
// Progress: 0 on the calling thread, then the fraction of body bytes done
// after each chunk (when it changed and while bytes remain; never 1), then 1
// exactly once, last, after the last file is closed. A failure (unreadable
// or malformed package, short body, write error, full disk) calls the
// failure callback once instead of the final 1. Both later callbacks run on
// the worker thread.
class UpkExtractHelper {
 public:
  static void ExtractUPKAsync(const std::string& upkfilepath, const std::string& outputpath,
                              std::function<void(float)> inProgressCallback,
                              std::function<void(const std::string&)> inFailedCallback = {});
  // The worker's job on the calling thread, without the first 0.
  static bool ExtractUPK(const std::string& upkfilepath, const std::string& outputpath,
                         const std::function<void(float)>& progress, std::string* whyNot = nullptr);
};
