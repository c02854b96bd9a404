#pragma once

// A stand-in accessory (with its USB receiver) that speaks the 64-byte protocol: it answers the
// receiver authentication, scripted settings, and the transfer steps, records every request and
// can be told to misbehave. Its cipher is written apart from the library's, so a mistake shared
// by both sides cannot pass unnoticed.

#include "accessorysettings.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cstdlib>

#include <cstdint>
#include <cstring>
#include <functional>

namespace fake {

inline void tea(uint8_t* p, bool encipher)
{
    auto word = [](const uint8_t* b) { return uint32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24); };
    const uint8_t* k = AccessorySettings::kCipherKey;
    const uint32_t k0 = word(k), k1 = word(k + 4), k2 = word(k + 8), k3 = word(k + 12);
    uint32_t y = word(p), z = word(p + 4);
    const uint32_t delta = 0x9E3779B9u;
    if (encipher) {
        uint32_t sum = 0;
        for (int i = 0; i < 32; ++i) {
            sum += delta;
            y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
            z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
        }
    } else {
        uint32_t sum = delta * 32;
        for (int i = 0; i < 32; ++i) {
            z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
            y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
            sum -= delta;
        }
    }
    for (int i = 0; i < 4; ++i) {
        p[i] = uint8_t(y >> (8 * i));
        p[4 + i] = uint8_t(z >> (8 * i));
    }
}

// Enciphers or deciphers the whole 8-byte blocks of the bytes.
inline QByteArray cipher(QByteArray bytes, bool encipher)
{
    for (int at = 0; at + 8 <= bytes.size(); at += 8)
        tea(reinterpret_cast<uint8_t*>(bytes.data()) + at, encipher);
    return bytes;
}

inline QByteArray message(std::initializer_list<int> head)
{
    QByteArray m(64, '\0');
    int i = 0;
    for (int b : head)
        m[i++] = char(b);
    return m;
}

inline void put32(QByteArray& m, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m[at + i] = char(v >> (8 * i));
}

inline uint32_t get32(const QByteArray& m, int at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(m[at + i])) << (8 * i);
    return v;
}

// Notices the accessory sends on its own.
inline QByteArray keyNotice(int index, int status, int physicalIndex)
{
    return message({ 11, 0x10, index, status, physicalIndex });
}

class Accessory
{
public:
    // Faults to inject.
    bool wrongAuthentication = false;
    bool silent = false;            // answers nothing at all
    bool dropOnePackage = false;    // reports the first package of the next check as missing
    bool wrongChecksumOnce = false; // reports a wrong frame checksum once
    bool failProgram = false;       // program complete with result 0
    bool failResult = false;        // final result 0
    int packetLength = 64;          // Bluetooth LE answers are this short

    QList<QByteArray> requests;     // every plain request, in order
    QHash<uint32_t, QByteArray> scripted; // (class << 16 | group << 8 | command) -> answer payload from byte 4
    // Reads answered in more than one message (the serial number comes in two halves): the whole
    // plain answers, in order, under the same key. They win over a scripted payload.
    QHash<uint32_t, QList<QByteArray>> scriptedReplies;
    QByteArray received;            // transfer data, in order of arrival per frame
    int resentPackages = 0;

    static uint32_t key(int cls, int group, int command) { return uint32_t(cls << 16 | group << 8 | command); }

