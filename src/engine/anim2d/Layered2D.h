#pragma once

#include "engine/assets/AssetCache.h"
#include "engine/core/Math.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

// The layered 2D character runtime as the game uses it: a model of textured
// parts, motions that animate its parameters, two kinds of helpers (motion
// queues and an eye-blink generator) and the model's placement matrix.
// Exactly what the 2D character views call; any runtime that offers this
// serves. The runtime in use is Layered2D::Current(); the stand-in below is
// the default.
//
// Main thread only.
namespace layered2d {

class Motion {
 public:
  virtual ~Motion() = default;
  virtual void SetLoop(bool loop) = 0;
};

class Model {
 public:
  virtual ~Model() = default;
  virtual float GetCanvasWidth() const = 0;
  virtual float GetCanvasHeight() const = 0;
  virtual void SetTexture(int slot, std::shared_ptr<Texture2D> texture) = 0;
  virtual void ReleaseTexture(int slot) = 0;
  virtual void SetMatrix(const Matrix4x4& matrix) = 0;
  virtual void SetPartsOpacity(std::string_view part, float opacity) = 0;
  virtual void Update() = 0;
  // Into the render target that is active now (RenderTexture::active()).
  virtual void Draw() = 0;
  virtual void Release() = 0;
};

class MotionQueue {
 public:
  virtual ~MotionQueue() = default;
  virtual void StopAllMotions() = 0;
  virtual void StartMotion(std::shared_ptr<Motion> motion, bool autoDelete) = 0;
  virtual bool IsFinished() const = 0;
  // Writes the playing motion into the model's parameters.
  virtual void UpdateParam(Model& model) = 0;
};

class EyeBlink {
 public:
  virtual ~EyeBlink() = default;
  virtual void SetInterval(int milliseconds) = 0;
  virtual void SetEyeMotion(int closingMs, int closedMs, int openingMs) = 0;
};

// The model's placement: sized from the canvas, then given a width and a
// centre; 16 values in column-major order.
class ModelMatrix {
 public:
  ModelMatrix(float canvasWidth, float canvasHeight);
  void SetWidth(float width);
  void SetCenterPosition(float x, float y);
  const std::array<float, 16>& GetArray() const { return values_; }

 private:
  void Scale(float factor);
  float width_;
  float height_;
  std::array<float, 16> values_{};
};

class Runtime {
 public:
  virtual ~Runtime() = default;
  virtual void Init() = 0;
  // Null when the bytes are no model or no motion.
  virtual std::unique_ptr<Model> LoadModel(std::string_view bytes) = 0;
  virtual std::shared_ptr<Motion> LoadMotion(std::string_view bytes) = 0;
  virtual std::unique_ptr<MotionQueue> CreateMotionQueue() = 0;
  virtual std::unique_ptr<EyeBlink> CreateEyeBlink() = 0;
  // What follows a model-data resource's name: "E000" is "E000.moc".
  virtual std::string_view ModelDataSuffix() const = 0;
};

// The stand-in: models and motions are JSON.
//   model:  { "canvasWidth": 800, "canvasHeight": 1000, "parts": ["HEAD", ...] }
//   motion: { "name": "Laugh_Body", "length": 1.5 }   (seconds of game time)
// A non-looping motion is finished once its length has passed since it
// started; a looping one never. Drawing writes "<motion>|<motion>..." (the
// motions the queues applied since the last draw, body first) into the
// active render target.
class StandInModel : public Model {
 public:
  float canvasWidth = 0;
  float canvasHeight = 0;
  std::map<std::string, float, std::less<>> partOpacity;
  std::map<int, std::shared_ptr<Texture2D>> textures;
  std::vector<std::string> appliedThisFrame;
  Matrix4x4 drawMatrix = Matrix4x4::identity();
  int updates = 0;
  int draws = 0;
  bool released = false;

  float GetCanvasWidth() const override { return canvasWidth; }
  float GetCanvasHeight() const override { return canvasHeight; }
  void SetTexture(int slot, std::shared_ptr<Texture2D> texture) override { textures[slot] = std::move(texture); }
  void ReleaseTexture(int slot) override { textures.erase(slot); }
  void SetMatrix(const Matrix4x4& matrix) override { drawMatrix = matrix; }
  void SetPartsOpacity(std::string_view part, float opacity) override;
  void Update() override { ++updates; }
  void Draw() override;
  void Release() override;
};

class StandInMotion : public Motion {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  void SetLoop(bool inLoop) override { loop = inLoop; }
};

class StandInMotionQueue : public MotionQueue {
 public:
  std::shared_ptr<StandInMotion> playing;
  float startedAt = 0;
  bool looping = false;
  // Every motion started, by name, in order.
  std::vector<std::string> started;

  void StopAllMotions() override { playing.reset(); }
  void StartMotion(std::shared_ptr<Motion> motion, bool autoDelete) override;
  bool IsFinished() const override;
  void UpdateParam(Model& model) override;
  // Ends what plays now, as if its length had passed.
  void FinishNow() { playing.reset(); }
};

class StandInEyeBlink : public EyeBlink {
 public:
  int intervalMs = 0;
  int closingMs = 0, closedMs = 0, openingMs = 0;
  void SetInterval(int milliseconds) override { intervalMs = milliseconds; }
  void SetEyeMotion(int closing, int closed, int opening) override {
    closingMs = closing;
    closedMs = closed;
    openingMs = opening;
  }
};

class StandInRuntime : public Runtime {
 public:
  int initCount = 0;
  void Init() override { ++initCount; }
  std::unique_ptr<Model> LoadModel(std::string_view bytes) override;
  std::shared_ptr<Motion> LoadMotion(std::string_view bytes) override;
  std::unique_ptr<MotionQueue> CreateMotionQueue() override { return std::make_unique<StandInMotionQueue>(); }
  std::unique_ptr<EyeBlink> CreateEyeBlink() override { return std::make_unique<StandInEyeBlink>(); }
  std::string_view ModelDataSuffix() const override { return ".moc"; }
};

Runtime& Current();
// Replaces the runtime in use (null: back to the stand-in).
void SetCurrent(std::unique_ptr<Runtime> runtime);

}  // namespace layered2d

// A file of the 2D runtime (model data, a motion) named by resource path
// from a template field: "Show/E000/E000.moc" is "Show/E000/E000.moc.json".
// Its name is the last part of the path ("E000.moc").
struct Layered2DFile {
  std::string name;
  std::string bytes;
  static std::shared_ptr<Layered2DFile> Load(std::string_view path);
};

template <>
struct AssetLoader<Layered2DFile> {
  static constexpr std::string_view kKind = "2D character file";
  static std::shared_ptr<Layered2DFile> Load(std::string_view path) { return Layered2DFile::Load(path); }
};

}  // namespace engine
