#include "engine/physics/PairCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// An algorithm that writes its tag down when it is freed, so that two caches
// can be compared on the order they free their pairs' algorithms in.
struct Tagged final : btCollisionAlgorithm {
  Tagged(int tag_, std::vector<int>& log_) : tag(tag_), log(log_) {}
  ~Tagged() override { log.push_back(tag); }
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray&) override {}
  int tag;
  std::vector<int>& log;
};

std::vector<std::pair<int, int>> Listed(btOverlappingPairCache& cache) {
  std::vector<std::pair<int, int>> listed;
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& p = pairs[i];
    listed.emplace_back(p.m_pProxy0->getUid() * (p.m_algorithm ? -1 : 1), p.m_pProxy1->getUid());
  }
  return listed;
}

// The same random run of adds, removals, algorithm frees and proxies leaving
// on Bullet's own cache and on this one: the pair lists, in order, and the
// order the algorithms are freed in stay the same at every step, and each
// proxy's partners are its pairs.
TEST(PairCacheTest, EndsEveryRunInBulletsOwnOrder) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  constexpr int kProxies = 12;
  std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
  for (int i = 0; i < kProxies; ++i) {
    proxies.push_back(std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, 1, 1));
    proxies.back()->m_uniqueId = i + 1;
  }
  btHashedOverlappingPairCache bullet;
  PairCache ours;
  std::vector<int> bulletFreed, oursFreed;
  std::mt19937 random(59);
  auto any = [&] { return proxies[std::uniform_int_distribution<int>(0, kProxies - 1)(random)].get(); };
  // Leaves of a proxy in more than one pair, and cleans that freed something.
  int leaves = 0, frees = 0;
  for (int step = 0; step < 4000; ++step) {
    btBroadphaseProxy* a = any();
    btBroadphaseProxy* b = any();
    const int op = std::uniform_int_distribution<int>(0, 9)(random);
    if (op <= 4 && a != b) {
      bullet.addOverlappingPair(a, b);
      ours.addOverlappingPair(a, b);
    } else if (op == 5 && a != b) {
      bullet.removeOverlappingPair(a, b, &dispatcher);
      ours.removeOverlappingPair(a, b, &dispatcher);
    } else if (op == 6) {
      // Give every pair of the proxy without one an algorithm.
      for (btOverlappingPairCache* cache : {static_cast<btOverlappingPairCache*>(&bullet),
                                            static_cast<btOverlappingPairCache*>(&ours)}) {
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
          btBroadphasePair& p = pairs[i];
          if (p.m_algorithm || (p.m_pProxy0 != a && p.m_pProxy1 != a)) continue;
          void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(Tagged));
          p.m_algorithm = new (memory) Tagged(p.m_pProxy0->getUid() * 100 + p.m_pProxy1->getUid(),
                                              cache == &bullet ? bulletFreed : oursFreed);
        }
      }
    } else if (op == 7) {
      const std::size_t freedBefore = bulletFreed.size();
      bullet.cleanProxyFromPairs(a, &dispatcher);
      ours.cleanProxyFromPairs(a, &dispatcher);
      if (bulletFreed.size() > freedBefore) ++frees;
    } else if (op == 8) {
      if (ours.PartnerCount(a) > 1) ++leaves;
      bullet.cleanProxyFromPairs(a, &dispatcher);
      bullet.removeOverlappingPairsContainingProxy(a, &dispatcher);
      ours.cleanProxyFromPairs(a, &dispatcher);
      ours.removeOverlappingPairsContainingProxy(a, &dispatcher);
      ++leaves;
    } else {
      // Dropped with algorithms still on them, as the broadphase drops pairs
      // whose boxes parted.
      bullet.removeOverlappingPairsContainingProxy(a, &dispatcher);
      ours.removeOverlappingPairsContainingProxy(a, &dispatcher);
    }
    const std::vector<std::pair<int, int>> listed = Listed(ours);
    ASSERT_EQ(Listed(bullet), listed) << "after step " << step << " (operation " << op << ")";
    ASSERT_EQ(bulletFreed, oursFreed) << "after step " << step;
    for (const auto& proxy : proxies) {
      std::size_t in = 0;
      for (const auto& [first, second] : listed)
        in += std::abs(first) == proxy->getUid() || second == proxy->getUid();
      ASSERT_EQ(ours.PartnerCount(proxy.get()), in) << "proxy " << proxy->getUid() << " after step " << step;
    }
  }
  // The run went through crowded lists, not only short ones: many leaves took
  // more than one pair with them, where the order of the walk shows.
  EXPECT_GT(leaves, 200);
  EXPECT_GT(frees, 50);
  EXPECT_GT(bulletFreed.size(), 200u);
}

}  // namespace
}  // namespace engine
