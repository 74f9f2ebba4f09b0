/*
 * Plays the host for tests: sleeps, waits and presents are recorded instead of done, and input
 * comes from the Input queue that the helpers fill, one event per helper call except Click, which
 * queues a press and a release.
 */
#include "platform/TestHost.h"
#include "platform/Application.h"
#include "platform/DDraw.h"
#include "platform/MessageBoxView.h"
#include "platform/Station.h"

void TTestHost::Sleep(DWORD ms) {
  Sleeps.push_back(ms);
  // Only Sleep advances the virtual clock; WaitIdle leaves it as it is.
  Clock += ms;
}

void TTestHost::WaitIdle(DWORD ms, const std::vector<int>& sockets) {
  Waits.push_back(ms);
  WaitSockets = sockets;
  if (OnWait) OnWait();
}

bool TTestHost::PollInput(TInputEvent& event) {
  if (Input.empty()) return false;
  event = Input.front();
  Input.pop_front();
  return true;
}

void TTestHost::Present(const IDirectDrawSurface& front, bool flip) {
  ++Presents;
  if (flip) ++Flips;
  // Copies width times height pixels of the front surface.
  if (CaptureFrames)
    LastFrame.assign(front.Pixels(), front.Pixels() + size_t(front.Width()) * size_t(front.Height()));
}

int TTestHost::MessageBox(TStation& station, const std::string& text, const std::string& caption) {
  Boxes.push_back(TBox{caption, text});
  // Input queued before the box is set aside, so the box loop sees only what OnBox queues;
  // afterwards it goes back behind anything the box left unread. Example: Input holds a key K and
  // OnBox queues Enter; the box takes Enter, then Input holds K again.
  std::deque<TInputEvent> later;
  later.swap(Input);
  if (OnBox) OnBox(Boxes.back());
  const int answer = RunMessageBox(station, text, caption);
  Input.insert(Input.end(), later.begin(), later.end());
  return answer;
}

void TTestHost::Quit() {
  TInputEvent e;
  e.Kind = TInputEvent::Quit;
  Input.push_back(e);
}

void TTestHost::Key(WORD vk, TShiftState shift) {
  TInputEvent e;
  e.Kind = TInputEvent::KeyDown;
  e.Key = vk;
  e.Shift = shift;
  Input.push_back(e);
}

void TTestHost::Wheel(int notches) {
  TInputEvent e;
  e.Kind = TInputEvent::MouseWheel;
  e.Wheel = notches;
  Input.push_back(e);
}

void TTestHost::MouseLeave() {
  TInputEvent e;
  e.Kind = TInputEvent::MouseLeave;
  Input.push_back(e);
}

void TTestHost::MouseEnter() {
  TInputEvent e;
  e.Kind = TInputEvent::MouseEnter;
  Input.push_back(e);
}

void TTestHost::Type(char ch) {
  TInputEvent e;
  e.Kind = TInputEvent::Char;
  // Going through unsigned char turns a byte such as 0xE1 into 0x00E1 rather than sign-extending
  // it to 0xFFE1.
  e.Key = WORD((unsigned char)ch);
  Input.push_back(e);
}

void TTestHost::QueueMouse(TInputEvent::TKind kind, int x, int y, TMouseButton button, TShiftState shift) {
  TInputEvent e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  e.Button = button;
  e.Shift = shift;
  Input.push_back(e);
}

void TTestHost::Move(int x, int y) { QueueMouse(TInputEvent::MouseMove, x, y, mbLeft, 0); }

void TTestHost::Press(int x, int y, TMouseButton button, TShiftState shift) {
  QueueMouse(TInputEvent::MouseDown, x, y, button, shift);
}

void TTestHost::Release(int x, int y, TMouseButton button, TShiftState shift) {
  QueueMouse(TInputEvent::MouseUp, x, y, button, shift);
}

void TTestHost::Click(int x, int y, TMouseButton button, TShiftState shift) {
  Press(x, y, button, shift);
  Release(x, y, button, shift);
}
