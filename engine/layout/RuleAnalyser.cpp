#include "RuleAnalyser.h"

#include "../mupdf/MarkedDisplayList.h"

namespace veldar {

// The cell search comes with the table analysis; until then only the text question is
// answered, from the same display list.
bool AnalyseRules(fz_context*, MarkedDisplayList& list, std::vector<RuledCell>&, float, int,
                  bool& hasText, const std::atomic<unsigned char>* cancel)
{
    hasText = false;
    for (const DisplayItem& it : list.items()) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        if (it.isDrawnText())
            hasText = true;
    }
    return true;
}

} // namespace veldar
