// The compressor's status block: written in the current version, read in
// every version from 1, whose missing fields take the values below.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"
#include "StageBox/Core/CompressorTables.h"

using namespace nCompressor;
using namespace nCompressorTables;

// What a status carries, once read.
struct sCompressorStatus
{
    UBYTE mVersion;
    // Indexed by eItem. Values read from a message are zero-extended, so a gain of -1536 stands
    // here as 64000.
    ULONG mItems[NUMBER_OF_ITEMS];
    sSideChainBand mBands[cCompressor::kSideChainBands];
    bool mSideChainBypassed;
    bool mBandPass;
    UWORD mBandPassFrequency;
};

namespace
{
// One field of the status block: its item, width, signedness-free; the first version that has it.
struct sStatusField
{
    eItem mItem;
    UBYTE mWidth;
    UBYTE mFromVersion;
    SLONG mMissing; // the value a version without it gives
};
// Table order is the byte order of the block, for writing and reading alike, so moving or resizing
// an entry would misread blocks already stored. A new entry needs a new version, which lets older
// blocks skip it.
constexpr sStatusField kStatusFields[] = {
    {ITEM_TYPE, 1, 1, 0},
    {ITEM_ENABLE, 1, 1, 0},
    {ITEM_WET, 2, 1, 0},
    {ITEM_DRY, 2, 1, 0},
    {ITEM_PARALLEL, 1, 1, 0},
    {ITEM_THRESHOLD, 2, 1, 0},
    {ITEM_ATTACK, 2, 1, 0},
    {ITEM_RELEASE, 2, 1, 0},
    {ITEM_RATIO, 2, 1, 0},
    {ITEM_MAKEUP, 2, 1, 0},
    {ITEM_KNEE, 1, 1, 0},
    {ITEM_OPTO_ATTACK, 1, 1, 0},
    {ITEM_OPTO_RECOVERY, 1, 1, 0},
    {ITEM_OPTO_BURN, 1, 1, 0},
    {ITEM_OPTO_TRANSIENT, 1, 1, 0},
    {ITEM_DEPTH, 2, 2, 0},
    {ITEM_HOLD, 2, 2, 31374},
    {ITEM_AMP76_RATIO, 1, 2, 0},
    {ITEM_AMP76_ATTACK, 2, 2, 47661},
    {ITEM_AMP76_RELEASE, 2, 2, 33951},
    {ITEM_AB_STATE, 1, 2, 0},
    {ITEM_AMP76_INPUT, 2, 2, 0},
    {ITEM_AMP76_OUTPUT, 2, 2, 0},
    {ITEM_MIGHTY_DETECTOR, 1, 3, 0},
    {ITEM_MIGHTY_INPUT, 2, 3, 0},
    {ITEM_MIGHTY_RELEASE, 2, 3, 27996},
    {ITEM_LEVELAMP_R37, 2, 5, 22},
    {ITEM_LEVELAMP_LIMIT, 1, 5, 0},
    {ITEM_LEVELAMP_PEAK, 2, 5, 0},
    {ITEM_LEVELAMP_GAIN, 2, 5, 0},
    {ITEM_BUS_THRESHOLD, 2, 6, 0},
    {ITEM_BUS_ATTACK, 2, 6, 0},
    {ITEM_BUS_RELEASE, 2, 6, 0},
    {ITEM_BUS_RATIO, 2, 6, 0},
};
// Payload length required per version, version byte included. Version 2 adds 14 bytes of fields
// (82 to 96); version 5 adds 7 for LevelAmp and 3 for the band-pass (101 to 111). Version 4 is as
// long as version 3 but its band types are taken from the block.
constexpr UWORD kStatusLengths[cCompressor::CURRENT_VERSION + 1] = {0, 82, 96, 101, 101, 111, 119};
constexpr UBYTE kFirstVersionWithBandTypes = 4;
constexpr UBYTE kFirstVersionWithBandPass = 5;
constexpr ULONG kOldBandTypes[cCompressor::kSideChainBands] = {4, 3};
constexpr UWORD kRecallRatio = 20;

// The table limits a recalled value is held to, as for messages.
ULONG Limited(eItem item, ULONG value)
{
    // Comes before the table lookup, which would hold the ratio to 40: an index of 41 falls back
    // to 20 instead.
    if (item == ITEM_RATIO && value > 40)
    {
        return kRecallRatio;
    }
    for (const sParameter& spec : kParameters)
    {
        // A maximum of 0 means no limit, so such items pass through unchanged; an
        // ITEM_LEVELAMP_R37 value of 50 comes back as 31.
        if (spec.mItem == item && spec.mMaximum != 0 && value > spec.mMaximum)
        {
            return spec.mMaximum;
        }
    }
    return value;
}
} // namespace

