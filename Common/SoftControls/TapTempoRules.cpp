/*
 * Holds the installed rules in one atomic pointer, null until Install is called.
 */
#include "Common/SoftControls/TapTempoRules.h"

#include <atomic>

namespace
{
std::atomic<const sTapTempoRules*> gRules{nullptr};
} // namespace

void cTapTempoRules::Install(const sTapTempoRules* rules)
{
    gRules.store(rules);
}

const sTapTempoRules* cTapTempoRules::Get()
{
    return gRules.load();
}
