// Arbitrary messages, one after another, to every net object of the engine
// box, the surface and the editor's own managers and clients, delivered
// through the registry as another unit's would be: the whole engine and
// surface the console stand-in runs (identification, mixers, channels,
// selectors, generators, bank switcher, switch manager and the rest), the
// busy-status and show-recall managers with their touch-screen clients, the
// processing-order object and a boolean switch driver are built once on a registry with its builder, their
// links made, and each input talks to them.
//
// Input: a sequence of records, each an object number (two bytes, high first,
// taken modulo the number of the engine's objects, in handle order: the engine
// has thousands, and every channel's processing blocks lie past the first
// 256), a method (two
// bytes, high first), a flags byte (bit 0: from another unit's connection
// rather than this process; bits 1-7 and the next byte: the payload length n)
// and n payload bytes; a record cut short by the end of the input is sent
// with what there is.
//
// Every handler must check the length and every index of what it is given;
// the sanitizers watch for the reads, writes and arithmetic that do not. The
// engine is built again every kInputsPerEngine inputs, in a folder of its own,
// so that what inputs subscribe, link or store does not pile up without end.
// Building it takes about as long as a thousand inputs, so the inputs between
// builds share its state: when the run names an artifact folder
// (-artifact_prefix), the inputs since the last build are written there as one
// input, "engine-history-<pid>", which replays them on a fresh engine; a fault
// that needs the inputs before it is reproduced from that file alone. Per-input
// leak checks run each input twice on a changed engine: long runs pass
// -detect_leaks=0 (leaks still show at the end).
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryPollLinger.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Common/ShowRecallActivationManager.h"
#include "Common/SystemBusyStatusManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/Core/Surface.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kInputsPerEngine = 5000;
// Another unit's connection: its replies and informs go to a transport this process does not have.
constexpr UWORD kRemoteConnection = 5;

void Fail(const char* what)
{
    nFuzz::Fail("EngineMessagesFuzz", what);
}

void DeliverUntilQuiet()
{
    if (!nFuzz::DeliverUntilQuiet())
    {
        Fail("the engine did not come to rest");
    }
}

QTemporaryDir* gFolder = nullptr;
// The folder of the engine built last: each build starts from no stored files.
QString gEngineFolder;
int gBuilds = 0;
std::unique_ptr<cVXBox> gBox;
std::unique_ptr<cSurface> gSurface;
std::unique_ptr<cSystemBusyStatusManager> gBusyStatus;
std::unique_ptr<cShowRecallActivationManager> gShowRecall;
std::unique_ptr<cSystemBusyStatusClient> gBusyClient;
std::unique_ptr<cShowRecallActivationClient> gRecallClient;
// Never destroyed at exit: its destructor takes the poll lock, whose per-thread record has gone by then.
std::unique_ptr<cQtBooleanSwitchDriver>& gSwitchDriver = *new std::unique_ptr<cQtBooleanSwitchDriver>;
std::unique_ptr<cProcessingOrderingNetObject>& gOrdering = *new std::unique_ptr<cProcessingOrderingNetObject>;
std::unique_ptr<cAudioSendReceivePointManager>& gPatching = *new std::unique_ptr<cAudioSendReceivePointManager>;
std::unique_ptr<cChannelManager>& gChannels = *new std::unique_ptr<cChannelManager>;
std::unique_ptr<nFuzz::cAsker> gAsker;
std::vector<UWORD> gObjects;
int gInputs = 0;

// The inputs since the engine was built, appended as they come; null when the run names no
// artifact folder.
FILE* gHistory = nullptr;
std::string gHistoryPath;

void FindHistoryPath(int argc, char** argv)
{
    static const char kOption[] = "-artifact_prefix=";
    for (int argument = 1; argument < argc; ++argument)
    {
        if (strncmp(argv[argument], kOption, sizeof kOption - 1) == 0)
        {
            gHistoryPath = std::string(argv[argument] + sizeof kOption - 1) + "engine-history-" +
                           std::to_string(getpid());
        }
    }
}

void StartHistory()
{
    if (gHistoryPath.empty())
    {
        return;
    }
    if (gHistory != nullptr)
    {
        fclose(gHistory);
    }
    gHistory = fopen(gHistoryPath.c_str(), "wb");
    if (gHistory == nullptr)
    {
        fprintf(stderr, "EngineMessagesFuzz: could not write %s\n", gHistoryPath.c_str());
        gHistoryPath.clear();
    }
}

// A run that ends without a fault leaves no history.
void RemoveHistory()
{
    if (gHistory != nullptr)
    {
        fclose(gHistory);
        gHistory = nullptr;
        remove(gHistoryPath.c_str());
    }
}

