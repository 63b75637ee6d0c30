#pragma once

// The account's tables (account level events in both edition variants, the
// feature switches and their item level caps, the publisher's channels) take
// over their entries of the table registry. Run once at install, before the
// first table load; running it again changes nothing.
struct AccountTables {
  static void Register();
};
