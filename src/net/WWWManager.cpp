/*
 * Sends game-server requests as HTTP POSTs through libcurl and hands back a JSON reply or an
 * error. Send adds language and session, builds body and headers and starts a coroutine;
 * WaitForRequest puts a Transfer on the shared multi handle and waits, while CoStepTransport moves
 * the transfers on once per frame and must be running for them to finish. OnTransferDone then
 * sorts the outcome into transport failure, JSON object or error text. Session and cookie are kept
 * from replies for later requests, and request bodies and replies pass through Redact before they
 * are logged.
 */
#include "net/WWWManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "net/NetworkHost.h"
#include "net/NetworkSetting.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

namespace {

// Members of the account root's requests that this layer reads.
constexpr std::string_view kLanguageKey = "Lang";
constexpr std::string_view kAccountIDKey = "AID";
constexpr std::string_view kServerShutdownError = "ServerShutdownError";
constexpr std::string_view kLockAccountError = "LockAccountError";
constexpr std::string_view kRemoveAccountError = "RemoveAccountError ";  // the trailing blank is part of the id

// Replies nest records in records; far deeper than any of them, far shallower
// than the stack.
constexpr std::size_t kMaxReplyDepth = 256;

// Sizes are compared first, as std::equal reads as many characters of b as a has. The casts are
// needed because tolower is undefined for a negative char.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The text of a JSON value as the server meant it: a string's content, any
// other value as written.
std::string ValueText(const boost::json::value& value) {
  if (const boost::json::string* text = value.if_string()) return std::string(*text);
  return boost::json::serialize(value);
}

// The route is serialized as a JSON string, so quotes in it are escaped. Data {"Room":3} with
// route "join" gives {"data":{"Room":3},"route":"join"}.
std::string BuildBody(const boost::json::object& inData, const std::string& inRoute) {
  std::string body;
  body.reserve(64 + inRoute.size());
  body += "{\"data\":";
  body += boost::json::serialize(inData);
  body += ",\"route\":";
  body += boost::json::serialize(boost::json::value(boost::json::string_view(inRoute)));
  body += '}';
  return body;
}

// A request's key: 128 random bits in hex, drawn from one generator the
// device seeds once.
std::string NewRequestKey() {
  // The generator's state is shared, so draws are locked. Each half is padded to 16 digits, which
  // keeps the key at 32 characters even for small numbers.
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex);
  return fmt::format("{:016x}{:016x}", random(), random());
}

void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The multi handle every request of the process shares, so connections to the
// server are kept and reused. Transfers hold it alive until they are gone.
struct WWWManager::Transport {
  // Finished handles kept for the next requests: setting one up again costs
  // less than making a new one.
  static constexpr std::size_t kIdleHandles = 8;

  CURLM* multi = nullptr;
  std::size_t active = 0;
  std::vector<CURL*> idle;

  Transport() {
    EnsureCurl();
    multi = curl_multi_init();
  }
  // Runs only when no Transfer is left, since each holds a shared_ptr to the Transport; the
  // handles in idle were detached from the multi handle before they came here.
  ~Transport() {
    for (CURL* easy : idle) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  CURL* TakeHandle() {
    if (idle.empty()) return curl_easy_init();
    CURL* easy = idle.back();
    idle.pop_back();
    return easy;
  }
  void ReturnHandle(CURL* easy) {
    if (idle.size() < kIdleHandles) {
      // Reset drops the options, among them pointers into the Transfer that is being destroyed,
      // which would otherwise dangle in the next request.
      curl_easy_reset(easy);
      idle.push_back(easy);
    } else {
      curl_easy_cleanup(easy);
    }
  }

  void Step();
};

// One POST on the wire. Owned by the request's task: when the task is
// stopped, the transfer leaves the multi handle with it.
struct WWWManager::Transfer {
  std::shared_ptr<Transport> transport;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // libcurl reads the POST data straight from this string, so it must neither change nor move
  // until the transfer is detached.
  std::string body;
  std::string reply;
  std::string statusLine;
  // The one reply header the layer reads.
  std::optional<std::string> setCookie;
  std::array<char, CURL_ERROR_SIZE> errorBuffer{};
  std::string error;  // empty when the transport succeeded
  bool attached = false;
  bool done = false;

  explicit Transfer(std::shared_ptr<Transport> inTransport) : transport(std::move(inTransport)) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // Order matters: the handle leaves the multi handle first, then is reset or freed, and only then
  // the header list goes, because the handle refers to it until that point.
  ~Transfer() {
    Detach();
    if (easy) transport->ReturnHandle(easy);
    if (headers) curl_slist_free_all(headers);
  }

