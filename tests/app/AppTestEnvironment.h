#pragma once

#include <QString>

namespace veldar::test {

/// The folder every app test works in: the user's configuration folder and the temporary
/// folder point into it for the whole test program, so no test touches the user's settings,
/// log or scratch files.
QString sandboxPath();

} // namespace veldar::test
