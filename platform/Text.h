// Text in the Windows-874 (Thai) code page: the game holds and compares
// these bytes; the font wants UTF-8.
#pragma once
#include <string>
#include "platform/WinTypes.h"

std::string Cp874ToUtf8(const std::string& bytes);
// Characters without a Windows-874 byte become '?'.
std::string Utf8ToCp874(const std::string& utf8);
// A game text written in UTF-8 in the sources, as the game's bytes.
inline std::string Thai(const char* utf8) { return Utf8ToCp874(utf8); }
// Lower-cases A-Z in place (Windows-874 has no other cased letters).
DWORD CharLowerBuffA(char* text, DWORD length);
