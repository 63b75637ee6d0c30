#pragma once

// The quest, tutorial and story dialogue tables take over their entries of the table
// registry. Run once at install, before the first table load; running it
// again changes nothing.
struct QuestTables {
  static void Register();
};
