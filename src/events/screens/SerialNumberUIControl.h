#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "events/model/SerialNumberData.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

// One gift-code event row. The window shows no list today; the row is kept
// for when it does.
class SerialNumberEventObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SerialNumberEventObject";

  engine::Ref<engine::RawImage> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::Text> TimeLimit;
  std::function<void(const SerialNumberEvent&)> onClick;
  std::optional<SerialNumberEvent> SerialNumberEventData;

  void SetData(const SerialNumberEvent& inEvent);
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(SerialNumberEventObject, (engine::Behaviour), (Icon, Name, Desc, TimeLimit))

// The code-entry pane: one send every 5 seconds of the running clock, the
// countdown shown while a press comes too early.
class SerialNumberEventInfo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SerialNumberEventInfo";
  static constexpr float kSpacing = 5;

  engine::Ref<engine::InputField> SerialNumberInput;
  engine::Ref<engine::RawImage> Banner;
  std::shared_ptr<engine::Texture> DefaultBannerTexture;
  engine::Ref<engine::Text> ErrorText;
  // The event id and the code as typed.
  std::function<void(const std::string&, const std::string&)> onClick;
  std::function<void()> onClose;
  std::string EventID;
  float LastClickTime = 0;
  bool ShowTimeLimit = false;

  void SetData(const SerialNumberEvent* inEvent);
  void OnClick();
  void OnClose();

 protected:
  void OnEnable() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(SerialNumberEventInfo, (engine::Behaviour), (SerialNumberInput, Banner, ErrorText))

// The gift-code window, on the top canvas: only the code-entry pane shows,
// with no event chosen. Refused codes are remembered for the window's life
// and answered again without a request.
class SerialNumberUIControl : public UIPanel<SerialNumberUIControl> {
 public:
  static constexpr std::string_view kTypeName = "SerialNumberUIControl";
  static constexpr std::string_view Name = "UI/SerialNumber/SerialNumberUIControl";
  static constexpr bool IsPopup = true;

  std::shared_ptr<NetSerialNumberData> SerialNumberData;
  engine::Ref<engine::GameObject> List;
  engine::Ref<SerialNumberEventInfo> Info;
  engine::Ref<engine::GameObject> ListParent;
  engine::Ref<SerialNumberEventObject> ObjPrefab;
  engine::Ref<SerialNumberEventObject> OstraObj;
  std::vector<engine::Ref<SerialNumberEventObject>> ObjectList;
  std::vector<engine::Ref<SerialNumberEventObject>> CacheMap;
  // Code as typed -> the server's refusal code.
  std::map<std::string, std::string, std::less<>> CacheErrorMap;

  static void ShowPanel();
  void Show();
  // The pane's send: the redemption of a code.
  void Exchange(const std::string& inEventID, const std::string& inSerialNumber);

  static void RegisterTypes();

 protected:
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(SerialNumberUIControl, (UIPanel<SerialNumberUIControl>), (List, Info, ListParent, ObjPrefab, OstraObj))
