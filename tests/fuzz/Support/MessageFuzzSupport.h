#pragma once

// What the message fuzz targets share: a registry polled on the fuzzing thread, messages delivered
// through it as another object's would be, and the walks over the inputs' records.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/SilentEventLogger.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace nFuzz
{
// The target's name and what went wrong, then an abort, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* target, const char* what)
{
    fprintf(stderr, "%s: %s\n", target, what);
    abort();
}

// A silent event log and a registry whose poll the fuzzing thread runs; withBuilder adds the
// system builder, which gives up the links to an ended unit.
inline void StartRegistry(bool withBuilder)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    if (withBuilder)
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    }
    else
    {
        InitialiseSyscall();
    }
    gRegistryRouter->SetSyscallPollCanRun(true);
}

// The same with a Qt core application, for the objects that need one.
inline void StartProcess(int* argc, char*** argv, bool withBuilder)
{
    new QCoreApplication(*argc, *argv);
    StartRegistry(withBuilder);
}

// A whole box reads and writes its settings and standard paths: keep them inside the run's folder.
inline void KeepSettingsIn(const QString& folder, const char* application)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("OstrandFuzz");
    QCoreApplication::setApplicationName(application);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + "/Settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + "/Settings");
}

// Polls while messages are queued, within a bound.
inline void DeliverAll()
{
    for (int round = 0; round < 100000 && gRegistryRouter->GetNumberOfMessagesInBuffer() != 0; ++round)
    {
        gRegistryRouter->SyscallPoll();
    }
}

// Lets the builder make (or give up) the links the new objects asked for, within the given rounds.
inline void SettleLinks(int rounds)
{
    for (int round = 0; round < rounds && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++round)
    {
        DeliverAll();
        gRegistryRouter->SyscallPoll();
    }
    DeliverAll();
}

// Delivers until nothing is queued and the builder is idle, within a bound; false when that bound
// was reached first.
inline bool DeliverUntilQuiet()
{
    for (int round = 0; round < 100000; ++round)
    {
        const bool building =
            gSystemBuilder != nullptr && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0);
        if (gRegistryRouter->GetNumberOfMessagesInBuffer() == 0 && !building)
        {
            return true;
        }
        gRegistryRouter->SyscallPoll();
        if (gRegistryRouter->GetNumberOfMessagesInBuffer() == 0 && building)
        {
            // A link whose end never answers is given up rather than waited for.
            gSystemBuilder->AbortAllLinksAndExitbusy();
        }
    }
    return false;
}

// A message as the registry delivers it.
inline cJVNetMessage MakeMessage(UWORD destination, UWORD source, UWORD method, const UBYTE* data, size_t length,
                                 UWORD connection = kLocalConnection)
{
    cJVNetMessage message;
    message.mConnectionId = connection;
    message.mSource = source;
    message.mDestination = destination;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data, UWORD(length));
    return message;
}

// A message queued for the registry's next poll.
inline void Post(UWORD destination, UWORD source, UWORD method, const UBYTE* data, size_t length,
                 UWORD connection = kLocalConnection)
{
    gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(destination, source, method, data, length, connection));
}

inline void Post(UWORD destination, UWORD source, UWORD method, const std::vector<UBYTE>& payload)
{
    Post(destination, source, method, payload.data(), payload.size());
}

// A message from no object in particular, delivered with all it leads to.
inline void Send(UWORD destination, UWORD method, const UBYTE* data, size_t length)
{
    Post(destination, kNoHandle, method, data, length);
    DeliverAll();
}

// A message handled by one poll.
inline void Deliver(UWORD destination, UWORD source, UWORD method, const UBYTE* data, size_t length,
                    UWORD connection = kLocalConnection)
{
    Post(destination, source, method, data, length, connection);
    gRegistryRouter->SyscallPoll();
}

// A message from the registry itself, handled by one poll.
inline void DeliverFromRegistry(UWORD destination, UWORD method, const uint8_t* data, size_t length)
{
    Deliver(destination, kRegistryHandle, method, data, length);
}

// One action tick of the registry, handled by one poll.
inline void Tick()
{
    DeliverFromRegistry(kRegistryHandle, M_REG_TICK, nullptr, 0);
}

// A message handed straight to the object's entry point under the poll lock, as the poll would.
inline void CallEntrypoint(cNetObject& object, UWORD source, UWORD method, const UBYTE* data, size_t length)
{
    cJVNetMessage message = MakeMessage(object.GetHandle(), source, method, data, length);
    cSyscallMessagesPollLocker pollLock;
    object.EntrypointMessage(message);
}

// The sender of the messages; what comes back to it is dropped.
class cAsker : public cNetObject
{
public:
    explicit cAsker(const char* name, UWORD parameters = 0) : cNetObject(name, parameters, false, false) {}
    ~cAsker() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override {}
};

// Calls onRecord(header, payload, length) for each record of the input from the given position:
// kHeader bytes whose last is the payload's length, then the payload, cut short by the input's end.
template <size_t kHeader, typename tOnRecord>
void ForEachRecord(const uint8_t* data, size_t size, size_t position, tOnRecord onRecord)
{
    while (position + kHeader <= size)
    {
        const size_t length = std::min<size_t>(data[position + kHeader - 1], size - position - kHeader);
        onRecord(data + position, data + position + kHeader, length);
        position += kHeader + length;
    }
}

