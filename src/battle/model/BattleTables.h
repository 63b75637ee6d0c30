#pragma once

// The skill, trigger, skill-effect, status and bonus-skill tables take over
// their entries of the table registry. Run once at install, before the first
// table load; running it again changes nothing.
struct BattleTables {
  static void Register();
};
