/*
 * Drives a station's forms. TApplication owns the forms and queues posted messages, and each
 * ProcessMessages pass delivers a pending quit first, then the posted messages one at a time, then
 * host input to the modal form or else the main form, and finally repaints invalid controls and
 * presents the screen. ShowModal nests that pass until its form has a result. Each handler runs
 * under Guarded, so an exception becomes a message box instead of leaving the loop.
 */
#include "platform/Application.h"
#include <algorithm>
#include <stdexcept>
#include "platform/Controls.h"
#include "platform/DDraw.h"
#include "platform/Host.h"
#include "platform/Station.h"

// --- forms -------------------------------------------------------------------

TForm::TForm(TStation& station) : station_(station) {}

TForm::~TForm() = default;

void TForm::Dispatch(TMessage& message) { message.Result = 0; }

// A modal form only gets mrCancel, unless it already has a result, and ShowModal's loop then ends
// and hides it. Closing the main form ends Run's loop.
void TForm::Close() {
  TApplication& app = station_.App();
  if (modal_) {
    if (ModalResult == 0) ModalResult = mrCancel;
    return;
  }
  if (app.MainForm() == this) app.Terminate();
  Visible = false;
}

// The flag is cleared before painting, so a repaint asked for during painting waits for the next
// pass. Afterwards a modal form other than this one is told through OnCovered that it was painted
// over.
void TForm::PaintControls() {
  controlsInvalid_ = false;
  IDirectDrawSurface* screen = station_.Front();
  if (!screen) return;
  ++controlPaints_;
  for (TControl* c : Controls)
    if (c->Visible) c->Paint(*screen);
  TForm* modal = station_.App().ModalForm();
  if (modal && modal != this && modal->OnCovered) modal->OnCovered();
}

// The form is pushed on the modal stack so that input goes to it. RequestQuit gives every form on
// that stack mrCancel, so a quit ends each nested loop.
int TForm::ShowModal() {
  TApplication& app = station_.App();
  modal_ = true;
  Visible = true;
  ModalResult = 0;
  app.modal_.push_back(this);
  while (ModalResult == 0 && !app.Terminated() && !app.QuitRequested()) {
    app.PumpModal();
    if (ModalResult == 0) app.Idle();
  }
  app.modal_.pop_back();
  modal_ = false;
  Visible = false;
  return ModalResult;
}

void TForm::SetCursor(TCursor c) {
  cursor_ = c;
  station_.Host().SetCursorVisible(c != crNone);
}

// --- application ------------------------------------------------------------

namespace {

// The topmost of the form's controls under the point, or none.
TControl* ControlAt(TForm& form, int x, int y) {
  for (auto it = form.Controls.rbegin(); it != form.Controls.rend(); ++it)
    if ((*it)->Contains(x, y)) return *it;
  return nullptr;
}

}  // namespace

TApplication::TApplication(TStation& station) : station_(station) {}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (!mainForm_) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::RunCreate(TForm* form) {
  if (form->OnCreate) Guarded(form->OnCreate);
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    std::unique_ptr<TForm> form = std::move(forms_.back());
    forms_.pop_back();
    if (form->OnDestroy) Guarded(form->OnDestroy);
    if (mainForm_ == form.get()) mainForm_ = nullptr;
  }
}

bool TApplication::Alive(TForm* form) const {
  return std::any_of(forms_.begin(), forms_.end(),
                     [form](const std::unique_ptr<TForm>& f) { return f.get() == form; });
}

void TApplication::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException(std::runtime_error("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  if (quitRequested_) return;  // the program is ending: no new box
  station_.Host().MessageBox(station_, e.what(), "Talvo");
}

void TApplication::ReportFailure(const std::string& reason) {
  if (failure_.empty()) failure_ = reason.empty() ? "the start failed" : reason;
}

void TApplication::Post(HWND target, UINT msg, WPARAM w, LPARAM l) {
  TPosted p{target, TMessage{msg, w, l, 0}};
  posted_.push_back(p);
}

size_t TApplication::DiscardPosted(UINT msg) {
  const size_t before = posted_.size();
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(),
                               [msg](const TPosted& p) { return p.Message.Msg == msg; }),
                posted_.end());
  return before - posted_.size();
}

bool TApplication::DispatchOnePosted() {
  if (posted_.empty()) return false;
  // The message is copied and popped before dispatch, so a handler that posts or discards messages
  // cannot disturb it. A target destroyed since the post gets nothing.
  TPosted p = posted_.front();
  posted_.pop_front();
  if (Alive(p.Target)) Guarded([&] { p.Target->Dispatch(p.Message); });
  return true;
}

