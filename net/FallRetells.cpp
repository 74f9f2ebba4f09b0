/*
 * Records each felled building once, keyed by its kind and index. SendDue then resends its damage
 * datagram with 0 hit points every kRetellGap ms, and drops it after kRetells tellings.
 */
#include "net/FallRetells.h"
#include <algorithm>
#include "net/NetSend.h"

void TFallRetells::Felled(uint8_t kind, int32_t index, DWORD now) {
  const auto same = [&](const TFall& f) { return f.Kind == kind && f.Index == index; };
  if (std::none_of(falls_.begin(), falls_.end(), same)) falls_.push_back(TFall{kind, index, now, kRetells});
}

void TFallRetells::SendDue(TFormMain& form, DWORD now) {
  for (TFall& fall : falls_) {
    // The unsigned subtraction keeps the gap right even when the tick count wraps.
    if (DWORD(now - fall.Told) < kRetellGap) continue;
    SendDamageDatagram(form, fall.Kind, fall.Index, 0);
    fall.Told = now;
    --fall.Left;
  }
  falls_.erase(std::remove_if(falls_.begin(), falls_.end(), [](const TFall& f) { return f.Left <= 0; }),
               falls_.end());
}
