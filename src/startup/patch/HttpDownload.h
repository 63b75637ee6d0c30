#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// One attempt at bringing a patch archive from the patch host into a folder,
// continuing a partial file from its last byte.
//
// Protocol: a HEAD request gives the archive size (its content length); a GET
// with "Range: bytes=N-", N being the bytes already in the file (0 for a new
// file), gives the rest, written from position N on. No headers of our own,
// no body, no credentials; https with the usual certificate checks; only
// http and https, also across redirects.
//
// The attempt runs on a worker thread that does not keep the process alive.
// The counters are atomics the poller reads once per second on the main
// thread; Close asks the worker to stop, and it drops the block it holds and
// ends at its next block (or sooner while it waits for the server).
//
// An attempt is whole only when the 64-bit counts say so: the size was given
// and the file holds exactly that many bytes. A reply without a size, an
// error status, a cut connection or a file error ends the attempt without
// IsDone; the poller starts another. At most one worker writes a file: the
// file is locked for writing, and an attempt that cannot take the lock ends
// at once.
//
// Virtual so tests can stand in scripted attempts.
class HttpDownload {
 public:
  enum class Failure { None, NoSize, Http, FileLocked, File, NoSpace, Stopped };

  HttpDownload();
  virtual ~HttpDownload();
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  // The archive size from a HEAD request on the calling thread; -1 when the
  // server gave none (no reply, an error status, no content length).
  static std::int64_t GetLength(const std::string& inURL);
  // The file name as one URL path segment.
  static std::string EscapeFileName(const std::string& inFileName);

  // Clears the stop request, starts the worker and returns at once. Without
  // IsResume an existing file is deleted first.
  virtual void DownloadFile(const std::string& inURL, const std::string& inSavePath, const std::string& inSaveFileName,
                            bool IsResume);
  virtual void Close();

  // Bytes in the file ÷ archive size, in single precision; 1 once whole.
  float Progress() const { return state_->progress.load(); }
  std::int64_t FileBytesReceived() const { return state_->received.load(); }
  // 0 until the attempt's own HEAD request gave the size.
  std::int64_t FileTotalBytes() const { return state_->total.load(); }
  bool IsDone() const { return state_->done.load(); }
  // The worker has ended, whatever the outcome.
  bool IsFinished() const { return state_->finished.load(); }
  Failure LastFailure() const { return state_->failure.load(); }
  std::string FailureText() const;

 public:
  // What the worker and the poller share; stand-ins in tests write it too.
  struct State {
    std::atomic<float> progress{0};
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::atomic<Failure> failure{Failure::None};
    std::mutex mutex;
    std::string failureText;

    void Fail(Failure kind, std::string text);
  };

 protected:
  std::shared_ptr<State> state_;
};
