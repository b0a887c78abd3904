#pragma once

// The FX board's routing FPGA: 512 output slots that connect the main router,
// the FX channel processor and the FX units. The constructor builds the one
// fixed table (the FX send pairs into the FX channels and units, the returns
// and the ends of the two PAFL chains back to the main router) and writes it;
// nothing changes afterwards, so it has no transactions. Created and deleted
// by the audio core under the message-poll lock; no lock of its own.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGACoreBase.h"

#include <memory>

class cFPGASPISlaveDriver;
class cGenericUSBSPIDriver;
class cUSBManager;

class cFXRouterDriver : public cFPGACoreBase
{
public:
    static constexpr UWORD kNumberOfEntries = 512;
    static constexpr UWORD kNumberOfSequenceDefinitions = 3;
    static constexpr UWORD kSequenceWordsAddress = 0x8000;
    static constexpr UWORD kRoutingWordsAddress = 0x0000;
    static constexpr UBYTE kChipSelect = 1;
    static constexpr UWORD kBusRegister = 0x1800;
    static constexpr UBYTE kBusDevice = 62;

    // Both ends of a route: what feeds a slot and where the slot goes.
    enum eEndpointType : UBYTE
    {
        ENDPOINT_FX_CHANNEL_PROCESSOR = 0,
        ENDPOINT_FX_UNITS = 1,
        ENDPOINT_MAIN_ROUTER = 2,
    };

    struct sRoutingEntry
    {
        UBYTE mSourceType = 255;
        UWORD mSourceNumber = 255;
        UBYTE mSequenceType = 255;
        UWORD mSequenceNumber = 255;
        bool mSequenceUsed = false;
        bool mChanged = true;
        bool mSourceOff = true;
    };

    // A run of destinations: count slots of type from first on, step apart.
    struct sSequenceDefinition
    {
        UBYTE mType;
        UWORD mFirst;
        UWORD mCount;
        UBYTE mStep;
    };

    // A run of sources of one type.
    struct sSourceGroup
    {
        UBYTE mType;
        UWORD mFirst;
        UWORD mCount;
    };

    static constexpr sSequenceDefinition mSequenceRAMDefinition[kNumberOfSequenceDefinitions] = {
        {ENDPOINT_MAIN_ROUTER, 0, 128, 1},
        {ENDPOINT_FX_CHANNEL_PROCESSOR, 0, 256, 1},
        {ENDPOINT_FX_UNITS, 0, 128, 1},
    };

    static constexpr sSourceGroup INPUTS_FROM_FX_UNITS = {ENDPOINT_FX_UNITS, 0, 128};
    static constexpr sSourceGroup INPUTS_FROM_MAIN_ROUTER = {ENDPOINT_MAIN_ROUTER, 0, 32};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_FX_SEND_L = {ENDPOINT_FX_CHANNEL_PROCESSOR, 0, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_FX_SEND_R = {ENDPOINT_FX_CHANNEL_PROCESSOR, 32, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_FX_RTN_L = {ENDPOINT_FX_CHANNEL_PROCESSOR, 64, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_FX_RTN_R = {ENDPOINT_FX_CHANNEL_PROCESSOR, 96, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_PAFL1_L = {ENDPOINT_FX_CHANNEL_PROCESSOR, 128, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_PAFL1_R = {ENDPOINT_FX_CHANNEL_PROCESSOR, 160, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_PAFL2_L = {ENDPOINT_FX_CHANNEL_PROCESSOR, 192, 16};
    static constexpr sSourceGroup INPUT_FROM_FX_PROC_PAFL2_R = {ENDPOINT_FX_CHANNEL_PROCESSOR, 224, 16};

    // The processor's output groups, in the order the object keeps them.
    enum eProcessorGroup : UBYTE
    {
        FX_SEND_L = 0,
        FX_SEND_R,
        FX_RTN_L,
        FX_RTN_R,
        PAFL1_L,
        PAFL1_R,
        PAFL2_L,
        PAFL2_R,
        NUMBER_OF_PROCESSOR_GROUPS,
    };

    // Builds the table and writes it over usb (which may be null: nothing is then sent).
    explicit cFXRouterDriver(cUSBManager* usb);
    ~cFXRouterDriver() override;

    // The table never changes after construction.
    bool TransactionsPending(bool kicked) override;
    bool DoNextTransaction() override;

    const sRoutingEntry& GetEntry(UWORD slot) const { return mEntries[slot % kNumberOfEntries]; }
    UWORD GetNumberOfSequenceDefinitions() const { return mNumberOfSequenceDefinitions; }
    const sSourceGroup& GetProcessorGroup(eProcessorGroup group) const { return mProcessorGroups[group]; }

    // The words the FPGA takes for an entry.
    static UWORD SequenceWord(const sRoutingEntry& entry);
    static ULONG RoutingWord(const sRoutingEntry& entry);

private:
    void FillSequence();
    void ConfigureFXProcessingInputs();
    void ConfigureMainRouterInputs();
    void ConfigureFXUnitInputs();
    // Slot of a destination of the fixed sequence.
    static UWORD SlotOf(eEndpointType type, UWORD number);
    void Assign(UWORD slot, UBYTE sourceType, UWORD sourceNumber);
    void Assign(UWORD slot, const sSourceGroup& group, UWORD index);
    void WriteTable();

    std::unique_ptr<cFPGASPISlaveDriver> mSlave;
    std::unique_ptr<cGenericUSBSPIDriver> mTransport;
    UWORD mNumberOfSequenceDefinitions = kNumberOfSequenceDefinitions;
    sRoutingEntry mEntries[kNumberOfEntries];
    sSourceGroup mProcessorGroups[NUMBER_OF_PROCESSOR_GROUPS];
};
