#pragma once

#include "app/GameControl.h"
#include "app/testing/AppTestFixture.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/screens/inventory/ItemScreens.h"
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

// The recording client with the route's last body at hand.
class ScriptedHttpClient : public app_testing::RecordingHttpClient {
 public:
  // The route's last body without what the request layer adds to every one.
  std::optional<boost::json::object> Last(std::string_view route) const {
    const std::vector<Sent> all = Routes(route);
    if (all.empty()) return std::nullopt;
    boost::json::object body = all.back().body;
    for (const char* key : {"AID", "DBID", "Lang", "SessionID"}) body.erase(key);
    return body;
  }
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
