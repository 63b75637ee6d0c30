#pragma once

// The developer tools' design tables, registered with the table loader.
struct GmTables {
  static void Register();
};
