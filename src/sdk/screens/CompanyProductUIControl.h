#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct CompanyProductData;

// The pop-up for another product of the game's operator: its picture, its
// name and a button to its store page, with a toggle that keeps the
// lobby's automatic opening away for the rest of the game-clock day. The
// product is asked for until one arrives and then kept for the process.
// Main thread only.
class CompanyProductUIControl : public UIPanel<CompanyProductUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CompanyProductUIControl";
  static constexpr std::string_view Name = "UI/Activity/CompanyProduct";
  static constexpr bool IsPopup = true;
  // The game-clock day number on which the player hid the pop-up.
  static constexpr std::string_view DaysKey = "CompanyProductDays";

  static inline std::shared_ptr<const ::CompanyProductData> CompanyProductData;

  engine::Ref<engine::RawImage> Image;
  std::function<void()> onDisable;
  std::string CompanyStoreURL;
  std::string CompanyProductName;
  engine::Ref<engine::Toggle> TodayShutdown;

  static void ShowPanel(std::function<void(CompanyProductUIControl*)> inCallback);
  // The panel without showing it.
  static void GetPanel(std::function<void(CompanyProductUIControl*)> inCallback);
  // Whether the lobby's automatic opening may show the pop-up today.
  static bool CanAutoShow();

  void SetData();
  void SetInfo();
  // Opens the store page: a web page or the platform store's own link only.
  void OnOK();
  void OnNO();

  static void ResetForTests() { CompanyProductData.reset(); }

 protected:
  void OnDisable() override {
    if (onDisable) onDisable();
  }
};
BOOST_DESCRIBE_STRUCT(CompanyProductUIControl, (UIPanel<CompanyProductUIControl>), (Image, TodayShutdown))
