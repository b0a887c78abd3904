// Arbitrary messages to the copy/paste/reset manager and its key interpreter,
// as the touch screen, the surface's keys and the block objects send them:
// requests of any target, strip type and number, keys and mix keys, and status
// or find replies from any sender, with resets of the state machine between.
//
// Input: records of a kind byte, a pick byte, a length byte and that many
// payload bytes (cut at the input's end). Kind 0 sends a request (0x1000 +
// pick % 3) to the manager; kind 1 sends the interpreter a key, mix key or
// custom request (pick chooses); kind 2 delivers a reply (2 or 3 by the pick's
// low bit) to the manager from one of the block objects or the registry;
// kind 3 hands a request to the manager, resets its state machine at once and
// only then delivers what was queued.
//
// Stand-ins for the block objects of inputs 1 and 2, an FX return, a group and
// the shared objects answer status requests (some refuse). Nothing may crash
// or read past a message's data (the sanitizers abort on it), and once every
// message is delivered the manager must be idle with nothing queued and no
// find open. A difference aborts.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetSwitchInterpreter.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "tests/Surface/Core/CopyPasteReset/CopyPasteResetTestSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using cCPR = cCopyPasteResetManager;
using cInterpreter = cCopyPasteResetSwitchInterpreter;

std::unique_ptr<nCPRTest::cCPRTestMapper> gMapper;
std::unique_ptr<nCPRTest::cFakePermissions> gPermissions;
std::unique_ptr<cCPR> gManager;
std::unique_ptr<cSurfaceHardwareDiscoveryBase> gHardware;
std::unique_ptr<cInterpreter> gInterpreter;
std::vector<std::unique_ptr<nCPRTest::cFakeDataObject>> gBlocks;

constexpr UWORD kInterpreterMethods[] = {cInterpreter::COPY_KEY_PARAMETER, cInterpreter::PASTE_KEY_PARAMETER,
                                         cInterpreter::RESET_KEY_PARAMETER, cInterpreter::CHANNEL_MIX_PARAMETER,
                                         cInterpreter::CUSTOM_TASK_PARAMETER};

const char* const kBlockNames[] = {
    "Digital Attenuator Input Channel 01", "Stereo Image Input Channel 01", "Gate, Input Channel 01",
    "SCF Gate, Input Channel 01", "Parametric EQ, Input Channel 01", "Compressor, Input Channel 01",
    "Digital Attenuator Input Channel 02", "Gate, Input Channel 02", "SCF Gate, Input Channel 02",
    "Parametric EQ, Input Channel 02 - Intermediate", "StageBox Analogue Input, Number 01",
    "StageBox Analogue Input, Number 02", "Parametric EQ, FX Channel 01", "Graphic EQ, Mono Group Channel 01 ",
    "Graphic EQ, Mix Channel 01 - Intermediate", "Metering Repeater", "AutoMicMixer", "Dynamics Unit 01",
    "Mix Assignments Copy Paste Reset Manager",
};

void Fail(const char* what)
{
    nFuzz::Fail("CopyPasteResetMessagesFuzz", what);
}

UWORD ReplySource(UBYTE pick)
{
    const size_t choice = size_t(pick >> 1) % (gBlocks.size() + 1);
    return choice < gBlocks.size() ? gBlocks[choice]->GetHandle() : kRegistryHandle;
}

void Record(UBYTE kind, UBYTE pick, const UBYTE* payload, size_t length)
{
    switch (kind % 4)
    {
    case 0:
        nFuzz::Post(gManager->GetHandle(), kNoHandle, UWORD(cCPR::COPY_PARAMETER + pick % 3), payload, length);
        break;
    case 1:
        nFuzz::Post(gInterpreter->GetHandle(), kNoHandle, kInterpreterMethods[pick % std::size(kInterpreterMethods)],
                    payload, length);
        break;
    case 2:
        nFuzz::Post(gManager->GetHandle(), ReplySource(pick), (pick & 1) != 0 ? M_REPLY_FAIL : M_REPLY_OK, payload,
                    length);
        break;
    default:
    {
        cJVNetMessage request = nFuzz::MakeMessage(gManager->GetHandle(), kNoHandle,
                                                   UWORD(cCPR::COPY_PARAMETER + pick % 3), payload, length);
        gManager->EntrypointMessage(request);
        if ((pick & 4) != 0)
        {
            gManager->NewMixerConfiguration();
        }
        else
        {
            gManager->NewInputConfiguration();
        }
        break;
    }
    }
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    // The surface's keys are not here: the interpreter's links to them give up at once.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->SetRetryTimeLimit(0);
    }
    cSyscallMessagesPollLocker pollLock;
    gMapper = std::make_unique<nCPRTest::cCPRTestMapper>();
    gMapper->SetInput(0, SOURCE_LOCAL_INPUT, 0);
    gMapper->SetInput(1, SOURCE_LOCAL_INPUT, 1);
    gMapper->SetInsertA(0, SOURCE_DYNAMICS_UNIT, 0);
    gMapper->SetInsertB(1, SOURCE_DYNAMICS_UNIT, 0);
    gMapper->SetStereoPair(0, true);
    cCopyPasteResetHelpers::Instance()->SetHelpers(gMapper.get(), nullptr, nullptr);
    gPermissions = std::make_unique<nCPRTest::cFakePermissions>();
    gPermissions->mRefused = {nPermissions::INPUT_FILTERING};
    gManager = std::make_unique<cCPR>(gPermissions.get());
    gHardware = std::make_unique<cSurfaceHardwareDiscoveryBase>();
    gHardware->SetUnitType(TRELON_FULL);
    gInterpreter = std::make_unique<cInterpreter>(*gHardware);
    // The interpreter's requests reach the manager as its links would carry them.
    for (UWORD request = 0; request < 3; ++request)
    {
        gInterpreter->AddObjectToInformList(kLocalConnection, gManager->GetHandle(),
                                            UWORD(cCPR::COPY_PARAMETER + request),
                                            UWORD(cInterpreter::COPY_REQUEST_PARAMETER + request), 0, 0, false);
    }
    UBYTE version = 1;
    for (const char* name : kBlockNames)
    {
        const UBYTE status[] = {version, UBYTE(version * 3), 0x5A};
        gBlocks.push_back(std::make_unique<nCPRTest::cFakeDataObject>(
            name, QByteArray(reinterpret_cast<const char*>(status), int(sizeof(status)))));
        if (version % 5 == 0)
        {
            gBlocks.back()->mAnswer = nCPRTest::cFakeDataObject::REFUSE;
        }
        ++version;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 3;
    size_t position = 0;
    while (position + kHeader <= size)
    {
        const size_t length = std::min<size_t>(data[position + 2], size - position - kHeader);
        Record(data[position], data[position + 1], data + position + kHeader, length);
        if (gManager->GetState() != cCPR::IDLE_STATE || gManager->GetNumberOfQueuedCommands() != 0 ||
            gManager->IsSeeking())
        {
            Fail("the manager is not idle once every message is delivered");
        }
        for (const std::unique_ptr<nCPRTest::cFakeDataObject>& block : gBlocks)
        {
            // Only what was asked: nothing is kept from one input to the next.
            block->mReceived.clear();
        }
        position += kHeader + length;
    }
    return 0;
}
