#include "aesgcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

struct CipherDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

} // namespace

std::optional<AesGcm::Sealed> AesGcm::encrypt(const QByteArray &key, const QByteArray &associatedData,
                                              const QByteArray &plain)
{
    if (key.size() != kKeySize)
        return std::nullopt;
    Sealed sealed;
    sealed.nonce = QByteArray(kNonceSize, Qt::Uninitialized);
    sealed.tag = QByteArray(kTagSize, Qt::Uninitialized);
    sealed.ciphertext = QByteArray(plain.size() + 16, Qt::Uninitialized);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || RAND_bytes(bytes(sealed.nonce), kNonceSize) != 1
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(sealed.nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(associatedData), int(associatedData.size())) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(sealed.ciphertext), &len, bytes(plain), int(plain.size())) != 1)
        return std::nullopt;
    const int total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(sealed.ciphertext) + total, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, sealed.tag.data()) != 1)
        return std::nullopt;
    sealed.ciphertext.truncate(total + len);
    return sealed;
}

std::optional<QByteArray> AesGcm::decrypt(const QByteArray &key, const Sealed &sealed,
                                          const QByteArray &associatedData)
{
    if (key.size() != kKeySize || sealed.nonce.size() != kNonceSize || sealed.tag.size() != kTagSize)
        return std::nullopt;
    QByteArray tag = sealed.tag;
    QByteArray plain(sealed.ciphertext.size() + 16, Qt::Uninitialized);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(sealed.nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(associatedData), int(associatedData.size())) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(sealed.ciphertext), int(sealed.ciphertext.size()))
            != 1)
        return std::nullopt;
    const int total = len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + total, &len) != 1)
        return std::nullopt;
    plain.truncate(total + len);
    return plain;
}
