/*
 * Runs one blocking HTTP transfer through a libcurl easy handle and reduces it to a status or an
 * error text. While it runs, libcurl calls back on the same thread, both to count and discard the
 * body and to poll the stop flag.
 */
#include "net/WebPageFetch.h"

#include <curl/curl.h>

#include <memory>

namespace web_page {

namespace {
// A page that takes longer is no page the player waits for.
constexpr long kTimeoutSeconds = 15;
// Big enough for any page of ours; a larger answer is cut, not kept.
constexpr std::size_t kMaxBytes = 8u << 20;

// Returning less than it was handed makes libcurl fail the transfer, so a body over 8 MiB ends as
// status 0 with an error, even if the server answered 200. Exactly 8 MiB still passes.
std::size_t Drop(char*, std::size_t size, std::size_t count, void* seen) {
  auto* bytes = static_cast<std::size_t*>(seen);
  *bytes += size * count;
  return *bytes > kMaxBytes ? 0 : size * count;
}
int AbortWhenStopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}
}  // namespace

Answer Fetch(const std::string& inURL, const std::atomic<bool>& inStop) {
  std::unique_ptr<CURL, void (*)(CURL*)> e(curl_easy_init(), curl_easy_cleanup);
  if (!e) return {0, "no transfer handle"};
  std::size_t bytes = 0;
  curl_easy_setopt(e.get(), CURLOPT_URL, inURL.c_str());
  curl_easy_setopt(e.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e.get(), CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for time-outs, which would be unsound off the main thread.
  curl_easy_setopt(e.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(e.get(), CURLOPT_WRITEFUNCTION, &Drop);
  curl_easy_setopt(e.get(), CURLOPT_WRITEDATA, &bytes);
  // Progress is off by default, and without this line AbortWhenStopped would never be called.
  curl_easy_setopt(e.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e.get(), CURLOPT_XFERINFOFUNCTION, &AbortWhenStopped);
  curl_easy_setopt(e.get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&inStop));
  const CURLcode result = curl_easy_perform(e.get());
  // An HTTP error is no transfer failure here: a 404 passes this check and comes back as status
  // 404 with an empty error.
  if (result != CURLE_OK) return {0, curl_easy_strerror(result)};
  long status = 0;
  curl_easy_getinfo(e.get(), CURLINFO_RESPONSE_CODE, &status);
  return {static_cast<int>(status), {}};
}

}  // namespace web_page
