/*
 * Brings an archive into a file with libcurl: DownloadFile detaches a thread for RunAttempt, which
 * opens and locks the file, learns the archive size through Head and fetches the missing bytes
 * with a ranged GET. During that GET libcurl calls OnHeader, OnBody and AbortWhenStopped on the
 * worker thread, and OnBody relies on what OnHeader found in the range header. Everything the
 * poller reads goes through State, which the thread co-owns, so the HttpDownload object may go
 * away while the worker still runs. The finished flag is stored last, so whoever sees it set also
 * sees the final outcome.
 */
#include "startup/patch/HttpDownload.h"

#include "startup/patch/PatchFile.h"
#include "engine/core/Log.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr long kBlockSize = 81920;
constexpr long kConnectTimeoutSeconds = 15;
constexpr long kHeadTimeoutSeconds = 30;
// A transfer that brings nothing for this long is given up; the poller would
// have started a new one long before.
constexpr long kLowSpeedSeconds = 60;

// Several workers and a caller of EscapeFileName can arrive here together; call_once lets one of
// them initialise libcurl while the others wait.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyCloser {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyCloser>;

// Options every request of the download shares.
Easy NewEasy(const std::string& url) {
  GlobalInit();
  Easy easy(curl_easy_init());
  if (!easy) return easy;
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // libcurl may otherwise use signals to time out name lookups, which does not work in a process
  // with several threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  return easy;
}

// A nonzero result makes curl_easy_perform give up. libcurl also calls this while no data flows,
// which is how a stop gets through during a wait for the server.
int AbortWhenStopped(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* stop = static_cast<const std::atomic<bool>*>(clientp);
  return stop && stop->load() ? 1 : 0;
}

// Gives -1 for every outcome but a 2xx reply with a content length; 0 is a valid size. With a null
// stop the request cannot be interrupted and may block for the full 30 seconds.
std::int64_t Head(const std::string& url, const std::atomic<bool>* stop) {
  Easy easy = NewEasy(url);
  if (!easy) return -1;
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, kHeadTimeoutSeconds);
  if (stop) {
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopped);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, stop);
  }
  const CURLcode code = curl_easy_perform(e);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // The status needs its own test because libcurl, as set up here, reports a 404 as CURLE_OK.
  if (code != CURLE_OK || status < 200 || status >= 300) {
    engine::Log::Warningf("[HttpDownload] HEAD {}: {} (status {})", url, curl_easy_strerror(code), status);
    return -1;
  }
  return length >= 0 ? static_cast<std::int64_t>(length) : -1;
}

// The ranged GET of one attempt: the reply body goes into the file from
// `from` on.
struct Transfer {
  // The pointers are borrowed from RunAttempt's stack, which outlives them because
  // curl_easy_perform blocks until the last callback has returned.
  const std::shared_ptr<HttpDownload::State>* state = nullptr;
  CURL* easy = nullptr;
  PatchFile* file = nullptr;
  // Stays at the offset that was asked for, while position moves on with each block written.
  std::int64_t from = 0;
  std::int64_t position = 0;
  bool checked = false;
  bool rangeStartMatches = false;
  // Set by OnBody to say why it refused a block; libcurl itself would only report a write error.
  HttpDownload::Failure failure = HttpDownload::Failure::None;
  std::string failureText;
};

// Called for each header line. The data has no terminating zero, hence the copy into a string, and
// header names may come in any case, hence the lowering.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* userdata) {
  auto* t = static_cast<Transfer*>(userdata);
  const std::string line(data, size * count);
  // "Content-Range: bytes N-M/T"
  constexpr std::string_view name = "content-range:";
  if (line.size() > name.size()) {
    std::string lower = line.substr(0, name.size());
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == name) {
      const std::size_t bytes = line.find("bytes", name.size());
      if (bytes != std::string::npos) {
        char* end = nullptr;
        const long long start = std::strtoll(line.c_str() + bytes + 5, &end, 10);
        t->rangeStartMatches = end && *end == '-' && start == t->from;
      }
    }
  }
  return size * count;
}

