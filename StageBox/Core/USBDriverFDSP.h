#pragma once

// The command path to the engine's FPGA signal processors: one command ring
// per processor that the processor handles fill with address/data commands,
// program loads and microcode writes. On this machine the engine rack's
// device manager has no device open, so nothing is stored or written: every
// command is dropped, and handed to the installed write sinks if any
// (DSPWriteSink.h). A test's stand-in board (an open stream handed to the
// manager) gets the rings filled and the requests written.
// Owned by the audio core, created before the handles and deleted after
// them. Commands are stored under the driver's recursive lock (the message
// thread and the USB side both write); program loads and read-back checks
// hold the USB manager's lock instead, which keeps start cycles out.
#include "JVNet/Core/Types.h"
#include "Common/USBDriverBase.h"
#include "StageBox/Core/FPGAProcessors.h"

#include <atomic>
#include <memory>
#include <mutex>

class cUSBManager;

// What the path knows of each processor, indexed by its identity.
struct sFDSPProcessorConstants
{
    UWORD mRingCapacity;    // commands
    UWORD mProgramWords;
    UWORD mProgramStart;    // program address of word 0
    UBYTE mProgramSelect;   // SPI frame byte: chip select, six bytes per word, burst write
    UBYTE mSecondHeader;
    bool mAudioMicroCode;   // takes the audio processor microcode
    UBYTE mMicroCodeSelect; // SPI frame byte for it: two bytes per word
    bool mReadBack;         // its program can be read back and compared
};

extern const sFDSPProcessorConstants kFDSPProcessorConstants[FPGA_NUMBER_OF_PROCESSORS];

class cUSBDriverFDSP : public cUSBDriverBase
{
public:
    static constexpr UBYTE kMaximumCommandWords = 6;
    static constexpr UWORD kMaximumProgramChunkWords = 84;
    static constexpr UWORD kMaximumReadBackChunkWords = 56;
    static constexpr UWORD kMaximumTransactionBytes = 482;
    static constexpr UWORD kMicroCodeAddress = 0xC000;
    static constexpr UBYTE kMixerMicroCodeBytes = 5;
    static constexpr UBYTE kAudioProcessorMicroCodeBytes = 52;
    static constexpr UBYTE kBusDevice = 0x3E;

    struct sFDSPCommand
    {
        UWORD mAddress;
        ULONG mData[kMaximumCommandWords];
        UBYTE mCount;
    };

    // One processor's ring of commands. Not locked: the driver's lock guards it. Its records (up
    // to a megabyte) are made when the first command is stored.
    class cFDSPCommandBuffer
    {
    public:
        cFDSPCommandBuffer(eFPGAProcessors processor, UWORD capacity);
        virtual ~cFDSPCommandBuffer();

        cFDSPCommandBuffer(const cFDSPCommandBuffer&) = delete;
        cFDSPCommandBuffer& operator=(const cFDSPCommandBuffer&) = delete;

        // Stores the command at the write index and returns the new write index. A command of more
        // than six words is refused with a trace: a record holds six; so is a command for a ring that
        // already holds capacity - 1 unsent commands.
        UWORD SetFDSPCommand(UWORD address, const ULONG* words, UBYTE count);
        bool BufferNotEmpty() const { return mWriteIndex != mReadIndex; }
        // The command at the read index; an empty record while nothing was ever stored.
        const sFDSPCommand& GetOutFDSPCommand() const;
        void OutFDSPCommandSent();
        UWORD TotalCommands() const;

        eFPGAProcessors GetProcessor() const { return mProcessor; }
        UWORD GetCapacity() const { return mCapacity; }
        // Whether the records exist: they are made with the first command stored, since a path
        // with no board behind it (the offline editor's) stores none.
        bool HoldsRecords() const { return mRecords != nullptr; }

    private:
        eFPGAProcessors mProcessor;
        UWORD mCapacity;
        std::unique_ptr<sFDSPCommand[]> mRecords;
        UWORD mWriteIndex = 0;
        UWORD mReadIndex = 0;
    };

    explicit cUSBDriverFDSP(cUSBManager* manager);
    ~cUSBDriverFDSP() override;

    // One command of count (1 to 6) words for consecutive addresses from address. Does nothing
    // while disabled; a processor value above 7 or more than six words is refused with a trace.
    void SetDSPCommand(eFPGAProcessors processor, UWORD address, const ULONG* words, UBYTE count);
    // One-word commands, each exactly as SetDSPCommand(processor, address, &value, 1) in turn,
    // for the cost of one: the checks and the lock are taken once for the lot.
    void SetDSPWords(eFPGAProcessors processor, const sDSPWord* words, UWORD count);

    void SetOffline(bool offline) override;
    bool USBSetup() override;
    void USBReturn() override;

    // Takes one transaction from every ring that holds commands; true when any did.
    bool CheckDSPCommandBuffers();
    // Takes one transaction from one ring, without the lock: the caller holds it.
    void SendAtomicTransaction(eFPGAProcessors processor);

    void WriteMixerMicroCode();
    void WriteAudioProcessorMicroCode(eFPGAProcessors processor);
    // code holds the processor's whole program (kFDSPProcessorConstants[..].mProgramWords words).
    void LoadDSPProgramCode(eFPGAProcessors processor, const ULONGLONG* code);
    bool CheckDSPProgramCode(eFPGAProcessors processor, const ULONGLONG* code);

    bool IsEnabled() const { return mEnabled.load(); }
    const cFDSPCommandBuffer& GetCommandBuffer(eFPGAProcessors processor) const;
    std::recursive_mutex& GetLock() { return mLock; }

    // ---- request layouts (big-endian, bus transfer header first); each returns the bytes written

    // One program chunk of count (1 to 84) words; request holds 6 * count + 14 bytes.
    static UWORD BuildProgramLoadRequest(eFPGAProcessors processor, UWORD address, const ULONGLONG* words,
                                         UWORD count, UBYTE* request);
    // One read-back chunk of count (1 to 56) words; request holds 9 * count + 16 bytes.
    static UWORD BuildReadBackRequest(UWORD address, UWORD count, UBYTE* request);
    // Word index of a read-back reply.
    static ULONGLONG ReadBackReplyWord(const UBYTE* reply, UWORD index);
    // 19 bytes.
    static UWORD BuildMixerMicroCodeRequest(UBYTE* request);
    // 66 bytes; processor is one of 1, 2, 3, 6 and 7.
    static UWORD BuildAudioProcessorMicroCodeRequest(eFPGAProcessors processor, UBYTE* request);

private:
    void TakeTransaction(cFDSPCommandBuffer& buffer);
    bool WriteRequest(const UBYTE* request, UWORD length);

    std::recursive_mutex mLock;
    std::unique_ptr<cFDSPCommandBuffer> mBuffers[FPGA_NUMBER_OF_PROCESSORS];
    std::atomic<bool> mEnabled{true};
};
