/*
 * Builds the FX router's fixed routing table and writes it to the FPGA once, during construction.
 * The sequence definition gives each destination a slot; SlotOf finds that slot again from an
 * endpoint type and number, and Assign gives it a source. Three configure steps wire the FX
 * processors, the main router and the FX units, and WriteTable then sends the packed entries over
 * the SPI slave.
 */
#include "StageBox/Core/FXRouterDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAControlBus.h"
#include "StageBox/Core/FPGASPISlaveDriver.h"
#include "StageBox/Core/GenericUSBSPIDriver.h"

#include <vector>

using FPGAControlBus::sDataWord;

namespace
{
constexpr UBYTE kNumberOfFXChannels = 16;
// FX unit inputs and outputs per FX channel.
constexpr UWORD kFXUnitPortsPerChannel = 8;
constexpr UBYTE kPriority = 16;
constexpr UBYTE kKickPeriod = 0;
constexpr UBYTE kSequenceWordBytes = 2;
constexpr UBYTE kRoutingWordBytes = 4;
} // namespace

// Before C++17, looping over a static constexpr array needs this definition outside the class.
constexpr cFXRouterDriver::sSequenceDefinition cFXRouterDriver::mSequenceRAMDefinition[];

// The transport's initializer uses mSlave, so the slave must be declared before it in the class.
// The processor groups are looked up by eProcessorGroup, so their order here must match that
// enumeration.
cFXRouterDriver::cFXRouterDriver(cUSBManager* usb)
    : mSlave(std::make_unique<cFPGASPISlaveDriver>(kChipSelect, true)),
      mTransport(std::make_unique<cGenericUSBSPIDriver>(USB_DRIVER_FX_ROUTER_SPI, usb, mSlave.get(), kBusRegister,
                                                        kBusDevice, kPriority, kKickPeriod, 0, nullptr, true)),
      mProcessorGroups{INPUT_FROM_FX_PROC_FX_SEND_L, INPUT_FROM_FX_PROC_FX_SEND_R, INPUT_FROM_FX_PROC_FX_RTN_L,
                       INPUT_FROM_FX_PROC_FX_RTN_R,  INPUT_FROM_FX_PROC_PAFL1_L,   INPUT_FROM_FX_PROC_PAFL1_R,
                       INPUT_FROM_FX_PROC_PAFL2_L,   INPUT_FROM_FX_PROC_PAFL2_R}
{
    mSlave->SetCore(this);
    mSlave->SetTransport(mTransport.get());
    FillSequence();
    ConfigureFXProcessingInputs();
    ConfigureMainRouterInputs();
    ConfigureFXUnitInputs();
    // Must come last: an assignment made after it would stay in memory only.
    WriteTable();
}

cFXRouterDriver::~cFXRouterDriver()
{
    // The transport unregisters before its slave goes.
    mTransport.reset();
    mSlave.reset();
}

bool cFXRouterDriver::TransactionsPending(bool)
{
    // The table is written directly by the constructor, so there is never queued work to report.
    return false;
}

bool cFXRouterDriver::DoNextTransaction()
{
    return false;
}

UWORD cFXRouterDriver::SequenceWord(const sRoutingEntry& entry)
{
    // Bit 15 marks the slot as used, bits 11 to 14 hold the type and bits 0 to 10 the number. A
    // used entry of type 2, number 5 gives 0x9005.
    return UWORD((entry.mSequenceUsed ? 0x8000 : 0) | ((entry.mSequenceType & 0x0F) << 11) |
                 (entry.mSequenceNumber & 0x07FF));
}

ULONG cFXRouterDriver::RoutingWord(const sRoutingEntry& entry)
{
    // The type starts at bit 24, the number fills bits 13 to 23, and bit 12 is set while the
    // source is on. Type 3, number 5, switched on, gives 0x0300B000.
    return (ULONG(entry.mSourceType) << 24) | ((ULONG(entry.mSourceNumber) & 0x07FF) << 13) |
           (entry.mSourceOff ? 0 : 0x1000);
}

void cFXRouterDriver::FillSequence()
{
    UWORD slot = 0;
    for (const sSequenceDefinition& row : mSequenceRAMDefinition)
    {
        // The slot runs on from row to row, and SlotOf depends on this same numbering.
        for (UWORD k = 0; k < row.mCount; ++k, ++slot)
        {
            if (slot >= kNumberOfEntries)
            {
                DEBUG_ERR_TRACE("ChannelMap size exceeded!");
                continue;
            }
            sRoutingEntry& entry = mEntries[slot];
            entry.mSequenceType = row.mType;
            entry.mSequenceNumber = UWORD(row.mFirst + row.mStep * k);
            entry.mSequenceUsed = true;
        }
    }
}

