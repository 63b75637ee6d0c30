#pragma once

// The hero model's tables (attributes and their groups, characters, classes,
// levels, fates, character events) take over their entries of the table
// registry, both edition variants of the level table included. Run once at
// install, before the first table load; running it again changes nothing.
struct HeroTables {
  static void Register();
};
