// The program's entry as the game sees it.
#include "shell/Talvo.h"
#include <exception>
#include <string>
#include "net/Inputform.h"
#include "shell/Talvodraw.h"

// The input form is created after the main form and linked to it before Run. Any std::exception
// from Initialize to DestroyForms is shown and recorded as the application's failure, and the
// return stays 0.
int WinMain() {
  TApplication* app = Application();
  try {
    TFormMain* form = nullptr;
    TFormInput* formInput = nullptr;
    app->Initialize();
    app->CreateForm(form);
    app->CreateForm(formInput);
    form->FormInput = formInput;
    app->Run();
    app->DestroyForms();
  } catch (const std::exception& e) {
    app->ShowException(e);
    app->ReportFailure(std::string("stopped by an error: ") + e.what());
  }
  return 0;
}
