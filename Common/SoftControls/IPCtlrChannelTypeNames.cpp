#include "Common/SoftControls/IPCtlrChannelTypeNames.h"

#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
// Indexed by eChannelStripType.
constexpr const char* kChannelStripTypeStrings[] = {
    "",       // no channel
    "Ip",     // input
    "Grp",    // mono group
    "stGrp",  // stereo group
    "Aux",    // mono aux
    "stAux",  // stereo aux
    "FX",     // mono FX send
    "stFX",   // stereo FX send
    "Main",   // main
    "Mtx",    // mono matrix
    "stMtx",  // stereo matrix
    "FXRet",  // FX return
    "DCA",    // DCA
    "PAFL",   // mono wedge
    "stPAFL", // stereo in-ear
};
static_assert(std::size(kChannelStripTypeStrings) == size_t(STEREO_IEM_CHANNEL) + 1,
              "one word for every type up to the stereo in-ear");
} // namespace

const char* cIPCtlrUtility::ChannelStripTypeString(const sChannelStripKey& key)
{
    const SLONG type = key.mChannelStripType;
    if (type < 0 || size_t(type) >= std::size(kChannelStripTypeStrings))
    {
        DEBUG_ERR_TRACE("Invalid ChannelStripType: %d", int(type));
        return "";
    }
    return kChannelStripTypeStrings[type];
}
