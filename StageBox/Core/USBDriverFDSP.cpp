/*
 * Queues address/data commands in one ring per processor, and builds and writes the requests for
 * program loads, program read-back and microcode. SetDSPCommand and SetDSPWords show each accepted
 * command to the write sinks and store it only if a device file is open; CheckDSPCommandBuffers
 * later takes the stored commands off, one transaction per ring. Programs and microcode bypass the
 * rings: a Build function lays out the bytes, WriteRequest sends them, and the sinks are told
 * afterwards. Disabling refuses new commands at once, but the offline flag waits for a pass that
 * finds the rings empty.
 */
#include "StageBox/Core/USBDriverFDSP.h"

#include "JVNet/Core/Trace.h"
#include "Common/USBManager.h"
#include "StageBox/Core/DSPWriteSink.h"

#include <algorithm>
#include <cstring>

// The row number is the processor's identity, so rows must keep the order of eFPGAProcessors. Rows
// 4 and 5 share program select 0x55 and one address range: 0x8000 + 1472 words = 0x85C0, where row
// 5 begins.
const sFDSPProcessorConstants kFDSPProcessorConstants[FPGA_NUMBER_OF_PROCESSORS] = {
    // ring, words, start, program select, second header, audio microcode, microcode select, read-back
    {32768, 1024, 0x8000, 0x15, 0x00, false, 0x00, false},
    {32768, 512, 0x8000, 0x75, 0x00, true, 0x65, false},
    {32768, 512, 0x8000, 0x95, 0x00, true, 0x85, false},
    {32768, 512, 0x8000, 0xB5, 0x00, true, 0xA5, false},
    {512, 1472, 0x8000, 0x55, 0x00, false, 0x00, true},
    {512, 64, 0x85C0, 0x55, 0x00, false, 0x00, true},
    {16384, 512, 0x8000, 0xD5, 0x00, true, 0xC5, false},
    {16384, 512, 0x8000, 0x15, 0xFF, true, 0x05, false},
};

namespace
{
// The microcode blocks belong to the FPGA design; with no processor behind the
// path any blocks of these sizes serve.
const UBYTE kMixerMicroCode[cUSBDriverFDSP::kMixerMicroCodeBytes] = {};
const UBYTE kAudioProcessorMicroCode[cUSBDriverFDSP::kAudioProcessorMicroCodeBytes] = {};

constexpr UBYTE kBusTransferCommand = 0x02;
// Differs from the program select 0x55 of the two read-back rows only in the low bit, which turns
// the burst write into a burst read.
constexpr UBYTE kReadBackSelect = 0x54; // chip select 2, six bytes per word, burst read

// Most significant byte first: 0x85C0 is stored as 85 C0.
void PutWord(UBYTE* at, UWORD value)
{
    at[0] = UBYTE(value >> 8);
    at[1] = UBYTE(value);
}

// The bus transfer header of every request: length, command, three-byte payload length, bus device
// and the register word (0x0100 for a write of register 0, 0x0000 for a read).
void PutHeader(UBYTE* request, UWORD length, ULONG payloadLength, UWORD busRegister)
{
    // The first length counts the whole request, the payload length what follows these ten bytes.
    // A full program chunk of 84 words has length 518 and payload 508, stored as 00 01 FC.
    PutWord(request, length);
    request[2] = kBusTransferCommand;
    request[3] = 0x00;
    request[4] = UBYTE(payloadLength >> 16);
    request[5] = UBYTE(payloadLength >> 8);
    request[6] = UBYTE(payloadLength);
    request[7] = cUSBDriverFDSP::kBusDevice;
    PutWord(request + 8, busRegister);
}
} // namespace

// ---------------------------------------------------------------- command ring

cUSBDriverFDSP::cFDSPCommandBuffer::cFDSPCommandBuffer(eFPGAProcessors processor, UWORD capacity)
    : mProcessor(processor), mCapacity(capacity)
{
}

cUSBDriverFDSP::cFDSPCommandBuffer::~cFDSPCommandBuffer() = default;

