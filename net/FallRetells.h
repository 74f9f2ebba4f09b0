// A building felled by this station's man is told to the other station a
// few more times within about a second. The blow's message travels as a
// datagram and may be lost, and a building that stands on one station while
// it lies felled on the other would stay so for the rest of the game; the
// same message again, for a building already felled there, changes nothing.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/WinTypes.h"

class TFormMain;

class TFallRetells {
 public:
  static constexpr int kRetells = 4;         // times each fall is told again
  static constexpr DWORD kRetellGap = 250;   // ms between two tellings

  // The building of this kind and place fell by a blow just told.
  void Felled(uint8_t kind, int32_t index, DWORD now);
  // Tells again each fall whose next telling is due.
  void SendDue(TFormMain& form, DWORD now);

 private:
  struct TFall {
    uint8_t Kind;
    int32_t Index;
    DWORD Told;  // when it was last told
    int Left;    // tellings still to come
  };
  std::vector<TFall> falls_;
};
