// talvo: the game in a real window.
#include <cstdio>
#include <string>
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Station.h"
#include "shell/Talvo.h"

namespace {

// The exit code of a program that failed: no display, a file of the game
// missing, an error that ended it.
constexpr int kFailed = 1;

int Failed(const std::string& reason) {
  std::fprintf(stderr, "talvo: %s\n", reason.c_str());
  return kFailed;
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<THost> host = MakeSdlHost(&error);
  if (!host) return Failed(error);
  TStation station(std::move(host));
  station.Activate();
  const int code = WinMain();
  const std::string& failure = station.App().Failure();
  return failure.empty() ? code : Failed(failure);
}
