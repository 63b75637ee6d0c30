/*
 * One function-local static holds the reachability; every accessor goes through it, so a value set
 * stays until the next set or Reset.
 */
#include "engine/platform/Network.h"

namespace engine {

namespace {
NetworkReachability& Current() {
  static NetworkReachability current = NetworkReachability::ReachableViaLocalAreaNetwork;
  return current;
}
}  // namespace

NetworkReachability Network::internetReachability() { return Current(); }
void Network::SetReachability(NetworkReachability reachability) { Current() = reachability; }
void Network::Reset() { Current() = NetworkReachability::ReachableViaLocalAreaNetwork; }

}  // namespace engine
