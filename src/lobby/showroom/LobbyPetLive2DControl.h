#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>

class RenderToTextureLive2dModel;

namespace Game {

// The lobby's shared 2D pet models, one per pet shown so far, and which one
// is current. Every 2D pet view of the lobby scene shows the current model:
// a view hands over its raw image and the model draws into the texture that
// image shows. Models are never dropped: switching back to a pet is
// immediate, and each keeps its texture until the lobby scene ends.
//
// On the showroom root (LobbyControl adds it). Main thread only.
class LobbyPetLive2DControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyPetLive2DControl";
  static constexpr std::string_view FallbackPath = "Show/E000";

  // The current pet's model; null while a switch waits for its load.
  RenderToTextureLive2dModel* Model() const;
  const std::string& NowPetID() const { return _NowPetID; }

  // Makes the pet current and sends its drawing to inImage, loading its
  // model when it is not cached. A load that is still running is not
  // cancelled: the pet whose load ends last becomes current.
  void SetPetID(const std::string& inPetID, engine::RawImage* inImage);
  // "Show/" and the pet's Live2DPartNames; empty for a pet without a show row.
  static std::string GetLive2DPath(const std::string& inID);
  engine::Task CoLoadLive2D(std::string inPetID, engine::Ref<engine::RawImage> inImage);

  const std::map<std::string, engine::Ref<RenderToTextureLive2dModel>>& PetLive2DTextureMap() const {
    return _PetLive2DTextureMap;
  }

 private:
  std::map<std::string, engine::Ref<RenderToTextureLive2dModel>> _PetLive2DTextureMap;
  std::string _NowPetID;
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyPetLive2DControl, (engine::Behaviour), ())
