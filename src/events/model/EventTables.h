#pragma once

// The events' tables (the activity table) take over their entries of the
// table registry. Run once at install, before the first table load; running
// it again changes nothing.
struct EventTables {
  static void Register();
};
