// The registry's queue dump, written on request to "Messpools.txt" in the log folder.
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Trace.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
cJVNetFileWorker& DumpWorker()
{
    // Never destroyed: a dump may still be written while the program ends.
    static cJVNetFileWorker* const worker = new cJVNetFileWorker;
    return *worker;
}

// Describes a method number and sets adjusted to its offset within its range, or to the number
// itself for base methods. PARAMETER_BASE is tested first, so a number that reaches both bounds
// counts as a parameter method.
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
    // BaseMethodName is asked only about numbers up to the last base method.
    if (method > M_LAST_BASE_METHOD)
    {
        return QStringLiteral("unspecified base method");
    }
    return QStringLiteral("Is: ") + QString::fromLatin1(BaseMethodName(method));
}
} // namespace

void cRegistryRouter::PrintMesspools()
{
    // Made under the poll lock, which the object names need; written by the dump's own file worker,
    // with no lock held, so that a slow disk holds up no delivery.
    QByteArray text;
    {
        std::lock_guard<cOwnedRecursiveMutex> pollGuard(mPollLock);
        text = MesspoolsText();
    }
    // Fetched now and copied into the job, so a later SetLogFolder does not redirect this dump.
    const QString folder = GetLogFolder();
    DumpWorker().Post([folder, text] {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("Messpools.txt"));
        // Append mode: each dump is added after the earlier ones.
        FILE* file = fopen(QFile::encodeName(path).constData(), "a");
        if (file == nullptr)
        {
            DEBUG_ERR_TRACE("Could not open Messpools.txt for writing");
            return;
        }
        const bool written = fwrite(text.constData(), 1, size_t(text.size()), file) == size_t(text.size());
        // fclose comes first in the test so that the file is closed even after a short write; it
        // also flushes, so a full disk may show up only here.
        if (fclose(file) != 0 || !written)
        {
            DEBUG_ERR_TRACE("Could not write Messpools.txt");
        }
    });
}

// Posts a marker job behind the dumps already requested and waits for it, which relies on the
// worker running jobs in the order posted. True means those jobs have run, not that their writes
// succeeded, since failures are only traced.
bool cRegistryRouter::MesspoolsWritten(std::chrono::milliseconds timeOut)
{
    // Shared with the job, because a caller that times out returns while the marker may still be
    // waiting to run.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    DumpWorker().Post([done] { done->set_value(); });
    return written.wait_for(timeOut) == std::future_status::ready;
}

// Call with the poll lock held, as PrintMesspools does: DumpObjectText reads the object table and
// name slots without locking.
QByteArray cRegistryRouter::MesspoolsText()
{
    char timeText[64] = "";
    const time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local) != nullptr)
    {
        strftime(timeText, sizeof(timeText), "%H:%M:%S %d/%m/%Y", &local);
    }
    QByteArray text("-------------------Messpools Printout: ");
    text.append(timeText).append('\n');

    // Plain copies of the few fields needed, because the message pointers are good only under the
    // queue lock. Formatting then happens after it is released, and senders need not wait for it.
    std::vector<sQueuedMessageSummary> snapshot;
    {
        std::lock_guard<cSpinningRecursiveMutex> queueGuard(mQueueLock);
        // The batch being delivered is queued too, behind what was prepended since it was taken;
        // only the polling thread may read it (another thread's poll would be delivering it).
        const bool readBatch = mPollingThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
        const size_t batch = readBatch ? mBatch.Size() : 0;
        // With P prepended, B1 and B2 in the batch and N added later, the ring holds P, N and the
        // listing is P, B1, B2, N. Without a readable batch this is 0, and the last loop lists the
        // whole ring in order.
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
        // A remote sender's handle belongs to the other unit's registry; looked up here, it would
        // name an unrelated local object.
        const QString sourceText = entry.mConnectionId != kLocalConnection
                                       ? QStringLiteral("Remote Object - Handle %1").arg(entry.mSource)
                                       : DumpObjectText(entry.mSource);
        const QString destinationText = DumpObjectText(entry.mDestination);
        // The toUtf8 temporaries last until the end of this whole statement, so the pointers
        // passed for %s stay valid.
        text += QString::asprintf("Message - Connection ID: %d   RawMethod: %d  Adjusted: %d  %s   Length: %d   "
                                  "Source: \"%s\"   Destination: \"%s\"\n",
                                  entry.mConnectionId, entry.mMethod, adjusted, methodText.toUtf8().constData(),
                                  entry.mLength, sourceText.toUtf8().constData(),
                                  destinationText.toUtf8().constData())
                    .toUtf8();
    }
    // Repeats the time taken at the start, so a dump's first and last lines can be matched.
    text.append("----------------------------------End: ").append(timeText).append('\n');
    return text;
}
