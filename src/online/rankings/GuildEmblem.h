#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// A guild's emblem: the emblem text names up to three pictures of the guild
// emblem folder, '-'-separated: the icon, its frame and its background. The
// names come from the server, so each must be a plain file name; one that
// is not is treated as a picture that does not load.
//
// Loads never block; a picture that arrives after the image was given
// another emblem is dropped. Main thread only.
struct GuildEmblem {
  static constexpr std::string_view IconPath = "Icon/Guild/";

  // The icon is hidden when its picture does not load; one name hides the
  // frame, fewer than three hide the background. A missing image is skipped.
  static void Display(std::string_view inEmblem, engine::Image* inIcon, engine::Image* inFrame, engine::Image* inBg);
  // The same with the images found under the root as the children named
  // "GuildIcon", "GuildFrame" and "GuildBG".
  static void Display(std::string_view inEmblem, engine::GameObject* inRoot);
  // The guild view's drawing: an empty text changes nothing, and an image
  // whose part is missing or not a plain file name keeps its picture.
  static void DisplayKeeping(std::string_view inEmblem, engine::Image* inIcon, engine::Image* inFrame,
                             engine::Image* inBg);
  // Loads one emblem picture by name; a name that is not a plain file name
  // answers none at once. Every emblem picture goes through here.
  static void LoadPicture(std::string_view inName, std::function<void(std::shared_ptr<engine::Sprite>)> inDone);
  // The emblem text of three picture names: sign, frame, background.
  static std::string Join(std::string_view inSign, std::string_view inFrame, std::string_view inBg);
};
