/*
 * Holds the card's settings and turns them into configuration bytes and a channel map for the
 * router. Setters check their values, store them under mLock and raise flags; USBSetup later works
 * through those flags, one kind of work per call. Routing and receive rate together decide the
 * map, which is rebuilt in memory first and then sent to the router as changed entries only.
 * Readers return copies taken under the same lock.
 */
#include "Common/PortBPlusMADIMk2.h"

#include "JVNet/Core/Trace.h"

#include <vector>

namespace
{
constexpr UBYTE kMADIMk2Identifier = 52;
constexpr UBYTE kRedundantBit = 0x04;
constexpr UBYTE kRouterByteOddLink = 0xF0;

// Device numbers used in the channel map for one link: mPair is the source for its inputs, the two
// columns are the destinations of its outputs.
struct sLinkDevices
{
    UBYTE mPair;
    UBYTE mFirstColumn;
    UBYTE mSecondColumn;
};

// Indexed by link. Both links of a pair share the first two numbers and differ in the third: link
// 3 receives from device 3 and sends to devices 3 and 5.
constexpr sLinkDevices kLinkDevices[cPortBPlusMADIMk2Driver::kLinks] = {
    {0, 0, 1}, {0, 0, 2}, {3, 3, 4}, {3, 3, 5}, {6, 6, 7}, {6, 6, 8}, {9, 9, 10}, {9, 9, 11},
};

// SetMADIRxConfig returns early when this answers true, so a field missing from the comparison
// could change without being stored.
bool SameRxConfig(const sMADIRxConfig& a, const sMADIRxConfig& b)
{
    return a.mIgnoreParity == b.mIgnoreParity && a.mIgnoreValid == b.mIgnoreValid &&
           a.mIgnoreActive == b.mIgnoreActive && a.mIgnoreSymbolErrors == b.mIgnoreSymbolErrors &&
           a.mRateMode == b.mRateMode;
}
} // namespace

cPortBPlusMADIMk2Driver::cPortBPlusMADIMk2Driver(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice,
                                                 UBYTE portIndex, const char* statusName)
    : cOptionCardDriverBase(usb, cardDevice),
      mRouter(usb, kChannelMapSize, cardDevice, 0, kRouterBaseAddress, true, 0), mProgrammingDevice(programmingDevice),
      mPortIndex(portIndex), mStatusName(statusName != nullptr ? statusName : "")
{
    // The cycle may start from here on; until the flag below is set, USBSetup returns at once.
    AddDriver(kUSBAddress, 0, eUSBDriverIdentifier(kMADIMk2Identifier));
    mControlRegSet.store(true);
}

cPortBPlusMADIMk2Driver::~cPortBPlusMADIMk2Driver()
{
    // The status object calls this driver through a raw pointer. Members are destroyed in reverse
    // order of declaration, so without this reset it would outlive mLock.
    mStatus.reset();
    RemoveDriver();
}

// The status object's constructor pushes the stored settings into this driver, so the setters
// already run during this call, before mStatus is assigned.
void cPortBPlusMADIMk2Driver::CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE)
{
    // The name comes formatted with its port already: it is taken as it is.
    mStatus = std::make_unique<cPortBPlusMADIMk2Status>(storage, mStatusName.c_str(), this);
}

cNetObject* cPortBPlusMADIMk2Driver::GetNetObject()
{
    return mStatus.get();
}

void cPortBPlusMADIMk2Driver::SetRecallFilter(bool filter)
{
    // A filter given before CreateNetObjects is dropped, not remembered.
    if (mStatus != nullptr)
    {
        mStatus->SetRecallFilter(filter);
    }
}

// ---------------------------------------------------------------- settings

void cPortBPlusMADIMk2Driver::RecomputeConfigByte(UBYTE pair)
{
    // Rebuilds the byte from the settings. The caller holds mLock and has checked the pair. Pair 3
    // carries only the redundant bit.
    UBYTE value = mRedundant[pair] ? kRedundantBit : 0;
    if (pair == 0)
    {
        // The sync link sits in the top three bits: link 5 with pair 0 redundant gives 0xA0 | 0x04
        // = 0xA4.
        value = UBYTE(value | ((mSyncSourceLink & 0x07) << 5));
    }
    else if (pair == 1 || pair == 2)
    {
        // Byte 1 reports whether input pairs 0 and 1 are used, byte 2 does so for pairs 2 and 3.
        // Both in use gives 0x60, the initial value of these bytes.
        const UBYTE first = UBYTE(2 * (pair - 1));
        value = UBYTE(value | (mInputPairUsed[first] ? 0x20 : 0) | (mInputPairUsed[first + 1] ? 0x40 : 0));
    }
    mConfigBytes[pair] = value;
}

