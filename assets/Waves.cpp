// The game's 35 waves, written under runDir/Sound/Talvo: spoken Thai lines
// and refusals, and synthesized sounds for everything else.
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>
#include "assets/Assets.h"
#include "assets/Wave.h"

namespace assets {

namespace {

// One output file: where it goes, how loud it ends up and how its samples are made; make receives
// the scratch path so spoken jobs can pass it to SpeakThai, and synthesized jobs ignore it.
struct TWaveJob {
  const char* path;  // behind Sound/Talvo/
  float level;       // the peak as a share of kLoudestPeak
  std::function<TSamples(const std::string& scratch)> make;
};

// Spoken lines always take level 1.0; pitch is 50 unless a line gives its own, and thai is kept as
// a pointer, so it must outlive the job.
TWaveJob Spoken(const char* path, const char* thai, int pitch = 50) {
  return {path, 1.0f, [thai, pitch](const std::string& scratch) {
            return SpeakThai(thai, pitch, scratch);
          }};
}

// Adapts a no-argument generator to the job signature by dropping the scratch path.
TWaveJob Made(const char* path, float level, std::function<TSamples()> make) {
  return {path, level, [make](const std::string&) { return make(); }};
}

// Lists the jobs in the order WriteWaves runs them; each loop and lambda captures its variant by
// value, so every job builds its own variant when called later.
std::vector<TWaveJob> Jobs() {
  std::vector<TWaveJob> jobs = {
      Made("MouseMove.wav", 0.67f, MenuTick),
      Made("MenuScroll.wav", 0.89f, MenuClick),
      Made("Object/Hut.wav", 0.94f, HutKnock),
      Spoken("Info/not_have_food_to_make_worker.wav", "ไม่สามารถสร้างคนงานได้ เพราะมีอาหารไม่พอ"),
      Spoken("Info/not_have_food_to_train_sward_soldier.wav", "มีอาหารไม่เพียงพอ ต่อการฝึกทหารพลดาบ"),
      Spoken("Info/not_have_lumber.wav", "มีไม้ไม่เพียงพอ"),
      Spoken("Info/not_have_lumber_to_make_hut.wav", "มีไม้ไม่เพียงพอต่อการสร้าง กระต๊อบ"),
      Spoken("Info/not_have_lumber_to_make_lumberhouse.wav", "มีไม้ไม่เพียงพอต่อการสร้างโรงเก็บไม้"),
      Spoken("Info/not_have_lumber_to_trainhouse.wav", "มีไม้ไม่เพียงพอต่อการสร้างโรงฝึกทหาร"),
      Spoken("Info/NotHaveAManForTrain.wav", "ไม่มีคนที่จะมาฝึกเป็นทหาร"),
      Spoken("Say/yindee.wav", "ยินดี", 55),
      Spoken("Say/krab.wav", "ครับ", 55),
      Spoken("Say/tub_trab.wav", "รับทราบ", 55),
      Made("Object/LumberHouse.wav", 0.89f, Saw),
      Made("Object/TrainHouse.wav", 0.94f, Clang),
      Spoken("Say/kar_prom_laew.wav", "ข้าพร้อมแล้ว", 60),
      Spoken("Say/sward_soldier_reply.wav", "ทหารพลดาบ พร้อมรบ", 30),
  };
  for (int b = 1; b <= 9; ++b) {
    // birds[b - 1] pairs BirdsN.wav with Birdsong(N), N from 1 to 9.
    static const char* birds[] = {"Nuture/Birds1.wav", "Nuture/Birds2.wav", "Nuture/Birds3.wav",
                                  "Nuture/Birds4.wav", "Nuture/Birds5.wav", "Nuture/Birds6.wav",
                                  "Nuture/Birds7.wav", "Nuture/Birds8.wav", "Nuture/Birds9.wav"};
    jobs.push_back(Made(birds[b - 1], 0.56f, [b] { return Birdsong(b); }));
  }
  jobs.push_back(Made("Nuture/wolfhowl01.wav", 0.67f, [] { return WolfHowl(0); }));
  jobs.push_back(Made("Nuture/wolfhowl02.wav", 0.67f, [] { return WolfHowl(1); }));
  static const char* hits[] = {"Hit/knife_hit1.wav", "Hit/knife_hit2.wav", "Hit/knife_hit3.wav",
                               "Hit/knife_hit4.wav"};
  // knife_hit1..4 map to BladeHit(0..3).
  for (int k = 0; k < 4; ++k) jobs.push_back(Made(hits[k], 0.94f, [k] { return BladeHit(k); }));
  jobs.push_back(Made("Death/TGhDth00.wav", 0.94f, [] { return DeathCry(0); }));
  jobs.push_back(Made("Death/TGhDth01.wav", 0.94f, [] { return DeathCry(1); }));
  jobs.push_back(Made("Death/Explosion2.wav", 1.0f, Explosion));
  return jobs;
}

}  // namespace

// Returns false if any file could not be written, but keeps going so the rest are still produced;
// directory errors are ignored here and only show up as a failed write.
bool WriteWaves(const std::string& runDir) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(runDir) / "Sound" / "Talvo";
  // One scratch file serves every spoken job; the jobs run one after another, and SpeakThai
  // removes the file after each use.
  const std::string scratch = (root / ".speech.wav").string();
  bool ok = true;
  for (const TWaveJob& job : Jobs()) {
    const fs::path path = root / job.path;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    TSamples s = job.make(scratch);
    // Normalizing before the fade means the fade can only lower the tail, so no sample exceeds
    // job.level * kLoudestPeak; in the other order, a peak inside the faded tail would be lowered
    // first and the whole wave scaled up to match.
    Normalize(s, job.level * kLoudestPeak);
    FadeOut(s, kFadeOutSeconds);
    if (!WriteWaveFile(path.string(), s)) {
      std::cerr << "cannot write " << path.string() << "\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace assets