// Returning the full length accepts the block; returning 0 makes libcurl end the transfer, so
// failure is set before each such return.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* userdata) {
  auto* t = static_cast<Transfer*>(userdata);
  HttpDownload::State& state = **t->state;
  const std::size_t length = size * count;
  if (state.stop.load()) {
    t->failure = HttpDownload::Failure::Stopped;
    return 0;
  }
  // The status is judged at the first block, before anything is written, so the text of an error
  // page never gets into the archive.
  if (!t->checked) {
    t->checked = true;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    const bool whole = status == 200;
    // A 206 that starts elsewhere would put its bytes at the wrong offset, so it counts only when
    // OnHeader saw the requested start.
    const bool rest = status == 206 && t->rangeStartMatches;
    if (!whole && !rest) {
      t->failure = HttpDownload::Failure::Http;
      t->failureText = "the host answered " + std::to_string(status) + (status == 206 ? " with another range" : "");
      return 0;
    }
    if (whole && t->from > 0) {
      // The host sent the whole archive instead of the rest: start the file over.
      engine::Log::Warning("[HttpDownload] the host ignored the range; the file starts over");
      if (::ftruncate(t->file->fd(), 0) != 0) {
        t->failure = HttpDownload::Failure::File;
        t->failureText = "cannot truncate the file";
        return 0;
      }
      t->position = 0;
      state.received.store(0);
    }
  }
  const std::int64_t total = state.total.load();
  // Tested before the write, so the file cannot grow past the archive size: with a total of
  // 3000000 and position 2990000, a block of 16384 would end at 3006384 and is refused whole.
  if (t->position + static_cast<std::int64_t>(length) > total) {
    t->failure = HttpDownload::Failure::Http;
    t->failureText = "the host sent more than the archive size";
    return 0;
  }
  std::string why;
  if (!t->file->WriteAt(t->position, data, length, &why)) {
    t->failure = t->file->noSpace() ? HttpDownload::Failure::NoSpace : HttpDownload::Failure::File;
    t->failureText = why;
    return 0;
  }
  t->position += static_cast<std::int64_t>(length);
  state.received.store(t->position);
  // The total is above 0 here, because RunAttempt starts the GET only when bytes are missing.
  state.progress.store(static_cast<float>(t->position) / static_cast<float>(total));
  return length;
}

