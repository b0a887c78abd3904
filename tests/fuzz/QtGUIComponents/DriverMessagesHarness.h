// What the widget drivers' fuzz targets share: a widget library and registry started in one
// process, a message or tick delivered through the registry as another unit's would be, and the
// walk over the input's records (selector byte, length byte, that many payload bytes; a record cut
// short by the end of the input carries what there is).
//
// Include it from a fuzz target's one source only: it defines the leak suppressions that the
// sanitizer looks up by name.
#pragma once

#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The font cache that the widget library's start-up makes is the system's, kept to the end.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace nDriverMessagesHarness
{
// An offscreen application, the widget graphics and a registry whose poll the caller runs.
inline void Start(int* argc, char*** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    InitWidgetGraphicsGlobals(1.0f);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
}

// One parameter message from another unit's object, handled before this returns.
inline void Deliver(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 77;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(std::min<size_t>(length, 1024)));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    gRegistryRouter->SyscallPoll();
}

// One action tick of the registry, handled before this returns.
inline void Tick()
{
    cJVNetMessage tick;
    tick.mConnectionId = kLocalConnection;
    tick.mSource = kRegistryHandle;
    tick.mDestination = kRegistryHandle;
    tick.mMethod = M_REG_TICK;
    gRegistryRouter->AddMessageToMessageBuffer(tick);
    gRegistryRouter->SyscallPoll();
}

// Calls onRecord(selector, payload, length) for each record of the input, in order.
template <typename tOnRecord>
void ForEachRecord(const uint8_t* data, size_t size, tOnRecord onRecord)
{
    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        onRecord(selector, data + position + 2, length);
        position += 2 + length;
    }
}
} // namespace nDriverMessagesHarness
