#pragma once

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// How the device reaches the network. The desktop stand-in answers a local
// network (Wi-Fi) until a test or the command line says otherwise.
//
// Process-wide; main thread only.
class Network {
 public:
  static NetworkReachability internetReachability();

  // Stand-in controls.
  static void SetReachability(NetworkReachability reachability);
  static void Reset();
};

}  // namespace engine
