// Arbitrary messages to the three socket objects (an analogue input, a
// digital input and a digital output) as another unit's scene store, recall
// or control page would send them, with a tick after each, so that status
// records of any length and version reach every reader.
//
// Input: a sequence of records, each an object byte (modulo 3), a method
// byte (an index, modulo the list below, of the methods the objects read),
// a length byte n and n payload bytes; a record cut short by the end of the
// input is sent with what there is. The objects are built on a storage file
// per input and built again from it at the end: what they hold must read
// back the same.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/DigitalOutput.h"
#include "Common/InputDriverBase.h"
#include "Common/OutputDriverBase.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("IOStatusFuzz", what);
}

constexpr UWORD kMethods[] = {
    M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, M_CURRENT_STORE_TRACKING_CHANGES,
    M_ALL_RELATIVE_UPDATE_CURRENT_STORE, cAnalogueInput::M_SET_STATUS_WITH_GAIN_TRACKING, 0x1000, 0x1001, 0x1002,
    0x1003, 0x1004, 0x1005, M_OBJECT_ADD_TO_INFORM_LIST};

// Takes every call and checks the numbers it is given.
class cDriver : public cInputDriverBase, public cOutputDriverBase
{
public:
    void SetGain(UWORD input, SWORD) override { Check(input); }
    void SetPad(UWORD input, bool) override { Check(input); }
    void SetPhPwr(UWORD input, bool) override { Check(input); }
    void SetSRCBypass(UWORD input, bool) override { Check(input); }
    cAnalogueInput* GetAnalogueInput(UWORD) const override { return nullptr; }
    cDigitalInput* GetDigitalInput(UWORD) const override { return nullptr; }
    void SetSampleRate(UWORD output, eDigitalOutputSampleRate) override { Check(output); }
    void SetMode(UWORD output, eDigitalOutputMode) override { Check(output); }
    eDigitalOutputMode GetMode(UWORD) const override { return DIGITAL_OUTPUT_MODE_0; }
    cDigitalOutput* GetDigitalOutput(UWORD) const override { return nullptr; }

private:
    static void Check(UWORD socket)
    {
        if (socket != 0)
        {
            Fail("a socket told the driver another number than its own");
        }
    }
};

QTemporaryDir* gFolder = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    QStandardPaths::setTestModeEnabled(true);
    gFolder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString storagePath = gFolder->filePath("IO SRAM");
    nFuzz::cAsker asker("Fuzz IO Asker");
    cDriver driver;
    SWORD gain = 0;
    bool pad = false;
    bool bypass = false;
    eDigitalOutputSampleRate rate = DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT;
    {
        cNonVolatileStorageManager storage(storagePath, 4096, true, true);
        cAnalogueInput analogue(storage, &driver, 0, "Fuzz Analogue Input");
        cDigitalInput digital(storage, &driver, 0, "Fuzz Digital Input");
        cDigitalOutput output(storage, &driver, 0, true, "Fuzz Digital Output");
        cNetObject* const objects[] = {&analogue, &digital, &output};
        gRegistryRouter->SyscallPoll();

        size_t position = 0;
        while (position + 3 <= size)
        {
            cNetObject* target = objects[data[position] % 3];
            const UWORD method = kMethods[data[position + 1] % (sizeof(kMethods) / sizeof(kMethods[0]))];
            const size_t length = std::min<size_t>(data[position + 2], size - position - 3);
            cJVNetMessage message;
            message.mConnectionId = 0;
            message.mSource = asker.GetHandle();
            message.mDestination = target->GetHandle();
            message.mMethod = method;
            message.AppendDataBufferUBYTES(data + position + 3, UWORD(length));
            gRegistryRouter->AddMessageToMessageBuffer(message);
            gRegistryRouter->SyscallPoll();
            analogue.ActionTick();
            if (analogue.GetSequenceState() > cAnalogueInput::SEQUENCE_WAITING_TO_UNMUTE)
            {
                Fail("the mute sequence left its states");
            }
            position += 3 + length;
        }
        gain = analogue.GetGain();
        pad = analogue.GetPad();
        bypass = digital.GetBypass();
        rate = output.GetSampleRate();
    }

    // What was stored is found again.
    cNonVolatileStorageManager storage(storagePath, 4096, false, true);
    cAnalogueInput analogue(storage, &driver, 0, "Fuzz Analogue Input");
    cDigitalInput digital(storage, &driver, 0, "Fuzz Digital Input");
    cDigitalOutput output(storage, &driver, 0, true, "Fuzz Digital Output");
    if (analogue.GetGain() != gain || analogue.GetPad() != pad || digital.GetBypass() != bypass ||
        output.GetSampleRate() != rate)
    {
        Fail("settings differ after the sockets are made again");
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
