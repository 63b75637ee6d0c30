#include "hosts/DevServer.h"

#include "hosts/HttpHost.h"
#include "hosts/Faults.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

namespace devserver {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. tolower
// is undefined for negative values, hence the casts.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Other address families give -1, so a Unix socket never matches a real port.
int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// Shuts the server's socket of one connection, found by its two ports: the
// request's handler has no other way to it. Shut down rather than closed, so
// the descriptor stays the server's until it closes it itself.
void ShutDownConnection(int inLocalPort, int inRemotePort) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
    // The whole name must be a number, or it names no descriptor.
    if (error != std::errc() || end != name.data() + name.size()) continue;
    sockaddr_storage local{}, remote{};
    socklen_t localSize = sizeof local, remoteSize = sizeof remote;
    // Descriptors that are no sockets fail the first call. The listening socket shares the local
    // port but has no peer, so it fails the second and is passed over.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
      continue;
    // The order of the ports matters when the client lives in the same process, as in the tests:
    // for server port 8080 and client port 50000, the server's end is 8080/50000 and the client's
    // own end 50000/8080.
    if (PortOf(local) == inLocalPort && PortOf(remote) == inRemotePort) {
      shutdown(fd, SHUT_RDWR);
      return;
    }
  }
}

// What a faulty server answers in place of the handler; none when the
// handler answers.
std::optional<Reply> FaultAnswer(FaultKind inKind) {
  switch (inKind) {
    case FaultKind::BadJson:
      // A record cut off in the middle; no '_', so it cannot pass for an error text.
      return Reply::Text("{\"Info\": {\"Name\": \"Aster\", \"Le");
    case FaultKind::Http500: {
      Reply reply = Reply::Text("Internal Server Error");
      reply.status = 500;
      return reply;
    }
    case FaultKind::ErrorRecord:
      return Reply::Error("DevServerFault", "the server failed on purpose");
    // Late, Close and Cut come here: the handler does its work, and the fault lies in when or how
    // its reply is delivered.
    default:
      return std::nullopt;
  }
}

}  // namespace

// The first match wins. A missing header and an empty one both give an empty string; HasHeader
// tells them apart.
std::string ReceivedRequest::Header(std::string_view inName) const {
  for (const auto& [name, value] : headers)
    if (EqualsNoCase(name, inName)) return value;
  return {};
}

bool ReceivedRequest::HasHeader(std::string_view inName) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsNoCase(h.first, inName); });
}

Reply Reply::Json(const boost::json::object& inObject) {
  Reply reply;
  reply.body = boost::json::serialize(inObject);
  reply.contentType = "application/json; charset=utf-8";
  return reply;
}

// The text is the id, an underscore and the message, as in "UnknownRouteError_no route".
Reply Reply::Error(std::string_view inID, std::string_view inMessage) {
  return Text(std::string(inID) + "_" + std::string(inMessage));
}

Reply Reply::Text(std::string inText) {
  Reply reply;
  reply.body = std::move(inText);
  return reply;
}

Reply Reply::Hang() {
  Reply reply;
  reply.hang = true;
  return reply;
}

// Appends rather than replaces, so a reply can set several cookies, each in a header of its own.
Reply& Reply::SetCookie(std::string inValue) {
  headers.emplace_back("Set-Cookie", std::move(inValue));
  return *this;
}

// Decides whether the world keeps a request's changes. The type is matched as a prefix, so
// "application/json; charset=utf-8" counts too.
bool IsDone(const Reply& inReply) {
  return inReply.status == 200 && inReply.contentType.rfind("application/json", 0) == 0;
}

DevServer::DevServer(std::string inPath) : path_(std::move(inPath)) {}

DevServer::~DevServer() { Stop(); }

