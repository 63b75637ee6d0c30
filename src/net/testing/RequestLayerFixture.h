#pragma once

#include "hosts/DevServer.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/core/JsonSerializer.h"
#include "net/HttpClient.h"
#include "net/HttpManager.h"
#include "net/NetworkHost.h"
#include "net/NetworkSetting.h"
#include "net/WWWManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace net_testing {

// A host whose answers a test sets: the language, a signed-in named account,
// a table of texts, a canvas; quitting is counted instead of done.
class TestHost : public NetworkHost {
 public:
  int language = 2;
  bool namedAccount = false;
  std::map<std::string, std::string, std::less<>> texts;
  engine::Transform* canvas = nullptr;
  int quits = 0;

  int NowLanguage() const override { return language; }
  bool HasNamedAccount() const override { return namedAccount; }
  std::string Text(std::string_view inKey) const override {
    auto it = texts.find(inKey);
    return it == texts.end() ? std::string(inKey) : it->second;
  }
  engine::Transform* TopCanvas() const override { return canvas; }
  void DirectQuitGame() override { ++quits; }
};

// What a request's callback was given, and how often it ran.
struct Outcome {
  int calls = 0;
  std::optional<WWWError> error;
  std::optional<boost::json::object> reply;
  std::string utcSeenInCallback;
};

// The request layer of one device among several that a test plays in one
// process: the process keeps one session, as a phone does, so each device
// hands the layer its own session before a request and keeps the one the
// reply leaves. Requests go through the game's transport (WWWManager) as
// they would without it.
class DeviceHttpClient : public HttpClient {
 public:
  DeviceHttpClient() : HttpClient("127.0.0.1:9") {}

  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    WWWManager* www = WWWManager::Instance();
    if (!www) return;
    WWWManager::Session = *session_;
    boost::json::object data = inMsg;
    www->Request(inRoute, data,
                 [session = session_, callback = inCallBack](const WWWError* inError, boost::json::object* inReply) {
                   // Only a reply that hands out a session (a login's) is this
                   // device's to keep: by the time any other answers, another
                   // device's request may have put its own in the shared one.
                   if (inReply && inReply->contains(WWWManager::SessionIDKey) && inReply->contains("AID"))
                     *session = WWWManager::Session;
                   if (callback) callback(inError, inReply);
                 });
  }

 private:
  std::shared_ptr<std::string> session_ = std::make_shared<std::string>();
};

// A fresh engine, an in-process game server on a free loopback port that the
// network settings point at, and a test host.
class RequestLayerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    JsonSerializer::ResetKeysForTests();
    WWWManager::ResetForTests();
    NetworkSetting::ResetForTests();
    auto host = std::make_unique<TestHost>();
    host_ = host.get();
    NetworkHost::Install(std::move(host));
    ASSERT_GT(server_.Start(0), 0);
    NetworkSetting::Instance().IP = server_.address();
  }

  void TearDown() override {
    EngineTest::TearDown();
    server_.Stop();
    NetworkHost::Install(nullptr);
    WWWManager::ResetForTests();
    NetworkSetting::ResetForTests();
    JsonSerializer::ResetKeysForTests();
  }

  WWWManager& www() { return *WWWManager::Instance(); }

  // Runs frames (1/30 s of engine time each, with a short real pause so the
  // network gets its turn) until `done` holds; false after `seconds` of wall
  // time.
  bool Pump(const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rt().Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  // Frames covering `seconds` of engine time.
  void RunSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30.0f) {
      rt().Step(1.0f / 30.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  std::shared_ptr<Outcome> Send(HttpManager& http, const std::string& route, boost::json::object& data) {
    auto outcome = std::make_shared<Outcome>();
    http.Request(route, data, [outcome](const WWWError* error, const boost::json::object* reply) {
      ++outcome->calls;
      if (error) outcome->error = *error;
      if (reply) outcome->reply = *reply;
      outcome->utcSeenInCallback = WWWManager::ServerUtcTimestamp;
    });
    return outcome;
  }
  std::shared_ptr<Outcome> Send(const std::string& route, boost::json::object data = {}) {
    return Send(http_, route, data);
  }
  // Sends and runs frames until the callback ran.
  std::shared_ptr<Outcome> SendAndWait(const std::string& route, boost::json::object data = {}) {
    auto outcome = Send(route, std::move(data));
    EXPECT_TRUE(Pump([&] { return outcome->calls > 0; })) << route << " never completed";
    return outcome;
  }

  // Answers every request of the route with the reply body as it stands.
  void Answer(const std::string& route, std::string body) {
    server_.On(route, [body](const devserver::ReceivedRequest&) { return devserver::Reply::Text(body); });
  }
  void AnswerJson(const std::string& route, boost::json::object reply) {
    server_.On(route, [reply](const devserver::ReceivedRequest&) { return devserver::Reply::Json(reply); });
  }
  // The game server's error record with the id.
  void AnswerError(const std::string& route, const std::string& id) {
    server_.On(route, [id](const devserver::ReceivedRequest&) { return devserver::Reply::Error(id, "refused"); });
  }

  // The data of the route's last request, without the language and the
  // session the request layer adds to every request; empty when none came.
  boost::json::object Sent(const std::string& route) {
    boost::json::object data;
    for (const auto& request : server_.Requests())
      if (request.route == route) data = request.data;
    data.erase("Lang");
    data.erase("SessionID");
    return data;
  }

  devserver::DevServer server_;
  TestHost* host_ = nullptr;
  HttpManager http_;
};

}  // namespace net_testing
