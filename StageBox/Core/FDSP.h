#pragma once

// An FDSP core: DSP channels that share one 16-bit word address space
// (coefficients, program memory, microcode, constants, flags, maths table,
// meters). Writes go either into the command queue, emptied one transaction
// at a time by the transport (queued mode, the engine's), or straight out as
// one pattern write each (polled mode). The subclass supplies the transfers.
//
// Writes come from the FX engine on the syscall thread, transactions from the
// transport's start cycles: the queue and each transaction's gathering hold
// the core's recursive lock; no transfer is made under it. Owned by the audio
// core, which builds and deletes it under the message-poll lock.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FDSPTypes.h"
#include "StageBox/Core/FPGACoreBase.h"

#include <memory>
#include <mutex>

class cFDSPCommandQueue;

class cFDSP : public cFPGACoreBase
{
public:
    static constexpr UBYTE kMicrocodeWords = 32;
    static constexpr UWORD kProgramAddress = 0x8000;
    static constexpr UWORD kMicrocodeAddress = 0xC000;
    static constexpr UWORD kConstantsAddress = 0xE000;
    static constexpr UWORD kFlagsAddress = 0xE080;
    static constexpr UWORD kMathsTableAddress = 0xE100;
    static constexpr UWORD kRunMaskAddress = 0xE180;
    static constexpr UWORD kDebugReadAddress = 0xE200;
    static constexpr UWORD kMeteringBankToggleAddress = 0xE300;
    static constexpr UWORD kMetersAddress = 0xE000;
    static constexpr UBYTE kCoefficientBytes = 6;
    static constexpr UBYTE kBiquadBytes = 4;
    static constexpr UBYTE kProgramWordBytes = 6;
    static constexpr UBYTE kWordBytes = 4;
    // Bytes of a transaction per queued pair.
    static constexpr UWORD kBytesPerPair = 10;
    // Writes of a group that travel together.
    static constexpr UWORD kGroupPairs = 5;
    // Unforced asks for pending work after a forced one that may still answer.
    static constexpr ULONG kUnforcedAsks = 15;

    // Sent as the microcode; its contents belong to the processor design, any words serve here.
    static const FPGAControlBus::sDataWord MICROCODE[kMicrocodeWords];

    // Sends nothing. transactionBytes and the queue matter in queued mode only.
    cFDSP(UBYTE devices, UBYTE channelsPerDevice, const FDSP::sFDSPConfiguration& configuration,
          FDSP::eTransactionMode mode, UWORD transactionBytes, ULONG queueCapacity, bool queueOption);
    ~cFDSP() override;

    // The microcode, then the maths table.
    void Init();

    // force: a fresh ask, after which kUnforcedAsks more may report the queue.
    bool TransactionsPending(bool force) override;
    // One transaction from the queue; false when nothing was sent.
    bool DoNextTransaction() override;

    bool IsCommandQueueEmpty() const;
    UWORD LongestCommandQueueSeen() const;
    void ResetLongestCommandQueueSeen();

    // ---- writes (queued or at once, by the mode); channel arguments are not checked
    void WriteConstant(ULONG index, ULONG value);
    void WriteMathTableEntry(ULONG index, ULONG value);
    // A channel past the last is traced and ignored, as is a flag past the flag word.
    void WriteFlag(UBYTE channel, ULONG flag, bool set);
    void ClearFlags(UBYTE channel);
    // group: the first of five writes that must travel in one transaction.
    void WriteCoef(UBYTE channel, ULONG coefficient, ULONG value, bool group, bool secondFlag);
    void WriteOneBiquad(UBYTE channel, UWORD coefficient, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4);
    // 5 * count words from values.
    void WriteMultipleBiquadCoefs(UBYTE channel, ULONG firstCoefficient, UBYTE count, const ULONG* values);
    void GenericWrite(const FPGAControlBus::sAddressDataPair& pair);
    // Queued as one block; in polled mode, one burst write at once.
    void LoadProgramCode(const FPGAControlBus::sAddressDataBlockPair& block);

    // ---- transfers at once
    void WriteOneProgramLocation(UWORD address, ULONGLONG word);
    void ToggleMeteringBank();
    virtual bool ReadMultipleMeters(UBYTE channel, UWORD first, UWORD count, FPGAControlBus::sDataWord* out);
    ULONG ReadSingleMeter(UBYTE channel, UWORD meter);
    void WriteDebugReadAddress(UWORD address);
    ULONGLONG ReadDebugLocation();

    virtual bool BurstWrite(UWORD address, UWORD count, UBYTE bytesPerWord,
                            const FPGAControlBus::sDataWord* words) = 0;
    virtual bool PatternWrite(UWORD count, UBYTE bytesPerWord, const FPGAControlBus::sAddressDataPair* pairs) = 0;
    virtual bool BurstRead(UWORD address, UWORD count, UBYTE bytesPerWord, FPGAControlBus::sDataWord* out) = 0;
    virtual void LoadMicroCode();
    virtual void LoadMathTable();
    virtual void LoadDefaultConstants() = 0;

    // Entry i of the maths table: ln(2^i) / 16 with 28 fractional bits, bits 0-3 cleared.
    static ULONG MathTableEntry(UBYTE index);

    UBYTE GetChannelCount() const { return UBYTE(mDevices * mChannelsPerDevice); }
    UBYTE GetDevices() const { return mDevices; }
    UBYTE GetChannelsPerDevice() const { return mChannelsPerDevice; }
    FDSP::eTransactionMode GetTransactionMode() const { return mMode; }
    UWORD GetMaximumPairsPerTransaction() const { return mMaximumPairs; }
    const FDSP::sFDSPConfiguration& GetConfiguration() const { return mConfiguration; }
    ULONG GetFlagShadow(UBYTE channel) const { return channel < GetChannelCount() ? mFlagShadows[channel] : 0; }
    const cFDSPCommandQueue* GetCommandQueue() const { return mQueue.get(); }
    std::recursive_mutex& GetLock() const { return mLock; }
    // Whether the queue keeps what it is given: only while a device is reached.
    bool KeepsQueuedCommands() const { return mDevicePresent; }

protected:
    void SetDevicePresent(bool present) { mDevicePresent = present; }
    // A channel past the last would reach beyond the per-channel tables: traced, false.
    bool IsChannelInRange(UWORD channel) const;

private:
    // One write of the pair: a pattern write at once, or a queued single command.
    void Write(UWORD address, ULONGLONG value, UBYTE bytesPerWord, bool group = false, bool secondFlag = false);
    UWORD CoefficientAddress(UBYTE channel, ULONG coefficient) const;
    // Under the lock: the commands of the next transaction, or none.
    bool TakeBlock(std::unique_ptr<FPGAControlBus::sDataWord[]>& words, UWORD& address, UWORD& count,
                   UBYTE& bytesPerWord);
    UWORD TakeSingles(FPGAControlBus::sAddressDataPair* pairs, UBYTE& bytesPerWord);

    UBYTE mDevices;
    UBYTE mChannelsPerDevice;
    UWORD mMaximumPairs = 0;
    FDSP::eTransactionMode mMode;
    std::unique_ptr<cFDSPCommandQueue> mQueue;
    std::unique_ptr<ULONG[]> mFlagShadows;
    ULONG mPendingPolls = 0;
    FDSP::sFDSPConfiguration mConfiguration;
    bool mDevicePresent = false;
    mutable std::recursive_mutex mLock;
};