void TApplication::DeliverInput(const TInputEvent& ev) {
  TForm* form = ModalForm() ? ModalForm() : mainForm_;
  if (!form) return;
  TControl* focus = form->FocusedControl;
  // A hidden control loses focus before the event is handled, so keys never reach it.
  if (focus && !focus->Visible) focus = form->FocusedControl = nullptr;
  switch (ev.Kind) {
    case TInputEvent::Expose:  // the window was uncovered: show the screen again
      if (station_.Front()) station_.Front()->MarkDirty();
      break;
    case TInputEvent::Quit:
      RequestQuit();
      break;
    case TInputEvent::MouseEnter:
      if (mainForm_ && mainForm_->OnMouseEnter) Guarded(mainForm_->OnMouseEnter);
      break;
    case TInputEvent::MouseLeave:
      if (mainForm_ && mainForm_->OnMouseLeave) Guarded(mainForm_->OnMouseLeave);
      break;
    case TInputEvent::KeyDown: {
      WORD key = ev.Key;
      if (focus) {
        Guarded([&] { focus->KeyDown(key); });
        // These keys also go on to the form while a control has focus.
        if (key == VK_RETURN || key == VK_ESCAPE || key == VK_F12 || key == VK_F4)
          if (form->OnKeyDown) Guarded([&] { form->OnKeyDown(key, ev.Shift); });
      } else if (form->OnKeyDown) {
        Guarded([&] { form->OnKeyDown(key, ev.Shift); });
      }
      break;
    }
    case TInputEvent::Char: {
      char ch = char(ev.Key);
      if (focus) Guarded([&] { focus->KeyPress(ch); });  // typing goes to a focused control only
      break;
    }
    case TInputEvent::MouseWheel:
      if (TControl* c = ControlAt(*form, mouse_.x, mouse_.y)) Guarded([&] { c->MouseWheel(ev.Wheel); });
      break;
    case TInputEvent::MouseMove:
      mouse_ = TPoint{ev.X, ev.Y};
      if (form->OnMouseMove) Guarded([&] { form->OnMouseMove(ev.Shift, ev.X, ev.Y); });
      break;
    case TInputEvent::MouseDown: {
      mouse_ = TPoint{ev.X, ev.Y};
      // A press on a control stays with that control: the form gets no mouse down and its focus is
      // not killed. Because mouseLeftDown_ stays unset, no OnClick follows the release.
      if (TControl* c = ControlAt(*form, ev.X, ev.Y)) {
        Guarded([&] { c->MouseDown(ev.X - c->Left, ev.Y - c->Top); });
        return;
      }
      if (focus) focus->KillFocus();
      if (ev.Button == mbLeft) mouseLeftDown_ = true;
      if (form->OnMouseDown) Guarded([&] { form->OnMouseDown(ev.Button, ev.Shift, ev.X, ev.Y); });
      break;
    }
    case TInputEvent::MouseUp:
      mouse_ = TPoint{ev.X, ev.Y};
      // OnClick fires only on a release after a left press that the form itself took. If the click
      // destroyed the form, OnMouseUp is not called on it.
      if (ev.Button == mbLeft && mouseLeftDown_) {
        mouseLeftDown_ = false;
        if (form->OnClick) Guarded(form->OnClick);
        if (!Alive(form)) return;
      }
      if (form->OnMouseUp) Guarded([&] { form->OnMouseUp(ev.Button, ev.Shift, ev.X, ev.Y); });
      break;
  }
}

void TApplication::RequestQuit() {
  quitRequested_ = true;
  for (TForm* modal : modal_)
    if (modal->ModalResult == 0) modal->ModalResult = mrCancel;
}

bool TApplication::DeliverQuit() {
  // A quit is delivered once, to the main form: as an Escape key through OnKeyDown when the form
  // has one, otherwise by Close.
  if (!quitRequested_ || quitDelivered_ || !mainForm_) return false;
  quitDelivered_ = true;
  TForm* form = mainForm_;
  if (!form->OnKeyDown) {
    form->Close();
    return true;
  }
  WORD key = VK_ESCAPE;
  Guarded([&] { form->OnKeyDown(key, 0); });
  return true;
}

void TApplication::Idle() {
  // The wait happens only when nothing is posted and the program has not been terminated.
  if (posted_.empty() && !terminated_) station_.WaitIdle(kIdleWaitMs);
}

void TApplication::ProcessMessages() {
  station_.PollAll();
  for (;;) {
    if (DeliverQuit() || DispatchOnePosted()) continue;
    TInputEvent ev;
    if (station_.Host().PollInput(ev)) {
      DeliverInput(ev);
      continue;
    }
    break;
  }
  PaintInvalidated();
  station_.PresentIfDirty();
}

void TApplication::PaintInvalidated() {
  for (size_t i = 0; i < forms_.size(); ++i) {
    TForm* form = forms_[i].get();
    if (form->ControlsInvalid()) Guarded([form] { form->PaintControls(); });
  }
}

// Only posted messages and repaints are handled here; host input waits for the next
// ProcessMessages.
void TApplication::PumpBackground() {
  station_.PollAll();
  while (DispatchOnePosted()) {
  }
  PaintInvalidated();
}

void TApplication::PumpModal() {
  TForm* modal = ModalForm();
  if (modal && modal->OnPaint) Guarded(modal->OnPaint);
  ProcessMessages();
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Visible = true;
  // idle is read before processing, so a pass that began with messages posted is followed by
  // another at once, without waiting.
  while (!terminated_) {
    const bool idle = posted_.empty();
    ProcessMessages();
    if (idle) Idle();
  }
}

// --- free functions of the current station -----------------------------------

TApplication* Application() { return &TStation::Current()->App(); }

BOOL PostMessage(HWND target, UINT msg, WPARAM w, LPARAM l) {
  if (!target) return 0;
  target->Station().App().Post(target, msg, w, l);
  return 1;
}

DWORD GetTickCount() { return TStation::Current()->Host().GetTickCount(); }

// Anything drawn is presented before the sleep, so it shows during the sleep.
void Sleep(DWORD ms) {
  TStation* s = TStation::Current();
  s->PresentIfDirty();
  s->Host().Sleep(ms);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT) {
  // Without an owner, the box belongs to the current station. Once a quit is requested, no box
  // opens and IDOK is returned.
  TStation& s = owner ? owner->Station() : *TStation::Current();
  if (s.App().QuitRequested()) return IDOK;  // the program is ending: no new box
  return s.Host().MessageBox(s, text ? text : "", caption ? caption : "");
}
