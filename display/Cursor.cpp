#include "Cursor.h"
#include "Application.h"

TTalvoCursor::TTalvoCursor(int32_t mode) : Row(mode), PrevMode(mode), Mode(mode) {
  Now = LastTick = GetTickCount();
}
