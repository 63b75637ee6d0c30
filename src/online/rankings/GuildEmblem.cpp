/*
 * Shows a guild emblem, a text of picture names joined by hyphens, on an icon, a frame and a
 * background image. Display and DisplayKeeping split the text and pass the names to Load, which
 * checks a name, notes it as the image's wanted picture and starts an asynchronous load. The
 * shared Waiting map decides whether an arriving picture still counts.
 */
#include "online/rankings/GuildEmblem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/PathGuard.h"
#include "foundation/resources/FileSystem.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The picture each image waits for; a load for any other is stale.
std::map<const engine::Image*, std::string>& Waiting() {
  static std::map<const engine::Image*, std::string> waiting;
  return waiting;
}

void Load(std::string_view inName, engine::Image* inImage, bool inHideWhenMissing) {
  if (!inImage) return;
  if (!PathGuard::IsPlainFileName(inName)) {
    // Forgets the pending picture too, or its late arrival would show an image whose latest name
    // was refused.
    Waiting().erase(inImage);
    if (inHideWhenMissing) EngineHelper::SetActivity(inImage, false);
    return;
  }
  const std::string path = std::string(GuildEmblem::IconPath) + std::string(inName);
  // Noted before the load starts, so that a callback running at once finds its entry.
  Waiting()[inImage] = path;
  FileSystem::Instance().LoadSpriteAsync(
      path, [image = engine::Ref<engine::Image>(inImage), key = static_cast<const engine::Image*>(inImage), path,
             inHideWhenMissing](std::shared_ptr<engine::Sprite> sprite) {
        if (!image) {
          Waiting().erase(key);
          return;
        }
        auto wanted = Waiting().find(key);
        // If a was asked for and then b, the arrival of a finds b here and leaves image and entry
        // alone; b then matches and is shown.
        if (wanted == Waiting().end() || wanted->second != path) return;
        Waiting().erase(wanted);
        if (!sprite) {
          if (inHideWhenMissing) EngineHelper::SetActivity(image.get(), false);
          return;
        }
        image->sprite = std::move(sprite);
        EngineHelper::SetActivity(image.get(), true);
      });
}

}  // namespace

void GuildEmblem::Display(std::string_view inEmblem, engine::Image* inIcon, engine::Image* inFrame,
                          engine::Image* inBg) {
  std::vector<std::string_view> names;
  for (std::string_view piece : DataTable::SplitCell(inEmblem, '-')) {
    // Pieces past the third are ignored: a-b-c-d gives icon a, frame b, background c.
    if (names.size() == 3) break;
    names.push_back(piece);
  }
  if (names.empty()) names.emplace_back();
  Load(names[0], inIcon, true);
  if (names.size() > 1)
    Load(names[1], inFrame, false);
  else if (inFrame) {
    // Dropping the entry keeps a load from an earlier emblem from showing the frame again.
    Waiting().erase(inFrame);
    EngineHelper::SetActivity(inFrame, false);
  }
  if (names.size() > 2)
    Load(names[2], inBg, false);
  else if (inBg) {
    Waiting().erase(inBg);
    EngineHelper::SetActivity(inBg, false);
  }
}

void GuildEmblem::DisplayKeeping(std::string_view inEmblem, engine::Image* inIcon, engine::Image* inFrame,
                                 engine::Image* inBg) {
  if (inEmblem.empty()) return;
  engine::Image* images[] = {inIcon, inFrame, inBg};
  std::size_t part = 0;
  for (std::string_view piece : DataTable::SplitCell(inEmblem, '-')) {
    if (part == 3) break;
    if (PathGuard::IsPlainFileName(piece)) Load(piece, images[part], false);
    // Counted even when the name is refused, so that later pieces still reach their own image.
    ++part;
  }
}

// Not entered in Waiting, so a caller that asks for several pictures has to discard outdated
// arrivals itself. A refused name is answered with null before this returns.
void GuildEmblem::LoadPicture(std::string_view inName, std::function<void(std::shared_ptr<engine::Sprite>)> inDone) {
  if (!PathGuard::IsPlainFileName(inName)) {
    if (inDone) inDone(nullptr);
    return;
  }
  FileSystem::Instance().LoadSpriteAsync(std::string(IconPath) + std::string(inName), std::move(inDone));
}

// Builds the form Display splits: s1, f2 and b3 give s1-f2-b3. A part that contains a hyphen would
// come apart into more pieces.
std::string GuildEmblem::Join(std::string_view inSign, std::string_view inFrame, std::string_view inBg) {
  std::string text(inSign);
  text.append("-").append(inFrame).append("-").append(inBg);
  return text;
}

// The overload called here skips an image that is null.
void GuildEmblem::Display(std::string_view inEmblem, engine::GameObject* inRoot) {
  Display(inEmblem, EngineHelper::GetChildByName<engine::Image>(inRoot, "GuildIcon"),
          EngineHelper::GetChildByName<engine::Image>(inRoot, "GuildFrame"),
          EngineHelper::GetChildByName<engine::Image>(inRoot, "GuildBG"));
}
