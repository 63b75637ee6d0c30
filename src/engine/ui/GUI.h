#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// The immediate-mode debug GUI, headless: a recorder of what was drawn.
// Rectangles are in GUI points from the top left of the screen (y grows
// downward); every draw is taken through the GUI matrix and tinted with the
// GUI colour in force when it was made, and both are kept with it.
//
// Process-wide; main thread only. The record keeps the last kMaxDrawn draws
// since Clear, so a pass that nobody clears cannot grow without bound.
class GUI {
 public:
  struct DrawnTexture {
    Rect position;
    std::shared_ptr<Texture2D> texture;
    Matrix4x4 matrix;
    Color color;
  };
  static constexpr std::size_t kMaxDrawn = 4096;

  static const Matrix4x4& matrix();
  static void set_matrix(const Matrix4x4& value);
  // Tints everything drawn.
  static Color color();
  static void set_color(Color value);
  // Tints texts and the content of controls; drawn textures leave it to
  // their callers.
  static Color contentColor();
  static void set_contentColor(Color value);

  static void DrawTexture(Rect position, std::shared_ptr<Texture2D> image);

  static const std::vector<DrawnTexture>& drawn();
  static void Clear();
  // The matrix back to identity, the colours to white, the record empty.
  static void Reset();
};

// Changes of the GUI matrix about a point, applied after what the matrix
// already does.
class GUIUtility {
 public:
  static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
  // Degrees; positive turns clockwise on the screen (y grows downward).
  static void RotateAroundPivot(float angle, Vector2 pivot);
};

}  // namespace engine
