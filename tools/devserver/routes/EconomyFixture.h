#pragma once

// A new account on the dev server as the main job runs it, on the shipped
// content, for the tests of its economy: each case signs one in and drives
// the routes the client would send, reading the server's own answers.

#include "rules/AccountJson.h"
#include "world/AnswerMemory.h"
#include "rules/Authority.h"
#include "routes/GameRoutes.h"
#include "engine/testing/ShippedContent.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace devserver_testing {

using devserver::Number;
using devserver::Text;

class Economy {
 public:
  Economy() {
    devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder());
    options.gmAccounts = gm_;
    devserver::RegisterGameRoutes(server_, std::move(options));
    const boost::json::object login = Object(Call("AccountHandler.Login", {{"DeviceID", "economy-device"}}));
    id_ = Text(login.at("Info").as_object(), "_id");
    account_ = login;
  }

  // The handler's answer as it would go out (the session gate aside).
  devserver::Reply Call(const std::string& inRoute, boost::json::object inData = {}) {
    return Send(inRoute, std::move(inData), "");
  }
  // The same, for a request that came over the wire: its body as a client
  // sends it, with the session inside ("" for none, as Call sends), and the
  // key the game marks the send with ("" for none).
  devserver::Reply Send(const std::string& inRoute, boost::json::object inData, const std::string& inSession,
                        const std::string& inKey = "") {
    devserver::ReceivedRequest request;
    request.route = inRoute;
    if (!id_.empty()) inData["AID"] = id_;
    if (!inSession.empty()) {
      inData["SessionID"] = inSession;
      request.body = boost::json::serialize(boost::json::object{{"data", inData}, {"route", inRoute}});
    }
    if (!inKey.empty()) request.headers.emplace_back(std::string(devserver::kRequestKeyHeader), inKey);
    request.data = std::move(inData);
    devserver::DevServer::Handler handler = server_.HandlerOf(inRoute);
    EXPECT_TRUE(handler) << inRoute;
    return handler ? handler(request) : devserver::Reply::Error("NoRoute", inRoute);
  }
  // The account is a GM from now on: its setting-up may use the GM routes.
  void MakeGM() { gm_->AddID(id_); }
  // The unique id of the account's first stack of that item.
  std::string UID(std::string_view inItem) {
    const boost::json::object login = Login();
    for (const boost::json::value& item : login.at("Items").as_array())
      if (Text(item.as_object(), "_StaticID") == inItem) return Text(item.as_object(), "_id");
    return "";
  }
  boost::json::object Login() { return Object(Call("AccountHandler.Login", {{"DeviceID", "economy-device"}})); }
  static boost::json::object Object(const devserver::Reply& inReply) {
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(inReply.body, ec);
    EXPECT_FALSE(ec) << inReply.body;
    return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
  }
  // The error id of a refusal; empty for an answer.
  static std::string Refusal(const devserver::Reply& inReply) {
    if (inReply.body.rfind('{', 0) == 0) return "";
    return inReply.body.substr(0, inReply.body.find('_'));
  }
  // A played clear with that many stars, the starting hero in the team.
  devserver::Reply Clear(const std::string& inStage, const std::string& inStars = "100") {
    return Call("StageHandler.EndGame",
                {{"SceneData", {{"SceneID", inStage}, {"StarString", inStars}}},
                 {"GetReward", 1},
                 {"CharacterGenres", boost::json::array{"2"}}});
  }
  boost::json::object Info() { return Login().at("Info").as_object(); }
  // The end of a story stage, as its Story button's battle reports it.
  devserver::Reply Story(const std::string& inStage) { return Call("StageHandler.EndStory", {{"SceneID", inStage}}); }
  // The chapter-1 road up to stage 104 open: the tutorial, 101, 102 and
  // story 103.
  void OpenStage104() {
    for (const char* stage : {"1", "101", "102"}) EXPECT_EQ(Refusal(Clear(stage)), "") << stage;
    EXPECT_EQ(Refusal(Story("103")), "");
  }
  std::string PetUID() {
    for (const boost::json::value& item : account_.at("Items").as_array())
      if (item.as_object().contains("PetData")) return Text(item.as_object(), "_id");
    return "";
  }

 private:
  devserver::DevServer server_;
  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
  std::string id_;
  boost::json::object account_;
};

// The units of an item in an answer's list.
inline std::int64_t Units(const boost::json::object& inAnswer, std::string_view inList, std::string_view inItem) {
  std::int64_t units = 0;
  if (const boost::json::value* list = inAnswer.if_contains(inList))
    for (const boost::json::value& item : list->as_array())
      if (Text(item.as_object(), "_StaticID") == inItem) units += Number(item.as_object(), "Count");
  return units;
}

// A played clear of the stage as the reward screen reports it, with the
// battle's fight log.
inline boost::json::object PlayedClear(const std::string& inStage, const std::string& inStars, std::int64_t inPlayTime) {
  return {{"SceneData", {{"SceneID", inStage}, {"StarString", inStars}}},
          {"IsMopUp", 0},
          {"GetReward", 1},
          {"CharacterGenres", boost::json::array{"2"}},
          {"StageFightLog", {{"SceneID", inStage}, {"ComplateType", "Normal"}, {"PlayTime", inPlayTime}}}};
}

}  // namespace devserver_testing
