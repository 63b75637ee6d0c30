/*
 * Checks how a networked object numbers its components, leaves the room's map and reports its end.
 * The fixture's Object helper builds one by hand, and the tests enter it in the map themselves
 * where they need it there. Destruction is followed by one frame before the map or the sent
 * messages are looked at.
 */
#include "online/rooms/sync/NetworkControl.h"

#include "online/rooms/sync/NetComponent.h"
#include "online/rooms/testing/RoomFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using room_testing::RoomTest;
namespace json = boost::json;

// A networked component with a state of its own.
class TaggedComponent : public GNET::NetComponent {
 public:
  // The state repeats the index Init gave, so a serialised state tells which component it came
  // from.
  json::object OnSerialize() override { return {{"Tag", ComponentIndex}}; }
};

class NetworkControlTest : public RoomTest {
 protected:
  // Init comes last, after every component is attached. The NetworkControl sits between the
  // networked components to show that it takes no number itself: they become 0, 1 and 2.
  GNET::NetworkControl* Object(const std::string& inID, bool isServer) {
    engine::GameObject* object = engine::GameObject::Create(inID);
    object->AddComponent<GNET::NetComponent>();
    auto* control = object->AddComponent<GNET::NetworkControl>();
    object->AddComponent<GNET::NetComponent>();
    object->AddComponent<TaggedComponent>();
    control->NetObjectID = inID;
    control->NetID = "U9";
    control->IsServer = isServer;
    control->Init();
    return control;
  }
  std::vector<json::object> Destroys() { return SentWith("DestoryID"); }
};

TEST_F(NetworkControlTest, InitNumbersTheComponentsAndAPackageCarriesOnlyItsAddress) {
  GNET::NetworkControl* control = Object("U9_1", true);
  ASSERT_EQ(control->NetComponents.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(control->NetComponents[static_cast<std::size_t>(i)]->ComponentIndex, i);
  GNET::NetComponent* third = control->NetComponents[2].get();
  EXPECT_EQ(third->NetControl(), control);
  EXPECT_EQ(third->NetObjectID(), "U9_1");
  EXPECT_TRUE(third->IsServer());
  EXPECT_EQ(third->CreatePackage(), (json::object{{"CI", 2}, {"ID", "U9_1"}}));
  // The address is overwritten while other keys are kept: CI 9 becomes 2, "other" becomes "U9_1",
  // and "Own" stays.
  json::object mine{{"CI", 9}, {"ID", "other"}, {"Own", 1}};
  EXPECT_EQ(third->SetPackageInfo(mine), (json::object{{"CI", 2}, {"ID", "U9_1"}, {"Own", 1}}));
  EXPECT_EQ(third->OnSerialize(), (json::object{{"Tag", 2}}));
}

TEST_F(NetworkControlTest, OnlyAnOwnedObjectSaysItIsGoneAndEachLeavesTheMap) {
  manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
  ::RoomControl& room = *manager->RoomControl;
  GNET::NetworkControl* owned = Object("U9_1", true);
  GNET::NetworkControl* copy = Object("U2_1", false);
  room.NetworkControlMap["U9_1"] = owned;
  room.NetworkControlMap["U2_1"] = copy;

  // The copy goes first, while nothing has been sent yet, so an empty list proves its silence.
  engine::Destroy(copy->gameObject());
  Frames(1);
  EXPECT_FALSE(room.NetworkControlMap.contains("U2_1"));
  EXPECT_TRUE(Destroys().empty()) << "a remote copy sends nothing";

  engine::Destroy(owned->gameObject());
  Frames(1);
  EXPECT_FALSE(room.NetworkControlMap.contains("U9_1"));
  ASSERT_EQ(Destroys().size(), 1u);
  EXPECT_EQ(Destroys()[0], (json::object{{"DestoryID", "U9_1"}}));
}

TEST_F(NetworkControlTest, AnOwnersLeavingTakesItsObjectsButNotTheRemoteMonsters) {
  manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
  ::RoomControl& room = *manager->RoomControl;
  GNET::NetworkControl* hero = Object("U2_1", false);
  hero->NetID = "U2";
  GNET::NetworkControl* monster = Object("U2_2", false);
  monster->NetID = "U2";
  monster->IsDestroyByServer = false;
  GNET::NetworkControl* other = Object("U3_1", false);
  other->NetID = "U3";
  for (GNET::NetworkControl* control : {hero, monster, other}) room.NetworkControlMap[control->NetObjectID] = control;

  // Of the three objects only U2_1 meets both conditions: U2_2 has IsDestroyByServer cleared and
  // U3_1 has another owner.
  room.RemoveNetIDObjects(std::string("U2"));
  Frames(1);
  EXPECT_FALSE(room.NetworkControlMap.contains("U2_1"));
  EXPECT_TRUE(room.NetworkControlMap.contains("U2_2")) << "a remote monster stays to be handed over";
  EXPECT_TRUE(room.NetworkControlMap.contains("U3_1"));
}

TEST_F(NetworkControlTest, WithoutARoomConnectionObjectAnOwnedObjectGoesQuietly) {
  GNET::NetworkControl* owned = Object("U9_1", true);
  // With the manager gone, OnDestroy returns at its first check, although the object is owned.
  RoomNetworkManager::DestoryInstance();
  Frames(1);
  // Counted after the manager's end has had its frame, so only what the object's own destruction
  // sends could change the number.
  const std::size_t sent = serverSide.DataCount();
  engine::Destroy(owned->gameObject());
  Frames(1);
  EXPECT_EQ(serverSide.DataCount(), sent);
}

}  // namespace
