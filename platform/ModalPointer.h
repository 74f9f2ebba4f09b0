// A modal loop (a message box, a modal form) keeps the mouse from the form
// beneath it: that form does not see the pointer move meanwhile, and would
// go on highlighting, and acting on a click upon, what lay under the pointer
// when the loop opened. The loop notes where it saw the pointer last; once
// it has closed, the form then on top hears one mouse move there, so that
// what it highlights, and what its next click acts on, is what lies under
// the pointer now. A loop that never saw the pointer hands nothing back:
// the form's view of it is still true.
#pragma once
#include "platform/WinTypes.h"

class TApplication;
struct TInputEvent;

class TModalPointer {
 public:
  // An event the loop took; only the mouse's moves, presses and releases say where it is.
  void Saw(const TInputEvent& event);
  void Saw(int x, int y);
  // Tells the form on top where the pointer was seen last, as a mouse move;
  // nothing when it was not seen, or when the program is asked to quit.
  void HandBack(TApplication& app) const;

 private:
  bool seen_ = false;
  TPoint at_;
};
