#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

// A small portrait widget: the account's own portrait (RefreshSelfIcon, also
// when it starts) or any portrait by id. Before a login it waits, frame by
// frame, for the start-up to end and then for the account copy.
//
// Main thread only.
class SimpleHeadPic : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SimpleHeadPic";

  engine::Ref<engine::Image> HeadPic;

  void RefreshSelfIcon();
  // The portrait's row, the default one for an id without a row.
  void SetData(std::string_view inHeadPicID);

 protected:
  void Start() override { RefreshSelfIcon(); }

 private:
  engine::Task CoWaitForAccount();
  std::weak_ptr<engine::TaskState> _Waiting;
};
BOOST_DESCRIBE_STRUCT(SimpleHeadPic, (engine::Behaviour), (HeadPic))