  void Detach() {
    if (!attached) return;
    curl_multi_remove_handle(transport->multi, easy);
    attached = false;
    --transport->active;
  }

  // An empty error means success to OnTransferDone, so a blank text is replaced by a fixed one.
  void Fail(std::string text) {
    error = text.empty() ? std::string("transport failure") : std::move(text);
    done = true;
  }

  // Turns libcurl's result into done and error. The error buffer is preferred, since it is more
  // exact than the general text for the code. A status outside 200 to 299 is a failure too,
  // reported by its status line, such as "HTTP/1.1 404 Not Found"; redirects fall under this, as
  // following them is not switched on.
  void Finish(CURLcode result) {
    Detach();
    if (result != CURLE_OK) {
      Fail(errorBuffer[0] != '\0' ? std::string(errorBuffer.data()) : std::string(curl_easy_strerror(result)));
      return;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
      Fail(statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine);
      return;
    }
    done = true;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<Transfer*>(self)->reply.append(data, size * count);
    return size * count;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::string_view line = Trim(std::string_view(data, size * count));
    if (line.starts_with("HTTP/")) {
      // Each response (an interim "100 Continue" included) has its own headers.
      transfer->statusLine = std::string(line);
      transfer->setCookie.reset();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      // Header names compare without regard to case.
      if (EqualsNoCase(Trim(line.substr(0, colon)), "Set-Cookie"))
        transfer->setCookie = std::string(Trim(line.substr(colon + 1)));
    }
    return size * count;
  }

  // Sets the transfer up and puts it on the wire; a transfer that cannot even
  // start is done at once with its error.
  void Start(const std::string& inURL, const std::string& inData, const HeaderMap& inHeader, float inTimeout) {
    easy = transport->TakeHandle();
    if (!easy || !transport->multi) return Fail("cannot create an HTTP transfer");
    body = inData;
    for (const auto& [name, value] : inHeader) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // libcurl would otherwise hold larger bodies back for a "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    // Seconds become milliseconds, 2.5 to 2500. Zero means no limit to libcurl, and zero,
    // negative, infinite or NaN settings all end there.
    const long timeoutMs = std::isfinite(inTimeout) && inTimeout > 0 ? std::lround(inTimeout * 1000.0f) : 0;
    curl_easy_setopt(easy, CURLOPT_URL, inURL.c_str());
    curl_easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "http");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer.data());
    // Lets Step get from a finished handle back to its Transfer, which is why a Transfer must stay
    // at one address.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (CURLMcode code = curl_multi_add_handle(transport->multi, easy); code != CURLM_OK)
      return Fail(curl_multi_strerror(code));
    attached = true;
    ++transport->active;
  }
};

// Moves the transfers on without blocking, then finishes those that are done. Finish removes the
// handle from the multi handle, which invalidates message, so the result is passed by value and
// message is not used afterwards.
void WWWManager::Transport::Step() {
  if (active == 0) return;
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    if (owner) reinterpret_cast<Transfer*>(owner)->Finish(message->data.result);
  }
}

WWWManager::~WWWManager() = default;

// Returns the living component or makes one, preferring the application object as its host;
// otherwise a new object is made that survives scene loads. The result is null when there is no
// current Runtime, so callers must check.
WWWManager* WWWManager::Instance() {
  if (WWWManager* www = _instance.get(); www && !www->IsDestroying()) return www;
  if (!engine::Runtime::Current()) return nullptr;
  engine::GameObject* host = NetworkHost::Get().ApplicationObject();
  if (!host) {
    host = engine::GameObject::Create("WWWManager");
    engine::DontDestroyOnLoad(host);
  }
  WWWManager* www = host->GetComponent<WWWManager>();
  if (!www) www = host->AddComponent<WWWManager>();
  _instance = www;
  return www;
}

void WWWManager::Awake() {
  transport_ = std::make_shared<Transport>();
  // Already here rather than at Start: the first request is often made in the
  // same call that creates the component, and must not go to the defaults.
  ReloadSettings();
}

void WWWManager::OnEnable() { StartCoroutine(CoStepTransport()); }

engine::Task WWWManager::CoStepTransport() {
  for (;;) {
    transport_->Step();
    co_yield engine::NextFrame{};
  }
}

std::size_t WWWManager::ActiveTransfers() const { return transport_ ? transport_->active : 0; }

void WWWManager::ReloadSettings() {
  const NetworkSetting& settings = NetworkSetting::Instance();
  m_IP = settings.IP;
  m_Port = settings.Port;
  m_Path = settings.CallPath;
}

