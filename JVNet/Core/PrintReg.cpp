// The registry's queue dump, written on request to "Messpools.txt" in the log folder.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"

#include <QDir>

#include <cstdio>
#include <ctime>
#include <mutex>

namespace
{
QString MethodText(UWORD method, int& adjusted)
{
    if (method >= PARAMETER_BASE)
    {
        adjusted = method - PARAMETER_BASE;
        return QStringLiteral("PARAMETER_BASE method");
    }
    if (method >= NON_PARAMETER_BASE)
    {
        adjusted = method - NON_PARAMETER_BASE;
        return QStringLiteral("NON_PARAMETER_BASE method");
    }
    adjusted = method;
    if (method > M_LAST_BASE_METHOD)
    {
        return QStringLiteral("unspecified base method");
    }
    return QStringLiteral("Is: ") + QString::fromLatin1(BaseMethodName(method));
}
} // namespace

void cRegistryRouter::PrintMesspools()
{
    std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
    const QString folder = GetLogFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Messpools.txt"));
    FILE* file = fopen(QFile::encodeName(path).constData(), "a");
    if (file == nullptr)
    {
        DEBUG_ERR_TRACE("Could not open Messpools.txt for writing");
        return;
    }

    char timeText[64] = "";
    const time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local) != nullptr)
    {
        strftime(timeText, sizeof(timeText), "%H:%M:%S %d/%m/%Y", &local);
    }
    fprintf(file, "-------------------Messpools Printout: %s\n", timeText);

    std::vector<sQueuedMessageSummary> snapshot;
    {
        std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
        snapshot.reserve(mMessageBuffer.Size());
        for (size_t i = 0; i < mMessageBuffer.Size(); ++i)
        {
            const cJVNetMessage* message = mMessageBuffer.At(i);
            snapshot.push_back(sQueuedMessageSummary{message->mConnectionId, message->mMethod, message->GetLength(),
                                                     message->mSource, message->mDestination});
        }
    }

    for (const sQueuedMessageSummary& entry : snapshot)
    {
        int adjusted = 0;
        const QString methodText = MethodText(entry.mMethod, adjusted);
        const QString sourceText = entry.mConnectionId != kLocalConnection
                                       ? QStringLiteral("Remote Object - Handle %1").arg(entry.mSource)
                                       : DumpObjectText(entry.mSource);
        const QString destinationText = DumpObjectText(entry.mDestination);
        fprintf(file,
                "Message - Connection ID: %d   RawMethod: %d  Adjusted: %d  %s   Length: %d   Source: \"%s\"   "
                "Destination: \"%s\"\n",
                entry.mConnectionId, entry.mMethod, adjusted, methodText.toUtf8().constData(), entry.mLength,
                sourceText.toUtf8().constData(), destinationText.toUtf8().constData());
    }
    fprintf(file, "----------------------------------End: %s\n", timeText);
    fclose(file);
}