void RunAttempt(const std::shared_ptr<HttpDownload::State>& statePtr, const std::string& url, const fs::path& folder,
                const std::string& fileName, bool resume) {
  HttpDownload::State& state = *statePtr;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path path = folder / fileName;
  if (!resume) fs::remove(path, ec);

  // The descriptor stays open, and locked, until the attempt ends.
  PatchFile file;
  {
    std::string why;
    // There is no O_TRUNC, since the bytes already in the file are what a resumed attempt builds
    // on. O_NOFOLLOW refuses a symbolic link in the file's place.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      state.Fail(errno == ENOSPC ? HttpDownload::Failure::NoSpace : HttpDownload::Failure::File,
                 "cannot open " + path.string());
      return;
    }
    // A flock lock belongs to the open file, not to the process, so it also keeps two workers of
    // the same process apart. It is taken before the first request, so an attempt that loses sends
    // nothing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      state.Fail(HttpDownload::Failure::FileLocked, path.string() + " is being written by another attempt");
      return;
    }
    file = PatchFile::Adopt(fd);
  }

  // The file's own length decides where to resume; no separate record of progress is kept.
  std::int64_t received = file.Size();
  state.received.store(received);
  const std::int64_t total = Head(url, &state.stop);
  if (total < 0) {
    state.Fail(HttpDownload::Failure::NoSize, "the host gave no archive size for " + url);
    return;
  }
  state.total.store(total);
  if (received > total) {
    // Longer than the archive: not a part of it. Start over.
    engine::Log::Warningf("[HttpDownload] {} holds {} bytes of an archive of {}; it starts over", path.string(), received,
                          total);
    if (::ftruncate(file.fd(), 0) != 0) {
      state.Fail(HttpDownload::Failure::File, "cannot truncate " + path.string());
      return;
    }
    received = 0;
    state.received.store(0);
  }
  if (total > 0) state.progress.store(static_cast<float>(received) / static_cast<float>(total));
  // A file that is already whole skips the GET. So does an empty archive: 0 of 0 bytes falls
  // through to the end and counts as done.
  if (received < total) {
    Easy easy = NewEasy(url);
    if (!easy) {
      state.Fail(HttpDownload::Failure::Http, "no transfer handle");
      return;
    }
    Transfer t;
    t.state = &statePtr;
    t.easy = easy.get();
    t.file = &file;
    t.from = received;
    t.position = received;
    // libcurl puts "bytes=" in front, so 1000000 goes out as "bytes=1000000-".
    const std::string range = std::to_string(received) + "-";
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBlockSize);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopped);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &state.stop);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    const CURLcode code = curl_easy_perform(e);
    // The callback's reason comes first, because a refused block also makes code an error, only a
    // vaguer one.
    if (t.failure != HttpDownload::Failure::None) {
      state.Fail(t.failure, t.failureText);
    } else if (code != CURLE_OK) {
      // An abort from AbortWhenStopped leaves t.failure unset, so the stop flag is what tells it
      // from a network error.
      state.Fail(state.stop.load() ? HttpDownload::Failure::Stopped : HttpDownload::Failure::Http,
                 std::string(curl_easy_strerror(code)));
    }
    received = t.position;
  }
  std::string why;
  // Closing comes before done is set, so an error that shows only at close still keeps the file
  // from counting as whole.
  if (!file.Close(&why)) state.Fail(HttpDownload::Failure::File, why);
  if (received == total && state.failure.load() == HttpDownload::Failure::None) {
    state.progress.store(1.0f);
    state.done.store(true);
  }
}

}  // namespace

// The text is stored before the kind, so a reader that sees a failure also finds its text.
void HttpDownload::State::Fail(Failure kind, std::string text) {
  {
    std::lock_guard lock(mutex);
    failureText = std::move(text);
  }
  failure.store(kind);
}

HttpDownload::HttpDownload() : state_(std::make_shared<State>()) {}

HttpDownload::~HttpDownload() = default;

std::string HttpDownload::FailureText() const {
  std::lock_guard lock(state_->mutex);
  return state_->failureText;
}

std::int64_t HttpDownload::GetLength(const std::string& inURL) { return Head(inURL, nullptr); }

std::string HttpDownload::EscapeFileName(const std::string& inFileName) {
  GlobalInit();
  // The buffer belongs to libcurl and has to go back through curl_free. A failed escape gives an
  // empty name.
  char* escaped = curl_easy_escape(nullptr, inFileName.data(), static_cast<int>(inFileName.size()));
  if (!escaped) return {};
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

void HttpDownload::DownloadFile(const std::string& inURL, const std::string& inSavePath,
                                const std::string& inSaveFileName, bool IsResume) {
  // Cleared before the thread starts, so a Close right after this call is not lost. The done,
  // failure and finished flags are not reset, so each attempt needs a new object.
  state_->stop.store(false);
  std::thread([state = state_, inURL, folder = fs::path(inSavePath), inSaveFileName, IsResume] {
    RunAttempt(state, inURL, folder, inSaveFileName, IsResume);
    const Failure failure = state->failure.load();
    // A stop was asked for, so it is not worth a warning.
    if (failure != Failure::None && failure != Failure::Stopped)
      engine::Log::Warningf("[HttpDownload] {}: {}", inURL, [&] {
        std::lock_guard lock(state->mutex);
        return state->failureText;
      }());
    state->finished.store(true);
  }).detach();
}

// Only raises the flag and does not wait; IsFinished tells when the worker has let go.
void HttpDownload::Close() { state_->stop.store(true); }
