#include "LanLink.h"
#include "Host.h"
#include "Station.h"
#include "Talvodraw.h"

void TLanLink::Poll() {
  std::string prober;
  while (Answers.PopDue(form_.Station().Host().GetTickCount(), prober)) form_.SendGameInfo(prober);
}
