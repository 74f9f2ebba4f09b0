// The starting stock of a new single-player game: the one difference between
// the program `talvo` and its standard-stock build `talvo-standard`.
#include "shell/Talvodraw.h"

TStartingStock BuildStartingStock() {
#ifdef TALVO_STANDARD_STOCK
  return TStartingStock{100, 100, 100};
#else
  return TStartingStock{200, 5000, 200};
#endif
}
