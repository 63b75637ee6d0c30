#pragma once

// The item area's tables (items, drops, equipment, gems and their merge
// events, recipes, looks and runes) take over their entries of the table
// registry, both edition variants of the drop and equipment-level tables
// included. Run once at install, before the first table load; running it
// again changes nothing.
struct ItemTables {
  static void Register();
};
