/*
 * Turns a pair of mixer channels into the four parameter numbers of the send between them.
 * Translate reduces each strip to a routing type, FindEntry looks the pair up in one constant
 * table, and Route shifts the row's bases by an offset that GetParamOffset works out from the two
 * channel numbers. The two relevant-type lists express the same allowed pairs through comparisons
 * of enum values, so a change to the table or to the order of eChannelType has to be carried into
 * them.
 */
#include "Common/TouchScreen/UIManagers/RoutingManager.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
using eChannelType = cRoutingManager::eChannelType;

constexpr UWORD kMixSendStride = 56;

// Indexed by the eChannelType value, so the order must follow the enum. The 1 for main and main M
// makes the offset of a send to a main simply the source's number.
constexpr UBYTE kChannelTypeCounts[] = {96, 32, 56, 56, 56, 1, 1, 56};

// One entry per unordered pair of types that can be routed, looked up the same way both ways.
struct sRoutingEntry
{
    eChannelType mFirst;
    eChannelType mSecond;
    sRoutingParams mParams;
};
constexpr eChannelType kInput = cRoutingManager::CHANNEL_TYPE_INPUT;
constexpr eChannelType kFXReturn = cRoutingManager::CHANNEL_TYPE_FX_RETURN;
constexpr eChannelType kGroup = cRoutingManager::CHANNEL_TYPE_GROUP;
constexpr eChannelType kAux = cRoutingManager::CHANNEL_TYPE_AUX;
constexpr eChannelType kFXSend = cRoutingManager::CHANNEL_TYPE_FX_SEND;
constexpr eChannelType kMain = cRoutingManager::CHANNEL_TYPE_MAIN;
constexpr eChannelType kMainM = cRoutingManager::CHANNEL_TYPE_MAIN_M;
constexpr eChannelType kMatrix = cRoutingManager::CHANNEL_TYPE_MATRIX;
constexpr eChannelType kInvalid = cRoutingManager::CHANNEL_TYPE_INVALID;
constexpr sRoutingParams::eRoutingCaveat kNone = sRoutingParams::CAVEAT_NONE;
constexpr sRoutingParams::eRoutingCaveat kMixSend = sRoutingParams::CAVEAT_MIX_SEND;
constexpr sRoutingParams::eRoutingCaveat kMatrixSend = sRoutingParams::CAVEAT_MATRIX_SEND;

// A base of 0 means the send lacks that control. For inputs, the level to the main starts at
// 0x2500, the main's on switch at 0x2560 and main M's at 0x25c0, each 96 inputs further on, while
// both mains share the level and pan bases. The group, aux and main rows to the matrix share one
// set of bases, so there only the source's number keeps two sends apart.
constexpr sRoutingEntry kRoutingTable[] = {
    {kInput, kGroup, {0x2a40, 0, 0, 0, kGroup, kNone}},
    {kInput, kAux, {0x3f40, 0x6940, 0x5440, 0x7e40, kAux, kNone}},
    {kInput, kFXSend, {0x3f40, 0x6940, 0x5440, 0x7e40, kFXSend, kNone}},
    {kFXReturn, kGroup, {0x18c0, 0, 0, 0, kGroup, kNone}},
    {kFXReturn, kAux, {0x1fc0, 0x2dc0, 0x26c0, 0x34c0, kAux, kNone}},
    {kFXReturn, kFXSend, {0x1fc0, 0x2dc0, 0x26c0, 0x34c0, kFXSend, kNone}},
    {kGroup, kAux, {0x1e70, 0x36f0, 0x2ab0, 0x4330, kAux, kMixSend}},
    // The mix mixer's layout: indexed by the first argument's bus, as for an aux.
    {kGroup, kFXSend, {0x1e70, 0x36f0, 0x2ab0, 0x4330, kAux, kMixSend}},
    {kInput, kMain, {0x2560, 0x2500, 0, 0x2680, kMain, kNone}},
    {kFXReturn, kMain, {0x1720, 0x1700, 0, 0x1780, kMain, kNone}},
    {kGroup, kMain, {0x1cb0, 0x1c40, 0, 0x1d20, kMain, kNone}},
    {kInput, kMainM, {0x25c0, 0x2500, 0, 0x2680, kMainM, kNone}},
    {kFXReturn, kMainM, {0x1740, 0x1700, 0, 0x1780, kMainM, kNone}},
    {kGroup, kMainM, {0x1ce8, 0, 0, 0x1d20, kMainM, kNone}},
    {kInput, kMatrix, {0x1000, 0x3a00, 0x2500, 0x4f00, kMatrix, kMatrixSend}},
    {kFXReturn, kMatrix, {0x3fc8, 0x4dc8, 0x46c8, 0x54c8, kMatrix, kMatrixSend}},
    {kGroup, kMatrix, {0x4f70, 0x67f0, 0x5bb0, 0x7430, kMatrix, kMatrixSend}},
    {kAux, kMatrix, {0x4f70, 0x67f0, 0x5bb0, 0x7430, kMatrix, kMatrixSend}},
    {kMain, kMatrix, {0x4f70, 0x67f0, 0x5bb0, 0x7430, kMatrix, kMatrixSend}},
    {kMainM, kMatrix, {0x4f70, 0x67f0, 0x5bb0, 0x7430, kMatrix, kMatrixSend}},
};

