// Trees: drawn only when the whole tree lies inside the view.
#pragma once
#include "platform/DDraw.h"

class TTree;

// The tree sheet holds the tree at (0, 0)-(45, 92) and its selection
// highlight beside it at (45, 0)-(90, 92).
void DrawTree(TTree* tree, IDirectDrawSurface** back, IDirectDrawSurface* sheet, TRect view);
