#pragma once

#include "tables/LanguageStringList.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

struct ItemStaticData;

// One reward entry of the server's event tables (online-time rewards, the
// diamond top-up and spending rewards, the event framework's reward lists):
// an item id and a count, with an optional picture of its own and display
// names per language. Filled from the server's replies by the JSON mapper.
//
// The derived values read the item table on every call, so an entry never
// holds a row across a table reload. Main thread only.
struct RewardItem {
  // The entry's place within its event; a player's event record lists the
  // indexes already claimed.
  int32_t IndexID = 0;
  std::string ID;
  int32_t Count = 0;
  // A picture name under the item icon folder; empty: the item's own icon.
  std::string Icon;
  std::string Name;
  LanguageStringList Name_Lang;

  // The row of ID, or null.
  const ::ItemStaticData* ItemStaticData() const;
  // With an own Icon "Icon/Item/" + Icon, else the row's ICON; empty when
  // neither is there. The server names the picture, so the path is only ever
  // loaded through the sprite loader, which refuses paths that leave the
  // content root.
  std::string IconFullName() const;
  // The row's localised name; empty without a row.
  std::string ItemName() const;
  // The row's "ID: name"; empty without a row.
  std::string SelectItemName() const;
  // ItemName + "(" + ID + ") X " + Count.
  std::string Name_ID_Count() const;
  // What a screen shows as the entry's name: Name_Lang in that language (else
  // English, else its first entry), and ItemName when that is empty.
  std::string ShowName(Languages inLanguage) const;
};
BOOST_DESCRIBE_STRUCT(RewardItem, (), (IndexID, ID, Count, Icon, Name, Name_Lang))

// The plain item-and-count entry of other event records.
struct RewardItemSimple {
  std::string ID;
  int32_t Count = 0;

  const ::ItemStaticData* ItemStaticData() const;
  // "name (ID) x Count", or "ID x Count" when the item is missing.
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(RewardItemSimple, (), (ID, Count))
