#pragma once

#include <algorithm>
#include <vector>

namespace veldar {

/// The index of an entry equal to `value`, appending it first when there is none. The model's
/// tables stay small (a page rarely has more than a few dozen distinct entries), so a linear
/// scan is cheaper than keeping an index; entries are never removed, so indices are stable.
template <class T> int addUnique(std::vector<T>& table, const T& value)
{
    const auto found = std::find(table.begin(), table.end(), value);
    if (found != table.end()) return static_cast<int>(found - table.begin());
    table.push_back(value);
    return static_cast<int>(table.size()) - 1;
}

} // namespace veldar
