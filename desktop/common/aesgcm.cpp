#include "aesgcm.h"

#include <openssl/crypto.h>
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

bool run(const QByteArray &input, const QByteArray &key, const QByteArray &iv, const QByteArray &additionalData,
         bool encrypt, QByteArray &tag, QByteArray &output)
{
    output.resize(input.size() + AesGcm::kTagSize);
    if (key.size() != AesGcm::kKeySize || iv.size() != AesGcm::kNonceSize || tag.size() != AesGcm::kTagSize)
        return false;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, AesGcm::kNonceSize, nullptr) != 1
        || EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) != 1)
        return false;
    int len = 0;
    if (!additionalData.isEmpty()
        && EVP_CipherUpdate(ctx.get(), nullptr, &len, bytes(additionalData), int(additionalData.size())) != 1)
        return false;
    len = 0;
    if (!input.isEmpty() && EVP_CipherUpdate(ctx.get(), bytes(output), &len, bytes(input), int(input.size())) != 1)
        return false;
    const int total = len;
    if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, AesGcm::kTagSize, tag.data()) != 1)
        return false;
    len = 0;
    if (EVP_CipherFinal_ex(ctx.get(), bytes(output) + total, &len) != 1)
        return false;
    if (encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, AesGcm::kTagSize, tag.data()) != 1)
        return false;
    output.resize(total + len);
    return true;
}

} // namespace

bool AesGcm::crypt(const QByteArray &input, const QByteArray &key, const QByteArray &iv,
                   const QByteArray &additionalData, bool encrypt, QByteArray &tag, QByteArray &output)
{
    if (run(input, key, iv, additionalData, encrypt, tag, output))
        return true;
    if (!output.isEmpty())
        OPENSSL_cleanse(output.data(), size_t(output.size()));
    output.clear();
    return false;
}

std::optional<AesGcm::Sealed> AesGcm::encrypt(const QByteArray &key, const QByteArray &associatedData,
                                              const QByteArray &plain)
{
    Sealed sealed;
    sealed.nonce = QByteArray(kNonceSize, Qt::Uninitialized);
    sealed.tag = QByteArray(kTagSize, Qt::Uninitialized);
    if (RAND_bytes(bytes(sealed.nonce), kNonceSize) != 1
        || !crypt(plain, key, sealed.nonce, associatedData, true, sealed.tag, sealed.ciphertext))
        return std::nullopt;
    return sealed;
}

std::optional<QByteArray> AesGcm::decrypt(const QByteArray &key, const Sealed &sealed,
                                          const QByteArray &associatedData)
{
    QByteArray tag = sealed.tag;
    QByteArray plain;
    if (!crypt(sealed.ciphertext, key, sealed.nonce, associatedData, false, tag, plain))
        return std::nullopt;
    return plain;
}
