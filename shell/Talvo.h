#pragma once

// Runs the game on the current station until it stops; returns 0.
int WinMain();