// A refused command leaves the write index as it was, so the returned index equals the one before
// the call.
UWORD cUSBDriverFDSP::cFDSPCommandBuffer::SetFDSPCommand(UWORD address, const ULONG* words, UBYTE count)
{
    if (count > kMaximumCommandWords || (words == nullptr && count != 0))
    {
        DEBUG_ERR_TRACE("FDSP command of %d words refused, FPGAProcessor = %d", int(count), int(mProcessor));
        return mWriteIndex;
    }
    // A ring holds one record fewer than its capacity, or a full ring would read as empty.
    if (TotalCommands() + 1 >= mCapacity)
    {
        // A ring of 512 gets here with 511 commands waiting. The new command is dropped and the
        // waiting ones stay as they are.
        DEBUG_ERR_TRACE("FDSP command buffer full with %d commands, FPGAProcessor = %d", int(TotalCommands()),
                        int(mProcessor));
        return mWriteIndex;
    }
    if (mRecords == nullptr)
    {
        mRecords.reset(new sFDSPCommand[mCapacity]());
    }
    sFDSPCommand& record = mRecords[mWriteIndex];
    record.mAddress = address;
    // Only count words are overwritten; the rest of the record may hold data from an earlier lap,
    // so readers must go by mCount.
    std::copy(words, words + count, record.mData);
    record.mCount = count;
    mWriteIndex = UWORD((mWriteIndex + 1) % mCapacity);
    return mWriteIndex;
}

// The reference points into the ring, so use it before OutFDSPCommandSent gives the slot up for
// reuse. Once records exist, an empty ring returns whatever its slot last held; ask BufferNotEmpty
// first.
const cUSBDriverFDSP::sFDSPCommand& cUSBDriverFDSP::cFDSPCommandBuffer::GetOutFDSPCommand() const
{
    static const sFDSPCommand kNoCommand = {};
    return mRecords == nullptr ? kNoCommand : mRecords[mReadIndex];
}

// Call only on a ring that holds a command. On an empty ring of 512 the read index would pass the
// write index and TotalCommands would report 511.
void cUSBDriverFDSP::cFDSPCommandBuffer::OutFDSPCommandSent()
{
    mReadIndex = UWORD((mReadIndex + 1) % mCapacity);
}

UWORD cUSBDriverFDSP::cFDSPCommandBuffer::TotalCommands() const
{
    if (mWriteIndex == mReadIndex)
    {
        return 0;
    }
    if (mReadIndex < mWriteIndex)
    {
        return UWORD(mWriteIndex - mReadIndex);
    }
    // The waiting commands wrap past the end: with capacity 512, write index 3 and read index 510,
    // 3 + 512 - 510 = 5 are waiting.
    return UWORD(mWriteIndex + mCapacity - mReadIndex);
}

// ---------------------------------------------------------------- driver

cUSBDriverFDSP::cUSBDriverFDSP(cUSBManager* manager) : cUSBDriverBase(manager)
{
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        mBuffers[processor].reset(
            new cFDSPCommandBuffer(eFPGAProcessors(processor), kFDSPProcessorConstants[processor].mRingCapacity));
    }
    // Registered last, when all the rings exist.
    AddDriver(16, 0, USB_DRIVER_FDSP);
}

cUSBDriverFDSP::~cUSBDriverFDSP()
{
    RemoveDriver();
}

void cUSBDriverFDSP::SetDSPCommand(eFPGAProcessors processor, UWORD address, const ULONG* words, UBYTE count)
{
    if (!mEnabled.load())
    {
        return;
    }
    // The rings are indexed by processor and a record holds six words: anything else would write
    // outside them, so it is refused here rather than trusted.
    if (processor >= FPGA_NUMBER_OF_PROCESSORS)
    {
        DEBUG_ERR_TRACE("Unhandled FPGAProcessor = %d", int(processor));
        return;
    }
    // The ring makes the same test, but refusing here also keeps the command from the sinks.
    if (count > kMaximumCommandWords || (words == nullptr && count != 0))
    {
        DEBUG_ERR_TRACE("FDSP command of %d words refused, FPGAProcessor = %d", int(count), int(processor));
        return;
    }
    // The device file is only ever set before the driver is shared; with none open and no sink
    // watching, the write has nowhere to go and needs no lock.
    if (mDeviceFile == nullptr && !cDSPWriteSink::AnyInstalled())
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Handed over under the lock, so the sinks see commands in the order the ring stores them.
    // They also see a command that a full ring then drops.
    cDSPWriteSink::HandCommand(processor, address, words, count);
    if (mDeviceFile != nullptr)
    {
        mBuffers[processor]->SetFDSPCommand(address, words, count);
    }
}

