#pragma once

// A messaging service the game no longer uses; nobody calls it. Both only
// take the build settings.
class FirebaseHelp {
 public:
  static void Start();
  static void UnsubscribeAll();
};
