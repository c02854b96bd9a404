#pragma once

#include "tavelo_studio_export.h"

#include <cstdint>

// TEA block cipher of the accessory messages and the checksums the library offers its host.
TAVELO_STUDIO_API void encode(uint32_t* block, uint32_t* key);
TAVELO_STUDIO_API void decode(uint32_t* block, uint32_t* key);
TAVELO_STUDIO_API uint8_t encrypt_data(uint8_t* buffer, uint8_t* key, uint8_t length);
TAVELO_STUDIO_API uint8_t decrypt_data(uint8_t* buffer, uint8_t* key, uint8_t length);
TAVELO_STUDIO_API uint8_t calc_crc8(const uint8_t* data, uint16_t length);
TAVELO_STUDIO_API uint16_t calc_crc16(const uint8_t* data, uint16_t length);
TAVELO_STUDIO_API uint16_t calc_sum(const uint8_t* data, uint16_t length);

namespace halvex {
// The key every accessory's firmware shares with the library (a build setting).
const uint8_t* cipherKey();
}
