/*
 * Keeps the pointer position from the last mouse move, press or release, and after a modal loop
 * replays it to the application as a single mouse move.
 */
#include "platform/ModalPointer.h"
#include "platform/Application.h"
#include "platform/Host.h"

void TModalPointer::Saw(const TInputEvent& event) {
  switch (event.Kind) {
    case TInputEvent::MouseMove:
    case TInputEvent::MouseDown:
    case TInputEvent::MouseUp: Saw(event.X, event.Y); break;
    default: break;
  }
}

void TModalPointer::Saw(int x, int y) {
  seen_ = true;
  at_ = TPoint{x, y};
}

void TModalPointer::HandBack(TApplication& app) const {
  if (!seen_ || app.QuitRequested()) return;
  TInputEvent move;
  move.Kind = TInputEvent::MouseMove;
  move.X = at_.x;
  move.Y = at_.y;
  app.DeliverInput(move);
}
