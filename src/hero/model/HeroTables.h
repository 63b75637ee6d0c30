#pragma once

// The hero model's tables (attributes and their groups, characters, classes,
// levels, fates, character events, skill upgrades, skill level groups, the
// skill screen's layout, the star chart, skins and voices, portraits and
// their frames) take over their entries of the table registry, both edition
// variants of the level and skill-upgrade tables included. Run once at
// install, before the first table load; running it again changes nothing.
struct HeroTables {
  static void Register();
};
