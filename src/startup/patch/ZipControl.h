#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Zip archives of the patch flow: extraction into a folder on a worker thread
// with a percent, a done flag and a stop flag the flow polls once per frame,
// and packing a folder (the patch builder, the dev server, tests).
//
// Entry names are outside input: each goes through the path guard below the
// target folder, and link entries are refused; a refused entry is logged and
// not written, and the extraction goes on.
class ZipControl {
 public:
  static constexpr std::size_t kCopyBufferSize = 81920;
  // Patch archives carry no password.
  static inline const std::string DefaultPassword;

  // One extraction. Written by its worker, read by any thread.
  class Extraction {
   public:
    // Percent of the archive's entries passed (folders count), rounded down.
    float Progress() const { return progress_.load(); }
    // Went through every entry without a stop request and without a failure.
    bool IsDone() const { return done_.load(); }
    bool IsStop() const { return stop_.load(); }
    // Could not open the archive, read an entry (a corrupt archive) or write
    // a file (a full disk); Error says which.
    bool IsFailed() const { return failed_.load(); }
    // The worker has ended, whatever the outcome.
    bool IsFinished() const { return finished_.load(); }
    std::string Error() const;
    void Stop() { stop_.store(true); }

   private:
    friend class ZipControl;
    void Fail(std::string why);

    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> finished_{false};
    mutable std::mutex mutex_;
    std::string error_;
  };

  // Starts extracting and returns at once. The callback gets each file
  // entry's percent on the worker thread, before the entry is written. A
  // password, when not empty, opens encrypted entries.
  static std::shared_ptr<Extraction> ExtractZip(const std::string& inZipFile, const std::string& inTargetDir,
                                                const std::string& inPassword,
                                                std::function<void(float)> inProgressCallback);

  // The latest extraction's state (0, false before the first).
  static float ExtractZipProgress();
  static bool ExtractZipIsDone();
  static bool ExtractZipIsStop();
  static bool ExtractZipIsFailed();
  // Asks the latest extraction to stop before its next entry.
  static void Close();

  // Deletes the file when it exists.
  static void DeleteZip(const std::string& inZipFile);

  // Packs every file of the folder and its sub-folders under its path
  // relative to the folder, with the default compression (and, with a
  // password, AES-256 encryption). The callback gets, before each file, the
  // files so far × 100 ÷ all files in whole numbers. Runs on the calling
  // thread; false, logged with the reason, on failure.
  static bool CreateFastZip(const std::string& inSourceDir, const std::string& inZipName, const std::string& inPassword,
                            const std::function<void(int)>& inProgressCallback, std::string* whyNot = nullptr);

  // Files in the folder and all its sub-folders.
  static int FolderContentsCount(const std::string& path);
};
