// Text in the Windows-874 (Thai) code page: the game holds and compares
// these bytes; the font wants UTF-8.
#pragma once
#include <string>
#include "WinTypes.h"

std::string Cp874ToUtf8(const std::string& bytes);
// Characters without a Windows-874 byte become '?'.
std::string Utf8ToCp874(const std::string& utf8);
// A game text written in UTF-8 in the sources, as the game's bytes.
inline std::string Thai(const char* utf8) { return Utf8ToCp874(utf8); }
// Whether the byte is a Thai vowel or tone mark written over or under the
// character before it, and so belongs to that character.
bool IsThaiMark(unsigned char byte);
// The length of the longest head of the text of at most `limit` bytes that
// ends at a character boundary: a mark is never parted from its character.
size_t CharacterCut(const std::string& cp874, size_t limit);
// The head of `count` bytes (no terminator needed) that keeps at most `limit`
// of them, cut at a character boundary.
std::string BoundedText(const char* bytes, size_t count, size_t limit);
// Lower-cases A-Z in place (Windows-874 has no other cased letters).
DWORD CharLowerBuffA(char* text, DWORD length);
