#pragma once

#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

namespace engine {

// The broadphase's pair cache, which also keeps each proxy's partners. Bullet's
// own cache finds the pairs of a proxy that leaves the world by walking every
// pair there is, twice (once to free their algorithms, once to drop them):
// with missiles coming and going among a crowd, that walk was a tenth of the
// frame. This one visits only the proxy's own pairs, in the order the walk
// would have met them, so the pair list and the dispatcher's manifolds end in
// exactly the order they would have: the contact calls follow that order.
class PairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                              btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // How many pairs the proxy is in.
  std::size_t PartnerCount(const btBroadphaseProxy* proxy) const;

 private:
  // The places in the pair list of the proxy's pairs, lowest first.
  const std::vector<int>& PlacesOf(btBroadphaseProxy* proxy);
  void Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

  // Kept, emptied, when a proxy's last pair goes: proxies' memory is reused,
  // so the map stays as big as the most proxies there were at once.
  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
  std::vector<int> places_;
};

}  // namespace engine
