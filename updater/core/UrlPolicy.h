#pragma once

#include <QString>

namespace veldar {

/// Which addresses the updater may fetch from: "https:" anywhere (with certificate and
/// host-name checks), plain "http:" only to this machine's loopback addresses, where tests
/// run their servers. Anything else could be read or altered on the way.
namespace UrlPolicy {

bool allows(const QString& url);

} // namespace UrlPolicy

} // namespace veldar
