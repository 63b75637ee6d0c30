#pragma once

#include "app/GameControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/inventory/ItemScreens.h"
#include "items/testing/ItemUIFixture.h"
#include "net/HttpClient.h"
#include "net/HttpManager.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace item_testing {

// A request client that answers at once: with the reply scripted for the
// route (an empty object when none is), or with the scripted error id. It
// keeps every request it was given.
class ScriptedHttpClient : public HttpClient {
 public:
  struct Sent {
    std::string route;
    boost::json::object body;
  };

  ScriptedHttpClient() : HttpClient("127.0.0.1:9") {}

  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    sent.push_back({inRoute, inMsg});
    if (auto error = errors.find(inRoute); error != errors.end()) {
      const WWWError failure(error->second, "refused");
      inCallBack(&failure, nullptr);
      return;
    }
    boost::json::object reply;
    if (auto it = replies.find(inRoute); it != replies.end()) reply = it->second;
    inCallBack(nullptr, &reply);
  }

  std::vector<Sent> Routes(std::string_view route) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.route == route) out.push_back(s);
    return out;
  }
  // The route's last body without what the request layer adds to every one.
  std::optional<boost::json::object> Last(std::string_view route) const {
    const std::vector<Sent> all = Routes(route);
    if (all.empty()) return std::nullopt;
    boost::json::object body = all.back().body;
    for (const char* key : {"AID", "DBID", "Lang", "SessionID"}) body.erase(key);
    return body;
  }

  std::map<std::string, boost::json::object, std::less<>> replies;
  std::map<std::string, std::string, std::less<>> errors;
  std::vector<Sent> sent;
};

// The item UI scene with the item screens' views routed and requests
// answered by a scripted client.
class ItemScreensTest : public ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    ItemScreens::InstallInfoViews();
    http = std::make_shared<ScriptedHttpClient>();
    GameControl::Instance()->AccountManager->HttpManager->HttpClient = http;
  }

  void TearDown() override {
    LocalizationText::ResetAll();
    ItemUITest::TearDown();
  }

  // The game's texts by key (and the framework's), the others reading as
  // their keys.
  void Texts(std::map<std::string, std::string, std::less<>> texts) {
    LocalizationText::TextMap& map = LocalizationText::s_StaticDataMap[LocalizationText::CurrentLanguage];
    for (const auto& [key, value] : texts) map[key] = value;
    UseTexts(std::move(texts));
  }

  void Reply(const std::string& route, std::string_view json) { http->replies[route] = boost::json::parse(json).as_object(); }
  void Refuse(const std::string& route, const std::string& id) { http->errors[route] = id; }

  // The texts of the toasts and of the open message boxes, on every canvas.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (CanvasControl* canvas : {CanvasControl::Instance(), CanvasControl::TopCanva()})
      if (canvas)
        for (FloatingUpMessage* toast : canvas->gameObject()->GetComponentsInChildren<FloatingUpMessage>(false))
          if (toast->Message) texts.push_back(toast->Message->text);
    return texts;
  }
  static MessageBoxControl* Box() {
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) return nullptr;
    std::vector<MessageBoxControl*> boxes = top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false);
    return boxes.empty() ? nullptr : boxes.back();
  }
  static std::string BoxText() {
    MessageBoxControl* box = Box();
    if (!box) return "";
    return (box->TitleText ? box->TitleText->text : "") + "|" + (box->ContentText ? box->ContentText->text : "");
  }

  std::shared_ptr<ScriptedHttpClient> http;
};

}  // namespace item_testing
