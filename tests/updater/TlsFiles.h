#pragma once

#include <QString>

/// Makes a self-signed certificate and its key in `folder` with openssl, for a server on
/// 127.0.0.1 whose certificate names `subjectAltName` (e.g. "IP:127.0.0.1"). False when
/// openssl failed.
bool makeSelfSignedCertificate(const QString& folder, const QString& subjectAltName);
QString certificateIn(const QString& folder);
QString keyIn(const QString& folder);
