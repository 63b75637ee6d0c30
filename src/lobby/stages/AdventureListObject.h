#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"
#include "tables/catalogue/SceneClassStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One chapter cell of the chapter list: title, subtitle and picture, the
// lock, new and cleared marks, the stars earned against the stars the
// chapter's normal list offers, and a dot while a reached star reward waits.
// The list recycles its cells, so every chapter it is handed redraws it.
//
// Main thread only.
class AdventureListObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdventureListObject";

  engine::Ref<engine::GameObject> RemindObj;
  engine::Ref<engine::GameObject> DisableObj;
  engine::Ref<engine::GameObject> LockObj;
  engine::Ref<engine::GameObject> NewObj;
  engine::Ref<engine::GameObject> ClearObj;
  engine::Ref<engine::GameObject> SelectObj;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> SubTitleText;
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::GameObject> Star;
  engine::Ref<engine::Text> StarText;
  std::function<void(const SceneClassStaticData&)> onClick;

  // The chapter shown, looked up by id on each read (a table reload frees
  // the rows); null when none is set or its row is gone.
  const SceneClassStaticData* StaticData() const;
  // Shows the chapter and redraws the row; null only forgets it.
  void SetStaticData(const SceneClassStaticData* inStaticData);

  bool Select() const;
  void SetSelect(bool inSelect);

  void Refresh();
  // The row's button; a locked row ignores it.
  void OnClick();

 private:
  std::optional<std::string> _ClassID;
  IconAsyncControl _IconAsync;
};
BOOST_DESCRIBE_STRUCT(AdventureListObject, (engine::Behaviour),
                      (RemindObj, DisableObj, LockObj, NewObj, ClearObj, SelectObj, TitleText, SubTitleText, Bg, Star,
                       StarText))
