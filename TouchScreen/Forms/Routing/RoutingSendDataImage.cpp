/*
 * Finds a channel's main image by arithmetic: the strip type picks a block of six bases and the
 * channel's index is added to each. The rows of the LCR-mode list come from here too, as two lists
 * of equal order.
 */
#include "TouchScreen/Forms/Routing/RoutingSendDataImage.h"

#include "Common/TouchScreen/UIManagers/Channel.h"

namespace
{
struct sImageBlock
{
    SLONG mStripType;
    // Filled by position, in the field order of sRoutingImageParameters: the LCR mode comes third,
    // before divergence.
    sRoutingImageParameters mBases;
};

// Blocks of 96 for inputs, 56 for mixes and 32 for FX returns.
constexpr sImageBlock kBlocks[] = {
    {INPUT_CHANNEL, {0x2680, 0x26E0, 0x2740, 0x27A0, 0x2800, 0x2860}},
    {MONO_GROUP_CHANNEL, {0x1D20, 0x1D58, 0x1D90, 0x1DC8, 0x1E00, 0x1E38}},
    {STEREO_GROUP_CHANNEL, {0x1D20, 0x1D58, 0x1D90, 0x1DC8, 0x1E00, 0x1E38}},
    {FX_RETURN_CHANNEL, {0x1780, 0x17A0, 0x17C0, 0x17E0, 0x1800, 0x1820}},
};

// The channel's index in its mixer: a group by its mix bus, the others by their strip number.
UWORD EngineIndex(const cChannel* channel)
{
    return channel->IsGroup() ? UWORD(channel->GetMixBusNumber()) : UWORD(channel->GetIndex());
}
} // namespace

bool nRoutingImage::Find(const cChannel* channel, sRoutingImageParameters& parameters, const char*& object)
{
    if (channel == nullptr)
    {
        return false;
    }
    for (const sImageBlock& block : kBlocks)
    {
        if (block.mStripType == channel->GetChannelStripType())
        {
            // Input index 5 gives surround X 0x2685 and LFE 0x2805. Index 96 would give 0x26E0,
            // the first surround Y, so the index must stay below the block size.
            const UWORD index = EngineIndex(channel);
            parameters.mSurroundX = UWORD(block.mBases.mSurroundX + index);
            parameters.mSurroundY = UWORD(block.mBases.mSurroundY + index);
            parameters.mLCRMode = UWORD(block.mBases.mLCRMode + index);
            parameters.mDivergence = UWORD(block.mBases.mDivergence + index);
            parameters.mLFE = UWORD(block.mBases.mLFE + index);
            parameters.mNonLFE = UWORD(block.mBases.mNonLFE + index);
            object = channel->GetMixerName();
            // The parameters are already filled in when a null or empty mixer name makes this
            // false; use them only on true.
            return object != nullptr && object[0] != '\0';
        }
    }
    return false;
}

QStringList nRoutingImage::LCRModeTexts()
{
    // Each text belongs to the value at the same place in LCRModeValues, so change both together.
    return {QStringLiteral("L R"), QStringLiteral("L C R"), QStringLiteral("L C R +")};
}

QList<eLCRMode> nRoutingImage::LCRModeValues()
{
    return {LCR_MODE_LEFT_RIGHT_ONLY, LCR_MODE_PAN_THROUGH_CENTRE, LCR_MODE_DIVERGENCE};
}
