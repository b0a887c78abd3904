#pragma once

// The surface objects that the surface's own soft controls link to, and the
// channel messages they exchange with them. Syscall thread only.
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <array>

namespace nSurfaceSoftControl
{
constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
constexpr UWORD kSelectedMixMethod = 0x1005;
constexpr UWORD kDCASpillActiveMethod = 0x1015;
constexpr UWORD kSpilledChannelMethod = 0x101A;
constexpr const char* kDCAStripFormat = "Surface Strip, DCA Group %02d";
constexpr UWORD kDCAStripMixLEDMethod = 0x1027;
constexpr const char* kChannelSelectorFormat = "Control Surface Channel Selector %02d";
constexpr UWORD kChannelSelectorPAFLMethod = 0x10DA;
constexpr const char* kSceneSelectName = "Surface Scene Select";
constexpr const char* kMeteringRepeaterName = "Metering Repeater";
constexpr UWORD kPeakHoldResetMethod = 0x19C7;
// Scene numbers from here on mean "no scene".
constexpr UWORD kNoScene = 500;

using tChannelMessage = std::array<UBYTE, 3>;

inline bool IsDCA(sChannelStripKey key)
{
    return key.mChannelStripType == DCA_CHANNEL;
}

// Type, number and the mix channel number: how a mix selection travels.
inline tChannelMessage MixMessage(const cSoftControlAssignmentHelpers& helpers, sChannelStripKey key)
{
    return {UBYTE(key.mChannelStripType), key.mChannelStripTypeNumber, helpers.GetMixChannelNumber(key)};
}

// Type, number and the channel number the selectors count in.
inline tChannelMessage SelectorMessage(const cSoftControlAssignmentHelpers& helpers, sChannelStripKey key)
{
    return {UBYTE(key.mChannelStripType), key.mChannelStripTypeNumber, helpers.GetChannelNumber2(key)};
}

// The (type, number) that starts a received channel message; false, traced, when it is shorter.
inline bool ReadChannel(const char* name, const cJVNetMessage& message, sChannelStripKey& key)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: method 0x%04X needs 2 bytes, has %d", name, unsigned(message.mMethod),
                        int(message.GetLength()));
        return false;
    }
    key = sChannelStripKey{eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1)};
    return true;
}
} // namespace nSurfaceSoftControl