void cUSBDriverFDSP::SetDSPWords(eFPGAProcessors processor, const sDSPWord* words, UWORD count)
{
    if (count == 0 || !mEnabled.load())
    {
        return;
    }
    if (processor >= FPGA_NUMBER_OF_PROCESSORS)
    {
        DEBUG_ERR_TRACE("Unhandled FPGAProcessor = %d", int(processor));
        return;
    }
    if (mDeviceFile == nullptr && !cDSPWriteSink::AnyInstalled())
    {
        return;
    }
    // Held for the whole lot, so no command from another thread lands between these words.
    std::lock_guard<std::recursive_mutex> guard(mLock);
    for (UWORD i = 0; i < count; ++i)
    {
        cDSPWriteSink::HandCommand(processor, words[i].mAddress, &words[i].mValue, 1);
        if (mDeviceFile != nullptr)
        {
            // Each word takes a record of its own: 100 words use 100 places in the ring, and if it
            // fills up part-way the remaining words are dropped with a trace each.
            mBuffers[processor]->SetFDSPCommand(words[i].mAddress, &words[i].mValue, 1);
        }
    }
}

void cUSBDriverFDSP::SetOffline(bool offline)
{
    if (offline)
    {
        // The offline flag follows once the rings have drained (CheckDSPCommandBuffers).
        mEnabled.store(false);
        return;
    }
    // Coming back needs no drain: commands still waiting in the rings stay queued.
    mEnabled.store(true);
    mOffline.store(false);
}

bool cUSBDriverFDSP::USBSetup()
{
    return false;
}

// Nothing to collect: ring commands bring no reply, and read-back replies are read inside
// CheckDSPProgramCode.
void cUSBDriverFDSP::USBReturn()
{
}

bool cUSBDriverFDSP::CheckDSPCommandBuffers()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    bool anyPending = false;
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        cFDSPCommandBuffer& buffer = *mBuffers[processor];
        if (!buffer.BufferNotEmpty())
        {
            continue;
        }
        anyPending = true;
        if (processor == FPGA_DELAY_UNIT_UPPER)
        {
            DEBUG_ERR_TRACE("Unhandled command buffer, FPGAProcessor =  %d", int(processor));
            continue;
        }
        TakeTransaction(buffer);
    }
    // anyPending was noted before anything was taken, so the pass that empties the last ring still
    // returns true and a later pass sets the flag.
    if (!anyPending && !mEnabled.load())
    {
        mOffline.store(true);
    }
    return anyPending;
}

void cUSBDriverFDSP::SendAtomicTransaction(eFPGAProcessors processor)
{
    if (processor == FPGA_DELAY_UNIT_UPPER || processor >= FPGA_NUMBER_OF_PROCESSORS)
    {
        DEBUG_ERR_TRACE("Unhandled command buffer, FPGAProcessor =  %d", int(processor));
        return;
    }
    TakeTransaction(*mBuffers[processor]);
}

void cUSBDriverFDSP::TakeTransaction(cFDSPCommandBuffer& buffer)
{
    // Commands are taken whole until the transaction has passed its size; with no device they are
    // consumed without being written anywhere.
    ULONG size = 0;
    while (buffer.BufferNotEmpty())
    {
        // Six bytes are counted for each data word; a command without words adds nothing but is
        // still consumed.
        size += 6u * buffer.GetOutFDSPCommand().mCount;
        buffer.OutFDSPCommandSent();
        // Tested after the command is taken, so the total may pass 482 by part of a command.
        // Six-word commands count 36 bytes each: thirteen make 468, the fourteenth makes 504 and
        // ends the transaction.
        if (size > kMaximumTransactionBytes)
        {
            break;
        }
    }
}

void cUSBDriverFDSP::WriteMixerMicroCode()
{
    UBYTE request[19];
    const UWORD length = BuildMixerMicroCodeRequest(request);
    WriteRequest(request, length);
    // The sinks are told whether or not a device took the request.
    cDSPWriteSink::HandMicroCode(FPGA_MIXER, kMicroCodeAddress, kMixerMicroCodeBytes);
}

void cUSBDriverFDSP::WriteAudioProcessorMicroCode(eFPGAProcessors processor)
{
    // The range test must come first, since it keeps the table from being indexed past its end.
    if (processor >= FPGA_NUMBER_OF_PROCESSORS || !kFDSPProcessorConstants[processor].mAudioMicroCode)
    {
        DEBUG_ERR_TRACE("Unhandled Audio FPGAProcessor = %d", int(processor));
        return;
    }
    UBYTE request[66];
    const UWORD length = BuildAudioProcessorMicroCodeRequest(processor, request);
    WriteRequest(request, length);
    cDSPWriteSink::HandMicroCode(processor, kMicroCodeAddress, kAudioProcessorMicroCodeBytes);
}

