#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "social/model/MailData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>


namespace Game {

// One row of the mail box: title, sender, date, the first attachment, and
// the delete button and taken mark of a received mail. Main thread only.
class MailItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MailItem";
  // The icon a mail without attachments shows, under the item icon folder.
  static constexpr std::string_view kAnnounceIcon = "EventIcon/UI12_Event_Icon_Announce";
  // That icon's whole resource path.
  static std::string AnnounceIconPath();

  engine::Ref<engine::Text> Topic;
  engine::Ref<engine::Text> From;
  engine::Ref<engine::Text> Date;
  engine::Ref<engine::GameObject> DelButton;
  engine::Ref<engine::GameObject> IconGeted;
  engine::Ref<engine::GameObject> IconAnchor;
  engine::Ref<ItemIconControl> ItemIcon;
  MailData _MailData;
  bool _HasMail = false;

  // Set by the list before it draws a row while some mail of the box waits
  // to be taken; the row's Refresh reads it and clears it.
  static bool HasNotRecivedMail;

  void SetData(const MailData& inMailData);
  void Refresh();
  void OnOpenMailInfo();
  void OnDel();
};
BOOST_DESCRIBE_STRUCT(MailItem, (engine::Behaviour), (Topic, From, Date, DelButton, IconGeted, IconAnchor, ItemIcon))

}  // namespace Game