bool cPortBPlusMADIMk2Driver::SetSyncSourceLinkNumber(UBYTE link)
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Invalid MADI Sync Source Link Number");
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mSyncSourceLink = link;
    RecomputeConfigByte(0);
    mConfigUpdatePending.store(true);
    return true;
}

bool cPortBPlusMADIMk2Driver::SetEnableRedundant(UBYTE pair, bool on)
{
    if (pair >= kPairs)
    {
        DEBUG_ERR_TRACE("Invalid LinkPair");
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // The routing setters judge their values by mRedundant as it stands when they are called, so
    // redundancy has to be set before the routing that depends on it.
    mRedundant[pair] = on;
    RecomputeConfigByte(pair);
    mConfigUpdatePending.store(true);
    return true;
}

bool cPortBPlusMADIMk2Driver::UpdateConfigByte(UBYTE pair)
{
    if (pair >= kPairs)
    {
        DEBUG_ERR_TRACE("Invalid LinkPair");
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Refreshes the kept byte only; unlike the setters it raises no pending update.
    RecomputeConfigByte(pair);
    return true;
}

bool cPortBPlusMADIMk2Driver::SetMADIRxConfig(UBYTE link, const sMADIRxConfig& config)
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Invalid Link");
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // An identical configuration counts as accepted but causes no update.
    if (SameRxConfig(config, mRxConfig[link]))
    {
        return true;
    }
    // Must be compared before the new configuration overwrites the old one. Only the rate mode
    // affects channel offsets, so only it asks for a map rebuild.
    if (config.mRateMode != mRxConfig[link].mRateMode)
    {
        mReceiveRateChanged = true;
    }
    mRxConfig[link] = config;
    mConfigUpdatePending.store(true);
    return true;
}

bool cPortBPlusMADIMk2Driver::SetInputRouting(const UBYTE* sources, bool apply)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // All blocks are checked before any is stored, so a refused routing leaves the old one whole.
    for (UBYTE block = 0; block < kInputBlocks; ++block)
    {
        const UBYTE source = sources[block];
        if (source >= kLinks)
        {
            DEBUG_ERR_TRACE("Input block %d, source %d out of range.", int(block), int(source));
            return false;
        }
        // An odd number is the second link of its pair: source 3 belongs to pair 1 and is refused
        // while that pair is redundant.
        if ((source & 1) != 0 && mRedundant[source / 2])
        {
            DEBUG_ERR_TRACE("Input block %d, cannot route from second link of pair %d that is in redundant mode.",
                            int(block), int(source / 2));
            return false;
        }
    }
    // Sources {0, 0, 2, 2} mark pairs 0 and 1 as used, which gives configuration byte 1 the bits
    // 0x60 and byte 2 neither of them.
    std::array<bool, kPairs> used{{false, false, false, false}};
    for (UBYTE block = 0; block < kInputBlocks; ++block)
    {
        mInputRouting[block] = sources[block];
        used[sources[block] / 2] = true;
    }
    if (used != mInputPairUsed)
    {
        mInputPairUsed = used;
        RecomputeConfigByte(1);
        RecomputeConfigByte(2);
        mConfigUpdatePending.store(true);
    }
    // Without apply the routing is kept but the map stays as it was until the next rebuild.
    if (apply)
    {
        SetupChannelMapLocked();
    }
    return true;
}

bool cPortBPlusMADIMk2Driver::CheckOutputLink(const UBYTE* blocks, UBYTE link) const
{
    // The caller passes a link below kLinks and an array with an entry for each link.
    if (blocks[link] >= kOutputBlocks)
    {
        DEBUG_ERR_TRACE("Link %d, output channel %d out of range.", int(link), int(blocks[link]));
        return false;
    }
    return true;
}

bool cPortBPlusMADIMk2Driver::SetOutputRouting(const UBYTE* blocks, bool apply)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (UBYTE pair = 0; pair < kPairs; ++pair)
    {
        const UBYTE even = UBYTE(2 * pair);
        const UBYTE odd = UBYTE(even + 1);
        if (!CheckOutputLink(blocks, even) || !CheckOutputLink(blocks, odd))
        {
            return false;
        }
        // Both links of a redundant pair must carry the same output block; with pair 1 redundant,
        // links 2 and 3 have to match.
        if (mRedundant[pair] && blocks[even] != blocks[odd])
        {
            DEBUG_ERR_TRACE("Link %d, outputs in a pair must have the same output routing when in redundant mode.",
                            int(odd));
            return false;
        }
    }
    // Reached only when all four pairs have passed, so a refusal changes nothing.
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        mOutputRouting[link] = blocks[link];
    }
    if (apply)
    {
        SetupChannelMapLocked();
    }
    return true;
}