std::string WWWManager::GetSessionID(const std::string& /*inID*/) { return Session; }

void WWWManager::SetSessionID(const std::string& /*inID*/, const std::string& inSession) { Session = inSession; }

// Changes the caller's object. The language is overwritten each time; the session is added only to
// requests that carry the account key, and only once a session is known.
void WWWManager::ProcessPreData(boost::json::object& inData) {
  inData.insert_or_assign(kLanguageKey, NetworkHost::Get().NowLanguage());
  if (inData.contains(kAccountIDKey) && !Session.empty()) inData.insert_or_assign(SessionIDKey, Session);
}

// Takes a session only from a reply that also carries the account key. ValueText accepts a number
// as well: 42 is kept as "42".
void WWWManager::ProcessPostData(const boost::json::object& inResult) {
  auto session = inResult.find(SessionIDKey);
  if (session != inResult.end() && inResult.contains(kAccountIDKey)) SetSessionID({}, ValueText(session->value()));
}

// The port is ignored; inIP has to hold it if one is needed. A failed transfer may be handed to
// ErrorCallback for another try.
void WWWManager::Request(const std::string& inIP, int /*inPort*/, const std::string& inRoute,
                         boost::json::object& inData, Completion inCallback) {
  Send(inIP, inRoute, inData, std::move(inCallback), true);
}

// Transport failures here go straight to inCallback, never to ErrorCallback, so the request is not
// offered for a resend.
void WWWManager::RequestOnce(const std::string& inRoute, boost::json::object& inData, Completion inCallback) {
  Send(m_IP, inRoute, inData, std::move(inCallback), false);
}

void WWWManager::Send(const std::string& inIP, const std::string& inRoute, boost::json::object& inData,
                      Completion inCallback, bool inResendable) {
  if (_beforeRequest) _beforeRequest();
  std::string url = inIP + "/" + m_Path;
  // Has to come before BuildBody, or the body would lack language and session. The caller's object
  // keeps the added members after the call.
  ProcessPreData(inData);
  std::string body = BuildBody(inData, inRoute);
  // The key is made once here and stays in the header given to ErrorCallback, so a resend with
  // that header carries the same key.
  HeaderMap header{{"Content-Type", "application/x-www-form-urlencoded"}, {RequestKeyHeader, NewRequestKey()}};
  if (!CookieString.empty()) header.emplace_back("Cookie", CookieString);
  if (DebugLog) engine::Log::Info("WWW Post: " + url + " - data:" + Redact(body));

  // Captures no component: a resend may complete the request after this
  // component is gone.
  Completion completion = [route = inRoute, callback = std::move(inCallback)](const WWWError* inError,
                                                                               boost::json::object* inReply) {
    // The session is stored before the caller runs, so a request made inside the callback already
    // uses the new one.
    if (inReply) ProcessPostData(*inReply);
    if (inError) engine::Log::Error(route + "  error:" + Redact(inError->ToString()));
    if (callback) callback(inError, inReply);
  };
  if (!isActiveAndEnabled() || IsDestroying()) {
    const WWWError error(WWWError::WWW_ERROR, "the request layer is not running");
    engine::Log::Error("WWW Error: " + error.Message);
    completion(&error, nullptr);
    return;
  }
  StartCoroutine(
      WaitForRequest(std::move(url), std::move(body), std::move(header), std::move(completion), inResendable));
}

// The arguments are taken by value because the coroutine outlives the call to Send; references
// would dangle after the first wait.
engine::Task WWWManager::WaitForRequest(std::string inURL, std::string inData, HeaderMap inHeader,
                                        Completion inCallback, bool inResendable) {
  if (!transport_) transport_ = std::make_shared<Transport>();
  auto transfer = std::make_unique<Transfer>(transport_);
  transfer->Start(inURL, inData, inHeader, RequestTimeout);
  if (!transfer->done) {
    // The pointer stays good while the coroutine waits, as its frame owns the Transfer. Destroying
    // that frame destroys the Transfer, which takes the request off the wire.
    Transfer* pending = transfer.get();
    co_yield engine::WaitUntil{[pending] { return pending->done; }};
  }
  OnTransferDone(inURL, inData, inHeader, inCallback, inResendable, *transfer);
}

