#include "engine/anim2d/Layered2D.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Time.h"

#include <boost/json.hpp>

#include <optional>
#include <utility>

namespace engine {
namespace layered2d {

namespace {

std::unique_ptr<Runtime>& Slot() {
  static std::unique_ptr<Runtime> runtime;
  return runtime;
}

std::optional<boost::json::object> ParseObject(std::string_view bytes) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(bytes, ec);
  if (ec || !v.is_object()) return std::nullopt;
  return std::move(v.as_object());
}

std::optional<float> Number(const boost::json::object& o, std::string_view key) {
  const boost::json::value* v = o.if_contains(key);
  if (!v || !v->is_number()) return std::nullopt;
  return static_cast<float>(v->to_number<double>());
}

}  // namespace

ModelMatrix::ModelMatrix(float canvasWidth, float canvasHeight) : width_(canvasWidth), height_(canvasHeight) {
  values_[0] = values_[5] = values_[10] = values_[15] = 1.0f;
}

void ModelMatrix::Scale(float factor) {
  values_[0] *= factor;
  values_[5] *= factor;
}

// Dividing by the current scale makes the width absolute, so repeated calls don't compound. On an
// 800-wide canvas, width 2 gives 2 / 800 / 1 = 0.0025; a later width 4 gives a factor of 2 and a
// scale of 0.005. Height scales along, keeping the aspect ratio.
void ModelMatrix::SetWidth(float width) {
  if (width_ <= 0) return;
  const float factor = width / width_ / values_[0];
  Scale(factor);
}

// Works from the scale in force now, so call it after SetWidth: a later resize leaves the offset
// stale. An 800x1000 canvas at scale 0.0025 centred on (0, 0) gets offsets -1 and -1.25.
void ModelMatrix::SetCenterPosition(float x, float y) {
  values_[12] = x - width_ * values_[0] * 0.5f;
  values_[13] = y - height_ * values_[5] * 0.5f;
}

void StandInModel::SetPartsOpacity(std::string_view part, float opacity) {
  auto it = partOpacity.find(part);
  if (it != partOpacity.end()) it->second = opacity;
}

void StandInModel::Draw() {
  ++draws;
  std::string what;
  for (const std::string& motion : appliedThisFrame) {
    if (!what.empty()) what += '|';
    what += motion;
  }
  // Cleared even with no active target, so undrawn names don't leak into the next draw.
  appliedThisFrame.clear();
  if (RenderTexture* target = RenderTexture::active()) target->Draw(what.empty() ? std::string("model") : what);
}

void StandInModel::Release() {
  released = true;
  textures.clear();
}

void StandInMotionQueue::StartMotion(std::shared_ptr<Motion> motion, bool) {
  // A null motion or one of another type leaves nothing playing, and the previous motion is
  // dropped all the same.
  playing = std::dynamic_pointer_cast<StandInMotion>(std::move(motion));
  if (!playing) return;
  // Copied at start: SetLoop must come before StartMotion to count for this play.
  looping = playing->loop;
  startedAt = Time::time();
  started.push_back(playing->name);
}

bool StandInMotionQueue::IsFinished() const {
  if (!playing) return true;
  // Length 1.5 started at 10 finishes at 11.5; a non-looping motion of length 0 is finished at
  // once and never applied.
  return !looping && Time::time() - startedAt >= playing->length;
}

void StandInMotionQueue::UpdateParam(Model& model) {
  if (!playing || IsFinished()) return;
  if (auto* standIn = dynamic_cast<StandInModel*>(&model)) standIn->appliedThisFrame.push_back(playing->name);
}

std::unique_ptr<Model> StandInRuntime::LoadModel(std::string_view bytes) {
  std::optional<boost::json::object> o = ParseObject(bytes);
  if (!o) return nullptr;
  std::optional<float> w = Number(*o, "canvasWidth");
  std::optional<float> h = Number(*o, "canvasHeight");
  if (!w || !h || *w <= 0 || *h <= 0) return nullptr;
  auto model = std::make_unique<StandInModel>();
  model->canvasWidth = *w;
  model->canvasHeight = *h;
  if (const boost::json::value* parts = o->if_contains("parts"); parts && parts->is_array())
    for (const boost::json::value& part : parts->as_array())
      if (part.is_string()) model->partOpacity[std::string(part.get_string())] = 1.0f;
  return model;
}

std::shared_ptr<Motion> StandInRuntime::LoadMotion(std::string_view bytes) {
  std::optional<boost::json::object> o = ParseObject(bytes);
  if (!o) return nullptr;
  const boost::json::value* name = o->if_contains("name");
  std::optional<float> length = Number(*o, "length");
  if (!name || !name->is_string() || !length || *length < 0) return nullptr;
  auto motion = std::make_shared<StandInMotion>();
  motion->name = std::string(name->get_string());
  motion->length = *length;
  return motion;
}

Runtime& Current() {
  std::unique_ptr<Runtime>& runtime = Slot();
  if (!runtime) runtime = std::make_unique<StandInRuntime>();
  return *runtime;
}

// Destroys the runtime held before, so references obtained from Current() must not outlive this
// call.
void SetCurrent(std::unique_ptr<Runtime> runtime) { Slot() = std::move(runtime); }

}  // namespace layered2d

std::shared_ptr<Layered2DFile> Layered2DFile::Load(std::string_view path) {
  std::optional<std::string> clean = Resources::Normalize(path);
  if (!clean) return nullptr;
  static constexpr std::string_view kExtensions[] = {".json"};
  if (!Resources::Locate(*clean, kExtensions)) return nullptr;
  std::optional<std::string> text = Resources::LoadText(*clean);
  if (!text) return nullptr;
  auto file = std::make_shared<Layered2DFile>();
  const std::size_t slash = clean->rfind('/');
  file->name = slash == std::string::npos ? *clean : clean->substr(slash + 1);
  file->bytes = std::move(*text);
  return file;
}

}  // namespace engine
