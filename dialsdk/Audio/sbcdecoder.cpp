#include "sbcdecoder.h"

#include <sbc/sbc.h>

#include <cerrno>

namespace halvex {

namespace {

sbc_t& decoder()
{
    static sbc_t* state = [] {
        auto* s = new sbc_t;
        sbc_init(s, 0);
        return s;
    }();
    return *state;
}

} // namespace

void SBC_Init_Decoder()
{
    sbc_t& s = decoder();
    sbc_reinit(&s, 0);
}

int SBC_Decode(const uint8_t* frame, int available, uint8_t* out, int* outSize)
{
    if (available < 1 || frame[0] != 0x9C) {
        *outSize = 0;
        return -3;
    }
    if (available < 4)
        return -1;
    const int blocks = 4 * (((frame[1] >> 4) & 3) + 1);
    const int mode = (frame[1] >> 2) & 3;
    const int subbands = (frame[1] & 1) ? 8 : 4;
    const int channels = mode == 0 ? 1 : 2;
    const int bitpool = frame[2];
    int length = 4 + 4 * subbands * channels / 8;
    if (mode == 0 || mode == 1)
        length += (blocks * channels * bitpool + 7) / 8;
    else if (mode == 2)
        length += (blocks * bitpool + 7) / 8;
    else
        length += (subbands + blocks * bitpool + 7) / 8;
    if (available < length)
        return -1;
    const int needed = channels * blocks * subbands * 2;
    if (*outSize < needed) {
        *outSize = needed;
        return -2;
    }
    size_t written = 0;
    const ssize_t consumed = sbc_decode(&decoder(), frame, size_t(length), out, size_t(*outSize), &written);
    if (consumed <= 0) {
        // libsbc reports a CRC mismatch, and a bitpool the header cannot hold, as a damaged frame.
        *outSize = 0;
        return -4;
    }
    *outSize = int(written);
    return int(consumed);
}

} // namespace halvex
