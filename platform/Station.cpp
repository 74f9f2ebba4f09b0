/*
 * Holds one station's application, host, text renderer and pollables, and tracks which station the
 * free functions act on; the loop polls the pollables with PollAll, waits on their descriptors
 * with WaitIdle and shows the front surface with PresentIfDirty.
 */
#include "platform/Station.h"
#include <algorithm>
#include <cstdlib>
#include "platform/Application.h"
#include "platform/DDraw.h"
#include "platform/Host.h"
#include "platform/TextRenderer.h"

namespace {
TStation* current = nullptr;  // the station the free functions act on
}

TStation::TStation(std::unique_ptr<THost> host)
    : host_(std::move(host)), app_(std::make_unique<TApplication>(*this)) {
  const char* ip = std::getenv("TALVO_LOCAL_IP");
  localIP_ = (ip && *ip) ? ip : "127.0.0.1";
  // Only the first station made becomes current by itself; any later one needs Activate.
  if (!current) current = this;
}

TStation::~TStation() {
  // Resetting here destroys the application before the text renderer, the reverse of the default
  // member order, which would destroy text_ first.
  app_.reset();
  text_.reset();
  if (current == this) current = nullptr;
}

TTextRenderer& TStation::Text() {
  if (!text_) text_ = std::make_unique<TTextRenderer>();
  return *text_;
}

TStation* TStation::Current() { return current; }

void TStation::Activate() { current = this; }

void TStation::AddPollable(TPollable* p) {
  if (std::find(pollables_.begin(), pollables_.end(), p) == pollables_.end())
    pollables_.push_back(p);
}

void TStation::RemovePollable(TPollable* p) {
  pollables_.erase(std::remove(pollables_.begin(), pollables_.end(), p), pollables_.end());
}

void TStation::PollAll() {
  // A poll may add or remove pollables (accepting a connection, closing one):
  // walk a copy and skip entries that went away.
  std::vector<TPollable*> now = pollables_;
  for (TPollable* p : now) {
    // A pollable added during the walk is not in the copy and waits for the next PollAll.
    if (std::find(pollables_.begin(), pollables_.end(), p) != pollables_.end()) p->Poll();
  }
}

void TStation::WaitIdle(DWORD ms) {
  std::vector<int> sockets;
  for (const TPollable* p : pollables_) p->AddWaitSockets(sockets);
  host_->WaitIdle(ms, sockets);
}

void TStation::PresentIfDirty() {
  if (front_ && front_->TakeDirty()) host_->Present(*front_, false);
}
