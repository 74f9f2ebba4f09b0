/*
 * The peer owner is player 0 or player 1, but not MyPlayer. PeerMan returns null when At does, or
 * when the man there is not the peer's.
 */
#include "net/PeerSide.h"
#include "shell/Talvodraw.h"
#include "world/Man.h"

bool IsPeerOwner(const TFormMain& form, int32_t owner) {
  return (owner == owPlayer0 || owner == owPlayer1) && owner != form.MyPlayer;
}

TOneMan* PeerMan(TFormMain& form, int32_t index) {
  TOneMan* man = form.Men->At(index);
  return man && IsPeerOwner(form, man->Owner) ? man : nullptr;
}
