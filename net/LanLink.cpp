/*
 * Runs LAN play's timed work from the station's polling and routes its log lines into the form's
 * log. Every log call does nothing while the form has no log.
 */
#include "net/LanLink.h"
#include "net/Lobby.h"
#include "net/UdpDispatch.h"
#include "platform/Host.h"
#include "platform/Station.h"
#include "shell/Talvodraw.h"

void TLanLink::Poll() {
  const DWORD now = form_.Station().Host().GetTickCount();
  std::string prober;
  // AnswersProbes is checked for each due answer, so answers queued while the host was in its
  // lobby are popped but not sent once it has left.
  while (Answers.PopDue(now, prober))
    if (AnswersProbes(form_)) form_.SendGameInfo(prober);  // a host that left its lobby answers no more
  Falls.SendDue(form_, now);
  ExpireCallers(form_);
  if (!form_.Log) return;
  events_.Flush(*form_.Log, now);
  summary_.Flush(*form_.Log, now);
}

void TLanLink::Note(const std::string& text) {
  if (form_.Log) summary_.Note(*form_.Log, text, form_.Station().Host().GetTickCount());
}

void TLanLink::Record(const std::string& text) {
  if (form_.Log) form_.Log->Add(text);
}

void TLanLink::RecordRepeatable(const std::string& text) {
  if (form_.Log) events_.Note(*form_.Log, text, form_.Station().Host().GetTickCount());
}

void TLanLink::FlushLog() {
  if (!form_.Log) return;
  events_.FlushAll(*form_.Log);
  summary_.FlushAll(*form_.Log);
}

void TFormMain::FlushNetLog() {
  if (Lan) Lan->FlushLog();
}
