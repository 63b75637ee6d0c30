#pragma once

#include "engine/core/Component.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkWriter.h"

#include <boost/describe.hpp>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

// A component of a networked object (one with a NetworkIdentity) that talks
// to its other copies:
//
//   SendCommand(&T::Handler, args...)  from the copy that owns the object
//       (hasAuthority): the handler runs on the server's copy. From any
//       other copy it is dropped with a warning, and the server checks the
//       sender again.
//   SendRpc(&T::Handler, args...)      from the server's copy: the handler
//       runs on every client's copy, the host's (the server's own) included.
//   SetSyncVar(&T::Field, value[, &T::Hook])  on the server's copy (or
//       before the spawn): the field is set here and copied to every other
//       client's copy, where the hook, when given, runs with the new value
//       instead of the assignment. On a client's copy it only sets the field.
//
// Arguments are copied when sent. Everything arrives in the frame after it
// was sent (in the frame's posted-call phase), in the order sent; a call
// for a copy that has gone since is dropped.
//
// OnSerialize and OnDeserialize carry the component's own part of the state
// an object has when it first reaches a client (after the synchronised
// values are applied, before the copy's first frame).
//
// Main thread only.
class NetworkBehaviour : public Behaviour {
 public:
  NetworkIdentity* identity() const { return GetComponent<NetworkIdentity>(); }
  NetworkInstanceId netId() const;
  bool isServer() const;
  bool isClient() const;
  bool isLocalPlayer() const;
  bool hasAuthority() const;
  // The object of that id in the registry of the peer that holds this copy
  // (the server's for its copies), or none.
  NetworkIdentity* FindLocalObject(NetworkInstanceId inNetId) const;

  // Writes this component's part of the initial state; false when it has
  // none.
  virtual bool OnSerialize(NetworkWriter& /*writer*/, bool /*initialState*/) { return false; }
  virtual void OnDeserialize(NetworkReader& /*reader*/, bool /*initialState*/) {}

 protected:
  template <class T, class... P, class... A>
  void SendCommand(void (T::*inHandler)(P...), A&&... inArgs) {
    RouteCommand(Bind(inHandler, std::forward<A>(inArgs)...));
  }
  template <class T, class... P, class... A>
  void SendRpc(void (T::*inHandler)(P...), A&&... inArgs) {
    RouteRpc(Bind(inHandler, std::forward<A>(inArgs)...));
  }
  template <class T, class V, class U>
  void SetSyncVar(V T::*inField, U&& inValue, void (T::*inHook)(V) = nullptr) {
    static_assert(std::is_base_of_v<NetworkBehaviour, T>);
    V value(std::forward<U>(inValue));
    static_cast<T&>(*this).*inField = value;
    std::string key(sizeof(inField), '\0');
    std::memcpy(key.data(), &inField, sizeof(inField));
    NetworkIdentity::Apply assign = [inField, value](NetworkBehaviour& b) {
      if (T* target = dynamic_cast<T*>(&b)) target->*inField = value;
    };
    NetworkIdentity::Apply change = assign;
    if (inHook) {
      change = [inHook, value](NetworkBehaviour& b) {
        if (T* target = dynamic_cast<T*>(&b)) (target->*inHook)(value);
      };
    }
    RouteSyncVar(std::move(key), std::move(assign), std::move(change));
  }

 private:
  template <class T, class... P, class... A>
  static NetworkIdentity::Apply Bind(void (T::*inHandler)(P...), A&&... inArgs) {
    static_assert(std::is_base_of_v<NetworkBehaviour, T>);
    static_assert(sizeof...(P) == sizeof...(A), "a networked call takes all its arguments");
    return [inHandler, args = std::make_tuple(std::decay_t<P>(std::forward<A>(inArgs))...)](NetworkBehaviour& b) {
      T* target = dynamic_cast<T*>(&b);
      if (!target) return;
      std::apply([&](const auto&... a) { (target->*inHandler)(a...); }, args);
    };
  }

  int IndexOnObject() const;
  void RouteCommand(NetworkIdentity::Apply inCall);
  void RouteRpc(NetworkIdentity::Apply inCall);
  void RouteSyncVar(std::string inKey, NetworkIdentity::Apply inAssign, NetworkIdentity::Apply inChange);
};
BOOST_DESCRIBE_STRUCT(NetworkBehaviour, (Behaviour), ())

}  // namespace engine