void cUSBDriverFDSP::LoadDSPProgramCode(eFPGAProcessors processor, const ULONGLONG* code)
{
    std::unique_lock<std::recursive_mutex> guard;
    if (mManager != nullptr)
    {
        // The lock is recursive, so a caller that already holds it may come in. Without a manager
        // the guard stays empty and nothing is locked.
        guard = std::unique_lock<std::recursive_mutex>(mManager->GetLock());
    }
    if (code == nullptr)
    {
        DEBUG_ERR_TRACE("Pointer to the program code for the mixer must be passed into LoadDSPProgramCode");
        return;
    }
    if (processor >= FPGA_NUMBER_OF_PROCESSORS)
    {
        DEBUG_ERR_TRACE("Unhandled FPGAProcessor = %d", int(processor));
        return;
    }
    const sFDSPProcessorConstants& constants = kFDSPProcessorConstants[processor];
    UBYTE request[6 * kMaximumProgramChunkWords + 14];
    UWORD address = constants.mProgramStart;
    for (UWORD position = 0; position < constants.mProgramWords;)
    {
        // The last chunk takes what is left: 1024 words go out as twelve chunks of 84 and one of
        // 16, the last at 0x8000 + 1008 = 0x83F0.
        const UWORD count = std::min<UWORD>(UWORD(constants.mProgramWords - position), kMaximumProgramChunkWords);
        const UWORD length = BuildProgramLoadRequest(processor, address, code + position, count, request);
        WriteRequest(request, length);
        cDSPWriteSink::HandProgramLoad(processor, address, count);
        address = UWORD(address + count);
        position = UWORD(position + count);
    }
}

bool cUSBDriverFDSP::CheckDSPProgramCode(eFPGAProcessors processor, const ULONGLONG* code)
{
    std::unique_lock<std::recursive_mutex> guard;
    if (mManager != nullptr)
    {
        guard = std::unique_lock<std::recursive_mutex>(mManager->GetLock());
    }
    // With no device there is nothing to compare, so the check passes, even for a null program or
    // a processor without read-back.
    if (mDeviceFile == nullptr)
    {
        return true;
    }
    if (code == nullptr)
    {
        DEBUG_ERR_TRACE("Pointer to the program code for the mixer must be passed into LoadDSPProgramCode");
        return false;
    }
    if (processor >= FPGA_NUMBER_OF_PROCESSORS)
    {
        DEBUG_ERR_TRACE("Unhandled FPGAProcessor = %d", int(processor));
        return false;
    }
    const sFDSPProcessorConstants& constants = kFDSPProcessorConstants[processor];
    if (!constants.mReadBack)
    {
        DEBUG_ERR_TRACE("Selected FPGAProcessor %d does not support read back", int(processor));
        return false;
    }
    bool matched = true;
    UBYTE request[9 * kMaximumReadBackChunkWords + 16];
    UBYTE reply[9 * kMaximumReadBackChunkWords + 2];
    UWORD address = constants.mProgramStart;
    for (UWORD position = 0; position < constants.mProgramWords;)
    {
        // 1472 words are read back as 26 chunks of 56 and one of 16. A mismatch does not end the
        // loop; the remaining chunks are still requested and read.
        const UWORD count = std::min<UWORD>(UWORD(constants.mProgramWords - position), kMaximumReadBackChunkWords);
        const UWORD length = BuildReadBackRequest(address, count, request);
        WriteRequest(request, length);
        const size_t replyLength = size_t(9) * count + 2;
        // Cleared so that a short read does not compare bytes left from the previous chunk.
        std::memset(reply, 0, replyLength);
        if (std::fread(reply, 1, replyLength, mDeviceFile) != replyLength)
        {
            matched = false;
        }
        for (UWORD i = 0; i < count; ++i)
        {
            // A load sends only the low 48 bits of each code word, so the upper 16 are masked off
            // before comparing.
            if (ReadBackReplyWord(reply, i) != (code[position + i] & 0xFFFFFFFFFFFFull))
            {
                matched = false;
            }
        }
        address = UWORD(address + count);
        position = UWORD(position + count);
    }
    return matched;
}

