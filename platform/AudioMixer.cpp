/*
 * Keeps the playing voices in a vector, each keyed by the caller's pointer. Play, SetVolumePan,
 * Stop and IsPlaying edit or query that vector, and Mix sums every voice frame by frame and moves
 * it on. A key has at most one voice, because Play stops the key before adding.
 */
#include "platform/AudioMixer.h"
#include <algorithm>
#include "platform/AudioLimiter.h"

void TMixer::Play(const void* key, std::shared_ptr<const TAudioClip> clip, LONG volume,
                  LONG pan, bool loop) {
  Stop(key);
  // A null or empty clip leaves the key silent, its earlier voice already removed.
  if (!clip || clip->FrameCount() == 0) return;
  voices_.push_back(TVoice{key, std::move(clip), 0, GainsOf(volume, pan), loop});
}

void TMixer::SetVolumePan(const void* key, LONG volume, LONG pan) {
  for (TVoice& v : voices_)
    if (v.Key == key) v.Gains = GainsOf(volume, pan);
}

void TMixer::Stop(const void* key) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [key](const TVoice& v) { return v.Key == key; }),
                voices_.end());
}

bool TMixer::IsPlaying(const void* key) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [key](const TVoice& v) { return v.Key == key; });
}

void TMixer::Mix(int16_t* out, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    float left = 0.0f, right = 0.0f;
    for (TVoice& v : voices_) {
      // A finished voice that does not loop adds nothing for the rest of the buffer; a looping one
      // wraps to its first frame.
      if (v.Pos >= v.Clip->FrameCount()) {
        if (!v.Loop) continue;
        v.Pos = 0;
      }
      left += v.Clip->Frames[2 * v.Pos] * v.Gains.Left;
      right += v.Clip->Frames[2 * v.Pos + 1] * v.Gains.Right;
      ++v.Pos;
    }
    out[2 * f] = Limit16(left);
    out[2 * f + 1] = Limit16(right);
  }
  // Finished voices are removed only after the whole buffer, so the loop over voices above never
  // sees the vector change.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const TVoice& v) {
                                 return !v.Loop && v.Pos >= v.Clip->FrameCount();
                               }),
                voices_.end());
}
