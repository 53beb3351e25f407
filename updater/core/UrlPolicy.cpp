#include "updater/core/UrlPolicy.h"

#include <QHostAddress>
#include <QUrl>

namespace veldar::UrlPolicy {

bool allows(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    // Only literal addresses: a name could be resolved anywhere.
    const QHostAddress address(parsed.host());
    return !address.isNull() && address.isLoopback();
}

} // namespace veldar::UrlPolicy
