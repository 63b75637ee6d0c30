#pragma once

// The pet model's tables (pets and pet classes) take over their entries of
// the table registry. Run once at install, before the first table load;
// running it again changes nothing.
struct PetTables {
  static void Register();
};
