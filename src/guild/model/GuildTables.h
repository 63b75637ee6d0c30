#pragma once

// The guild tables (the guild levels and the personal guild skills) take
// over their entries of the table registry. Run once at install, before the
// first table load; running it again changes nothing.
struct GuildTables {
  static void Register();
};
