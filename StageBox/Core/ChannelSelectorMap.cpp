/*
 * Inverts the control table into a flat array indexed by per-channel parameter, so finding the
 * owner of a parameter is one range check and one array access.
 */
#include "StageBox/Core/ChannelSelectorMap.h"

#include <vector>

namespace nChannelSelectorMap
{
namespace
{
// In control order, so that a parameter two controls share (a mix's insert) belongs to the first.
std::vector<sOwner> BuildOwners()
{
    // Entries start invalid and stay so unless a control claims them.
    std::vector<sOwner> owners(kNumberOfPerChannelParameters);
    for (UBYTE index = 0; index < kNumberOfControls; ++index)
    {
        const sControl& control = kControls[index];
        for (UBYTE type = 0; type < kNumberOfChannelTypes; ++type)
        {
            for (UBYTE channel = 0; channel < kChannelsOfType[type]; ++channel)
            {
                const UWORD parameter = PerChannelParameter(control, type, channel);
                if (parameter == kNoBase || !IsPerChannelParameter(parameter))
                {
                    continue;
                }
                // For example, 0x113F gives entry 95: control index 0, type 0, channel 95.
                sOwner& owner = owners[parameter - kFirstPerChannelParameter];
                if (!owner.IsValid())
                {
                    owner = sOwner{index, type, channel};
                }
            }
        }
    }
    return owners;
}
} // namespace

const sOwner& OwnerOf(UWORD parameter)
{
    // Built on the first call; later calls return references into the same array, which stay valid
    // until program exit.
    static const std::vector<sOwner> owners = BuildOwners();
    static const sOwner none;
    return IsPerChannelParameter(parameter) ? owners[parameter - kFirstPerChannelParameter] : none;
}
} // namespace nChannelSelectorMap
