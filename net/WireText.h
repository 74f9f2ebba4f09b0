// Texts as the wire carries them: bytes up to a 0 byte, never trusted to
// have one, and never kept longer than MaxWireText.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The text from `at` up to the next 0 byte or the end of the `length` bytes,
// at most MaxWireText bytes of it, cut at a character boundary. `at` moves
// past the 0 byte; `ended` (when given) tells whether there was one.
std::string TakeWireText(const uint8_t* data, int length, int& at, bool* ended = nullptr);
// Appends the text as the wire carries it: its bytes, then one 0 byte.
void PutWireText(std::vector<uint8_t>& bytes, const std::string& text);
