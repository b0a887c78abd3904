/*
 * Mirrors the receiver status and the routing configuration of eight MADI links, handled in pairs
 * (2n, 2n + 1), and keeps the routing consistent when the user changes it. Messages are handed on
 * by signal, then SetMADIStatus and SetConfig unpack them through Store, which emits on a
 * difference. The public setters check their indices, change mConfig, apply the redundancy and
 * rate rules to dependent routing, and finish with one SendConfig carrying the full configuration.
 * While SetConfig is applying a message, mApplying holds back sending, so a slot reacting to a
 * signal cannot send a half-applied configuration.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/PortBPlusMADIMk2UIStatus.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
using tSignal = void (cPortBPlusMADIMk2UIStatus::*)(UBYTE);
using tStatus = cPortBPlusMADIMk2UIStatus;

// The change signal of each status field, in message order.
constexpr tSignal kStatusSignals[tStatus::kStatusFields] = {
    &tStatus::StatusChannelCountChanged,     &tStatus::StatusSymbolErrorChanged,
    &tStatus::StatusSignalOKChanged,         &tStatus::StatusClockOKChanged,
    &tStatus::StatusStreamLockChanged,       &tStatus::StatusStreamOKChanged,
    &tStatus::StatusParityErrorChanged,      &tStatus::StatusParityInvertedChanged,
    &tStatus::StatusParityStuckLowChanged,   &tStatus::StatusParityStuckHighChanged,
    &tStatus::StatusValidInvertedChanged,    &tStatus::StatusActiveInvertedChanged,
};

// A link's four ignore flags, in message order, with their signals.
struct sIgnoreRow
{
    bool sMADIRxConfig::*mFlag;
    tSignal mSignal;
};
// SetConfig and PackConfig both walk this table, so its order is the byte order of the flags for
// reading and writing alike.
constexpr sIgnoreRow kIgnores[] = {
    {&sMADIRxConfig::mIgnoreParity, &tStatus::IgnoreParityChanged},
    {&sMADIRxConfig::mIgnoreValid, &tStatus::IgnoreValidChanged},
    {&sMADIRxConfig::mIgnoreActive, &tStatus::IgnoreActiveChanged},
    {&sMADIRxConfig::mIgnoreSymbolErrors, &tStatus::IgnoreSymbolErrorsChanged},
};

// Configuration layout offsets.
constexpr UWORD kRedundantAt = 0;
// These offsets serve reading only. PackConfig appends without them, so its order and array sizes
// must give the same layout: redundancy from 0, input sources from 4, output starts from 8, links
// from 16.
constexpr UWORD kInputSourceAt = 4;
constexpr UWORD kOutputStartAt = 8;
constexpr UWORD kLinkConfigAt = 16;
constexpr UWORD kLinkConfigBytes = 5;
// Eight links of five bytes after the first 16 give 16 + 40 = 56 bytes.
static_assert(kLinkConfigAt + tStatus::kLinks * kLinkConfigBytes == tStatus::kConfigLength, "configuration layout");
static_assert(tStatus::kStatusLength == 97, "status layout");

// Stores value into field and emits when it changed.
template <class tValue>
void Store(tStatus& object, tValue& field, tValue value, tSignal signal, UBYTE index)
{
    // Field and value must have the same type for the template to resolve. The field is written
    // before the signal, so a slot that reads it back sees the new value.
    if (field != value)
    {
        field = value;
        (object.*signal)(index);
    }
}
} // namespace

cPortBPlusMADIMk2UIStatus::cPortBPlusMADIMk2UIStatus(const char* name, const char* source, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters, false, false)
{
    connect(this, &cPortBPlusMADIMk2UIStatus::SetMADIStatusSignal, this, &cPortBPlusMADIMk2UIStatus::SetMADIStatus);
    connect(this, &cPortBPlusMADIMk2UIStatus::SetConfigSignal, this, &cPortBPlusMADIMk2UIStatus::SetConfig);
    // Comes after both connections, so that a message brought in by the links finds its slot.
    CreateAssignments(source);
}

cPortBPlusMADIMk2UIStatus::~cPortBPlusMADIMk2UIStatus()
{
    // Unregistering happens while the members still exist, before the base classes are torn down.
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cPortBPlusMADIMk2UIStatus::CreateAssignments(const char* source)
{
    if (gSystemBuilder == nullptr || source == nullptr || GetName() == nullptr)
    {
        return;
    }
    sParameterLinkingCommand command;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source);
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSourceParameter = kStatusParameter;
    command.mDestinationParameter = kStatusParameter;
    // Status flows from the source to this object only; the configuration link below reuses the
    // command with sync and both directions switched on.
    command.mSync = false;
    gSystemBuilder->AddLinkCommandToList(command, false);
    command.mSourceParameter = kConfigParameter;
    command.mDestinationParameter = kConfigParameter;
    command.mSync = true;
    command.mBidirectional = true;
    gSystemBuilder->AddLinkCommandToList(command, true);
}

void cPortBPlusMADIMk2UIStatus::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kConfigParameter:
        emit SetConfigSignal(message);
        return;
    case kStatusParameter:
        emit SetMADIStatusSignal(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cPortBPlusMADIMk2UIStatus::SetMADIStatus(cJVNetMessage message)
{
    if (message.GetLength() != kStatusLength)
    {
        DEBUG_ERR_TRACE("Unexpected message length");
        return;
    }
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        for (UBYTE field = 0; field < kStatusFields; ++field)
        {
            // Byte 0 is skipped. Link 7, field 11 is at 1 + 84 + 11 = 96, the last of the 97
            // bytes.
            const UBYTE raw = message.GetDataBufferUBYTE(UWORD(1 + link * kStatusFields + field));
            // The channel count keeps its value; the flags are reduced to one form of true and
            // false, so a different raw byte with the same meaning raises no signal.
            const UBYTE value = field == CHANNEL_COUNT ? raw : BoolToUBYTE(UBYTEToBool(raw));
            Store(*this, mStatus[link][field], value, kStatusSignals[field], link);
        }
    }
}

void cPortBPlusMADIMk2UIStatus::SetConfig(cJVNetMessage message)
{
    // A message of another length is dropped whole, before anything is stored, so the previous
    // configuration stays.
    if (message.GetLength() != kConfigLength)
    {
        DEBUG_ERR_TRACE("Unexpected message length");
        return;
    }
    // Stays set for the whole unpacking, as each Store may run a slot that calls a setter here. A
    // return added before the end would have to clear it, or nothing would be sent again.
    mApplying = true;
    for (UBYTE pair = 0; pair < kPairs; ++pair)
    {
        // Values are stored and signalled one by one, so a directly connected slot told of a
        // redundancy change still reads the old routing.
        Store(*this, mConfig.mRedundant[pair], UBYTEToBool(message.GetDataBufferUBYTE(UWORD(kRedundantAt + pair))),
              &tStatus::EnableRedundantChanged, pair);
    }
    for (UBYTE block = 0; block < kInputBlocks; ++block)
    {
        Store(*this, mConfig.mInputSource[block], message.GetDataBufferUBYTE(UWORD(kInputSourceAt + block)),
              &tStatus::InputBlockSourceLinkChanged, block);
    }
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        Store(*this, mConfig.mOutputStart[link], message.GetDataBufferUBYTE(UWORD(kOutputStartAt + link)),
              &tStatus::OutputStartBlockChanged, link);
    }
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        // Link 3 begins at 16 + 3 * 5 = 31: flags in 31 to 34, rate mode in 35.
        const UWORD at = UWORD(kLinkConfigAt + link * kLinkConfigBytes);
        for (UWORD flag = 0; flag < 4; ++flag)
        {
            Store(*this, mConfig.mLinks[link].*kIgnores[flag].mFlag,
                  UBYTEToBool(message.GetDataBufferUBYTE(UWORD(at + flag))), kIgnores[flag].mSignal, link);
        }
        // The cast gives the byte the field's own type, which Store needs to deduce a single
        // tValue.
        Store(*this, mConfig.mLinks[link].mRateMode, SLONG(message.GetDataBufferUBYTE(UWORD(at + 4))),
              &tStatus::RateModeChanged, link);
    }
    mApplying = false;
}

// Writes the data bytes only; method, addresses and source are filled in by SendConfig. Each
// append lands after the last, so the order of these loops is the message layout that SetConfig
// reads.
void cPortBPlusMADIMk2UIStatus::PackConfig(const sConfig& config, cJVNetMessage& message)
{
    message.SetLength(0);
    for (const bool redundant : config.mRedundant)
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(redundant));
    }
    for (const UBYTE source : config.mInputSource)
    {
        message.AppendDataBufferUBYTE(source);
    }
    for (const UBYTE start : config.mOutputStart)
    {
        message.AppendDataBufferUBYTE(start);
    }
    for (const sMADIRxConfig& link : config.mLinks)
    {
        for (const sIgnoreRow& row : kIgnores)
        {
            message.AppendDataBufferUBYTE(BoolToUBYTE(link.*row.mFlag));
        }
        message.AppendDataBufferUBYTE(UBYTE(link.mRateMode & 0xFF));
    }
}

void cPortBPlusMADIMk2UIStatus::SendConfig()
{
    // Changes made by slots during SetConfig stay in mConfig but are not sent.
    if (mApplying)
    {
        return;
    }
    cJVNetMessage message;
    message.mMethod = kConfigParameter;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    PackConfig(mConfig, message);
    // The message is already packed, so the lock covers just the delivery.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- readers

UBYTE cPortBPlusMADIMk2UIStatus::GetStatusChannelCount(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return 0;
    }
    return mStatus[link][CHANNEL_COUNT];
}

bool cPortBPlusMADIMk2UIStatus::GetStatusField(UBYTE link, eStatusField field) const
{
    // Tests the field as well as the link, since both index the array; either one out of range
    // reads as false.
    if (link >= kLinks || field >= kStatusFields)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return false;
    }
    return mStatus[link][field] != 0;
}

bool cPortBPlusMADIMk2UIStatus::GetIgnoreParity(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return false;
    }
    return mConfig.mLinks[link].mIgnoreParity;
}

bool cPortBPlusMADIMk2UIStatus::GetIgnoreValid(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return false;
    }
    return mConfig.mLinks[link].mIgnoreValid;
}

bool cPortBPlusMADIMk2UIStatus::GetIgnoreActive(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return false;
    }
    return mConfig.mLinks[link].mIgnoreActive;
}

bool cPortBPlusMADIMk2UIStatus::GetIgnoreSymbolErrors(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return false;
    }
    return mConfig.mLinks[link].mIgnoreSymbolErrors;
}

eRateMode cPortBPlusMADIMk2UIStatus::GetRateMode(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        // An out-of-range link reads as 48K, so the caller gets a valid mode in any case.
        return RATE_MODE_48K;
    }
    return eRateMode(mConfig.mLinks[link].mRateMode);
}

bool cPortBPlusMADIMk2UIStatus::GetEnableRedundant(UBYTE pair) const
{
    if (pair >= kPairs)
    {
        DEBUG_ERR_TRACE("Link pair index out of range");
        return false;
    }
    return mConfig.mRedundant[pair];
}

UBYTE cPortBPlusMADIMk2UIStatus::GetInputBlockSource(UBYTE block) const
{
    if (block >= kInputBlocks)
    {
        DEBUG_ERR_TRACE("Input block index out of range");
        return 0;
    }
    // Returns the stored byte as received, which may name a link beyond the last one;
    // SetInputBlockSourceLink allows for that too.
    return mConfig.mInputSource[block];
}

UBYTE cPortBPlusMADIMk2UIStatus::GetOutputBlockIndex(UBYTE link) const
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return 0;
    }
    return mConfig.mOutputStart[link];
}

// ---------------------------------------------------------------- rules

void cPortBPlusMADIMk2UIStatus::SetInputSource(UBYTE block, UBYTE link)
{
    // Stores and signals without comparing, checking or sending: callers pass valid indices and
    // call SendConfig once when all their changes are made.
    mConfig.mInputSource[block] = link;
    emit InputBlockSourceLinkChanged(block);
}

void cPortBPlusMADIMk2UIStatus::SetOutputStart(UBYTE link, UBYTE block)
{
    mConfig.mOutputStart[link] = block;
    emit OutputStartBlockChanged(link);
}

// The even link leads in a redundant pair. For pair 1 with link 2 starting at block 3 and link 3
// at 0, link 3 is moved to 3.
void cPortBPlusMADIMk2UIStatus::CopyOutputStartToOddLink(UBYTE pair)
{
    const UBYTE even = UBYTE(2 * pair);
    if (mConfig.mOutputStart[even + 1] != mConfig.mOutputStart[even])
    {
        SetOutputStart(UBYTE(even + 1), mConfig.mOutputStart[even]);
    }
}

// Takes input blocks off the odd link of the pair and puts them on the even one: for pair 1, a
// block fed by link 3 goes to link 2. Blocks fed by other pairs are left alone.
void cPortBPlusMADIMk2UIStatus::NormalizeInputRoutingForRedundantChange(UBYTE pair)
{
    for (UBYTE block = 0; block < kInputBlocks; ++block)
    {
        if (mConfig.mInputSource[block] == 2 * pair + 1)
        {
            SetInputSource(block, UBYTE(2 * pair));
        }
    }
}

void cPortBPlusMADIMk2UIStatus::NormalizeInputRoutingForRateChange(UBYTE pair)
{
    for (UBYTE block = 0; block < kInputBlocks; ++block)
    {
        const UBYTE source = mConfig.mInputSource[block];
        // Flipping the lowest bit gives the other block of a block pair: 0 and 1, 2 and 3.
        const UBYTE other = UBYTE(block ^ 1);
        // A link at 48k must feed both blocks of a block pair. For pair 0 at 48k with sources 0
        // and 4 on blocks 0 and 1, block 1 is changed to 0. Blocks are visited in rising order and
        // later ones see earlier changes.
        if (source / 2 == pair && Is48k(source) && mConfig.mInputSource[other] != source)
        {
            SetInputSource(other, source);
        }
    }
}

void cPortBPlusMADIMk2UIStatus::NormalizeOutputRoutingForRateChange(UBYTE pair)
{
    for (UBYTE link = UBYTE(2 * pair); link <= 2 * pair + 1; ++link)
    {
        // At 48k an output may start at an even block only, so an odd start moves down by one: 3
        // becomes 2 and 1 becomes 0.
        if (Is48k(link) && (mConfig.mOutputStart[link] & 1) != 0)
        {
            SetOutputStart(link, UBYTE(mConfig.mOutputStart[link] - 1));
        }
    }
}

void cPortBPlusMADIMk2UIStatus::SetRateMode(UBYTE pair, eRateMode mode)
{
    if (pair >= kPairs)
    {
        DEBUG_ERR_TRACE("Link pair index out of range");
        return;
    }
    if (mode < RATE_MODE_48K || mode > RATE_MODE_96K_SMUX)
    {
        DEBUG_ERR_TRACE("Uknown rate mode");
        return;
    }
    const UBYTE even = UBYTE(2 * pair);
    // Both links are compared, as a received configuration can leave the two with different modes;
    // such a pair is still brought into line.
    if (mConfig.mLinks[even].mRateMode == mode && mConfig.mLinks[even + 1].mRateMode == mode)
    {
        return;
    }
    mConfig.mLinks[even].mRateMode = mode;
    mConfig.mLinks[even + 1].mRateMode = mode;
    // Asked after the new mode is stored. A pair at 48k has to be redundant, so redundancy is
    // switched on here and the block below then treats it like one the user chose.
    if (Is48k(even) && !mConfig.mRedundant[pair])
    {
        mConfig.mRedundant[pair] = true;
        emit EnableRedundantChanged(pair);
    }
    if (mConfig.mRedundant[pair])
    {
        NormalizeInputRoutingForRedundantChange(pair);
        CopyOutputStartToOddLink(pair);
    }
    NormalizeInputRoutingForRateChange(pair);
    NormalizeOutputRoutingForRateChange(pair);
    // Sent once at the end, so the other side gets the mode together with the routing changes that
    // follow from it.
    SendConfig();
}

void cPortBPlusMADIMk2UIStatus::SetEnableRedundant(UBYTE pair, bool on)
{
    if (pair >= kPairs)
    {
        DEBUG_ERR_TRACE("Link pair index out of range");
        return;
    }
    if (mConfig.mRedundant[pair] == on)
    {
        return;
    }
    // Stored first and taken back below if the rate does not allow it; a change that stands raises
    // no signal from here.
    mConfig.mRedundant[pair] = on;
    // A pair at 48k stays redundant; saying so puts the page back to On.
    if (Is48k(UBYTE(2 * pair)) && !on)
    {
        mConfig.mRedundant[pair] = true;
        emit EnableRedundantChanged(pair);
    }
    // Runs for both directions, so after redundancy is switched off the pair's blocks also start
    // from the even link.
    NormalizeInputRoutingForRedundantChange(pair);
    if (mConfig.mRedundant[pair])
    {
        CopyOutputStartToOddLink(pair);
    }
    SendConfig();
}

void cPortBPlusMADIMk2UIStatus::SetInputBlockSourceLink(UBYTE block, UBYTE link)
{
    if (block >= kInputBlocks)
    {
        DEBUG_ERR_TRACE("Input block index out of range");
        return;
    }
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return;
    }
    // In a redundant pair the odd link cannot be chosen by itself: link 5 belongs to pair 2 and
    // becomes link 4.
    if (mConfig.mRedundant[link / 2])
    {
        link = UBYTE(link & ~1);
    }
    const UBYTE current = mConfig.mInputSource[block];
    // A stored source beyond the links must not reach Is96k; it is traced and then replaced by the
    // block-pair path below.
    if (current >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
    }
    else if (Is96k(link) && Is96k(current))
    {
        if (current == link)
        {
            return;
        }
        SetInputSource(block, link);
        SendConfig();
        return;
    }
    // The block pair moves together; it is done only when both blocks have the link already (a
    // configuration from the card may have left the odd block apart, even beyond the links).
    const UBYTE even = UBYTE(block & ~1);
    if (mConfig.mInputSource[even] == link && mConfig.mInputSource[even + 1] == link)
    {
        return;
    }
    SetInputSource(even, link);
    SetInputSource(UBYTE(even + 1), link);
    SendConfig();
}

void cPortBPlusMADIMk2UIStatus::SetLinkOutputStartBlock(UBYTE link, UBYTE block)
{
    if (block > 3)
    {
        DEBUG_ERR_TRACE("Output block index out of range");
        return;
    }
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Link index out of range");
        return;
    }
    const UBYTE pair = UBYTE(link / 2);
    // Without redundancy each link has its own start block, and the other link of the pair is not
    // touched.
    if (!mConfig.mRedundant[pair])
    {
        if (mConfig.mOutputStart[link] == block)
        {
            return;
        }
        SetOutputStart(link, block);
        SendConfig();
        return;
    }
    const UBYTE even = UBYTE(2 * pair);
    // Both links are tested because a received configuration may have set them apart. Setting link
    // 5 to block 2 in a redundant pair gives links 4 and 5 the start 2.
    if (mConfig.mOutputStart[even] == block && mConfig.mOutputStart[even + 1] == block)
    {
        return;
    }
    SetOutputStart(even, block);
    SetOutputStart(UBYTE(even + 1), block);
    SendConfig();
}

void cPortBPlusMADIMk2UIStatus::SetIgnore(UBYTE link, bool sMADIRxConfig::*flag, bool on)
{
    bool& stored = mConfig.mLinks[link & 7].*flag;
    // An unchanged flag sends nothing, so a page that writes back the value it has just read
    // causes no message.
    if (stored != on)
    {
        stored = on;
        SendConfig();
    }
}

void cPortBPlusMADIMk2UIStatus::SetIgnoreParity(UBYTE link, bool on)
{
    SetIgnore(link, &sMADIRxConfig::mIgnoreParity, on);
}

void cPortBPlusMADIMk2UIStatus::SetIgnoreValid(UBYTE link, bool on)
{
    SetIgnore(link, &sMADIRxConfig::mIgnoreValid, on);
}

void cPortBPlusMADIMk2UIStatus::SetIgnoreActive(UBYTE link, bool on)
{
    SetIgnore(link, &sMADIRxConfig::mIgnoreActive, on);
}

void cPortBPlusMADIMk2UIStatus::SetIgnoreSymbolErrors(UBYTE link, bool on)
{
    SetIgnore(link, &sMADIRxConfig::mIgnoreSymbolErrors, on);
}
