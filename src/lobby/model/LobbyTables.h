#pragma once

// The lobby's design tables, registered with the table registry.
struct LobbyTables {
  static void Register();
};
