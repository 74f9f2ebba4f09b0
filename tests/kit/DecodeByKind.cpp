/*
 * Passes a received game message, unchanged, to the TFormMain decoder picked by its first byte.
 * Unknown kinds are ignored.
 */
#include "tests/kit/DecodeByKind.h"
#include "net/LanProtocol.h"

void DecodeByKind(TFormMain& form, const uint8_t* m, int32_t n) {
  switch (m[0]) {
    case nkGameInfo: form.AddGameToList(m, n); break;
    case nkArrayPos: form.DecodeArrayPos(m, n); break;
    case nkPostOfMan: form.DecodePostOfMan(m, n); break;
    case nkDamage: form.DecodeDamage(m, n); break;
    case nkCreateNewObject: form.DecodeForCreateNewObject(m, n); break;
    case nkCreateObjComplete: form.DecodeWhenCreateObjComplete(m, n); break;
    case nkCreateObject: form.DecodeCreateObject(m, n); break;
    case nkManVisible: form.DecodeManVisible(m, n); break;
    default: break;
  }
}
