// What a fatal blow leaves on this station, whether the blow was struck here
// or the other station tells of it.
#pragma once

class TFormMain;
class TOneMan;
class TTalvoObject;

// The explosion at the place where a man fell.
void ExplodeMan(TFormMain& form, const TOneMan& man);
// A building whose hit points are gone: an explosion and its sound where it
// stood, and the cells of its block that still hold it are free at once;
// they keep their owner and index.
void FellBuilding(TFormMain& form, const TTalvoObject& building);
// A standing building loses all its hit points at once, and falls.
void KnockDown(TFormMain& form, TTalvoObject& building);
