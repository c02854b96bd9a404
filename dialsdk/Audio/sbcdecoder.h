#pragma once

#include <cstdint>

namespace halvex {

// The one SBC decoder state of the library; clears it.
void SBC_Init_Decoder();

// Decodes one SBC frame. Result: the frame bytes consumed (outSize: the PCM bytes written);
// -1 fewer than a frame's bytes available; -2 output too small (outSize: the size needed);
// -3 no SBC sync word; -4 CRC mismatch (outSize 0 for both).
int SBC_Decode(const uint8_t* frame, int available, uint8_t* out, int* outSize);

} // namespace halvex
