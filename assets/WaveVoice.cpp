// Thai speech from espeak-ng, run without a shell.
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>
#include "assets/Wave.h"

namespace assets {

namespace {

// Runs espeak-ng writing `out`; true when it ran and exited with 0.
bool RunEspeak(const std::string& text, int pitch, const std::string& out) {
  const std::string p = std::to_string(pitch);
  std::vector<std::string> args = {"espeak-ng", "-v", "th", "-s", "160", "-p", p,
                                   "-w", out, text};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Thai letters are three bytes in UTF-8; about two make a syllable.
size_t SyllablesOf(const std::string& utf8) { return utf8.size() / 6 + 1; }

}  // namespace

TSamples SpeakThai(const std::string& utf8, int pitch, const std::string& scratchPath) {
  TSamples s;
  const bool spoken = RunEspeak(utf8, pitch, scratchPath) && ReadWaveFile(scratchPath, s) &&
                      !s.empty();
  std::remove(scratchPath.c_str());
  if (spoken) return s;
  std::fprintf(stderr, "talvo-assets: espeak-ng unavailable, murmuring instead\n");
  return Murmur(SyllablesOf(utf8), uint32_t(utf8.size()));
}

}  // namespace assets
