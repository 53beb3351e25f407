#pragma once

namespace veldar {

/// Registers the updater's images and translations, compiled into its static library, where
/// only a call the linker sees keeps them. Safe to call again; GUI thread.
void ensureUpdaterResources();

} // namespace veldar
