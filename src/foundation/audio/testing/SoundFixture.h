/*
 * Gives audio tests a clean sound control and a small set of content to play. SetUp clears the
 * process-wide state, registers the component types, then writes the template, the clips and the
 * camera; TearDown undoes this in an order that ends the runtime first. Tests call Ready before
 * using the control, and Lent to see how many sources are out of its list.
 */
#pragma once

#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/resources/AssetBundleControl.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace audio_testing {

inline constexpr std::string_view kTemplate = R"({ "name": "AudioSource",
  "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false, "loop": false } } ] })";

// A sound control in a scene with a main camera, on content with the sound
// folder's template and a few clips.
class SoundFixture : public engine::testing::EngineTest {
 protected:
  // The base SetUp comes first, since the steps after it write content and create objects. The
  // static resets follow, so hooks or a control left by an earlier test cannot leak into this one.
  void SetUp() override {
    EngineTest::SetUp();
    ServiceHost::Install(nullptr);
    AssetBundleControl::ResetForTests();
    SoundServices::Reset();
    SoundControl::ResetForTests();
    engine::audio::RegisterComponents();
    engine::render::RegisterComponents();
    SoundControl::RegisterTypes();
    WriteContent("Sound/AudioSource.prefab", std::string(kTemplate));
    Clip("Hit", 0.35f);
    Clip("Slash", 2);
    Clip("Voice", 1.25f);
    Clip("Music", 96);
    Clip("Calm", 60);
    camera_ = engine::GameObject::Create("Main Camera");
    camera_->set_tag("MainCamera");
    camera_->AddComponent<engine::Camera>();
  }
  // The runtime goes first, so its objects are destroyed while the services and the control they
  // may reach are still in place.
  void TearDown() override {
    runtime_.reset();
    SoundControl::ResetForTests();
    SoundServices::Reset();
    AssetBundleControl::ResetForTests();
    EngineTest::TearDown();
  }

  // The doubled braces are fmt's escape for literal ones: Hit with 0.35 writes { "length": 0.35 }
  // to Sound/Hit.clip.
  void Clip(const std::string& name, float length) {
    WriteContent("Sound/" + name + ".clip", fmt::format(R"({{ "length": {} }})", length));
  }

  // Uses EXPECT because ASSERT cannot return a value; on a timeout the test is marked failed but
  // still gets the control.
  SoundControl* Ready() {
    SoundControl* control = SoundControl::Instance();
    EXPECT_TRUE(rt().RunUntil([control] { return control->Ready; }, 10));
    return control;
  }

  // Derived from what is missing in the list: with a pool of 11 and 8 sources left in it, 3 are
  // lent.
  static int Lent(const SoundControl& control, int poolSize = 11) {
    return poolSize - static_cast<int>(control.AudioSourceList.size());
  }

  engine::GameObject* camera_ = nullptr;
};

}  // namespace audio_testing