// The input's records as nFuzz::SendToObjects reads them (six header bytes, the fifth's upper
// bits and the sixth the payload's length), a record cut short given the length it has and the
// bytes too few for a header dropped, so that inputs written one after another read as the same
// records. Flushed before the input runs, so that a crash or an out-of-memory exit keeps it.
void AppendToHistory(const uint8_t* data, size_t size)
{
    if (gHistory == nullptr)
    {
        return;
    }
    constexpr size_t kHeader = 6;
    std::vector<uint8_t> records;
    records.reserve(size);
    size_t position = 0;
    while (position + kHeader <= size)
    {
        const size_t wanted = size_t(data[position + 4] >> 1) << 8 | data[position + 5];
        const size_t length = std::min<size_t>(wanted, size - position - kHeader);
        const size_t start = records.size();
        records.insert(records.end(), data + position, data + position + kHeader + length);
        records[start + 4] = uint8_t((length >> 8) << 1 | (data[position + 4] & 1));
        records[start + 5] = uint8_t(length);
        position += kHeader + length;
    }
    if (fwrite(records.data(), 1, records.size(), gHistory) != records.size() || fflush(gHistory) != 0)
    {
        fprintf(stderr, "EngineMessagesFuzz: could not write %s\n", gHistoryPath.c_str());
    }
}

void BuildEngine()
{
    if (gBox)
    {
        // It waits for its thread: outside the lock.
        gBox->DestroyTCPMIDIServerThread();
    }
    {
        cSyscallMessagesPollLocker pollLock;
        gAsker.reset();
        gChannels.reset();
        gPatching.reset();
        gOrdering.reset();
        gSwitchDriver.reset();
        gRecallClient.reset();
        gBusyClient.reset();
        gShowRecall.reset();
        gBusyStatus.reset();
        gSurface.reset();
        gBox.reset();
    }
    // What the last engine stored goes with it (outside the lock: it is disk work), once the
    // process's file worker has run what it posted: jobs run in order, so a last one marks the end.
    if (!gEngineFolder.isEmpty())
    {
        auto written = std::make_shared<std::promise<void>>();
        std::future<void> done = written->get_future();
        cJVNetPendingFiles::Remove(gEngineFolder + "/.end", nullptr, [written](bool) { written->set_value(); });
        if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        {
            Fail("the file worker did not finish the last engine's writes");
        }
        if (!QDir(gEngineFolder).removeRecursively())
        {
            // The next engine has a folder of its own: what is left cannot reach it.
            fprintf(stderr, "EngineMessagesFuzz: %s was not removed whole\n", qPrintable(gEngineFolder));
        }
    }
    gEngineFolder = gFolder->filePath(QString("Engine %1").arg(++gBuilds));
    if (!QDir().mkpath(gEngineFolder))
    {
        Fail("the engine's folder could not be made");
    }
    nFuzz::KeepSettingsIn(gEngineFolder, "EngineMessagesFuzz");
    StartHistory();
    {
        cSyscallMessagesPollLocker pollLock;
        gBox = std::make_unique<cVXBox>(nullptr, gEngineFolder);
        gSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(gEngineFolder + "/Surface"));
        gBusyStatus = std::make_unique<cSystemBusyStatusManager>();
        gShowRecall = std::make_unique<cShowRecallActivationManager>(gBusyStatus.get());
        gBusyClient = std::make_unique<cSystemBusyStatusClient>(nullptr);
        gRecallClient = std::make_unique<cShowRecallActivationClient>(nullptr);
        gSwitchDriver = std::make_unique<cQtBooleanSwitchDriver>(nullptr, "Fuzz Switch Driver", 0, false);
        gOrdering = std::make_unique<cProcessingOrderingNetObject>("Processing Ordering NetObject", nullptr);
        // The touch screen's channel and patching models, linked to the engine's objects.
        gPatching = std::make_unique<cAudioSendReceivePointManager>("");
        gChannels = std::make_unique<cChannelManager>(gPatching.get(), sMixerConfigurationSettings(),
                                                     sInputConfigurationSettings(), nullptr);
        gBusyClient->CreateAssignments("");
        gRecallClient->CreateAssignments("");
        gAsker = std::make_unique<nFuzz::cAsker>("Fuzz Engine Asker");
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
        Fail("the engine has no objects");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    // This thread sends every message and polls after each: a poll has nobody to wait for.
    SetRegistryPollLingers(false);
    gFolder = new QTemporaryDir();
    FindHistoryPath(*argc, *argv);
    atexit(RemoveHistory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!gBox || ++gInputs % kInputsPerEngine == 0)
    {
        BuildEngine();
    }
    AppendToHistory(data, size);
    nFuzz::SendToObjects(data, size, gObjects, gAsker->GetHandle(), kRemoteConnection, DeliverUntilQuiet);
    return 0;
}