void cPortBPlusMADIMk2Driver::SetControlReg(UBYTE)
{
    // The argument is ignored; the call only opens the gate at the top of USBSetup.
    mControlRegSet.store(true);
}

sMADIStatus cPortBPlusMADIMk2Driver::GetMADIStatus(UBYTE link)
{
    if (link >= kLinks)
    {
        DEBUG_ERR_TRACE("Invalid Link, returning status for Link 0");
        link = 0;
    }
    // Asking for link 0 also requests a configuration cycle, so a caller that scans the links in
    // turn requests one per scan. An invalid link, replaced by 0, does the same. The value
    // returned is the one already held.
    if (link == 0)
    {
        mConfigUpdatePending.store(true);
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mLinkStatus[link];
}

// ---------------------------------------------------------------- the channel map

void cPortBPlusMADIMk2Driver::WriteMapEntry(UWORD index, UBYTE sourceDevice, UWORD sourceChannel,
                                            UBYTE destinationDevice, UWORD destinationChannel)
{
    sMADIMk2ChannelMapEntry& entry = mChannelMap[index];
    // Only a new source marks the entry, because the word sent to the router holds no destination.
    // The mark is never cleared here, so an unsent change is not lost when the map is rebuilt.
    if (entry.mSourceDevice != sourceDevice || entry.mSourceChannel != sourceChannel)
    {
        entry.mDirty = true;
    }
    entry.mSourceDevice = sourceDevice;
    entry.mSourceChannel = sourceChannel;
    entry.mDestinationDevice = destinationDevice;
    entry.mDestinationChannel = destinationChannel;
    entry.mInUse = true;
}

void cPortBPlusMADIMk2Driver::SetupChannelMap()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    SetupChannelMapLocked();
}

void cPortBPlusMADIMk2Driver::SetupChannelMapLocked()
{
    constexpr UBYTE kBlock = kChannelsPerBlock;
    // Cleared first so that a pair drops its mark once no block uses its odd link. The caller
    // holds mLock. The loops fill entries 0-127 for inputs, then 128-383 and 384-639 for the two
    // output columns.
    mRouterBytes.fill(0);
    for (UBYTE block = 0; block < kInputBlocks; ++block)
    {
        const UBYTE link = mInputRouting[block];
        const bool odd = (link & 1) != 0;
        const bool fast = mRxConfig[link].mRateMode != 0;
        // With a nonzero rate mode the link's parity picks the channels, otherwise the block's
        // does. For routing {0, 0, 2, 2} and rate mode 0, block 1 takes channels 32-63 of device
        // 0; with a nonzero mode it takes 0-31, the same as block 0.
        const UWORD offset = ((odd && fast) || (!fast && (block & 1) != 0)) ? kBlock : 0;
        if (odd && fast)
        {
            mRouterBytes[link / 2] = kRouterByteOddLink;
        }
        for (UBYTE c = 0; c < kBlock; ++c)
        {
            // The entry number equals the engine channel: block 2, channel 5 is entry 69.
            WriteMapEntry(UWORD(kBlock * block + c), kLinkDevices[link].mPair, UWORD(offset + c), kEngineDevice,
                          UWORD(kBlock * block + c));
        }
    }
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        // Link 3 on output block 1: entries 224-255 take engine channels 64-95 to channels 32-63
        // of device 3, and entries 480-511 take engine channels 32-63 to channels 0-31 of device
        // 5.
        const UWORD oddOffset = (link & 1) != 0 ? kBlock : 0;
        const UWORD blockStart = UWORD(kBlock * mOutputRouting[link]);
        for (UBYTE c = 0; c < kBlock; ++c)
        {
            WriteMapEntry(UWORD(128 + kBlock * link + c), kEngineDevice, UWORD(blockStart + oddOffset + c),
                          kLinkDevices[link].mFirstColumn, UWORD(oddOffset + c));
            WriteMapEntry(UWORD(384 + kBlock * link + c), kEngineDevice, UWORD(blockStart + c),
                          kLinkDevices[link].mSecondColumn, c);
        }
    }
    mChannelMapDirty = true;
}

