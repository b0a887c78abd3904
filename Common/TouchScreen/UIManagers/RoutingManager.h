#pragma once

// Which channel types can send to which, and which engine parameters carry a send: its on switch,
// level, pre/post switch and pan, as parameter numbers of the mixer object that holds the sending
// channel's sends. The routing page builds its source and destination lists from these, and each
// routing cell and pan control links its drivers to the numbers GetRoutingInfo gives. Static
// functions over fixed tables, the channels' numbers and the main mix mode the caller passes (that
// of the stage box's current mixer configuration): no state, no lock, any thread.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QList>

#include <vector>

class cChannel;
struct sRoutingParams;

class cRoutingManager
{
public:
    // The routing channel type; 8 is not used.
    enum eChannelType : UBYTE
    {
        CHANNEL_TYPE_INPUT = 0,
        CHANNEL_TYPE_FX_RETURN = 1,
        CHANNEL_TYPE_GROUP = 2,
        CHANNEL_TYPE_AUX = 3,
        CHANNEL_TYPE_FX_SEND = 4,
        CHANNEL_TYPE_MAIN = 5,
        // Main number 2 under the LRM mode only.
        CHANNEL_TYPE_MAIN_M = 6,
        CHANNEL_TYPE_MATRIX = 7,
        CHANNEL_TYPE_INVALID = 9,
    };

    static eChannelType Translate(sChannelStripKey key, nMixerConfig::eMainMixMode mode);
    // The strip types of a routing type; empty for main M and any other value.
    static std::vector<eChannelStripType> ChannelTypeToStripType(eChannelType type);
    // The types that can send into type, and those type can send to, in the routing page's order.
    static QList<eChannelType> GetRelevantChannelTypesIn(eChannelType type);
    static QList<eChannelType> GetRelevantChannelTypesOut(eChannelType type);

    // The four parameter numbers of the send from one channel to another (a null to: the main),
    // each 0 where the send has no such control; all four 0 for a pair that cannot be routed.
    static sRoutingParams GetRoutingInfo(const cChannel* from, const cChannel* to, nMixerConfig::eMainMixMode mode);
    // The same with the keys' numbers within type as channel numbers.
    static sRoutingParams GetRoutingInfo(sChannelStripKey from, sChannelStripKey to, nMixerConfig::eMainMixMode mode);
};

// One entry of the routing table, and a send's four parameter numbers.
struct sRoutingParams
{
    // How the parameter block is laid out: the stride of its outer index, and how a main counts.
    enum eRoutingCaveat : UBYTE
    {
        // Stride the channel count of the index type; a main counts as 0.
        CAVEAT_NONE = 0,
        // Stride 56; a main counts as 0.
        CAVEAT_MIX_SEND = 1,
        // Stride 56; a main counts with its mix number.
        CAVEAT_MATRIX_SEND = 2,
    };

    using eChannelType = cRoutingManager::eChannelType;

    static UBYTE GetChannelTypeCount(eChannelType type);
    // The number by which a channel indexes a parameter block.
    static UBYTE GetChannelNumber(const cChannel* channel, nMixerConfig::eMainMixMode mode, eRoutingCaveat caveat);
    UWORD GetParamOffset(eChannelType sourceType, UWORD sourceNumber, eChannelType destinationType,
                         UWORD destinationNumber) const;

    UWORD mOnParam;
    UWORD mLevelParam;
    UWORD mPrePostParam;
    UWORD mPanParam;
    eChannelType mIndexType;
    eRoutingCaveat mCaveat;
};