// Returns the bound port, or -1 when binding fails; port 0 takes a free one. On a running server
// it changes nothing and returns the port in use, whatever inPort says.
int DevServer::Start(int inPort) {
  if (server_) return port_;
  {
    std::lock_guard lock(mutex_);
    // Left true by an earlier Stop, it would end late and hanging requests at once.
    stopping_ = false;
  }
  auto host = std::make_unique<HttpHost>();
  HttpHost* hostOf = host.get();
  server_ = std::move(host);
  // The client keeps its connection open across requests.
  server_->set_keep_alive_max_count(100000);
  // The reply's header and body go out in separate writes; without this the
  // second waits for the client's delayed acknowledgement.
  server_->set_tcp_nodelay(true);
  server_->Post(path_, [this](const httplib::Request& request, httplib::Response& response) {
    ReceivedRequest received;
    received.method = request.method;
    received.path = request.path;
    received.body = request.body;
    for (const auto& [name, value] : request.headers) received.headers.emplace_back(name, value);
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(request.body, ec);
    // A body that is not a JSON object still goes on, with an empty route and no data; unless a
    // gate or fault answers first, Dispatch replies "no route".
    if (const boost::json::object* object = ec ? nullptr : parsed.if_object()) {
      if (auto route = object->find("route"); route != object->end() && route->value().is_string())
        received.route = std::string(route->value().get_string());
      if (auto data = object->find("data"); data != object->end() && data->value().is_object())
        received.data = data->value().get_object();
    }
    {
      // Counted before the answer is made, so WaitForRequests also sees a request that then hangs.
      std::lock_guard lock(mutex_);
      ++requestCount_;
      if (recording_) requests_.push_back(received);
    }
    changed_.notify_all();

    std::shared_ptr<Faults> faults;
    {
      std::lock_guard lock(mutex_);
      // The copied pointer keeps these faults alive for this request even if SetFaults swaps them
      // meanwhile.
      faults = faults_;
    }
    const std::optional<FaultKind> fault = faults ? faults->DrawForRoute(received.route) : std::nullopt;
    if (fault == FaultKind::Late && !WaitUnlessStopping(std::chrono::duration<double>(faults->delaySeconds()))) {
      response.status = 503;
      return;
    }
    // A fault with an answer of its own skips Dispatch, so the handler never runs and the world
    // stays as it was. Under Close and Cut the handler has run, and its change is kept though the
    // client gets no whole reply.
    std::optional<Reply> answer = fault ? FaultAnswer(*fault) : std::nullopt;
    Reply reply = answer ? std::move(*answer) : Dispatch(received);
    if (fault) reply.fault = FaultKindName(*fault);
    if (reply.hang) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_; });
      response.status = 503;
      return;
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (fault == FaultKind::Close) {
      // The answer's writes then fail, and the server closes the connection.
      ShutDownConnection(request.local_port, request.remote_port);
      response.set_content(reply.body, reply.contentType);
    } else if (fault == FaultKind::Cut && reply.body.size() > 1) {
      // The full length announced, half the body sent; a provider that
      // fails makes the server close the connection.
      auto body = std::make_shared<std::string>(reply.body);
      // The provider runs after this handler has returned, so it shares ownership of the body. Of
      // 7 bytes announced, 3 are sent.
      response.set_content_provider(body->size(), reply.contentType,
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0) sink.write(body->data(), body->size() / 2);
                                      return false;
                                    });
    } else {
      // A body of at most one byte has no half to send, so the connection is shut instead.
      if (fault == FaultKind::Cut) ShutDownConnection(request.local_port, request.remote_port);
      response.set_content(reply.body, reply.contentType);
    }

    Observer observer;
    {
      std::lock_guard lock(mutex_);
      observer = observer_;
    }
    // Called on a copy and outside the lock, so a slow observer does not hold up other requests.
    // Requests ended by the stop with a 503 do not get here.
    if (observer) observer(received, reply);
  });

  // The path and text are copied into the handler, so it never reads pages_ while serving. Pages
  // pass no gate, fault or reply filter.
  for (const auto& [pagePath, html] : pages_)
    server_->Get(pagePath, [this, pagePath = pagePath, html = html](const httplib::Request& request,
                                                                    httplib::Response& response) {
      ReceivedRequest received;
      received.method = request.method;
      received.path = request.path;
      received.route = "GET " + pagePath;
      for (const auto& [name, value] : request.headers) received.headers.emplace_back(name, value);
      Reply reply;
      reply.body = html;
      reply.contentType = "text/html; charset=utf-8";
      response.status = reply.status;
      response.set_content(reply.body, reply.contentType);
      Observer observer;
      {
        std::lock_guard lock(mutex_);
        ++requestCount_;
        if (recording_) requests_.push_back(received);
        observer = observer_;
      }
      changed_.notify_all();
      if (observer) observer(received, reply);
    });

  const int port = inPort == 0 ? server_->bind_to_any_port("127.0.0.1")
                               : (server_->bind_to_port("127.0.0.1", inPort) ? inPort : -1);
  if (port <= 0) {
    // Without a server, Stop has nothing to do and Start can be tried again.
    server_.reset();
    return -1;
  }
  port_ = port;
  hostOf->WidenBacklog();
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop that comes before the accept loop runs would be lost, and the
  // loop would then never end.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

