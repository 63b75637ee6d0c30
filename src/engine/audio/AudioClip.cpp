/*
 * Keeps a process-wide list of the clips that exist and builds clips from JSON descriptions. The
 * constructors add a clip to the list and the destructor takes it out, so the list holds plain
 * pointers and owns nothing. Load reads the resource, passes it to FromDescription and logs the
 * error if that fails.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Never freed: clips held by other process-wide caches are let go after
// every static has been destroyed, and must still find the list.
std::vector<AudioClip*>& Living() {
  static auto* clips = new std::vector<AudioClip*>;
  return *clips;
}

struct ClipDescription {
  float length = 0.0f;
  int frequency = 44100;
  int channels = 2;
};
BOOST_DESCRIBE_STRUCT(ClipDescription, (), (length, frequency, channels))
}  // namespace

AudioClip::AudioClip() { Living().push_back(this); }

// The base is constructed afresh, so the copy shares no ownership with the original. It lists
// itself here because the default constructor does not run for a copy.
AudioClip::AudioClip(const AudioClip& other)
    : std::enable_shared_from_this<AudioClip>(),
      name(other.name),
      length(other.length),
      frequency(other.frequency),
      channels(other.channels) {
  Living().push_back(this);
}

AudioClip::~AudioClip() { std::erase(Living(), this); }

std::vector<std::shared_ptr<AudioClip>> AudioClip::AllInMemory() {
  std::vector<std::shared_ptr<AudioClip>> out;
  for (AudioClip* clip : Living())
    if (auto owned = clip->weak_from_this().lock()) out.push_back(std::move(owned));
  return out;
}

std::shared_ptr<AudioClip> AudioClip::FromDescription(std::string name, const boost::json::object& description,
                                                      std::string& error) {
  ClipDescription d;
  ReadContext context{name + ".clip", {}};
  if (!ReadFields(description, d, context, error)) return nullptr;
  // A length of 0 is accepted; AudioSource::Update ends such a clip even when it loops.
  if (d.length < 0 || d.frequency <= 0 || d.channels <= 0) {
    error = "the length must not be negative, frequency and channels must be positive";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = d.length;
  clip->frequency = d.frequency;
  clip->channels = d.channels;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  static constexpr std::array<std::string_view, 1> kExtension = {".clip"};
  if (!Resources::Locate(resourcePath, kExtension)) return nullptr;
  auto description = Resources::LoadJsonObject(resourcePath, ".clip");
  if (!description) return nullptr;
  const std::string clean = Resources::Normalize(resourcePath).value_or(std::string(resourcePath));
  std::string error;
  // The clip is named by the last part of its path: "Sound/Hit" gives "Hit". Without a slash,
  // rfind returns npos and adding 1 wraps to 0, which keeps the whole path.
  auto clip = FromDescription(clean.substr(clean.rfind('/') + 1), *description, error);
  if (!clip) Log::Errorf("[AudioClip] {}.clip: {}", clean, error);
  return clip;
}

}  // namespace engine