bool cPortBPlusMADIMk2Driver::WriteDirtyEntries()
{
    // Changed words are gathered under the lock and sent after it is released. Entries start out
    // dirty, so the first pass sends all 896, including those no routing fills.
    std::vector<std::pair<UWORD, ULONG>> writes;
    {
        std::lock_guard<std::recursive_mutex> guard(mLock);
        if (!mChannelMapDirty)
        {
            return false;
        }
        // Cleared before the scan and under the lock, so a rebuild that comes in during the router
        // writes sets it again for a later cycle.
        mChannelMapDirty = false;
        for (UWORD i = 0; i < kChannelMapSize; ++i)
        {
            sMADIMk2ChannelMapEntry& entry = mChannelMap[i];
            if (entry.mDirty)
            {
                // Source device from bit 24, source channel from bit 13, and 0x1000 unless the
                // entry is off: device 3, channel 32 gives 0x03041000.
                const ULONG value = (ULONG(entry.mSourceDevice) << 24) + (ULONG(entry.mSourceChannel) << 13) +
                                    (entry.mOff ? 0 : 0x1000u);
                writes.emplace_back(i, value);
                entry.mDirty = false;
            }
        }
    }
    // The router is called without the driver's lock.
    for (const auto& write : writes)
    {
        mRouter.WriteChannelMap(write.first, write.second);
    }
    return true;
}

// ---------------------------------------------------------------- the cycle

bool cPortBPlusMADIMk2Driver::USBSetup()
{
    if (!mControlRegSet.load())
    {
        return false;
    }
    if (mRouterSequenceUpdatePending)
    {
        // No sequence table is kept here: the router's sequence memory keeps what it holds.
        mRouter.UpdateSequenceRAM(nullptr);
        mRouterSequenceUpdatePending = false;
        return false;
    }
    // Map changes go first; a pending configuration update stays pending for a later cycle.
    if (WriteDirtyEntries())
    {
        return false;
    }
    // The request is taken before the settings are read, so a setter that runs afterwards raises a
    // fresh one.
    if (mConfigUpdatePending.exchange(false))
    {
        std::lock_guard<std::recursive_mutex> guard(mLock);
        for (UBYTE link = 0; link < kLinks; ++link)
        {
            mReceiveConfigBytes[link] = MADICommon::MADIRxConfigToUBYTE(mRxConfig[link]);
        }
        return true;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // A rate change also raises the configuration request, so that is served first. The map is
    // rebuilt in a later cycle and its entries are sent in the one after.
    if (mReceiveRateChanged)
    {
        SetupChannelMapLocked();
        mReceiveRateChanged = false;
    }
    return false;
}

void cPortBPlusMADIMk2Driver::USBReturn()
{
    // Nothing is read from the card: the status block decodes as all zero.
    const UBYTE block[kLinkStatusBlockLength] = {};
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (UBYTE link = 0; link < kLinks; ++link)
    {
        // Three bytes per link, highest first: link 7 uses bytes 21 to 23, the end of the 24-byte
        // block.
        const UBYTE* bytes = &block[3 * link];
        mLinkStatus[link] = MADICommon::ULONGToMADIStatus(ULONG(bytes[0]) << 16 | ULONG(bytes[1]) << 8 | bytes[2]);
    }
}

// ---------------------------------------------------------------- readers

UBYTE cPortBPlusMADIMk2Driver::GetSyncSourceLinkNumber() const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mSyncSourceLink;
}

bool cPortBPlusMADIMk2Driver::GetEnableRedundant(UBYTE pair) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // The range test comes first, so an invalid pair answers false without touching the array.
    return pair < kPairs && mRedundant[pair];
}

UBYTE cPortBPlusMADIMk2Driver::GetConfigByte(UBYTE pair) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return pair < kPairs ? mConfigBytes[pair] : 0;
}

UBYTE cPortBPlusMADIMk2Driver::GetReceiveConfigByte(UBYTE link) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return link < kLinks ? mReceiveConfigBytes[link] : 0;
}

UBYTE cPortBPlusMADIMk2Driver::GetRouterByte(UBYTE pair) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return pair < kPairs ? mRouterBytes[pair] : 0;
}

bool cPortBPlusMADIMk2Driver::GetInputPairUsed(UBYTE pair) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return pair < kPairs && mInputPairUsed[pair];
}

sMADIRxConfig cPortBPlusMADIMk2Driver::GetMADIRxConfig(UBYTE link) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // An invalid link yields link 0's configuration.
    return mRxConfig[link < kLinks ? link : 0];
}

std::array<UBYTE, cPortBPlusMADIMk2Driver::kInputBlocks> cPortBPlusMADIMk2Driver::GetInputRouting() const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mInputRouting;
}

std::array<UBYTE, cPortBPlusMADIMk2Driver::kLinks> cPortBPlusMADIMk2Driver::GetOutputRouting() const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mOutputRouting;
}

sMADIMk2ChannelMapEntry cPortBPlusMADIMk2Driver::GetChannelMapEntry(UWORD index) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // An index past the map yields a default entry, which reads as dirty and not in use.
    return index < kChannelMapSize ? mChannelMap[index] : sMADIMk2ChannelMapEntry();
}
