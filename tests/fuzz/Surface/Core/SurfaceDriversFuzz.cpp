// What reaches the surface's drivers from outside, arbitrary: the messages
// of other units to every surface object (drivers, radio groups, brightness,
// home key, port-B socket types, chromatic meter settings, the user and
// switch managers), what the boards report into the drivers' images (switch
// bytes, encoder movements, fader touches, the status word), and the text of
// a fader bank's PWM file. The surface is built once, with its initial
// enquiry, on a registry with its builder, and built again every
// kInputsPerSurface inputs.
//
// Input: a mode byte, then
//   0: a PWM file's text, read by the left fader bank;
//   1: 31 switch bytes, 32 movements, 12 touch readings and a status word
//      (high byte first), then two action ticks;
//   2: message records as the engine's message target takes them: an object
//      number (two bytes, modulo the surface's objects), a method (two bytes),
//      a flags byte (bit 0: from another unit; bits 1-7 and the next byte: the
//      payload length n) and n payload bytes.
// Every reader must check lengths and indexes; the sanitizers watch.
#include "Common/PortBSocketType.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "Surface/Core/Surface.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kInputsPerSurface = 5000;
constexpr UWORD kRemoteConnection = 5;

void Fail(const char* what)
{
    nFuzz::Fail("SurfaceDriversFuzz", what);
}

// What the surface links to on its stage box, so that its links are made at once.
class cStageBoxPeer : public cNetObject
{
public:
    explicit cStageBoxPeer(const char* name, UWORD parameters = 32) : cNetObject(name, parameters, false, false) {}
    ~cStageBoxPeer() override { Unregister(); }
};

void DeliverUntilQuiet()
{
    if (!nFuzz::DeliverUntilQuiet())
    {
        Fail("the surface did not come to rest");
    }
}

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cSurface> gSurface;
std::unique_ptr<nFuzz::cAsker> gAsker;
std::vector<std::unique_ptr<cNetObject>> gPeers;
std::vector<UWORD> gObjects;
int gInputs = 0;

void BuildSurface()
{
    {
        cSyscallMessagesPollLocker pollLock;
        gAsker.reset();
        gSurface.reset();
        gPeers.clear();
        gPeers.push_back(std::make_unique<cStageBoxPeer>("User Profile Manager"));
        gPeers.push_back(std::make_unique<cStageBoxPeer>("Follow Pan Settings"));
        // The surface's patch copy and analyser link to these at once.
        gPeers.push_back(std::make_unique<cStageBoxPeer>("Channel Mapper", 0x119));
        gPeers.push_back(std::make_unique<cStageBoxPeer>("RTA Control Manager", 64));
        gPeers.push_back(std::make_unique<cPortBSocketType>("Stagebox Port B Plus Socket Type, 01"));
        gPeers.push_back(std::make_unique<cPortBSocketType>("Stagebox Port B Plus Socket Type, 02"));
        gSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(gFolder->path()));
        gSurface->InitialEnquiryComplete();
        gAsker = std::make_unique<nFuzz::cAsker>("Fuzz Surface Asker");
    }
    DeliverUntilQuiet();
    gObjects.clear();
    cSyscallMessagesPollLocker pollLock;
    for (UWORD handle = 1; handle < 0xFFFF; ++handle)
    {
        if (handle != gAsker->GetHandle() && gRegistryRouter->GetObject(handle) != nullptr)
        {
            gObjects.push_back(handle);
        }
    }
    if (gObjects.empty())
    {
        Fail("the surface has no objects");
    }
}

void ReadPWMFile(const uint8_t* data, size_t size)
{
    cMotorFaderUSBDriver* const bank = gSurface->GetMotorFaderUSBDrivers().front();
    QFile file(bank->GetPWMSettingsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        Fail("cannot write the PWM file");
    }
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    bank->ReadPWMSettingsFromFile();
}

void Tick()
{
    nFuzz::Post(kRegistryHandle, kRegistryHandle, M_REG_TICK, nullptr, 0);
    DeliverUntilQuiet();
}

void ReportBoards(const uint8_t* data, size_t size)
{
    cSurfaceBoardStandIn board(*gSurface);
    size_t position = 0;
    for (UBYTE byte = 0; byte < cSwitchLEDUSBDriver::kSwitchImageSize && position < size; ++byte, ++position)
    {
        gSurface->GetSwitchLEDDriver()->SetSwitchImageByte(byte, data[position]);
    }
    for (UBYTE input = 0; input < 32 && position < size; ++input, ++position)
    {
        board.TurnInput(input, SBYTE(data[position]));
    }
    for (cMotorFaderUSBDriver* bank : gSurface->GetMotorFaderUSBDrivers())
    {
        for (UBYTE fader = 0; fader < nMotorFaders::kMaximumFaders && position < size; ++fader, ++position)
        {
            bank->SetTouchValue(fader, data[position]);
        }
        if (position + 2 <= size)
        {
            bank->SetStatusWord(UWORD(data[position] << 8 | data[position + 1]));
            position += 2;
        }
        bank->CheckFaderStatus();
    }
    Tick();
    Tick();
}

void SendRecords(const uint8_t* data, size_t size)
{
    nFuzz::SendToObjects(data, size, gObjects, gAsker->GetHandle(), kRemoteConnection, DeliverUntilQuiet);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    nFuzz::KeepSettingsIn(gFolder->path(), "SurfaceDriversFuzz");
    // A link to an object no peer stands in for is given up at once rather than retried for seconds.
    gSystemBuilder->SetRetryTimeLimit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!gSurface || ++gInputs % kInputsPerSurface == 0)
    {
        BuildSurface();
    }
    if (size == 0)
    {
        return 0;
    }
    switch (data[0] % 3)
    {
    case 0: ReadPWMFile(data + 1, size - 1); break;
    case 1: ReportBoards(data + 1, size - 1); break;
    default: SendRecords(data + 1, size - 1); break;
    }
    return 0;
}
