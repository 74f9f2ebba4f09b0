/*
 * Draws a tree sprite onto the back surface at its map position less the view's top-left, only
 * when the whole sprite fits the view.
 */
#include "display/Tree.h"
#include "display/Blit.h"
#include "display/Utility.h"
#include "world/Struct.h"

namespace {
constexpr int kTreeWidth = 45;
constexpr int kTreeHeight = 92;
}  // namespace

void DrawTree(TTree* tree, IDirectDrawSurface** back, IDirectDrawSurface* sheet, TRect view) {
  const TPoint screen = MapToScreen(view, tree->Pos);
  const int sx = screen.x, sy = screen.y;
  if (sx < 0 || sy < 0 || sx + kTreeWidth > kViewWidth || sy + kTreeHeight > kViewHeight) return;
  // The highlight goes down first so the tree lands over it; if the highlight blit fails, the tree
  // is not drawn either.
  if (tree->Selected &&
      FAILED(GuardedBlt(*back, sx, sy, sheet, MakeRect(kTreeWidth, 0, 2 * kTreeWidth, kTreeHeight),
                        DDBLTFAST_SRCCOLORKEY)))
    return;
  GuardedBlt(*back, sx, sy, sheet, MakeRect(0, 0, kTreeWidth, kTreeHeight), DDBLTFAST_SRCCOLORKEY);
}
