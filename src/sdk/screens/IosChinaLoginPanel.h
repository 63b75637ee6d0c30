#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The iOS build's choice between the China and the global servers. The
// Android login never shows it.
//
// Main thread only.
class IosChinaLoginPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "IosChinaLoginPanel";
  static constexpr std::string_view Name = "UI/IosChinaLoginPanel";

  engine::Ref<engine::GameObject> ChinaSelect;
  engine::Ref<engine::GameObject> GlobalSelect;
  bool IsChina = true;
  // Called once, by OK, with IsChina.
  std::function<void(bool)> Callback;

  // The panel from the built-in template on the top canvas with the China
  // servers chosen; null (logged) when the template is missing.
  static IosChinaLoginPanel* ShowIosChinaLoginPanel(std::function<void(bool)> inCallback);

  void OnChinaServer();
  void OnGlobalServer();
  void OnOK();
};
BOOST_DESCRIBE_STRUCT(IosChinaLoginPanel, (), (ChinaSelect, GlobalSelect))
