/*
 * Forwards every call straight to its own mixer, with no lock, since tests drive it from one
 * thread. Each Play is recorded before the mixer starts the voice, and Render pulls the next
 * frames only when a test asks for them.
 */
#include "platform/AudioTest.h"

void TTestAudioDevice::Play(const void* key, std::shared_ptr<const TAudioClip> clip,
                            LONG volume, LONG pan, bool loop) {
  // The record takes its copy of the pointer before the clip is moved into the mixer.
  plays_.push_back(TPlayRecord{key, volume, pan, clip});
  mixer_.Play(key, std::move(clip), volume, pan, loop);
}

void TTestAudioDevice::SetVolumePan(const void* key, LONG volume, LONG pan) {
  mixer_.SetVolumePan(key, volume, pan);
}

void TTestAudioDevice::Stop(const void* key) { mixer_.Stop(key); }

bool TTestAudioDevice::IsPlaying(const void* key) { return mixer_.IsPlaying(key); }

std::vector<int16_t> TTestAudioDevice::Render(size_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer_.Mix(out.data(), frames);
  return out;
}

std::unique_ptr<TAudioDevice> MakeTestAudioDevice() {
  return std::make_unique<TTestAudioDevice>();
}
