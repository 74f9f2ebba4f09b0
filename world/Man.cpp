#include "Man.h"

TOneMan::TOneMan(HWND form, uint8_t kind, int x, int y, uint8_t owner)
    : Pos{x, y}, FormHandle(form), Kind(kind), Owner(owner) {
  GreenPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  RedPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  Commands = new TStringList;
}

TOneMan::~TOneMan() {
  DeleteObject(GreenPen);
  DeleteObject(RedPen);
  delete Commands;
}

void TOneMan::UpdateAndDraw(IDirectDrawSurface**, IDirectDrawSurface*, TRect, uint8_t, int32_t&, int32_t,
                            uint8_t, GridCell (*)[35]) {}
