#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "social/screens/MailItem.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class MailManager;

namespace Game {



// The mail box: one row per mail of the account's mail service, the count,
// the take-all control, and the detail panel placed under InfoAnchor. The
// rows and the detail read the service's list; nothing here keeps mails.
//
// Main thread only. Lives in the lobby canvas and goes with the scene, so
// a new lobby's first Show always queries.
class MailPanel : public UIPanel<MailPanel> {
 public:
  static constexpr std::string_view kTypeName = "MailPanel";
  static constexpr std::string_view Name = "UI/Mail/Mail";
  // The box's size as the count line shows it; the server keeps the limit.
  static constexpr std::string_view kCountLimitText = "/50";
  // Seconds of engine time between two queries from Show.
  static constexpr float kQueryInterval = 40.0f;

  engine::Ref<engine::Text> Count;
  engine::Ref<engine::Button> GetAll;
  engine::Ref<engine::GameObject> InfoAnchor;
  engine::Ref<engine::GameObject> GetAllMail;
  engine::Ref<engine::GameObject> GetOneMail;
  engine::Ref<engine::GameObject> GetAllGeted;
  engine::Ref<engine::GameObject> GetOneGeted;
  engine::Ref<engine::GameObject> MailInfoObject;
  engine::Ref<engine::RecyclingScrollList> MailList;
  std::vector<engine::Ref<MailItem>> _MailItems;
  float RefreshTime = 0.0f;

  // The mail service of the current login; null without one.
  static ::MailManager* Manager();
  // The panel of this canvas, found or loaded.
  static void GetPanel(std::function<void(MailPanel*)> inCallback);
  // The lobby's and the tool bar's mail dots, after the box changed.
  static void RefreshRemind();

  void Show();
  void Refresh();
  void DisplayItem(engine::Transform* inTransform, int inIndex);
  void OnGetAll();
  void OnMailInfo();
  void Init() { _MailItems.clear(); }

 protected:
  void Awake() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(MailPanel, (UIPanel<MailPanel>),
                      (Count, GetAll, InfoAnchor, GetAllMail, GetOneMail, GetAllGeted, GetOneGeted, MailInfoObject,
                       MailList))

}  // namespace Game