const cUSBDriverFDSP::cFDSPCommandBuffer& cUSBDriverFDSP::GetCommandBuffer(eFPGAProcessors processor) const
{
    // An identity out of range gets the mixer's ring, so the caller always has a valid reference.
    return *mBuffers[processor < FPGA_NUMBER_OF_PROCESSORS ? processor : FPGA_MIXER];
}

bool cUSBDriverFDSP::WriteRequest(const UBYTE* request, UWORD length)
{
    // No device counts as success, so no error is traced.
    if (mDeviceFile == nullptr)
    {
        return true;
    }
    // Flushed at once: a read-back reply is read right after its request.
    if (std::fwrite(request, 1, length, mDeviceFile) != length || std::fflush(mDeviceFile) != 0)
    {
        DEBUG_ERR_TRACE("Error Tx File");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- request layouts

UWORD cUSBDriverFDSP::BuildProgramLoadRequest(eFPGAProcessors processor, UWORD address, const ULONGLONG* words,
                                              UWORD count, UBYTE* request)
{
    // The remainder only keeps the index inside the table; LoadDSPProgramCode refuses such a
    // processor beforehand.
    const sFDSPProcessorConstants& constants = kFDSPProcessorConstants[processor % FPGA_NUMBER_OF_PROCESSORS];
    const UWORD length = UWORD(6 * count + 14);
    PutHeader(request, length, ULONG(6 * count + 4), 0x0100);
    request[10] = constants.mProgramSelect;
    request[11] = constants.mSecondHeader;
    PutWord(request + 12, address);
    UBYTE* at = request + 14;
    for (UWORD i = 0; i < count; ++i)
    {
        // Six bytes per word, highest first: 0x123456789ABC goes out as 12 34 56 78 9A BC. Bits 48
        // and up are dropped.
        for (int shift = 40; shift >= 0; shift -= 8)
        {
            *at++ = UBYTE(words[i] >> shift);
        }
    }
    return length;
}

UWORD cUSBDriverFDSP::BuildReadBackRequest(UWORD address, UWORD count, UBYTE* request)
{
    const UWORD length = UWORD(9 * count + 16);
    PutHeader(request, length, ULONG(9 * count + 6), 0x0000);
    request[10] = kReadBackSelect;
    request[11] = 0x00;
    PutWord(request + 12, address);
    // The zero filler is as long as the reply that CheckDSPProgramCode reads, 9 * count + 2 bytes.
    std::memset(request + 14, 0, size_t(9) * count + 2);
    return length;
}

ULONGLONG cUSBDriverFDSP::ReadBackReplyWord(const UBYTE* reply, UWORD index)
{
    ULONGLONG word = 0;
    // Words lie nine bytes apart with their six data bytes from offset 5: word 0 in bytes 5 to 10,
    // word 1 in 14 to 19. In a full reply word 55 ends at byte 505, the last of 506.
    const UBYTE* at = reply + 9 * size_t(index) + 5;
    for (int i = 0; i < 6; ++i)
    {
        word = (word << 8) | at[i];
    }
    return word;
}

UWORD cUSBDriverFDSP::BuildMixerMicroCodeRequest(UBYTE* request)
{
    // Fourteen bytes of header, select and address, then the five microcode bytes; the payload
    // length is 19 - 10 = 9.
    const UWORD length = 19;
    PutHeader(request, length, 9, 0x0100);
    request[10] = 0x01; // chip select 0, one byte per word, burst write
    request[11] = 0x00;
    PutWord(request + 12, kMicroCodeAddress);
    std::memcpy(request + 14, kMixerMicroCode, kMixerMicroCodeBytes);
    return length;
}

UWORD cUSBDriverFDSP::BuildAudioProcessorMicroCodeRequest(eFPGAProcessors processor, UBYTE* request)
{
    const sFDSPProcessorConstants& constants = kFDSPProcessorConstants[processor % FPGA_NUMBER_OF_PROCESSORS];
    const UWORD length = 66;
    // 0x38 is 56: two select bytes, two address bytes and 52 of microcode.
    PutHeader(request, length, 0x38, 0x0100);
    // Rows that take no audio microcode hold 0x00 here; WriteAudioProcessorMicroCode refuses them
    // before building a request.
    request[10] = constants.mMicroCodeSelect;
    request[11] = constants.mSecondHeader;
    PutWord(request + 12, kMicroCodeAddress);
    std::memcpy(request + 14, kAudioProcessorMicroCode, kAudioProcessorMicroCodeBytes);
    return length;
}
