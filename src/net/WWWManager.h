#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "net/WWWError.h"

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game server's transport: one component for the whole process, on the
// persistent application object. It builds each request's URL, headers and
// body, keeps the session id and the server's cookie, runs each POST as a
// frame-stepped task, parses the reply and routes the server's error texts to
// the failure hooks (GameNetworkHelper installs them).
//
// Nothing blocks the frame: a request returns at once, its transfer runs on a
// libcurl multi handle that the component steps once per frame, and its
// completion runs in a later frame. Each request has a client-side time-out
// (RequestTimeout); running out of it is a transport failure like any other.
// Several requests may be under way at once; their completions run in the
// order their replies arrive. Https addresses get libcurl's usual certificate
// and host checks.
//
// Logging: a failure is an error line, a reply an info line with its length.
// Bodies appear only while DebugLog is on; session ids, cookie values, token
// members and the login secret are masked in every line (Redact,
// RedactCookie), and so is the live session's value wherever a reply
// echoes it. A server's error text reaches the callers masked the same way.
//
// Main thread only.
class WWWManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "WWWManager";

  // The headers of a request, in the order they are sent.
  using HeaderMap = std::vector<std::pair<std::string, std::string>>;
  // The completion step of one request: an error, or the reply object, which
  // the step may change in place. Runs at most once.
  using Completion = std::function<void(const WWWError* inError, boost::json::object* inReply)>;
  // Takes over a request whose transport failed: the URL, the body bytes and
  // headers exactly as sent, and the request's completion step.
  using ErrorHook = std::function<void(const std::string& inURL, const std::string& inData,
                                       const HeaderMap& inHeader, Completion inCallback)>;

  static constexpr const char* SessionIDKey = "SessionID";
  // The header that marks each request with a key of its own, which a resend
  // repeats with the other headers: the server takes a request that comes
  // again under its key as the one it answered, while two taps that send the
  // same body are two requests.
  static constexpr const char* RequestKeyHeader = "Idempotency-Key";
  static constexpr const char* SessionError = "SessionError";
  // The text of the last "Utc" value a reply carried; empty until one does.
  static inline std::string ServerUtcTimestamp;
  // The one stored session id of the process; it outlives every login.
  static inline std::string Session;
  // Logs request and reply bodies (masked). Off by default.
  static inline bool DebugLog = false;

  WWWManager() = default;
  WWWManager(const WWWManager&) = delete;
  WWWManager& operator=(const WWWManager&) = delete;
  ~WWWManager() override;

  // On first use adds the component to the host's application object (or to
  // an object of its own, kept across scene loads); null without a runtime.
  static WWWManager* Instance();

  // Server address (host and port, no scheme), port (carried, not used in the
  // URL) and call path, copied from NetworkSetting.
  std::string m_IP = "localhost";
  int m_Port = 8080;
  std::string m_Path = "Router/RouterHandler.ashx";
  // The last cookie the server set, attributes included; sent back with every
  // request.
  std::string CookieString;
  // Seconds a request may take from connecting to its last byte; 0 or less
  // sets no limit.
  float RequestTimeout = 30;

  ErrorHook ErrorCallback;
  // Receives the message of a "ServerShutdownError" reply.
  std::function<void(const std::string& inMessage)> ServerShutdownCallback;
  // Receives a locked-account or removed-account error.
  std::function<void(const WWWError& inError)> LockAccountCallback;
  // A "SessionError" reply: the session is over.
  std::function<void()> SessionErrorCallback;

  // Builds and starts one request to `inIP` + "/" + m_Path (`inPort` is not
  // used). The request object is changed in place: "Lang" and, when due,
  // "SessionID" are added. The body bytes are fixed here, so a later resend
  // repeats them exactly.
  void Request(const std::string& inIP, int inPort, const std::string& inRoute, boost::json::object& inData,
               Completion inCallback);
  void Request(const std::string& inRoute, boost::json::object& inData, Completion inCallback) {
    Request(m_IP, m_Port, inRoute, inData, std::move(inCallback));
  }
  // As Request, for a request that must not go out twice: it carries a
  // credential the server takes once. A transport failure reaches the
  // callback as an error instead of the failure hook, which would resend
  // the same bytes; the caller gets a fresh credential and asks anew.
  void RequestOnce(const std::string& inRoute, boost::json::object& inData, Completion inCallback);
  // One POST of ready bytes and headers, and the handling of its reply. The
  // failure hook's resend runs this again with what it was given; a request
  // that is not `inResendable` never goes to the hook.
  engine::Task WaitForRequest(std::string inURL, std::string inData, HeaderMap inHeader, Completion inCallback,
                              bool inResendable = true);

  // Takes the address, port and call path anew from NetworkSetting; requests
  // already under way keep their URL.
  void ReloadSettings();

  // The account id is accepted and ignored: there is one session per process.
  static std::string GetSessionID(const std::string& inID);
  static void SetSessionID(const std::string& inID, const std::string& inSession);
  // Adds "Lang" and, when the object holds "AID" and a session id is stored,
  // "SessionID".
  static void ProcessPreData(boost::json::object& inData);
  // Stores the reply's "SessionID" when the reply holds it together with "AID".
  static void ProcessPostData(const boost::json::object& inResult);

  // One of each; a new registration replaces the old one.
  void RegisterBeforeRequest(std::function<void()> inAction) { _beforeRequest = std::move(inAction); }
  void RegisterAfterResponse(std::function<void()> inAction) { _afterResponse = std::move(inAction); }

  // The text with the values of "SessionID", the token members ("Token",
  // "AccessToken", and the sign-ins' "GoogleToken" and "FBToken") and
  // "LoginSecret", and of their short keys, masked at any depth of JSON
  // text; and every appearance of the stored session's value, or of a value
  // given to MaskEverywhere, masked wherever it stands.
  static std::string Redact(std::string_view inText);
  // A secret the layer masks wherever a logged text holds it (the account's
  // login secret). Values shorter than 8 characters are not taken: they
  // would mask ordinary text.
  static void MaskEverywhere(std::string inValue);
  // A cookie with its values masked and its attributes kept.
  static std::string RedactCookie(std::string_view inCookie);

  // Forgets the session, the server time, the debug switch and the instance.
  static void ResetForTests();

  // The number of transfers on the wire.
  std::size_t ActiveTransfers() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct Transport;
  struct Transfer;

  engine::Task CoStepTransport();
  void Send(const std::string& inIP, const std::string& inRoute, boost::json::object& inData, Completion inCallback,
            bool inResendable);
  void OnTransferDone(const std::string& inURL, const std::string& inData, const HeaderMap& inHeader,
                      const Completion& inCallback, bool inResendable, Transfer& inTransfer);
  void OnErrorText(const std::string& inText, const Completion& inCallback);

  std::function<void()> _beforeRequest;
  std::function<void()> _afterResponse;
  std::shared_ptr<Transport> transport_;

  static inline engine::Ref<WWWManager> _instance;
  static inline std::vector<std::string> maskedValues_;
};
