// The steps of a game frame that the single-player frame and the network
// frame share, in the order the frames take them.
#pragma once

class TFormMain;

// The grid pass: every object by its cell, row by row; buildings ticked,
// men updated and drawn, the cells of men no longer present emptied.
void DrawObjects(TFormMain& f);
// The rubber band, while the player drags one.
void DrawRubberBand(TFormMain& f);
// The command tooltip left of the mouse.
void DrawTooltip(TFormMain& f);
// The flip, repeated while pending; a lost display is restored.
void FlipFrame(TFormMain& f);