// The reverse of FillSequence. With a row starting at slot 10, first number 0, step 2 and count 4,
// number 6 gives slot 13, while number 5 is not in the row.
UWORD cFXRouterDriver::SlotOf(eEndpointType type, UWORD number)
{
    UWORD base = 0;
    for (const sSequenceDefinition& row : mSequenceRAMDefinition)
    {
        // A step of 0 would make the remainder and division below divide by zero.
        const UWORD step = row.mStep != 0 ? row.mStep : 1;
        if (row.mType == type && number >= row.mFirst && (number - row.mFirst) % step == 0 &&
            (number - row.mFirst) / step < row.mCount)
        {
            return UWORD(base + (number - row.mFirst) / step);
        }
        base = UWORD(base + row.mCount);
    }
    // Not found is reported as one past the last slot, which Assign refuses with a trace.
    return kNumberOfEntries;
}

void cFXRouterDriver::Assign(UWORD slot, UBYTE sourceType, UWORD sourceNumber)
{
    if (slot >= kNumberOfEntries)
    {
        DEBUG_ERR_TRACE("FX router slot %d out of range", int(slot));
        return;
    }
    sRoutingEntry& entry = mEntries[slot];
    entry.mSourceType = sourceType;
    entry.mSourceNumber = sourceNumber;
    entry.mChanged = true;
    entry.mSourceOff = false;
}

void cFXRouterDriver::Assign(UWORD slot, const sSourceGroup& group, UWORD index)
{
    Assign(slot, group.mType, UWORD(group.mFirst + index));
}

void cFXRouterDriver::ConfigureFXProcessingInputs()
{
    const auto input = [](UWORD number) { return SlotOf(ENDPOINT_FX_CHANNEL_PROCESSOR, number); };
    for (UWORD c = 0; c < kNumberOfFXChannels; ++c)
    {
        // The FX send bus pair.
        Assign(input(c), INPUTS_FROM_MAIN_ROUTER, UWORD(2 * c));
        Assign(input(UWORD(16 + c)), INPUTS_FROM_MAIN_ROUTER, UWORD(2 * c + 1));
        // The FX unit's four outputs.
        for (UWORD output = 0; output < 4; ++output)
        {
            // Inputs are grouped by output, sources by unit: channel 3, output 2 is input 67, fed
            // from FX unit port 26.
            Assign(input(UWORD(32 + 16 * output + c)), INPUTS_FROM_FX_UNITS,
                   UWORD(kFXUnitPortsPerChannel * c + output));
        }
        // The PAFL chains run on from the previous channel; channel 0 starts them.
        if (c == 0)
        {
            continue;
        }
        const eProcessorGroup chain[] = {PAFL1_L, PAFL1_R, PAFL2_L, PAFL2_R};
        for (UWORD link = 0; link < 4; ++link)
        {
            // For channel 3, link 1 is input 115, fed by the PAFL1_R output of channel 2.
            Assign(input(UWORD(96 + 16 * link + c)), mProcessorGroups[chain[link]], UWORD(c - 1));
        }
    }
}

void cFXRouterDriver::ConfigureMainRouterInputs()
{
    const auto channel = [](UWORD number) { return SlotOf(ENDPOINT_MAIN_ROUTER, number); };
    for (UWORD c = 0; c < kNumberOfFXChannels; ++c)
    {
        Assign(channel(UWORD(2 * c)), mProcessorGroups[FX_RTN_L], c);
        Assign(channel(UWORD(2 * c + 1)), mProcessorGroups[FX_RTN_R], c);
    }
    // The ends of the PAFL chains, at the last FX channel, become the mixing matrix's FX PAFL listens.
    const eProcessorGroup ends[] = {PAFL1_L, PAFL1_R, PAFL2_L, PAFL2_R};
    for (UWORD end = 0; end < 4; ++end)
    {
        // Main router inputs 32 to 35 follow the 32 return channels.
        Assign(channel(UWORD(32 + end)), mProcessorGroups[ends[end]], kNumberOfFXChannels - 1);
    }
}

void cFXRouterDriver::ConfigureFXUnitInputs()
{
    const auto input = [](UWORD number) { return SlotOf(ENDPOINT_FX_UNITS, number); };
    for (UWORD c = 0; c < kNumberOfFXChannels; ++c)
    {
        // Only the first two of each unit's eight ports are assigned: channel 3 feeds ports 24 and
        // 25.
        Assign(input(UWORD(kFXUnitPortsPerChannel * c)), mProcessorGroups[FX_SEND_L], c);
        Assign(input(UWORD(kFXUnitPortsPerChannel * c + 1)), mProcessorGroups[FX_SEND_R], c);
    }
}

void cFXRouterDriver::WriteTable()
{
    std::vector<sDataWord> sequence(kNumberOfEntries);
    std::vector<sDataWord> routing(kNumberOfEntries);
    for (UWORD slot = 0; slot < kNumberOfEntries; ++slot)
    {
        // Both words of a slot use the same index, which ties each destination to its source.
        sequence[slot].mValue = SequenceWord(mEntries[slot]);
        routing[slot].mValue = RoutingWord(mEntries[slot]);
    }
    mSlave->BurstWrite(kSequenceWordsAddress, kNumberOfEntries, kSequenceWordBytes, sequence.data());
    mSlave->BurstWrite(kRoutingWordsAddress, kNumberOfEntries, kRoutingWordBytes, routing.data());
}