constexpr sRoutingParams kNoRoute = {0, 0, 0, 0, kInvalid, kNone};

// Returns a pointer into the constant table, or null when the pair has no row.
// CHANNEL_TYPE_INVALID is in no row, so a strip that Translate rejects ends up here as null.
const sRoutingParams* FindEntry(eChannelType a, eChannelType b)
{
    for (const sRoutingEntry& entry : kRoutingTable)
    {
        if ((entry.mFirst == a && entry.mSecond == b) || (entry.mFirst == b && entry.mSecond == a))
        {
            return &entry.mParams;
        }
    }
    return nullptr;
}

// A 0 base has to stay 0: with the offset added, a missing control would turn into the number of
// an unrelated parameter.
UWORD Add(UWORD base, UWORD offset)
{
    return base != 0 ? UWORD(base + offset) : UWORD(0);
}

// The entry's bases moved to the block of the two numbers; four zeros without an entry.
sRoutingParams Route(eChannelType sourceType, UWORD sourceNumber, eChannelType destinationType,
                     UWORD destinationNumber, const sRoutingParams* entry)
{
    if (entry == nullptr)
    {
        return kNoRoute;
    }
    // Input 3 to group 5, say, gives 5 + 3 * 56 = 173, so the on switch 0x2a40 becomes 0x2aed
    // while level, pre/post and pan stay 0.
    const UWORD offset = entry->GetParamOffset(sourceType, sourceNumber, destinationType, destinationNumber);
    sRoutingParams params = *entry;
    params.mOnParam = Add(entry->mOnParam, offset);
    params.mLevelParam = Add(entry->mLevelParam, offset);
    params.mPrePostParam = Add(entry->mPrePostParam, offset);
    params.mPanParam = Add(entry->mPanParam, offset);
    return params;
}
} // namespace

// Folds the mono and stereo variants of a bus into one routing type. Main number 2 is main M under
// LRM but an ordinary main under any other mode, so the same key can lead to different parameters
// after a mode change.
cRoutingManager::eChannelType cRoutingManager::Translate(sChannelStripKey key, nMixerConfig::eMainMixMode mode)
{
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
        return CHANNEL_TYPE_INPUT;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        return CHANNEL_TYPE_GROUP;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
        return CHANNEL_TYPE_AUX;
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        return CHANNEL_TYPE_FX_SEND;
    case MAIN_CHANNEL:
        return key.mChannelStripTypeNumber == 2 && mode == nMixerConfig::LRM ? CHANNEL_TYPE_MAIN_M : CHANNEL_TYPE_MAIN;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return CHANNEL_TYPE_MATRIX;
    case FX_RETURN_CHANNEL:
        return CHANNEL_TYPE_FX_RETURN;
    default:
        DEBUG_ERR_TRACE("--- Unhandled ChannelStripType %d ---", int(key.mChannelStripType));
        return CHANNEL_TYPE_INVALID;
    }
}

