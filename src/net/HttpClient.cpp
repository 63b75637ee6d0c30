/*
 * Posts a route and its data as JSON through libcurl and hands the parsed reply, or an error, to
 * the callback before returning. One easy handle is reused for all requests of a client, which is
 * how cookies carry over; the session id is taken from replies and added to later requests.
 * Failures are sorted in order: no handle, a failed transfer, an HTTP error status, then a reply
 * that is not a JSON object. Each of these ends the request with a single callback.
 */
#include "net/HttpClient.h"

#include "engine/core/Log.h"
#include "net/WWWManager.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <mutex>

// Owns the easy handle and frees it once, hence no copying. The handle stays null if libcurl
// cannot create one, which request checks for.
struct HttpClient::CookieStore {
  CURL* handle = nullptr;

  CookieStore() {
    // libcurl's global set-up must come before the first handle; the flag makes it run once even
    // when clients are created on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    handle = curl_easy_init();
    // An empty file name switches the in-memory cookie engine on.
    if (handle) curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
  }
  ~CookieStore() {
    if (handle) curl_easy_cleanup(handle);
  }
  CookieStore(const CookieStore&) = delete;
  CookieStore& operator=(const CookieStore&) = delete;
};

namespace {

// libcurl calls this once per received piece, so the reply grows by appending. Returning anything
// but the full byte count would make it abort the transfer.
std::size_t AppendReply(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

HttpClient::HttpClient(const std::string& inURL) : HttpClient(inURL, "Router/RouterHandler.ashx") {}

HttpClient::HttpClient(const std::string& inURL, const std::string& inPath)
    : m_Path(inPath), m_WebLink("http://" + inURL + "/" + inPath), m_CookieContainer(std::make_unique<CookieStore>()) {}

// Defined here because the unique_ptr needs the complete CookieStore to delete it, and the header
// only declares that type.
HttpClient::~HttpClient() = default;

void HttpClient::request(const std::string& inRoute, const boost::json::object& inMsg,
                         const RequestCallback& inCallBack) {
  // An empty callback is replaced by one that does nothing, so the paths below can call it without
  // a check. The const reference keeps the temporary alive to the end of the function.
  const RequestCallback& callBack =
      inCallBack ? inCallBack : [](const WWWError*, const boost::json::object*) {};
  boost::json::object data = inMsg;
  // Goes into the copy, not the caller's object, and replaces a SessionID the caller may have put
  // there. Before the first session is known nothing is added.
  if (!m_Session.empty()) data["SessionID"] = m_Session;
  boost::json::object envelope;
  envelope["route"] = inRoute;
  envelope["data"] = std::move(data);
  const std::string body = boost::json::serialize(envelope);

  CURL* curl = m_CookieContainer->handle;
  if (!curl) {
    const WWWError error(WWWError::WWW_ERROR, "cannot create a transfer handle");
    engine::Log::Errorf("{}  Error:{}", inRoute, error.Message);
    callBack(&error, nullptr);
    return;
  }

  std::string reply;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: application/json");
  // No 100-continue round trip before the body.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, m_WebLink.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl keeps just the pointer, so body has to outlive the transfer. The size is given
  // explicitly, so the length does not depend on a terminating zero.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendReply);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // The handle outlives this call while the header list, error buffer, reply and body do not, so
  // the options pointing at them are cleared before those go away.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
  curl_slist_free_all(headers);

  if (result != CURLE_OK) {
    const std::string failure =
        errorText[0] != '\0' ? fmt::format("{} ({})", curl_easy_strerror(result), errorText) : curl_easy_strerror(result);
    engine::Log::Errorf("{}  Error:{}{}", inRoute, WWWManager::Redact(reply), failure);
    // Without any reply there is nothing to take an id from: that is a
    // transport failure like any other.
    const WWWError error(reply.empty() ? std::string(WWWError::WWW_ERROR) : reply, failure);
    callBack(&error, nullptr);
    return;
  }

  // libcurl counts a 404 or 500 as a successful transfer unless told otherwise, so the status
  // needs its own check.
  if (status >= 400) {
    const std::string failure = fmt::format("The remote server returned an error: ({})", status);
    engine::Log::Errorf("{}  Exception:{}", WWWManager::Redact(reply), failure);
    const WWWError error("", WWWManager::Redact(reply));
    callBack(&error, nullptr);
    return;
  }

  // With an error code passed in, malformed text is reported through ec instead of an exception.
  // Text such as [] parses without error and is caught by the object check.
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(reply, ec);
  if (ec || !parsed.is_object()) {
    const std::string failure = ec ? ec.message() : std::string("the reply is not a JSON object");
    engine::Log::Errorf("{}  Error:{}{}", inRoute, WWWManager::Redact(reply), failure);
    const WWWError error(WWWError::WWW_ERROR, failure);
    callBack(&error, nullptr);
    return;
  }
  const boost::json::object& object = parsed.get_object();
  // A reply without a SessionID, or with one that is not a string, leaves the current session in
  // place.
  if (const auto it = object.find("SessionID"); it != object.end() && it->value().is_string()) {
    m_Session = std::string(it->value().get_string());
    // A later refusal that quotes it must not bring it into a log line.
    WWWManager::MaskEverywhere(m_Session);
  }
  // The object lives inside parsed and is gone when request returns; a callback that needs it
  // longer must copy it.
  callBack(nullptr, &object);
}
