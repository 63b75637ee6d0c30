#pragma once

// The design tables of the outside services, registered with the table
// registry.
struct SdkTables {
  static void Register();
};