// Undoes Translate as a list, because one routing type can stand for two strip types. A caller
// going through all the types meets MAIN_CHANNEL once, under main.
std::vector<eChannelStripType> cRoutingManager::ChannelTypeToStripType(eChannelType type)
{
    switch (type)
    {
    case CHANNEL_TYPE_INPUT:
        return {INPUT_CHANNEL};
    case CHANNEL_TYPE_FX_RETURN:
        return {FX_RETURN_CHANNEL};
    case CHANNEL_TYPE_GROUP:
        return {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL};
    case CHANNEL_TYPE_AUX:
        return {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL};
    case CHANNEL_TYPE_FX_SEND:
        return {MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL};
    case CHANNEL_TYPE_MAIN:
        return {MAIN_CHANNEL};
    case CHANNEL_TYPE_MATRIX:
        return {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL};
    default:
        return {};
    }
}

// Depends on the buses being numbered after input and FX return. Aux, value 3, passes the tests
// for the sources and for the group, and gets input, FX return and group; input and FX return pass
// none and get an empty list.
QList<cRoutingManager::eChannelType> cRoutingManager::GetRelevantChannelTypesIn(eChannelType type)
{
    QList<eChannelType> types;
    if (type > CHANNEL_TYPE_MATRIX)
    {
        return types;
    }
    if (type > CHANNEL_TYPE_FX_RETURN)
    {
        types << CHANNEL_TYPE_INPUT << CHANNEL_TYPE_FX_RETURN;
    }
    if (type >= CHANNEL_TYPE_AUX)
    {
        types << CHANNEL_TYPE_GROUP;
    }
    if (type == CHANNEL_TYPE_MATRIX)
    {
        types << CHANNEL_TYPE_AUX << CHANNEL_TYPE_MAIN << CHANNEL_TYPE_MAIN_M;
    }
    return types;
}

// Bound to the same enum order. A group, value 2, gets matrix, both mains, FX send and aux but no
// group, while aux and the mains get the matrix alone. Main M is listed whatever the mix mode,
// which is not known here.
QList<cRoutingManager::eChannelType> cRoutingManager::GetRelevantChannelTypesOut(eChannelType type)
{
    QList<eChannelType> types;
    if (type > CHANNEL_TYPE_MATRIX)
    {
        return types;
    }
    if (type != CHANNEL_TYPE_FX_SEND && type != CHANNEL_TYPE_MATRIX)
    {
        types << CHANNEL_TYPE_MATRIX;
    }
    if (type <= CHANNEL_TYPE_GROUP)
    {
        types << CHANNEL_TYPE_MAIN_M << CHANNEL_TYPE_MAIN << CHANNEL_TYPE_FX_SEND << CHANNEL_TYPE_AUX;
    }
    if (type <= CHANNEL_TYPE_FX_RETURN)
    {
        types << CHANNEL_TYPE_GROUP;
    }
    return types;
}

