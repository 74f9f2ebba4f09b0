// The grid pass of a game frame, which the frames run and the benchmarks
// time on their own.
#pragma once

class TFormMain;

// The grid pass: every object by its cell, row by row; buildings ticked,
// men updated and drawn, the cells of men no longer present emptied.
void DrawObjects(TFormMain& form);
