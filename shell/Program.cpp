// talvo: the game in a real window.
#include "Host.h"
#include "Station.h"
#include "Talvo.h"

int main() {
  TStation station(MakeSdlHost());
  station.Activate();
  return WinMain();
}