// Waiting handlers are woken before the join, since one still hanging would keep its thread busy.
// Handlers and pages stay, so the server can be started again.
void DevServer::Stop() {
  if (!server_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = -1;
}

std::string DevServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

void DevServer::On(std::string inRoute, Handler inHandler) {
  std::lock_guard lock(mutex_);
  handlers_[std::move(inRoute)] = std::move(inHandler);
}

// Lets one route call another. The handler returned is a copy that a later On does not change, and
// it runs through RunHandler, so inside a request it joins the caller's unit of work. It is empty
// for an unknown route, and must not outlive the server.
DevServer::Handler DevServer::HandlerOf(std::string_view inRoute) const {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(inRoute);
    if (it == handlers_.end()) return Handler();
    handler = it->second;
  }
  return [this, handler](const ReceivedRequest& inRequest) { return RunHandler(handler, inRequest); };
}

std::vector<std::string> DevServer::Routes() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> routes;
  for (const auto& [route, handler] : handlers_) routes.push_back(route);
  return routes;
}

Reply DevServer::RunHandler(const Handler& inHandler, const ReceivedRequest& inRequest) const {
  Reply reply;
  const World::Outcome outcome = world_.Run([&] {
    reply = inHandler(inRequest);
    return IsDone(reply);
  });
  // The handler's reply may report success, so it is dropped when the write failed. A refused
  // request keeps its own reply.
  if (outcome == World::Outcome::Lost) return Reply::Error("StorageError", "the change could not be kept");
  return reply;
}

void DevServer::SetRecording(bool inRecording) {
  std::lock_guard lock(mutex_);
  recording_ = inRecording;
}

void DevServer::SetFaults(std::shared_ptr<Faults> inFaults) {
  std::lock_guard lock(mutex_);
  faults_ = std::move(inFaults);
}

// True when the full delay has passed, false when the stop came first. Arriving requests also
// signal changed_, but the condition then sends it back to waiting.
bool DevServer::WaitUnlessStopping(std::chrono::duration<double> inDelay) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, inDelay, [this] { return stopping_; });
}

void DevServer::Page(std::string inPath, std::string inHtml) { pages_[std::move(inPath)] = std::move(inHtml); }

void DevServer::SetObserver(Observer inObserver) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(inObserver);
}

void DevServer::SetGate(Gate inGate) {
  std::lock_guard lock(mutex_);
  gate_ = std::move(inGate);
}

void DevServer::SetReplyFilter(ReplyFilter inFilter) {
  std::lock_guard lock(mutex_);
  replyFilter_ = std::move(inFilter);
}

// Copies what it needs under the lock and runs it unlocked, so handlers may call back into the
// server.
Reply DevServer::Dispatch(const ReceivedRequest& inRequest) {
  Handler handler;
  Gate gate;
  ReplyFilter filter;
  {
    std::lock_guard lock(mutex_);
    if (auto it = handlers_.find(inRequest.route); it != handlers_.end()) handler = it->second;
    gate = gate_;
    filter = replyFilter_;
  }
  Reply reply = [&] {
    // The gate comes before the route check, so it can refuse or answer routes that have no
    // handler.
    if (gate)
      if (std::optional<Reply> refused = gate(inRequest)) return std::move(*refused);
    if (!handler) return Reply::Error("UnknownRouteError", inRequest.route.empty() ? "no route" : inRequest.route);
    return RunHandler(handler, inRequest);
  }();
  // The filter also sees refusals and errors. By now the unit of work is settled, so altering the
  // reply does not alter what was kept.
  if (filter) filter(inRequest, reply);
  return reply;
}

std::vector<ReceivedRequest> DevServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t DevServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requestCount_;
}

// inCount is the total since the last ClearRequests, not a number of new requests: after 3,
// waiting for 4 waits for one more. A counted request may still be unanswered.
bool DevServer::WaitForRequests(std::size_t inCount, std::chrono::milliseconds inTimeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, inTimeout, [&] { return requestCount_ >= inCount; });
}

void DevServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  // Reset apart from the list, because requests are counted even while recording is off.
  requestCount_ = 0;
}

}  // namespace devserver
