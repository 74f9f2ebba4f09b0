// The application object and forms: one FIFO queue of posted messages, the
// input events of the host, socket polling, and modal loops, all on one thread.
#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/WinTypes.h"

class TStation;
class TControl;

// The result of a modal form closed without an answer.
constexpr int mrCancel = 2;

// The longest a loop with nothing to do waits on the host before it polls
// the sockets again (a datagram ends the wait at once).
constexpr DWORD kIdleWaitMs = 50;

class TForm {
 public:
  explicit TForm(TStation& station);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() { return this; }
  TStation& Station() { return station_; }

  // The message map: the base handles nothing and leaves Result 0.
  virtual void Dispatch(TMessage& message);
  // Asks the application to end when this is the main form; hides a modal form.
  void Close();
  // Runs a modal loop until Close or ModalResult; returns ModalResult.
  int ShowModal();

  void SetCursor(TCursor c);
  TCursor Cursor() const { return cursor_; }

  // Paints every visible control on the screen now, in creation order, and
  // clears the mark; a modal form above this one is told that it was drawn
  // over (OnCovered).
  void PaintControls();
  // Marks the controls to be painted: the application paints them once it
  // has taken in what was waiting (TApplication::PaintInvalidated), so that
  // changes one after another are drawn once.
  void InvalidateControls() { controlsInvalid_ = true; }
  bool ControlsInvalid() const { return controlsInvalid_; }
  // How many times the controls were painted (tests).
  int ControlPaints() const { return controlPaints_; }

  bool Visible = false;
  int ModalResult = 0;
  std::vector<TControl*> Controls;  // children that take input before the form
  TControl* FocusedControl = nullptr;

  // Published events.
  std::function<void()> OnCreate;
  std::function<void()> OnDestroy;
  std::function<void()> OnClick;
  std::function<void()> OnPaint;  // a modal form draws itself over the screen
  std::function<void()> OnCovered;  // a modal form: a form under it painted over it
  std::function<void(WORD& key, TShiftState shift)> OnKeyDown;
  std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
  std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseDown;
  std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseUp;
  // The pointer came into or went out of the window: the main form hears it
  // whatever form is on top, the window being one for all of them.
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

 private:
  TStation& station_;
  TCursor cursor_ = crDefault;
  bool modal_ = false;
  bool controlsInvalid_ = false;
  int controlPaints_ = 0;
  friend class TApplication;
};

class TApplication {
 public:
  explicit TApplication(TStation& station);
  ~TApplication();

  void Initialize() {}
  // Makes a form: constructor, then its OnCreate. The first becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    auto form = std::make_unique<T>(station_);
    ref = form.get();
    Adopt(std::move(form));
    RunCreate(ref);
  }
  // Shows the main form and delivers messages until Terminate.
  void Run();
  // Handles every pending message: posted ones (also those posted meanwhile),
  // host input and socket events; then paints the controls marked meanwhile.
  void ProcessMessages();
  // Paints the controls of every form that marked them since they were last
  // painted: once for everything a sweep of the queue took in. Every loop
  // that handles messages calls it at the end of its sweep, as the screen is
  // painted once the queue is empty.
  void PaintInvalidated();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // A quit from outside the game (the window closed, SIGTERM, SIGINT): every
  // modal form and message box closes, no new one opens, and the main form
  // gets the quit as an Esc key at the next sweep of the queue.
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }
  // Waits for input, at most kIdleWaitMs, when no posted message is waiting:
  // a loop with nothing to draw sleeps here instead of spinning. A datagram
  // that arrives ends the wait, so the sockets are taken in as fast as
  // their senders fill them.
  void Idle();
  // Reports an exception that escaped a handler; the program goes on.
  void ShowException(const std::exception& e);
  // Why the program ends without having run as it should (a file of the
  // game missing at the start, no display, an error that escaped the loop),
  // for the line it leaves on stderr and its exit code: the first reason
  // counts. Empty while all is well.
  void ReportFailure(const std::string& reason);
  const std::string& Failure() const { return failure_; }
  // Frees the forms: OnDestroy, then the destructor, newest last-made first.
  void DestroyForms();

  void Post(HWND target, UINT msg, WPARAM w, LPARAM l);
  size_t PendingPosted() const { return posted_.size(); }
  // Removes the posted messages with this value; returns how many (tests).
  size_t DiscardPosted(UINT msg);
  TForm* MainForm() const { return mainForm_; }
  TForm* ModalForm() const { return modal_.empty() ? nullptr : modal_.back(); }

  // One sweep of a modal loop: posted messages, sockets, input for the modal form.
  void PumpModal();
  // Handles posted messages and sockets without input, then paints what they
  // marked (message boxes use it).
  void PumpBackground();
  // Feeds one input event to the forms and controls.
  void DeliverInput(const struct TInputEvent& event);

 private:
  void Adopt(std::unique_ptr<TForm> form);
  void RunCreate(TForm* form);
  bool DispatchOnePosted();
  bool DeliverQuit();
  bool Alive(TForm* form) const;
  void Guarded(const std::function<void()>& handler);

  struct TPosted {
    HWND Target;
    TMessage Message;
  };
  TStation& station_;
  std::vector<std::unique_ptr<TForm>> forms_;
  std::deque<TPosted> posted_;
  std::vector<TForm*> modal_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
  bool mouseLeftDown_ = false;
  TPoint mouse_{0, 0};  // where the mouse was last seen: the wheel turns what lies under it
  std::string failure_;
  friend class TForm;
};

// The application object of the current station.
TApplication* Application();

BOOL PostMessage(HWND target, UINT msg, WPARAM w, LPARAM l);
inline BOOL PostMessageA(HWND target, UINT msg, WPARAM w, LPARAM l) {
  return PostMessage(target, msg, w, l);
}
DWORD GetTickCount();
void Sleep(DWORD ms);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags);
