/*
 * Keeps the matrix, the colours and the list of draws in one state object that the static methods
 * share. Setters and pivot changes alter it for later draws only, since each draw copies the
 * matrix and colour of its moment into the record.
 */
#include "engine/ui/GUI.h"

namespace engine {

namespace {

struct State {
  Matrix4x4 matrix = Matrix4x4::identity();
  Color color = Color::white();
  Color contentColor = Color::white();
  std::vector<GUI::DrawnTexture> drawn;
};

State& S() {
  static State state;
  return state;
}

// The change about the pivot, put in front of the current matrix.
void AboutPivot(Vector2 pivot, const Matrix4x4& change) {
  const Vector3 p{pivot.x, pivot.y, 0};
  // Read right to left: the current matrix, the pivot moved to the origin, the change, the pivot
  // moved back. Scaling by 2 about x = 10 takes 15 to 5, 10 and then 20.
  const Matrix4x4 to = Matrix4x4::TRS(p, Quaternion::identity(), Vector3::one());
  const Matrix4x4 back = Matrix4x4::TRS(-p, Quaternion::identity(), Vector3::one());
  S().matrix = to * change * back * S().matrix;
}

}  // namespace

const Matrix4x4& GUI::matrix() { return S().matrix; }
void GUI::set_matrix(const Matrix4x4& value) { S().matrix = value; }
Color GUI::color() { return S().color; }
void GUI::set_color(Color value) { S().color = value; }
Color GUI::contentColor() { return S().contentColor; }
void GUI::set_contentColor(Color value) { S().contentColor = value; }

void GUI::DrawTexture(Rect position, std::shared_ptr<Texture2D> image) {
  auto& drawn = S().drawn;
  // Dropping the oldest draw before adding keeps the size within the bound; it also shifts the
  // entries, so pointers into drawn() don't outlast a draw.
  if (drawn.size() >= kMaxDrawn) drawn.erase(drawn.begin());
  drawn.push_back(DrawnTexture{position, std::move(image), S().matrix, S().color});
}

const std::vector<GUI::DrawnTexture>& GUI::drawn() { return S().drawn; }
void GUI::Clear() { S().drawn.clear(); }
void GUI::Reset() { S() = State{}; }

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
  AboutPivot(pivot, Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), {scale.x, scale.y, 1}));
}

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivot) {
  AboutPivot(pivot, Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0, 0, angle), Vector3::one()));
}

}  // namespace engine
