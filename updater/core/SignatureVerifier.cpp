/*
 * Checks Ed25519 signatures with OpenSSL. The constructor reduces the configured key to its raw 32
 * bytes once: a 32-byte value is taken as raw and anything else is read as PEM. verify() rebuilds
 * an OpenSSL key from those bytes on each call.
 */
#include "updater/core/SignatureVerifier.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace veldar {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kSignatureBytes = 64;

// These deleters let unique_ptr free the OpenSSL objects on every early return.
struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

QByteArray rawKeyFromPem(const QByteArray& pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio) return {};
    std::unique_ptr<EVP_PKEY, PkeyFree> key(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A PEM key of another type gives an empty key, which makes every verify() fail.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return {};
    QByteArray raw(kKeyBytes, Qt::Uninitialized);
    // Passed in as the buffer's size and set by OpenSSL to the key's length.
    size_t length = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()),
                                    &length) != 1 ||
        length != size_t(kKeyBytes))
        return {};
    return raw;
}

} // namespace

SignatureVerifier::SignatureVerifier(const QByteArray& publicKey)
    : key_(publicKey.size() == kKeyBytes ? publicKey : rawKeyFromPem(publicKey))
{
}

bool SignatureVerifier::verify(const QByteArray& data, const QByteArray& signature) const
{
    if (key_.isEmpty() || signature.size() != kSignatureBytes) return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key_.constData()),
        size_t(key_.size())));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx) return false;
    // Ed25519 hashes internally, so no digest is named and the one-shot EVP_DigestVerify must be
    // used rather than update calls.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only 1 means valid; 0 and negative errors both fail.
    return EVP_DigestVerify(
               ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
               size_t(data.size())) == 1;
}

} // namespace veldar
