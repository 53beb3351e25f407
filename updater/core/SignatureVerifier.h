#pragma once

#include <QByteArray>

namespace veldar {

/// Checks Ed25519 detached signatures made with the update publisher's private key.
class SignatureVerifier
{
public:
    /// `publicKey`: the 32 raw key bytes, or a PEM "PUBLIC KEY" block. An unusable key
    /// verifies nothing.
    explicit SignatureVerifier(const QByteArray& publicKey);

    bool hasKey() const { return !key_.isEmpty(); }
    /// True only when `signature` (64 raw bytes) is the key's signature of `data`.
    bool verify(const QByteArray& data, const QByteArray& signature) const;

private:
    QByteArray key_; ///< the 32 raw bytes; empty when the key could not be read
};

} // namespace veldar