void WWWManager::OnTransferDone(const std::string& inURL, const std::string& inData, const HeaderMap& inHeader,
                                const Completion& inCallback, bool inResendable, Transfer& inTransfer) {
  if (!inTransfer.error.empty()) {
    engine::Log::Error("WWW Error: " + inTransfer.error + (DebugLog ? Redact(inTransfer.reply) : std::string()));
    // The handler takes over the request together with its callback, and so the duty to complete
    // it.
    if (ErrorCallback && inResendable) {
      ErrorCallback(inURL, inData, inHeader, inCallback);
      return;
    }
    const WWWError error(WWWError::WWW_ERROR, inTransfer.error);
    if (inCallback) inCallback(&error, nullptr);
    if (_afterResponse) _afterResponse();
    return;
  }

  const std::string& text = inTransfer.reply;
  if (DebugLog)
    engine::Log::Info("WWW Ok!: length:" + std::to_string(text.size()) + " - data:" + Redact(text));
  else
    engine::Log::Info("WWW Ok!: length:" + std::to_string(text.size()));
  if (inTransfer.setCookie) {
    engine::Log::Info("cookie:" + RedactCookie(*inTransfer.setCookie));
    CookieString = *inTransfer.setCookie;
  }

  boost::json::parse_options options;
  options.max_depth = kMaxReplyDepth;
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec, {}, options);
  if (!ec) {
    // Only an object counts as a reply; an array, a number or plain text goes on to OnErrorText
    // although the transfer succeeded.
    if (boost::json::object* reply = parsed.if_object()) {
      if (auto utc = reply->find(TimeHelper::ServerUtcTimestampKey); utc != reply->end())
        ServerUtcTimestamp = ValueText(utc->value());
      if (inCallback) inCallback(nullptr, reply);
      if (_afterResponse) _afterResponse();
      return;
    }
  }
  OnErrorText(text, inCallback);
}

void WWWManager::OnErrorText(const std::string& inReplyText, const Completion& inCallback) {
  // Callers log and show what they are given: a session the server echoed
  // must not reach them either.
  const std::string text = Redact(inReplyText);
  WWWError error;
  // Exactly one underscore splits the text: "E12_Room full" gives ID "E12" and message "Room
  // full". With none or several, as in "a_b_c", the whole text becomes the message under
  // WWW_ERROR.
  if (std::count(text.begin(), text.end(), '_') == 1) {
    const auto split = text.find('_');
    error = WWWError(text.substr(0, split), text.substr(split + 1));
  } else {
    error = WWWError(WWWError::WWW_ERROR, text);
  }
  engine::Log::Error(error.ToString());

  // At most one callback runs. A special one takes the place of inCallback, but only when it is
  // set; otherwise the error falls through to the caller.
  if (ServerShutdownCallback && error.ID == kServerShutdownError) {
    ServerShutdownCallback(error.Message);
  } else if (LockAccountCallback && (error.ID == kLockAccountError || error.ID == kRemoveAccountError)) {
    LockAccountCallback(error);
  } else if (SessionErrorCallback && error.ID == SessionError) {
    SessionErrorCallback();
  } else if (inCallback) {
    inCallback(&error, nullptr);
  }
}

void WWWManager::ResetForTests() {
  Session.clear();
  ServerUtcTimestamp.clear();
  DebugLog = false;
  maskedValues_.clear();
  _instance.reset();
}

