#pragma once

namespace engine::ui {

// Registers the UI component types (Canvas, RectTransform, Image, Text,
// Button, ...) with the template reader, so templates can name them. Safe to
// call more than once.
void RegisterComponents();

}  // namespace engine::ui
