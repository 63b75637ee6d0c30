/*
 * Draws a line as one textured unit square that the GUI matrix stretches to the line's length and
 * width and then turns into its direction. The short overloads fill in the content colour or a
 * width of 1, turn a rectangle into two points, and all end in the last overload, which does the
 * drawing and restores the GUI state it changed.
 */
#include "foundation/ui/Drawing.h"

#include "engine/ui/GUI.h"

namespace {

std::shared_ptr<engine::Texture2D>& LineTexture() {
  // Starts empty, so no texture is made until lineTex is first called; the returned reference lets
  // lineTex fill this same pointer.
  static std::shared_ptr<engine::Texture2D> texture;
  return texture;
}

// Width and height act as signed offsets, so a negative height gives a line that rises on the
// screen.
engine::Vector2 End(engine::Rect rect) { return {rect.x + rect.width, rect.y + rect.height}; }

}  // namespace

const std::shared_ptr<engine::Texture2D>& Drawing::lineTex() {
  if (!LineTexture()) LineTexture() = std::make_shared<engine::Texture2D>(1, 1);
  return LineTexture();
}

void Drawing::DrawLine(engine::Rect rect) { DrawLine(rect, engine::GUI::contentColor(), 1.0f); }
void Drawing::DrawLine(engine::Rect rect, engine::Color color) { DrawLine(rect, color, 1.0f); }
void Drawing::DrawLine(engine::Rect rect, float width) { DrawLine(rect, engine::GUI::contentColor(), width); }
void Drawing::DrawLine(engine::Rect rect, engine::Color color, float width) {
  DrawLine(engine::Vector2{rect.x, rect.y}, End(rect), color, width);
}
void Drawing::DrawLine(engine::Vector2 pointA, engine::Vector2 pointB) {
  DrawLine(pointA, pointB, engine::GUI::contentColor(), 1.0f);
}
void Drawing::DrawLine(engine::Vector2 pointA, engine::Vector2 pointB, engine::Color color) {
  DrawLine(pointA, pointB, color, 1.0f);
}
void Drawing::DrawLine(engine::Vector2 pointA, engine::Vector2 pointB, float width) {
  DrawLine(pointA, pointB, engine::GUI::contentColor(), width);
}

void Drawing::DrawLine(engine::Vector2 pointA, engine::Vector2 pointB, engine::Color color, float width) {
  // The matrix and colour are shared by all GUI drawing, so both are kept here and put back after
  // the draw.
  const engine::Matrix4x4 savedMatrix = engine::GUI::matrix();
  const std::shared_ptr<engine::Texture2D>& texture = lineTex();
  const engine::Color savedColor = engine::GUI::color();
  engine::GUI::set_color(color);

  const engine::Vector2 step = pointB - pointA;
  // This angle has no sign, from 0 to 180, so the turn below takes its direction from the two y
  // values. From (10, 60) to (40, 20) it is about 53 and is applied as -53.
  const float angle = engine::Vector3::Angle({step.x, step.y, 0}, engine::Vector3::right());
  const float length = step.magnitude();
  // The pivot is the middle of the pixel's height, so the width grows evenly to both sides.
  // Scaling comes before turning so that the length runs along x and is then swung round pointA.
  engine::GUIUtility::ScaleAroundPivot({length, width}, {pointA.x, pointA.y + 0.5f});
  // The GUI's y grows downward: a line rising on the screen turns back.
  engine::GUIUtility::RotateAroundPivot(pointA.y > pointB.y ? -angle : angle, pointA);
  engine::GUI::DrawTexture(engine::Rect(pointA.x, pointA.y, 1, 1), texture);

  engine::GUI::set_matrix(savedMatrix);
  engine::GUI::set_color(savedColor);
}
