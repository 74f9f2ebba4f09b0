// Bit-field codec of the in-game messages: fields of 1 to 32 bits written
// most significant bit first at a bit cursor into a byte buffer, and read back.
//
// Bit n of a buffer lies in byte n / 8 under the mask 0x80 >> (n % 8). The
// cursor counts bits from the start of the buffer; every write or read moves
// it on by the field's width.
//
// Every routine takes the buffer's size in bytes and never touches a byte
// outside it: a bit beyond the end is not written and reads as 0, and the
// cursor still moves on. Callers check the message length before reading
// when a short message must be told apart from a zero field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// ORs the one bit (0 or 1) into the buffer at the cursor and moves the cursor
// on by one. Never clears a bit: writers start from a zero-filled buffer.
void PutBit(uint32_t& cursor, uint8_t bit, uint8_t* buffer, size_t size);

// The bit at bitIndex: 1 or 0 (0 too when it lies beyond the buffer).
uint8_t GetBit(uint32_t bitIndex, const uint8_t* data, size_t size);

// Writes the low `width` bits of value at the cursor, most significant first.
void WriteBits(uint32_t& cursor, int32_t value, uint32_t width, uint8_t* buffer,
               size_t size);

// Reads a field of `width` bits at the cursor. Narrower fields come back as
// unsigned patterns (an 8-bit 0xFF is 255); a 32-bit field as the signed value
// whose bits were written.
int32_t ReadBits(uint32_t& cursor, uint32_t width, const uint8_t* data, size_t size);

// The low `width` bits of value as '0' and '1' characters, bit width-1 first.
std::string IntToBinaryString(uint32_t value, uint32_t width);
