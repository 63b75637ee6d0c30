#pragma once

// The store's tables (the store rows, first-purchase bonuses, price groups
// and shop refreshes) take over their entries of the table registry. Run
// once at install, before the first table load; running it again changes
// nothing.
struct StoreTables {
  static void Register();
};
