#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// How a gem-hole row is offered: read only, or with add and remove buttons.
enum class GemAttrItemMode : int32_t { Normal = 0, Edit = 1 };
BOOST_DESCRIBE_ENUM(GemAttrItemMode, Normal, Edit)

// One gem hole of an equipment view: its colour, the gem in it (an item id,
// empty for an empty hole), whether it is still closed and how it opens, how
// it is offered and whether it shows its selection mark.
struct GemAttrInfo {
  int32_t HoleColorID = 0;
  std::string GemItemID;
  bool IsLock = false;
  std::string LockInfo;
  GemAttrItemMode eMode = GemAttrItemMode::Normal;
  bool IsSelect = false;
};
BOOST_DESCRIBE_STRUCT(GemAttrInfo, (), (HoleColorID, GemItemID, IsLock, LockInfo, eMode, IsSelect))

// The row that draws one GemAttrInfo: the hole sprite of its colour, the
// gem's picture and attributes (or the hole's name), the lock with its text,
// and in Edit mode the add button of an open empty hole or the remove button
// of a filled one. The host sets onRemove (and may set onSelect, which the
// row keeps but never calls). The template (layout, buttons bound to
// OnSelect and OnRemove) is made in the editor.
//
// Keeps the last row given to it; its mode changes only through SetData and
// SetMode. Main thread only.
class GemAttrItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GemAttrItem";
  using eGemAttrItemMode = GemAttrItemMode;

  engine::Ref<engine::Image> HoleIcon;
  engine::Ref<engine::Image> GemIcon;
  engine::Ref<engine::Text> GemInfo;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> LockObject;
  engine::Ref<engine::GameObject> AddGemButton;
  engine::Ref<engine::GameObject> RemoveButton;
  engine::Ref<engine::Text> LockInfo;
  std::function<void(GemAttrItem*)> onSelect;
  std::function<void(GemAttrItem*)> onRemove;

  GemAttrItem() = default;
  GemAttrItem(const GemAttrItem& other)
      : Behaviour(other),
        HoleIcon(other.HoleIcon),
        GemIcon(other.GemIcon),
        GemInfo(other.GemInfo),
        Select(other.Select),
        LockObject(other.LockObject),
        AddGemButton(other.AddGemButton),
        RemoveButton(other.RemoveButton),
        LockInfo(other.LockInfo) {}

  void SetData(const GemAttrInfo& inInfo);
  void SetMode(eGemAttrItemMode inMode);
  // Shows the lock with the text.
  void SetLock(const std::string& inText);
  // The row's select button: nothing.
  void OnSelect() {}
  // The remove button: onRemove with this row, in Edit mode only.
  void OnRemove();

  const GemAttrInfo& Info() const { return _GemAttrInfo; }
  eGemAttrItemMode Mode() const { return _eGemAttrItemMode; }

 private:
  GemAttrInfo _GemAttrInfo;
  eGemAttrItemMode _eGemAttrItemMode = eGemAttrItemMode::Normal;
  IconAsyncControl _Async;
};
BOOST_DESCRIBE_STRUCT(GemAttrItem, (engine::Behaviour),
                      (HoleIcon, GemIcon, GemInfo, Select, LockObject, AddGemButton, RemoveButton, LockInfo))
