#pragma once

namespace veldar {

/// The program's images and translations live in resource files compiled into the static app
/// library; a static library's resources must be registered by a call the linker can see.
class AppResources
{
public:
    /// Registers the resources once; safe to call again, window thread.
    static void ensureLoaded();
};

} // namespace veldar
