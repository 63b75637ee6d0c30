#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <memory>

// Straight lines for debug drawing on the immediate-mode GUI (engine::GUI),
// made by stretching and turning a one-pixel texture with the GUI matrix.
// Lines without a colour take the GUI's content colour; without a width
// they are 1 wide. A rectangle stands for the line from its corner (x, y)
// to (x + width, y + height). Call during a GUI pass; the matrix and the
// colour are as they were afterwards.
//
// Main thread only.
class Drawing {
 public:
  static void DrawLine(engine::Rect rect);
  static void DrawLine(engine::Rect rect, engine::Color color);
  static void DrawLine(engine::Rect rect, float width);
  static void DrawLine(engine::Rect rect, engine::Color color, float width);
  static void DrawLine(engine::Vector2 pointA, engine::Vector2 pointB);
  static void DrawLine(engine::Vector2 pointA, engine::Vector2 pointB, engine::Color color);
  static void DrawLine(engine::Vector2 pointA, engine::Vector2 pointB, float width);
  static void DrawLine(engine::Vector2 pointA, engine::Vector2 pointB, engine::Color color, float width);

  // Made on first use and kept for the run.
  static const std::shared_ptr<engine::Texture2D>& lineTex();
};
