#pragma once

#include <QString>
#include <QStringList>

/// Runs the openssl command with `args`; true when it succeeded.
bool runOpenssl(const QStringList& args);

/// Makes a self-signed certificate and its key in `folder`, for a server on 127.0.0.1 whose
/// certificate names `subjectAltName` (e.g. "IP:127.0.0.1").
bool makeSelfSignedCertificate(const QString& folder, const QString& subjectAltName);
QString certificateIn(const QString& folder);
QString keyIn(const QString& folder);
