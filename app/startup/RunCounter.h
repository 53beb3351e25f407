#pragma once

namespace veldar {

class Registry;

/// Counts program starts in the DWORD value "RunCount" of the program's registry key
/// (HKEY_CURRENT_USER\SOFTWARE\Ostra Laboratory\Veldar).
class RunCounter
{
public:
    /// Writes 0 when the value is missing or not a DWORD, else the value plus 1; creates the
    /// key when needed. Failures are ignored: counting never stops a start.
    static void update(veldar::Registry& registry);
};

} // namespace veldar