// The payload, padded with its last byte up to fullLength when asked (an empty one stays empty).
inline std::vector<UBYTE> PaddedPayload(const uint8_t* payload, size_t length, bool pad, size_t fullLength)
{
    std::vector<UBYTE> bytes(payload, payload + length);
    if (pad && !bytes.empty() && bytes.size() < fullLength)
    {
        bytes.resize(fullLength, bytes.back());
    }
    return bytes;
}

// A row of a selector table: the object, the method, how many methods follow it one per index (0:
// none), and the length a padded payload is brought up to.
template <typename tTarget>
struct sSelector
{
    tTarget mTarget;
    UWORD mMethod;
    UBYTE mIndexes;
    UWORD mFullLength;
};

// Records of a selector byte (its bits in rowMask pick the row, modulo the table's size; bit 7 pads
// the payload), an index byte (modulo the row's indexes), a length byte and that many payload bytes.
// Each goes from no object to targetOf(the row's target), then after() runs.
template <typename tTarget, size_t kRows, typename tTargetOf, typename tAfter>
void SendSelected(const uint8_t* data, size_t size, const sSelector<tTarget> (&table)[kRows], UBYTE rowMask,
                  tTargetOf targetOf, tAfter after)
{
    ForEachRecord<3>(data, size, 0,
                     [&](const uint8_t* header, const uint8_t* payload, size_t length)
                     {
                         const sSelector<tTarget>& row = table[(header[0] & rowMask) % kRows];
                         const UBYTE index = row.mIndexes != 0 ? UBYTE(header[1] % row.mIndexes) : 0;
                         Post(targetOf(row.mTarget).GetHandle(), kNoHandle, UWORD(row.mMethod + index),
                              PaddedPayload(payload, length, (header[0] & 0x80) != 0, row.mFullLength));
                         after();
                     });
}

// Records to any parameter of the targets: a target byte (modulo their count), a big-endian offset
// (modulo the target's parameters), a length byte and that many payload bytes.
inline void SendToParameters(const uint8_t* data, size_t size, const std::vector<cNetObject*>& targets)
{
    ForEachRecord<4>(data, size, 0,
                     [&targets](const uint8_t* header, const uint8_t* payload, size_t length)
                     {
                         cNetObject& target = *targets[header[0] % targets.size()];
                         const UWORD offset = UWORD((header[1] << 8) | header[2]);
                         Send(target.GetHandle(), UWORD(0x1000 + offset % target.GetNumberOfParameters()), payload,
                              length);
                     });
}

// The payload of a record as it reaches the registry. A connection writes its own ID into the first
// word of an inform-list request, and drops one too short to hold it, so a peer subscribes only
// itself (false: dropped). The objects of this process are linked by the builder from fixed tables,
// not by a peer: a local request subscribes the sender. Otherwise a record could link the engine's
// relaying objects into a ring that fans out, whose informs then multiply without end.
inline bool AsReceived(std::vector<UBYTE>& payload, UWORD method, UWORD source, bool remote,
                       UWORD remoteConnection)
{
    if (method != M_OBJECT_ADD_TO_INFORM_LIST && method != M_OBJECT_REMOVE_FROM_INFORM_LIST)
    {
        return true;
    }
    if (payload.size() < 2)
    {
        return !remote;
    }
    const UWORD connection = remote ? remoteConnection : kLocalConnection;
    payload[0] = UBYTE(connection >> 8);
    payload[1] = UBYTE(connection);
    if (!remote && payload.size() >= 4)
    {
        payload[2] = UBYTE(source >> 8);
        payload[3] = UBYTE(source);
    }
    return true;
}

// Records to any of the objects: an object word (modulo their count), a method word, a byte whose
// bit 0 marks another unit's connection and whose upper bits with the next byte are the length,
// then that many payload bytes, received as AsReceived says. Each is delivered before the next is
// read.
template <typename tDeliver>
void SendToObjects(const uint8_t* data, size_t size, const std::vector<UWORD>& objects, UWORD source,
                   UWORD remoteConnection, tDeliver deliver)
{
    size_t position = 0;
    constexpr size_t kHeader = 6;
    while (position + kHeader <= size)
    {
        const size_t object = size_t(data[position]) << 8 | data[position + 1];
        const UWORD method = UWORD(data[position + 2] << 8 | data[position + 3]);
        const bool remote = (data[position + 4] & 1) != 0;
        const size_t wanted = size_t(data[position + 4] >> 1) << 8 | data[position + 5];
        const size_t length = std::min<size_t>(wanted, size - position - kHeader);
        std::vector<UBYTE> payload(data + position + kHeader, data + position + kHeader + length);
        position += kHeader + length;
        if (!AsReceived(payload, method, source, remote, remoteConnection))
        {
            continue;
        }
        Post(objects[object % objects.size()], source, method, payload.data(), payload.size(),
             remote ? remoteConnection : kLocalConnection);
        deliver();
    }
}
} // namespace nFuzz
