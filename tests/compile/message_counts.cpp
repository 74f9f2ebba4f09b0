// Calls of the message writer and reader that must not compile: one value
// too few or too many for the layout, and a layout without fields. The file
// is compiled once for each MESSAGE_CASE; case 0, the same calls with the
// right counts, compiles.
#include "net/MessageBuffer.h"

void MessageCalls() {
  TMessageWriter writer(nkDamage, DamageLayout);
  const uint8_t bytes[10] = {};
  TMessageReader reader(bytes, 10, DamageLayout);
  int32_t a = 0, b = 0, c = 0, d = 0;
#if MESSAGE_CASE == 0
  writer.Put(a, b, c);
  reader.Get(a, b, c);
  reader.Get(a, b, c);
#elif MESSAGE_CASE == 1
  writer.Put(a, b);
#elif MESSAGE_CASE == 2
  writer.Put(a, b, c, d);
#elif MESSAGE_CASE == 3
  reader.Get(a, b);
#elif MESSAGE_CASE == 4
  reader.Get(a, b, c, d);
#elif MESSAGE_CASE == 5
  constexpr TLayout<> empty;
  TMessageWriter none(nkDamage, empty);
#endif
  (void)a, (void)b, (void)c, (void)d;
}
