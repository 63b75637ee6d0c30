#pragma once

// The social area's tables (the chat ban rule, the mail types and the friend-code invite rewards) take over
// their entries of the table registry. Run once at install, before the
// first table load; running it again changes nothing.
struct SocialTables {
  static void Register();
};