namespace {

constexpr std::array<std::string_view, 6> kSecretMembers = {"SessionID",   "Token",   "AccessToken",
                                                              "GoogleToken", "FBToken", "LoginSecret"};
// Shorter values are left unmasked in free text: masking "12" would also blot out each 12 in a
// price or an id.
constexpr std::size_t kShortestMaskedValue = 8;
constexpr std::string_view kMask = "***";

// Names match in any letter case; the mapped keys that may stand in for them must match exactly.
bool IsSecretMember(std::string_view name) {
  for (std::string_view secret : kSecretMembers) {
    if (EqualsNoCase(name, secret)) return true;
    auto key = JsonSerializer::s_FieldNameToKeyMap.find(secret);
    if (key != JsonSerializer::s_FieldNameToKeyMap.end() && key->second == name) return true;
  }
  return false;
}

// Masks a secret member's whole value, nested records included, and walks into the others. The
// recursion is bounded by the depth limit that Redact parses with.
void MaskMembers(boost::json::value& value) {
  if (boost::json::object* object = value.if_object()) {
    for (boost::json::key_value_pair& member : *object) {
      if (IsSecretMember(member.key()))
        member.value() = kMask;
      else
        MaskMembers(member.value());
    }
  } else if (boost::json::array* array = value.if_array()) {
    for (boost::json::value& element : *array) MaskMembers(element);
  }
}

// For text that is not JSON (an error text, a cut-off body): masks what
// follows `"name":` for every secret name, up to the end of the value.
std::string MaskLoosely(std::string text) {
  // Each round takes one quoted run as a possible name. The cut-off text {"Token":"abc","n":1
  // becomes {"Token":"***","n":1 with the rest untouched.
  for (std::size_t pos = 0; (pos = text.find('"', pos)) != std::string::npos;) {
    const std::size_t nameEnd = text.find('"', pos + 1);
    if (nameEnd == std::string::npos) break;
    const std::string_view name(text.data() + pos + 1, nameEnd - pos - 1);
    std::size_t cursor = nameEnd + 1;
    while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor]))) ++cursor;
    if (cursor >= text.size() || text[cursor] != ':' || !IsSecretMember(name)) {
      // Continues behind the closing quote, which would otherwise be read as the opening quote of
      // the next name.
      pos = nameEnd + 1;
      continue;
    }
    ++cursor;
    while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor]))) ++cursor;
    std::size_t valueEnd = cursor;
    // In a quoted value a backslash skips two characters, so an escaped quote does not end it.
    // That skip, or a missing closing quote, can run past the text, hence the min.
    if (valueEnd < text.size() && text[valueEnd] == '"') {
      ++valueEnd;
      while (valueEnd < text.size() && text[valueEnd] != '"') valueEnd += text[valueEnd] == '\\' ? 2 : 1;
      valueEnd = std::min(valueEnd + 1, text.size());
    } else {
      while (valueEnd < text.size() && text[valueEnd] != ',' && text[valueEnd] != '}' && text[valueEnd] != ']')
        ++valueEnd;
    }
    const std::string masked = "\"" + std::string(kMask) + "\"";
    text.replace(cursor, valueEnd - cursor, masked);
    pos = cursor + masked.size();
  }
  return text;
}

// Every appearance of each value, wherever it stands.
std::string MaskValues(std::string text, const std::vector<std::string_view>& values) {
  for (std::string_view value : values) {
    // This also drops an empty session, which find would match everywhere, so the loop would
    // insert masks without end.
    if (value.size() < kShortestMaskedValue) continue;
    for (std::size_t at = 0; (at = text.find(value, at)) != std::string::npos; at += kMask.size())
      text.replace(at, value.size(), kMask);
  }
  return text;
}

}  // namespace

void WWWManager::MaskEverywhere(std::string inValue) {
  if (inValue.size() < kShortestMaskedValue) return;
  if (std::find(maskedValues_.begin(), maskedValues_.end(), inValue) == maskedValues_.end())
    maskedValues_.push_back(std::move(inValue));
}

// Secret members are masked by name first, then the session and the values from MaskEverywhere
// wherever they stand. Text that does not parse to an object or array goes through MaskLoosely
// instead. Parsed text comes back re-serialized, so its spacing can differ from the input.
std::string WWWManager::Redact(std::string_view inText) {
  std::vector<std::string_view> values(maskedValues_.begin(), maskedValues_.end());
  values.push_back(Session);
  boost::json::parse_options options;
  options.max_depth = kMaxReplyDepth;
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(inText, ec, {}, options);
  if (ec || !(parsed.is_object() || parsed.is_array())) return MaskValues(MaskLoosely(std::string(inText)), values);
  MaskMembers(parsed);
  return MaskValues(boost::json::serialize(parsed), values);
}

// Keeps names and known attributes but masks the other values: "sid=abc; Path=/; HttpOnly" becomes
// "sid=***; Path=/; HttpOnly".
std::string WWWManager::RedactCookie(std::string_view inCookie) {
  static constexpr std::array<std::string_view, 8> kAttributes = {"Path",    "Domain",   "Expires",     "Max-Age",
                                                                  "SameSite", "Priority", "Partitioned", "Version"};
  std::string out;
  std::size_t start = 0;
  while (start <= inCookie.size()) {
    std::size_t end = inCookie.find(';', start);
    if (end == std::string_view::npos) end = inCookie.size();
    const std::string_view part = Trim(inCookie.substr(start, end - start));
    if (!out.empty()) out += "; ";
    const auto equals = part.find('=');
    const std::string_view name = Trim(part.substr(0, equals));
    const bool attribute = std::any_of(kAttributes.begin(), kAttributes.end(),
                                       [&](std::string_view a) { return EqualsNoCase(a, name); });
    if (equals == std::string_view::npos || attribute)
      out += part;
    else
      out += std::string(name) + "=" + std::string(kMask);
    start = end + 1;
  }
  return out;
}
