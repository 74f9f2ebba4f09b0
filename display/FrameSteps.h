// The steps of a game frame that the single-player frame and the network
// frame share, in the order the frames take them.
#pragma once

class TFormMain;

// The grid pass: every object by its cell, row by row; buildings ticked,
// men updated and drawn, the cells of men no longer present emptied.
void DrawObjects(TFormMain& form);
// The rubber band, while the player drags one.
void DrawRubberBand(TFormMain& form);
// The command tooltip left of the mouse.
void DrawTooltip(TFormMain& form);
// The flip, repeated while pending; a lost display is restored.
void FlipFrame(TFormMain& form);
// A whole game frame. The network frame differs in three steps: it sends this
// station's men where the single-player frame tests for the game's end, and
// draws the status line after the cursor without ever hiding it.
void DrawFrame(TFormMain& form, bool network);
