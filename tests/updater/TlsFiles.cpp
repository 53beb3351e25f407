/*
 * Writes a self-signed certificate and its unencrypted P-256 key, valid for one day, into a folder
 * with the openssl command, using the fixed names that certificateIn() and keyIn() return.
 */
#include "TlsFiles.h"

#include <QProcess>

QString certificateIn(const QString& folder)
{
    return folder + QStringLiteral("/cert.pem");
}

QString keyIn(const QString& folder)
{
    return folder + QStringLiteral("/key.pem");
}

bool makeSelfSignedCertificate(const QString& folder, const QString& subjectAltName)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyIn(folder), QStringLiteral("-out"),
                   certificateIn(folder), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=update test"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + subjectAltName});
    // Waits up to 30 s; a failed start, a timeout, a crash or a nonzero exit code all report
    // false.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}
