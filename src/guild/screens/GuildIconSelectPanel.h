#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

// One picture cell of the emblem picker.
class GuildIconItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildIconItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> Select;

  void SetData(std::shared_ptr<engine::Sprite> inSprite);
  void OnSelect();
  // The cell's button: hands the cell to the picker it is a cell of; a cell
  // outside one only shows its mark.
  void SelectInPicker();
  // The name of the picture the cell shows; empty without one.
  std::string PictureName() const;
};
BOOST_DESCRIBE_STRUCT(GuildIconItem, (engine::Behaviour), (Icon, Select))

// The emblem picker: three tabs of pictures (sign, frame, background), a
// preview of the three chosen, a random choice and a confirm button that
// hands the three names to whoever started the picker last. The pictures
// load once, at the first start; each tab lists its pictures in the order
// their loads completed.
class GuildIconSelectPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildIconSelectPanel";
  static constexpr std::string_view IconPath = "Icon/Guild/";
  static constexpr std::string_view CollectionName = "Icon/GuildIcon";

  enum class TabType { Sign = 0, Frame = 1, Color = 2 };
  using SelectCallback = std::function<void(const std::string& inSign, const std::string& inFrame,
                                            const std::string& inBg)>;

  TabType _TabType = TabType::Sign;
  std::vector<std::string> IconSignNames;
  std::vector<std::string> IconBGNames;
  std::vector<std::string> IconFrameNames;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Image> Icon_Sign;
  engine::Ref<engine::Image> Icon_Frame;
  engine::Ref<engine::Image> Icon_Color;
  std::vector<std::shared_ptr<engine::Sprite>> SignList;
  std::vector<std::shared_ptr<engine::Sprite>> FrameList;
  std::vector<std::shared_ptr<engine::Sprite>> ColorList;
  SelectCallback Callback;
  engine::Ref<GuildIconItem> _SelectingIcon;

  // Shows the picker for this receiver; the previews keep what they showed.
  void StartSelect(SelectCallback inCallback);
  void Init();
  void RefreshPanel();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnSelect(GuildIconItem* inCell);
  void OnTabSign(bool inOn);
  void OnTabFrame(bool inOn);
  void OnTabColor(bool inOn);
  void RandomIcon();
  void OnConfirm();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  static void LoadSprites(const std::vector<std::string>& inNames, std::vector<std::shared_ptr<engine::Sprite>>& ioList,
                          engine::Ref<GuildIconSelectPanel> inOwner);
  std::vector<std::shared_ptr<engine::Sprite>>& CurrentList();
  engine::Task ProcessRefresh();
};
BOOST_DESCRIBE_STRUCT(GuildIconSelectPanel, (engine::Behaviour),
                      (IconSignNames, IconBGNames, IconFrameNames, LoopScrollRect, Icon_Sign, Icon_Frame, Icon_Color))