// Writes the version, the table fields, the side-chain bands, then bypass, band-pass and its
// frequency. SetStatus reads the same sequence, so the two have to change together.
void cCompressor::SendStatus(UWORD connectionId, UWORD handle)
{
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(CURRENT_VERSION);
    for (const sStatusField& field : kStatusFields)
    {
        if (field.mWidth == 1)
        {
            reply.AppendDataBufferUBYTE(UBYTE(Get(field.mItem)));
        }
        else
        {
            reply.AppendDataBufferUWORD(UWORD(Get(field.mItem)));
        }
    }
    for (UBYTE band = 0; band < kSideChainBands; ++band)
    {
        mSideChain->AppendStatusBand(reply, band);
    }
    reply.AppendDataBufferUBYTE(BoolToUBYTE(mSideChain->IsBypassed()));
    reply.AppendDataBufferUBYTE(BoolToUBYTE(mSideChain->IsBandPass()));
    reply.AppendDataBufferUWORD(mSideChain->GetBandPassFreq());
    SyscallSendMessage(reply);
}

// Parses the whole block into a local status and hands it to ApplyStatus only after version,
// length and type have passed, so a refused message leaves the compressor's settings untouched.
void cCompressor::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    sCompressorStatus status{};
    status.mVersion = message.GetDataBufferUBYTE(0);
    if (status.mVersion < 1 || status.mVersion > CURRENT_VERSION)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers: %d", int(status.mVersion));
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLengths[status.mVersion], GetName()))
    {
        return;
    }
    const ULONG type = message.GetDataBufferUBYTE(1);
    // ApplyStatus uses the type to index kKeptByModel, so a type past the last model must stop
    // here.
    if (type > BUS)
    {
        DEBUG_ERR_TRACE("Unhandled Comp Type! %d", int(type));
        DEBUG_ERR_TRACE("Cant change to CompressType: %d", int(type));
        return;
    }
    int at = 1;
    for (const sStatusField& field : kStatusFields)
    {
        // An absent field takes no bytes, so the read position stays put: a version 1 block gives
        // ITEM_HOLD 31374 without moving on.
        if (status.mVersion < field.mFromVersion)
        {
            status.mItems[field.mItem] = ULONG(field.mMissing);
            continue;
        }
        status.mItems[field.mItem] =
            field.mWidth == 1 ? message.GetDataBufferUBYTE(at) : message.GetDataBufferUWORD(at);
        at += field.mWidth;
    }
    status.mItems[ITEM_MIGHTY_DETECTOR] = status.mItems[ITEM_MIGHTY_DETECTOR] != 0 ? 1 : 0;
    for (UBYTE band = 0; band < kSideChainBands; ++band)
    {
        status.mBands[band] = cSideChainPEQUnit::ReadStatusBand(message, at);
        if (status.mVersion < kFirstVersionWithBandTypes)
        {
            status.mBands[band].mType = kOldBandTypes[band];
        }
        at += cSideChainPEQUnit::kBandRecordLength;
    }
    status.mSideChainBypassed = type == AMP76 || UBYTEToBool(message.GetDataBufferUBYTE(at));
    // The version test comes first because a block before version 5 has no band-pass bytes to
    // read.
    status.mBandPass = status.mVersion >= kFirstVersionWithBandPass && UBYTEToBool(message.GetDataBufferUBYTE(at + 1));
    status.mBandPassFrequency = status.mVersion >= kFirstVersionWithBandPass
                                    ? message.GetDataBufferUWORD(at + 2)
                                    : cSideChainPEQUnit::kDefaultBandPassFrequency;
    ApplyStatus(status);
}

