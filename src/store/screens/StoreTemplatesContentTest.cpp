// The shipped store templates lay a row's ticket button beside its free
// button: both can show at once (a free use left and tickets held), and
// one on top of the other hides a way to buy.

#include "engine/testing/ShippedContent.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};

// The rect of a child laid out by its anchored position and size; the rows'
// buttons share their anchors and pivot.
Rect RectOf(const boost::json::object& inObject) {
  Rect rect;
  if (const boost::json::value* components = inObject.if_contains("components"))
    for (const boost::json::value& component : components->as_array()) {
      const boost::json::object& c = component.as_object();
      if (c.at("type").as_string() != "RectTransform" || !c.contains("fields")) continue;
      const boost::json::object& fields = c.at("fields").as_object();
      if (const boost::json::value* at = fields.if_contains("anchoredPosition")) {
        rect.x = at->as_array()[0].to_number<double>();
        rect.y = at->as_array()[1].to_number<double>();
      }
      if (const boost::json::value* size = fields.if_contains("sizeDelta")) {
        rect.width = size->as_array()[0].to_number<double>();
        rect.height = size->as_array()[1].to_number<double>();
      }
    }
  return rect;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x - a.width / 2 < b.x + b.width / 2 && b.x - b.width / 2 < a.x + a.width / 2 &&
         a.y - a.height / 2 < b.y + b.height / 2 && b.y - b.height / 2 < a.y + a.height / 2;
}

// Every object holding both buttons, by its path, and whether they overlap.
void Walk(const boost::json::object& inObject, const std::string& inPath, int& outRows,
          std::vector<std::string>& outOverlapping) {
  const boost::json::value* children = inObject.if_contains("children");
  if (!children) return;
  const boost::json::object* ticket = nullptr;
  const boost::json::object* freeButton = nullptr;
  for (const boost::json::value& child : children->as_array()) {
    const boost::json::object& object = child.as_object();
    const std::string name = object.contains("name") ? std::string(object.at("name").as_string()) : std::string();
    if (name == "Ticket") ticket = &object;
    if (name == "FreeButton") freeButton = &object;
    Walk(object, inPath + "/" + name, outRows, outOverlapping);
  }
  if (!ticket || !freeButton) return;
  ++outRows;
  if (Overlap(RectOf(*ticket), RectOf(*freeButton))) outOverlapping.push_back(inPath);
}

TEST(StoreTemplatesContent, NoRowsTicketButtonSitsOverItsFreeButton) {
  int rows = 0;
  std::vector<std::string> overlapping;
  for (const char* path : {"UI/Store/StoreUIControl.prefab", "UI/Store/New/NewStoreUIControl.prefab",
                           "UI/Store/New/StoreProductItem.prefab", "UI/Store/New/BuySummonTicketPopupUIControl.prefab",
                           "UI/Store/New/BuyEnergyPopupUIControl.prefab"}) {
    const boost::json::value root = boost::json::parse(engine::testing::ShippedText(path));
    Walk(root.as_object(), path, rows, overlapping);
  }
  EXPECT_GE(rows, 10) << "the summon rows of both store screens";
  EXPECT_TRUE(overlapping.empty()) << overlapping.front();
}

}  // namespace