sRoutingParams cRoutingManager::GetRoutingInfo(const cChannel* from, const cChannel* to,
                                                                 nMixerConfig::eMainMixMode mode)
{
    if (from == nullptr)
    {
        DEBUG_ERR_TRACE("Routing asked for without a source channel");
        return kNoRoute;
    }
    const eChannelType sourceType = Translate(from->GetKey(), mode);
    // Null stands for the main and is paired with number 0 below, so such a call never asks for
    // main M.
    const eChannelType destinationType = to != nullptr ? Translate(to->GetKey(), mode) : CHANNEL_TYPE_MAIN;
    const sRoutingParams* const entry = FindEntry(sourceType, destinationType);
    if (entry == nullptr)
    {
        return kNoRoute;
    }
    // The row is needed first because its caveat decides how a main is numbered: 0 for a send to
    // the main, its own number as a matrix source.
    const UBYTE sourceNumber = sRoutingParams::GetChannelNumber(from, mode, entry->mCaveat);
    const UBYTE destinationNumber = to != nullptr ? sRoutingParams::GetChannelNumber(to, mode, entry->mCaveat) : 0;
    return Route(sourceType, sourceNumber, destinationType, destinationNumber, entry);
}

// Takes the numbers straight from the keys, whereas the channel form uses the mix bus number for
// auxes and FX sends; for those the two forms agree only where the numbers coincide.
sRoutingParams cRoutingManager::GetRoutingInfo(sChannelStripKey from, sChannelStripKey to,
                                                                 nMixerConfig::eMainMixMode mode)
{
    const eChannelType sourceType = Translate(from, mode);
    const eChannelType destinationType = Translate(to, mode);
    const sRoutingParams* const entry = FindEntry(sourceType, destinationType);
    if (entry == nullptr)
    {
        return kNoRoute;
    }
    // Every main shares one send of a source outside the matrix sends (the block holds one main per
    // source), so a main counts as 0 there, as in the channel form; a main's own number would
    // reach the next source's send.
    const auto number = [&](sChannelStripKey key) {
        return key.mChannelStripType == MAIN_CHANNEL && entry->mCaveat != sRoutingParams::CAVEAT_MATRIX_SEND
                   ? UWORD(0)
                   : UWORD(key.mChannelStripTypeNumber);
    };
    return Route(sourceType, number(from), destinationType, number(to), entry);
}

UBYTE sRoutingParams::GetChannelTypeCount(eChannelType type)
{
    // Guards the array access: values 8 and 9 lie beyond the eight counts.
    if (type >= std::size(kChannelTypeCounts))
    {
        DEBUG_ERR_TRACE("Invalid ChannelType (%d)", int(type));
        return 0;
    }
    return kChannelTypeCounts[type];
}

UBYTE sRoutingParams::GetChannelNumber(const cChannel* channel, nMixerConfig::eMainMixMode mode,
                                                        eRoutingCaveat caveat)
{
    if (channel == nullptr)
    {
        DEBUG_ERR_TRACE("Routing number asked for without a channel");
        return 0;
    }
    const sChannelStripKey key = channel->GetKey();
    switch (key.mChannelStripType)
    {
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        return channel->GetMixBusNumber();
    case MAIN_CHANNEL:
        return caveat == CAVEAT_MATRIX_SEND ? channel->GetChannelNumber() : 0;
    case INPUT_CHANNEL:
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
    case FX_RETURN_CHANNEL:
        return channel->GetChannelNumber();
    default:
        // Reported as Translate reports it.
        cRoutingManager::Translate(key, mode);
        return 0;
    }
}

// The inner number moves by one parameter, the outer one by a whole stride. If the destination is
// not of the index type, the source's number is taken as the inner one, which lets both directions
// meet: input 2 and aux 4 give 4 + 2 * 56 = 116 whichever is passed as the source.
UWORD sRoutingParams::GetParamOffset(eChannelType sourceType, UWORD sourceNumber,
                                                      eChannelType destinationType, UWORD destinationNumber) const
{
    const bool indexedByDestination = mIndexType == destinationType;
    const UWORD inner = indexedByDestination ? destinationNumber : sourceNumber;
    const UWORD outer = indexedByDestination ? sourceNumber : destinationNumber;
    const eChannelType countType = indexedByDestination ? destinationType : sourceType;
    const UWORD stride = mCaveat == CAVEAT_NONE ? UWORD(GetChannelTypeCount(countType)) : kMixSendStride;
    return UWORD(inner + outer * stride);
}