// Works out the target values first, then stores and reports the differences, and updates the
// driver once after the items are in place. The model is stored before its items, so whoever is
// told of an item has already been told of the model.
void cCompressor::ApplyStatus(const sCompressorStatus& status)
{
    const ULONG type = status.mItems[ITEM_TYPE];
    // Only what the model uses is kept; the rest takes its recall value.
    ULONG values[NUMBER_OF_ITEMS] = {};
    for (const sItemValue& value : kRecallDefaults)
    {
        const bool kept = (kKeptByModel[type] & Bit(value.mItem)) != 0;
        values[value.mItem] = kept ? Limited(value.mItem, status.mItems[value.mItem]) : ULONG(value.mValue);
    }
    // Runs after the defaults so that it overrides them: Opto's attack goes from 17471 to 21823.
    for (const sModelFixed& fixed : kRecallFixed)
    {
        if (fixed.mType == type)
        {
            values[fixed.mItem] = ULONG(fixed.mValue);
        }
    }
    // Brings a negative default to the 16-bit form of a received gain: -1536 becomes 64000 and not
    // 4294965760, so the comparison below works on like values.
    for (eItem item : {ITEM_THRESHOLD, ITEM_MAKEUP, ITEM_DEPTH, ITEM_AMP76_INPUT, ITEM_AMP76_OUTPUT, ITEM_MIGHTY_INPUT})
    {
        values[item] = UWORD(values[item]);
    }
    values[ITEM_MAKEUP] = UWORD(BoundsCheckMakeupGain(type, SWORD(UWORD(values[ITEM_MAKEUP]))));

    const eItem routing[] = {ITEM_ENABLE, ITEM_WET, ITEM_DRY, ITEM_PARALLEL};
    bool routingDiffers = false;
    for (eItem item : routing)
    {
        routingDiffers = routingDiffers || Get(item) != status.mItems[item];
    }
    if (routingDiffers)
    {
        for (eItem item : routing)
        {
            Set(item, status.mItems[item]);
        }
        for (UWORD parameter : {COMP_ENABLE, COMP_WET, COMP_DRY, COMP_PARALLEL})
        {
            InformParameter(parameter);
        }
    }
    // Taken before the type is stored, as the comparison would find no change afterwards.
    const bool modelChanged = type != GetCompressType();
    if (modelChanged)
    {
        Set(ITEM_TYPE, type);
        mSideChainHold = type == LEVEL_AMP;
        InformParameter(COMP_TYPE);
    }
    auto storeAndInform = [&](UWORD parameter) {
        const eItem item = kParameters[parameter - PARAMETER_BASE].mItem;
        if (modelChanged || Get(item) != values[item])
        {
            Set(item, values[item]);
            InformParameter(parameter);
        }
    };
    for (UWORD parameter : kRecallOrderBeforeRange)
    {
        storeAndInform(parameter);
    }
    // Reported on each recall, and ahead of the make-up gain that heads the second list.
    InformParameter(kMakeupRange);
    for (UWORD parameter : kRecallOrderAfterRange)
    {
        storeAndInform(parameter);
    }
    UpdateCompressorDriver();
    // While the hold is on, as set above for LEVEL_AMP, the received side-chain data is dropped.
    if (!mSideChainHold)
    {
        ApplyStatusSideChain(status);
    }
    mChanged = true;
}

void cCompressor::ApplyStatusSideChain(const sCompressorStatus& status)
{
    bool changed = false;
    for (UBYTE band = 0; band < kSideChainBands; ++band)
    {
        // The call stands left of || so that a change in the first band cannot skip the second.
        changed = mSideChain->UpdateBandFullData(band, status.mBands[band]) || changed;
    }
    changed = mSideChain->PartialSetParametricData(status.mSideChainBypassed, status.mBandPass,
                                                   status.mBandPassFrequency) ||
              changed;
    if (changed)
    {
        mSideChain->SendAllCoefsToDriver();
        InformObjectsOfNewSideChainSettings();
    }
}
