#pragma once

// Shared by the fuzz targets of the surface's file-backed managers: a message
// system delivered on the fuzzing thread, a work folder of its own, and the
// input as a file or as a message to a manager.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/SilentEventLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace nFileManagerFuzz
{
inline void Fail(const char* target, const char* what)
{
    fprintf(stderr, "%s: %s\n", target, what);
    abort();
}

inline QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder;
    return folder;
}

inline void Initialise(int* argc, char*** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    new QCoreApplication(*argc, *argv);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    if (!WorkFolder().isValid())
    {
        Fail("FileManagerFuzz", "no work folder");
    }
}

inline void DeliverAll()
{
    for (int round = 0; round < 100000 && gRegistryRouter->GetNumberOfMessagesInBuffer() != 0; ++round)
    {
        gRegistryRouter->SyscallPoll();
    }
}

inline void Send(UWORD handle, UWORD method, const uint8_t* payload, size_t length)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mDestination = handle;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(payload, UWORD(length));
    gRegistryRouter->AddMessageToMessageBuffer(message);
    DeliverAll();
}

inline QString WriteInput(const QString& relative, const uint8_t* data, size_t size)
{
    const QString path = WorkFolder().filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        Fail("FileManagerFuzz", "cannot write the input");
    }
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline QByteArray ReadBack(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace nFileManagerFuzz
