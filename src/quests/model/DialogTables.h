#pragma once

// The story dialogue's table takes over its entry of the table registry. Run
// once at install, before the first table load; running it again changes
// nothing.
struct DialogTables {
  static void Register();
};
