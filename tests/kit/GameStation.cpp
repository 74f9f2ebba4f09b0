/*
 * Wraps one TStation, its test host and its main form so that tests drive frames and messages by
 * hand. Every entry point activates the station first, so its calls reach this station rather than
 * another one built in the same process.
 */
#include "tests/kit/GameStation.h"
#include <algorithm>
#include <utility>
#include "platform/DDraw.h"

TGameStation::TGameStation(bool displayFails, const std::string& ip) {
  auto host = std::make_unique<TTestHost>();
  // The raw pointer is taken before the host's ownership moves into the station.
  Host = host.get();
  Host->DisplayFails = displayFails;
  Station = std::make_unique<TStation>(std::move(host));
  Station->SetLocalIP(ip);
  Station->Activate();
  Station->App().CreateForm(Form);
}

TGameStation::~TGameStation() {
  Station->Activate();
  Station->App().DestroyForms();
}

void TGameStation::Pass() {
  Station->Activate();
  // The loop's own run message is discarded before and after, so only this explicit RunFrame
  // produces a frame.
  App().DiscardPosted(WM_GAME_RUN_LOOP);
  Form->RunFrame();
  App().ProcessMessages();
  App().DiscardPosted(WM_GAME_RUN_LOOP);
}

uint16_t TGameStation::Shown(int x, int y) const {
  // LastFrame is stored row by row: pixel (x, y) is at y × kDisplayWidth + x.
  return Host->LastFrame[size_t(y) * kDisplayWidth + size_t(x)];
}

void Pump(TGameStation& station) {
  station.Station->Activate();
  station.App().DiscardPosted(WM_GAME_RUN_LOOP);
  station.App().ProcessMessages();
}

void Fill(IDirectDrawSurface* surface, uint16_t colour) {
  std::fill(surface->Pixels(), surface->Pixels() + size_t(surface->Width()) * size_t(surface->Height()), colour);
}
