#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "social/model/MailData.h"

#include <boost/describe.hpp>

#include <string_view>


namespace Game {

// The detail of one mail, placed under the mail box's InfoAnchor: its
// title, body and attachments, with the take and delete buttons.
// Main thread only.
class MailInfoPanel : public UIPanel<MailInfoPanel> {
 public:
  static constexpr std::string_view kTypeName = "MailInfoPanel";
  static constexpr std::string_view Name = "UI/Mail/MailInfo";

  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::Text> ButtonText;
  engine::Ref<engine::Button> Get;
  engine::Ref<engine::Button> Del;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  MailData _MailData;
  bool _HasMail = false;

  static void GetPanel(std::function<void(MailInfoPanel*)> inCallback);
  // Moves the detail under the box's anchor and shows the mail.
  static void Open(const MailData& inMailData);
  // Hides the detail when it has been loaded; loads nothing.
  static void HideIfLoaded();

  void SetData(const MailData& inMailData);
  void GetMail();
  void OnDel();
  static void RemoveAllChild(engine::GameObject* inParent);
  void Init() {}
};
BOOST_DESCRIBE_STRUCT(MailInfoPanel, (UIPanel<MailInfoPanel>), (Title, Info, ButtonText, Get, Del, ItemListUIControl))

}  // namespace Game
