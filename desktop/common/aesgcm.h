#pragma once

#include <QByteArray>

#include <optional>

// The one AES-256-GCM primitive of the application (OpenSSL). A 32-byte key, a fresh random
// 12-byte nonce per sealing, the associated data bound into the 16-byte tag.
namespace AesGcm {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

struct Sealed
{
    QByteArray nonce;      // kNonceSize bytes
    QByteArray ciphertext; // as long as the plaintext
    QByteArray tag;        // kTagSize bytes
};

// AES-256-GCM in one call with a given 12-byte IV: additional data first, then the input. When
// encrypting, tag receives the 16-byte tag; when decrypting, tag is the expected one. On any
// failure (sizes, OpenSSL, a tag that does not authenticate) output is wiped and emptied.
bool crypt(const QByteArray &input, const QByteArray &key, const QByteArray &iv, const QByteArray &additionalData,
           bool encrypt, QByteArray &tag, QByteArray &output);

// Nothing when the key is not 32 bytes or OpenSSL fails (no context, no random bytes).
std::optional<Sealed> encrypt(const QByteArray &key, const QByteArray &associatedData, const QByteArray &plain);

// Nothing when the key, nonce or tag have the wrong size or the tag does not authenticate the
// ciphertext and the associated data.
std::optional<QByteArray> decrypt(const QByteArray &key, const Sealed &sealed, const QByteArray &associatedData);

} // namespace AesGcm
