// TFormInput: the modal address dialog of a join.
#pragma once
#include "Application.h"

class TFormInput : public TForm {
 public:
  explicit TFormInput(TStation& station) : TForm(station) {}
};
