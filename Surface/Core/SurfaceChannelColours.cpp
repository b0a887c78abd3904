/*
 * Gives each channel type in the table a contiguous run of parameters, queues links that bring the
 * engine's colours to them, and answers colour lookups from the stored bytes. A message in the
 * parameter range goes from EntrypointMessage to ReceiveColour, which checks it, and on to
 * StoreChannelColour; other messages go to the base class. Links and lookups use the same block
 * table, so a channel's colour is read from the index its link writes.
 */
#include "Surface/Core/SurfaceChannelColours.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"

namespace
{
// In parameter order; each engine manager has one name parameter a channel first, so its colour of
// channel i is parameter count + i.
constexpr cSurfaceChannelColours::sBlock kBlocks[] = {
    {INPUT_CHANNEL, 0, 96, "Input Channel Name Colour Manager"},
    {MONO_GROUP_CHANNEL, 96, 56, "Mono Group Channel Name Colour Manager"},
    {STEREO_GROUP_CHANNEL, 152, 28, "Stereo Group Channel Name Colour Manager"},
    {MONO_AUX_CHANNEL, 180, 56, "Mono Aux Channel Name Colour Manager"},
    {STEREO_AUX_CHANNEL, 236, 28, "Stereo Aux Channel Name Colour Manager"},
    {MONO_FX_SEND_CHANNEL, 264, 16, "Mono FX Send Channel Name Colour Manager"},
    {STEREO_FX_SEND_CHANNEL, 280, 16, "Stereo FX Send Channel Name Colour Manager"},
    {MAIN_CHANNEL, 296, 6, "Main Channel Name Colour Manager"},
    {MONO_MATRIX_CHANNEL, 302, 56, "Mono Matrix Channel Name Colour Manager"},
    {STEREO_MATRIX_CHANNEL, 358, 28, "Stereo Matrix Channel Name Colour Manager"},
    {FX_RETURN_CHANNEL, 386, 16, "FX Return Channel Name Colour Manager"},
};
} // namespace

cSurfaceChannelColours::cSurfaceChannelColours(cBankSwitcherManager* manager, const std::string& enginePrefix)
    : cNetObject(kName, kNumberOfParameters), mManager(manager)
{
    CreateAssignments(enginePrefix);
}

cSurfaceChannelColours::~cSurfaceChannelColours()
{
    Unregister();
}

const cSurfaceChannelColours::sBlock* cSurfaceChannelColours::BlockOf(eChannelStripType type)
{
    for (const sBlock& block : kBlocks)
    {
        if (block.mType == type)
        {
            return &block;
        }
    }
    return nullptr;
}

void cSurfaceChannelColours::CreateAssignments(const std::string& enginePrefix)
{
    for (const sBlock& block : kBlocks)
    {
        const std::string source = enginePrefix + block.mSource;
        for (UBYTE i = 0; i < block.mCount; ++i)
        {
            // Mono aux 3, for example, is read from source parameter PARAMETER_BASE + 56 + 3 and
            // arrives here at PARAMETER_BASE + 180 + 3, the index GetChannelColour works out.
            cAudioDriver::QueueLinkCommand(source.c_str(), UWORD(PARAMETER_BASE + block.mCount + i), GetName(),
                                           UWORD(PARAMETER_BASE + block.mFirst + i), false, true, false);
        }
    }
}

void cSurfaceChannelColours::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod <= kLastParameter)
    {
        ReceiveColour(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSurfaceChannelColours::ReceiveColour(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    // Checked before storing because GetChannelColour casts the stored byte straight to
    // eRGBLEDColours. A rejected value leaves the previous colour standing.
    if (value > kHighestColour)
    {
        DEBUG_ERR_TRACE("%s: no colour %d for parameter 0x%X, from handle %d on connection %d", GetName(), value,
                        message.mMethod, message.mSource, message.mConnectionId);
        return;
    }
    const UWORD index = UWORD(message.mMethod - PARAMETER_BASE);
    StoreChannelColour(index, value);
    if (index == kNumberOfParameters - 1)
    {
        // The last colour of the first burst: the strips take every colour now.
        LastColourRecieved();
    }
}

void cSurfaceChannelColours::StoreChannelColour(UWORD index, UBYTE value)
{
    if (mColours[index] == value)
    {
        return;
    }
    mColours[index] = value;
    // Before the first burst is complete a changed colour is only stored, which spares a refresh
    // for each one. The last index is left out because ReceiveColour calls LastColourRecieved
    // straight afterwards, and that refreshes anyway.
    if (mAllReceived && index != kNumberOfParameters - 1 && mManager != nullptr)
    {
        mManager->UpdateChannelColours();
    }
}

void cSurfaceChannelColours::LastColourRecieved()
{
    mAllReceived = true;
    if (mManager != nullptr)
    {
        mManager->UpdateChannelColours();
    }
}

eRGBLEDColours cSurfaceChannelColours::GetChannelColour(eChannelStripType type, UBYTE number) const
{
    const sBlock* block = BlockOf(type);
    if (block == nullptr)
    {
        DEBUG_ERR_TRACE("Object deosn't know the colour of this type of channel!");
        return RGB_LED_OFF;
    }
    // Stereo aux 2 reads index 236 + 2 = 238. Number 28 is past that block's count and gets
    // RGB_LED_OFF, not the colour at 264, which belongs to the first mono FX send.
    return number < block->mCount ? eRGBLEDColours(mColours[block->mFirst + number]) : RGB_LED_OFF;
}
