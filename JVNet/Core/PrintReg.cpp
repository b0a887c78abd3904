// The registry's queue dump, written on request to "Messpools.txt" in the log folder.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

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
        // The batch being delivered is queued too, behind what was prepended since it was taken;
        // only the polling thread may read it (another thread's poll would be delivering it).
        const bool readBatch = mPollingThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
        const size_t batch = readBatch ? mBatch.Size() : 0;
        const size_t prepended = batch != 0 ? std::min(mPrependedSinceTake, mMessageBuffer.Size()) : 0;
        std::vector<const cJVNetMessage*> queued;
        queued.reserve(mMessageBuffer.Size() + batch);
        for (size_t i = 0; i < prepended; ++i)
        {
            queued.push_back(mMessageBuffer.At(i));
        }
        for (size_t i = 0; i < batch; ++i)
        {
            queued.push_back(mBatch.At(i));
        }
        for (size_t i = prepended; i < mMessageBuffer.Size(); ++i)
        {
            queued.push_back(mMessageBuffer.At(i));
        }
        snapshot.reserve(queued.size());
        for (const cJVNetMessage* message : queued)
        {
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
