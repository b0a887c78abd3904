// File-transfer messages, one after another, into the receiving side of a
// transfer as the file receiver's worker takes them: a header, then the
// file's bytes; a finished or refused transfer is followed by a new one.
//
// Input: a sequence of messages, each a length n (two bytes, high first) and
// n data bytes; one cut short by the end of the input is sent with what
// there is.
//
// Nothing is ever written outside the receiving folder (the working folder
// included); a file appears there
// only when its transfer finishes, under the name its header gave, with the
// bytes the messages carried and the size the header announced; a transfer
// that does not finish leaves nothing behind. A difference aborts.
#include "tests/Support/SilentEventLogger.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/JVNetFileReceiver.h"
#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/Message.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "FileTransferReceiveFuzz: %s\n", what);
    abort();
}

QTemporaryDir* gParent = nullptr;

QStringList Entries(const QDir& folder)
{
    return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What a transfer under way has carried so far.
struct sExpected
{
    QString mName;
    ULONG mFileSize = 0;
    QByteArray mBytes;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    gParent = new QTemporaryDir();
    if (!gParent->isValid() || !QDir(gParent->path()).mkdir("Received") || !QDir(gParent->path()).mkdir("Working"))
    {
        Fail("no receiving folder");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir parent(gParent->path());
    QDir folder(parent.filePath("Received"));
    // While the input is read the working folder is an empty one of its own, so that a file written there shows.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(parent.filePath("Working"));
    std::map<QString, QByteArray> finished;
    std::unique_ptr<cJVNetFileTransfer> transfer;
    sExpected expected;

    size_t position = 0;
    while (position + 2 <= size)
    {
        const size_t length = std::min<size_t>(size_t(data[position]) << 8 | data[position + 1], size - position - 2);
        const UBYTE* bytes = data + position + 2;
        position += 2 + length;
        cJVNetMessage message;
        message.mMethod = cJVNetFileReceiver::kFileTransferMethod;
        message.AppendDataBufferUBYTES(bytes, UWORD(length));

        if (!transfer)
        {
            transfer.reset(cJVNetFileTransfer::Construct());
            expected = sExpected();
        }
        const bool headerBefore = transfer->IsHeaderDone();
        QString name;
        const bool ok = transfer->UnpackMessage(message, folder, QString(), &name);
        if (ok && !headerBefore && transfer->IsHeaderDone())
        {
            expected.mName = name;
            expected.mFileSize = message.GetDataBufferULONG(4);
            const UWORD headerLength = message.GetDataBufferUWORD(0);
            expected.mBytes = QByteArray(reinterpret_cast<const char*>(bytes) + headerLength,
                                         int(std::min<qint64>(qint64(length) - headerLength, expected.mFileSize)));
        }
        else if (ok && headerBefore)
        {
            const qint64 room = qint64(expected.mFileSize) - expected.mBytes.size();
            expected.mBytes.append(reinterpret_cast<const char*>(bytes), int(std::min<qint64>(qint64(length), room)));
        }
        if (transfer->IsFinished())
        {
            if (ok)
            {
                if (qint64(expected.mBytes.size()) != qint64(expected.mFileSize))
                {
                    Fail("a finished file is not the size its header announced");
                }
                finished[expected.mName] = expected.mBytes;
            }
            transfer.reset();
        }
    }
    // An unfinished transfer is thrown away.
    transfer.reset();
    if (Entries(parent) != QStringList({"Received", "Working"}) || !Entries(QDir::current()).isEmpty())
    {
        Fail("something was written outside the receiving folder");
    }
    QDir::setCurrent(previous);

    const QStringList entries = Entries(folder);
    if (size_t(entries.size()) != finished.size())
    {
        Fail("the folder holds other files than the finished ones");
    }
    for (const auto& file : finished)
    {
        // Not QDir::filePath, which takes a name beginning with ':' for a resource.
        QFile written(folder.absolutePath() + QLatin1Char('/') + file.first);
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != file.second)
        {
            Fail("a finished file does not hold the bytes its messages carried");
        }
        written.close();
        written.remove();
    }
    return 0;
}
