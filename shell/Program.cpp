// talvo: the game in a real window.
#include <cstdio>
#include <string>
#include "platform/Host.h"
#include "platform/Station.h"
#include "shell/Talvo.h"

int main() {
  std::string error;
  std::unique_ptr<THost> host = MakeSdlHost(&error);
  if (!host) {
    std::fprintf(stderr, "talvo: %s\n", error.c_str());
    return 1;
  }
  TStation station(std::move(host));
  station.Activate();
  return WinMain();
}
