#include "engine/physics/PairCache.h"

#include <algorithm>

namespace engine {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (pair && getNumOverlappingPairs() > before) {
    partners_[proxy0].push_back(proxy1);
    partners_[proxy1].push_back(proxy0);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (getNumOverlappingPairs() < before) {
    Unlink(proxy0, proxy1);
    Unlink(proxy1, proxy0);
  }
  return info;
}

void PairCache::Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  std::vector<btBroadphaseProxy*>& list = it->second;
  auto at = std::find(list.begin(), list.end(), partner);
  if (at == list.end()) return;
  *at = list.back();
  list.pop_back();
}

std::size_t PairCache::PartnerCount(const btBroadphaseProxy* proxy) const {
  auto it = partners_.find(proxy);
  return it == partners_.end() ? 0 : it->second.size();
}

const std::vector<int>& PairCache::PlacesOf(btBroadphaseProxy* proxy) {
  places_.clear();
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return places_;
  const btBroadphasePair* first = getOverlappingPairArrayPtr();
  for (btBroadphaseProxy* partner : it->second)
    if (const btBroadphasePair* pair = findPair(proxy, partner)) places_.push_back(static_cast<int>(pair - first));
  std::sort(places_.begin(), places_.end());
  return places_;
}

// Bullet's walk frees the algorithms of the proxy's pairs from the first pair
// in the list to the last; freeing an algorithm releases its manifold, which
// moves the dispatcher's last manifold into its place.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int place : PlacesOf(proxy)) cleanOverlappingPair(pairs[place], dispatcher);
}

// Bullet's walk goes down the list and drops each of the proxy's pairs where
// it meets it; dropping a pair moves the list's last pair into its place,
// which the walk then looks at again. The places are visited the same way:
// lowest first, and again when the pair moved in is the proxy's too (it can
// only be the highest of its places still to come).
void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const std::vector<int>& places = PlacesOf(proxy);
  // All of its pairs go: its own list is emptied at once rather than searched
  // pair by pair, which a missile among a fan of its kind would pay for
  // with the square of the fan.
  if (auto own = partners_.find(proxy); own != partners_.end()) own->second.clear();
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  std::size_t next = 0, end = places.size();
  while (next < end) {
    const int place = places[next];
    const int last = pairs.size() - 1;
    const btBroadphasePair& pair = pairs[place];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    if (place != last && places[end - 1] == last)
      --end;
    else
      ++next;
  }
}

}  // namespace engine
