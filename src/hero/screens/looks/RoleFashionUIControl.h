#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CenterScrollRect.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct FashionStaticData;

// One cell of the skins list: the skin's picture and name, and the owned,
// selected and not-selected marks. The screen sets the last two.
class RoleFashionItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleFashionItem";

  engine::Ref<engine::Image> SkinImage;
  engine::Ref<engine::Text> SkinName;
  engine::Ref<engine::GameObject> OwnedObject;
  engine::Ref<engine::GameObject> SelectObject;
  engine::Ref<engine::GameObject> DisableObject;

  std::function<void(const std::string&)> onClick;

  const std::string& FashionID() const { return _FashionID; }

  // An id without a row keeps the rest of the cell as it was.
  void SetData(const std::string& inFashionID);
  void OnClick();

 private:
  std::string _FashionID;
};
BOOST_DESCRIBE_STRUCT(RoleFashionItem, (engine::Behaviour), (SkinImage, SkinName, OwnedObject, SelectObject, DisableObject))

// The hero hub's skins tab: every skin of one hero in this edition, which
// of them the player owns and which the hero wears, the centred skin on the
// showroom model, Use for an owned skin, and the store that sells one not
// owned. Its arrows step through the owned heroes, wrapping at both ends.
//
// A skin is owned when the hero is owned and the skin is a default one or
// among the hero's bought skins. A hero's skin list is built from the
// switches at its first showing and kept for the screen's life.
//
// Kept by the hub until the scene changes. Main thread only.
class RoleFashionUIControl : public UIPanel<RoleFashionUIControl> {
 public:
  static constexpr std::string_view kTypeName = "RoleFashionUIControl";
  static constexpr std::string_view Name = "UI/Role/RoleSkinUIControl";

  engine::Ref<::CenterScrollRect> CenterScrollRect;
  engine::Ref<engine::Text> SkinCount;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::GameObject> UseButton;
  engine::Ref<engine::GameObject> UsedButton;
  engine::Ref<engine::GameObject> RoleChangeObject;

  std::map<std::string, std::vector<const FashionStaticData*>, std::less<>> SkinDataMap;
  // Told the new hero after an arrow changed it.
  std::function<void(const ::RoleData&)> onChangeRole;
  std::string NowRoleID;
  // The centred skin.
  std::string SkinID;
  std::vector<::RoleData> SortRoleDataList;

  // The account's record of NowRoleID, or null.
  ::RoleData* RoleData() const;
  // The skin is owned under the rule above.
  static bool IsOwnedSkin(const FashionStaticData& inRow);

  void SetData(const std::string& nowRoleID);
  void SetInfo(const std::string& inFashionID);
  void Set3D(const std::string& theRoleID);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnChangeTarget(engine::Transform* inCell, int inIndex);
  void OnSelectSkin(const std::string& inSkinID);
  void OnSetSkin();
  void OnGoStore();
  void OnChangeRole(bool isRight);

 protected:
  void OnEnable() override;

 private:
  const std::vector<const FashionStaticData*>* StoredList() const;
};
BOOST_DESCRIBE_STRUCT(RoleFashionUIControl, (UIPanel<RoleFashionUIControl>),
                      (CenterScrollRect, SkinCount, Info, UseButton, UsedButton, RoleChangeObject))