    // The answers to one plain request.
    QList<QByteArray> answer(const QByteArray& request)
    {
        requests.append(request);
        if (silent || request.size() < 4)
            return {};
        const uint8_t cls = uint8_t(request[0]) & 0x1F;
        const uint8_t group = uint8_t(request[1]);
        const uint8_t command = uint8_t(request[2]);
        const uint8_t op = uint8_t(request[3]);
        if (cls == 6 && group == 2 && command == 0x05) {
            const uint8_t index = uint8_t(request[4]) & 0x0F;
            QByteArray a = message({ 6, 2, 5, 0x11, index });
            const uint32_t nonce = get32(request, 5) ^ (wrongAuthentication ? 1u : 0u);
            put32(a, 5, nonce ^ AccessorySettings::kAuthTable[index]);
            return { a };
        }
        if (cls == 1 || cls == 6) {
            if (const auto replies = scriptedReplies.constFind(key(cls, group, command)); replies != scriptedReplies.cend())
                return *replies;
            auto it = scripted.find(key(cls, group, command));
            if (it == scripted.end())
                return {};
            QByteArray a = message({ cls, group, command, 0x10 | (op == 0x01 ? 1 : 0) });
            a.replace(4, std::min<int>(int(it->size()), 60), it->left(60));
            return { a };
        }
        if (cls == 21 || cls == 30 || cls == 31)
            return transfer(cls, request);
        return {};
    }

private:
    QList<QByteArray> transfer(uint8_t cls, const QByteArray& r)
    {
        switch (uint8_t(r[1])) {
        case 1:
            m_frameSum = 0;
            m_total = 0;
            m_packages.clear();
            return { message({ cls, 1 }) };
        case 2: {
            const int k = uint8_t(r[2]) | uint8_t(r[3]) << 8;
            const int length = uint8_t(r[4]);
            if (m_packages.contains(k) || m_dropped.contains(k))
                ++resentPackages;
            m_dropped.remove(k);
            m_packages[k] = r.mid(5, length);
            return {};
        }
        case 3: {
            QByteArray mask(8, '\0');
            uint32_t sum = 0;
            for (auto it = m_packages.begin(); it != m_packages.end(); ++it) {
                if (dropOnePackage && it.key() == 0)
                    continue;
                mask[it.key() / 8] = char(uint8_t(mask[it.key() / 8]) | 1 << (it.key() % 8));
                for (char c : it.value())
                    sum += uint8_t(c);
            }
            if (dropOnePackage) {
                dropOnePackage = false;
                m_packages.remove(0);
                m_dropped.insert(0);
            }
            if (wrongChecksumOnce) {
                wrongChecksumOnce = false;
                sum += 1;
                m_packages.clear();
            }
            m_frameSum = sum;
            QByteArray a = message({ cls, 3 });
            a.replace(2, 4, mask.left(4));
            if (packetLength > 20)
                put32(a, 6, sum);
            else
                put32(a, 12, sum);
            return { a.left(packetLength) };
        }
        case 4: {
            const int frame = uint8_t(r[2]) | uint8_t(r[3]) << 8;
            for (auto it = m_packages.begin(); it != m_packages.end(); ++it)
                received += it.value();
            m_packages.clear();
            m_total += m_frameSum;
            QByteArray a = message({ cls, 5, failProgram ? 0 : 1, 0 });
            a[4] = char(frame);
            a[5] = char(frame >> 8);
            return { a };
        }
        case 6: {
            QByteArray a = message({ cls, 6 });
            put32(a, 2, m_total);
            return { a };
        }
        case 7:
            return { message({ cls, 8, failResult ? 0 : 1 }) };
        default:
            return {};
        }
    }

    QMap<int, QByteArray> m_packages;
    QSet<int> m_dropped;
    uint32_t m_frameSum = 0;
    uint32_t m_total = 0;
};

// A firmware file: header with the target type and the body length, then the body.
inline QByteArray firmwareAnnouncing(int deviceType, int bodyLength, int32_t announced);
inline QByteArray firmware(int deviceType, int bodyLength)
{
    return firmwareAnnouncing(deviceType, bodyLength, bodyLength);
}
inline QByteArray firmwareAnnouncing(int deviceType, int bodyLength, int32_t announced)
{
    QByteArray file(32 + bodyLength, '\0');
    file[4] = char(deviceType);
    file[5] = char(0xA1);
    file[6] = char(0xB2);
    file[7] = char(0xC3);
    put32(file, 28, uint32_t(announced));
    for (int i = 0; i < bodyLength; ++i)
        file[32 + i] = char((i * 7 + 3) & 0xFF);
    return file;
}

// A 24-bit BMP of the given size, rows bottom first, each pixel (blue, green, red).
inline QByteArray bmp(int width, int height, const QList<QList<int>>& pixelsBottomFirst = {})
{
    const int stride = 4 * ((3 * std::abs(width) + 3) / 4);
    QByteArray file(54 + stride * std::abs(height), '\0');
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, uint32_t(file.size()));
    put32(file, 10, 54);
    put32(file, 14, 40);
    put32(file, 18, uint32_t(width));
    put32(file, 22, uint32_t(height));
    file[26] = 1;
    file[28] = 24;
    int at = 54;
    for (int row = 0; row < pixelsBottomFirst.size(); ++row) {
        for (int i = 0; i < pixelsBottomFirst[row].size(); ++i)
            file[at + i] = char(pixelsBottomFirst[row][i]);
        at += stride;
    }
    return file;
}

} // namespace fake
