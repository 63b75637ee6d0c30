#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string_view>

// On a source text's object: its copy under the batching root follows the
// object's showing and hiding, with PairObject beside it; ReverseObject
// does the opposite.
class TextPairDrawCallControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TextPairDrawCallControl";

  engine::Ref<engine::Text> PairText;
  engine::Ref<engine::GameObject> PairObject;
  engine::Ref<engine::GameObject> ReverseObject;

 protected:
  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool shown);
};
BOOST_DESCRIBE_STRUCT(TextPairDrawCallControl, (engine::Behaviour), (PairText, PairObject, ReverseObject))

// Batches the texts of a screen: every text shown under FindRoot gets a copy
// under one root object (TextRoot), so the texts draw together in fewer
// draw calls; the source texts stop drawing and their copies take their
// place, size and words. Reset copies the texts it has not seen yet and
// refreshes every copy; a text is copied once, however often Reset runs,
// and keeps its copy after it leaves FindRoot.
class TextDrawCallControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TextDrawCallControl";

  struct TextPair {
    engine::Ref<engine::Text> source;
    engine::Ref<engine::Text> copy;
  };

  engine::Ref<engine::GameObject> FindRoot;
  engine::Ref<engine::GameObject> TextRoot;
  // Source text to its copy, by the source's instance id.
  std::map<std::uint64_t, TextPair> OldNewTextMap;
  // The copies' instance ids.
  std::set<std::uint64_t> NewTextSet;

  // Makes TextRoot under this object when there is none.
  void InitRoot();
  void Reset();

 protected:
  void Start() override { InitRoot(); }

 private:
  engine::Text* CopyOf(engine::Text& source);
};
BOOST_DESCRIBE_STRUCT(TextDrawCallControl, (engine::Behaviour), (FindRoot, TextRoot))

// Keeps its own rectangle at Target's world position every frame.
class TextDrawCallPositionControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TextDrawCallPositionControl";

  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::RectTransform> _RectT;

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(TextDrawCallPositionControl, (engine::Behaviour), (Target))
