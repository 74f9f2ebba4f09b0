// The program's audio device: SDL audio at 22050 Hz, 16-bit, stereo. SDL's
// callback thread mixes while holding the device lock; every change from the
// game thread takes the same lock.
#include <SDL.h>
#include "platform/Audio.h"
#include "platform/AudioMixer.h"

namespace {

class TSdlAudioDevice : public TAudioDevice {
 public:
  TSdlAudioDevice() = default;
  ~TSdlAudioDevice() override {
    if (device_) SDL_CloseAudioDevice(device_);
    // Balances the SDL_InitSubSystem in MakeSdlAudioDevice, including when Open fails and the
    // device is destroyed unopened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 1024 frames per callback, about 46 ms at 22050 Hz.
    want.samples = 1024;
    want.callback = &TSdlAudioDevice::Callback;
    want.userdata = this;
    // The default output device, with no changes allowed, so SDL converts to whatever the hardware
    // uses and the callback always gets this spec.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) return false;
    // SDL opens a device paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Play(const void* key, std::shared_ptr<const TAudioClip> clip, LONG volume, LONG pan,
            bool loop) override {
    // Holding the device lock keeps the callback from mixing while the voices change.
    TLock lock(device_);
    mixer_.Play(key, std::move(clip), volume, pan, loop);
  }
  void SetVolumePan(const void* key, LONG volume, LONG pan) override {
    TLock lock(device_);
    mixer_.SetVolumePan(key, volume, pan);
  }
  void Stop(const void* key) override {
    TLock lock(device_);
    mixer_.Stop(key);
  }
  bool IsPlaying(const void* key) override {
    TLock lock(device_);
    return mixer_.IsPlaying(key);
  }

 private:
  struct TLock {
    // Locks for the lifetime of the object, so each method unlocks on every return path.
    explicit TLock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~TLock() { SDL_UnlockAudioDevice(device); }
    SDL_AudioDeviceID device;
  };

  static void Callback(void* self, Uint8* stream, int len) {
    auto* me = static_cast<TSdlAudioDevice*>(self);
    // SDL gives len in bytes and one stereo frame is 4 bytes, so 4096 bytes are 1024 frames; SDL
    // holds the device lock while it runs the callback.
    me->mixer_.Mix(reinterpret_cast<int16_t*>(stream), size_t(len) / (2 * sizeof(int16_t)));
  }

  TMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<TAudioDevice> MakeSdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto device = std::make_unique<TSdlAudioDevice>();
  if (!device->Open()) return nullptr;  // the destructor quits the subsystem
  return device;
}
