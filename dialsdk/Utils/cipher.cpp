#include "cipher.h"

#include "accessorysettings.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// The CRC tables follow from the reflected polynomials, built once.
struct CrcTables
{
    std::array<uint8_t, 256> crc8 {};
    std::array<uint8_t, 256> crc16High {};
    std::array<uint8_t, 256> crc16Low {};
    CrcTables()
    {
        for (int i = 0; i < 256; ++i) {
            uint8_t c = uint8_t(i);
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? uint8_t((c >> 1) ^ 0x8C) : uint8_t(c >> 1);
            crc8[i] = c;
            uint16_t w = uint16_t(i);
            for (int bit = 0; bit < 8; ++bit)
                w = (w & 1) ? uint16_t((w >> 1) ^ 0xA001) : uint16_t(w >> 1);
            crc16High[i] = uint8_t(w);      // folds into the low byte of the running value
            crc16Low[i] = uint8_t(w >> 8);  // becomes the high byte
        }
    }
};

const CrcTables& tables()
{
    static const CrcTables t;
    return t;
}

void blockCipher(uint8_t* buffer, const uint8_t* key, uint8_t length, bool encipher)
{
    uint32_t k[4] = { readLe32(key), readLe32(key + 4), readLe32(key + 8), readLe32(key + 12) };
    const int blocks = length / 8;
    for (int b = 0; b < blocks; ++b) {
        uint8_t* p = buffer + 8 * b;
        uint32_t v[2] = { readLe32(p), readLe32(p + 4) };
        if (encipher)
            encode(v, k);
        else
            decode(v, k);
        writeLe32(p, v[0]);
        writeLe32(p + 4, v[1]);
    }
}

} // namespace

void encode(uint32_t* block, uint32_t* key)
{
    uint32_t y = block[0], z = block[1], sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += kDelta;
        y += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        z += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
    }
    block[0] = y;
    block[1] = z;
}

void decode(uint32_t* block, uint32_t* key)
{
    uint32_t y = block[0], z = block[1], sum = 0xC6EF3720u;
    for (int i = 0; i < 32; ++i) {
        z -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        y -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        sum -= kDelta;
    }
    block[0] = y;
    block[1] = z;
}

uint8_t encrypt_data(uint8_t* buffer, uint8_t* key, uint8_t length)
{
    blockCipher(buffer, key, length, true);
    return 1;
}

uint8_t decrypt_data(uint8_t* buffer, uint8_t* key, uint8_t length)
{
    blockCipher(buffer, key, length, false);
    return 1;
}

uint8_t calc_crc8(const uint8_t* data, uint16_t length)
{
    uint8_t crc = 0;
    for (uint16_t i = 0; i < length; ++i)
        crc = tables().crc8[crc ^ data[i]];
    return crc;
}

uint16_t calc_crc16(const uint8_t* data, uint16_t length)
{
    uint8_t lo = 0xFF, hi = 0xFF;
    for (uint16_t i = 0; i < length; ++i) {
        const uint8_t index = lo ^ data[i];
        lo = hi ^ tables().crc16High[index];
        hi = tables().crc16Low[index];
    }
    return uint16_t(lo + 256 * hi);
}

uint16_t calc_sum(const uint8_t* data, uint16_t length)
{
    uint16_t sum = 0;
    for (uint16_t i = 0; i + 1 < length; i += 2)
        sum = uint16_t(sum + (data[i] | data[i + 1] << 8));
    if (length % 2)
        sum = uint16_t(sum + data[length - 1]);
    return sum;
}

const uint8_t* halvex::cipherKey()
{
    return AccessorySettings::kCipherKey;
}
