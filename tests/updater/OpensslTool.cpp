/*
 * Helpers that run the openssl command line for the tests: a general runner, and a self-signed
 * certificate with its key written under fixed names in a given folder.
 */
#include "OpensslTool.h"

#include <QProcess>

bool runOpenssl(const QStringList& args)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    // Waits up to 30 s; a failed start, a timeout, a crash or a nonzero exit code all give false.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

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
    // An unencrypted P-256 key and a certificate valid for one day that carries the given
    // subjectAltName.
    return runOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-keyout", keyIn(folder), "-out", certificateIn(folder), "-days",
                       "1", "-subj", "/CN=update test", "-addext",
                       "subjectAltName=" + subjectAltName});
}
