// Arbitrary bytes as a stored custom-controller configuration, read by the
// manager's summary reader and by the reply worker for a runner of each
// device kind and for the whole file: nothing may read past a line, no header
// line of a unit may carry a password to a runner, and every reply must come
// out as whole chunks of at most 32000 bytes with one last index.
//
// Input: byte 0 picks the runner's scene number (its value) and the rest is
// the file.
#include "CustomController/Global/ConfigFormat.h"
#include "CustomController/Global/ReplyWorkerThread.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace
{
// Takes every reply the worker sends, instead of the registry.
class cChunkCatcher : public cSyscallSendMessageCallback
{
public:
    bool InterceptMessage(cJVNetMessage& message) override
    {
        mChunks.emplace_back(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        mMethods.push_back(message.mMethod);
        return true;
    }
    std::vector<QByteArray> mChunks;
    std::vector<UWORD> mMethods;
};

QByteArray Document(cChunkCatcher& catcher)
{
    QByteArray document;
    if (!catcher.mMethods.empty() && catcher.mMethods.back() == M_REPLY_FAIL)
    {
        return document;
    }
    for (const QByteArray& chunk : catcher.mChunks)
    {
        if (chunk.size() > 4 + CustomController::cReplyWorkerThread::kChunkSize)
        {
            nFuzz::Fail("ConfigReaderFuzz", "a chunk is longer than 32000 bytes");
        }
    }
    if (!nCustomControllerClient::Reassemble(catcher.mChunks, document))
    {
        nFuzz::Fail("ConfigReaderFuzz", "a reply's chunks do not run from 0 to their last index");
    }
    return document;
}

void CheckHeader(const QByteArray& document)
{
    for (const QByteArray& line : document.split('\n'))
    {
        if (line.contains("<Layouts>") || line.contains("<Layouts/>"))
        {
            return;
        }
        static const QRegularExpression password("\\bpassword\\s*=");
        if (line.contains("<Unit") && QString::fromUtf8(line).contains(password))
        {
            nFuzz::Fail("ConfigReaderFuzz", "a unit line reaches a runner with its password");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    static QTemporaryDir folder;
    const QString path = folder.filePath("CustomControllerConfig.xml");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    }
    CustomController::cConfigFormat::ReadSummary(path);
    CustomController::cReplyWorkerThread worker(data[0], path, nullptr);
    worker.SetCurrentScene(data[0], "Intro");
    cChunkCatcher catcher;
    SetSyscallSendMessageCallback(&catcher);
    for (UBYTE kind = 0; kind < 4; ++kind)
    {
        cJVNetMessage reply;
        worker.SendRunnerConfigData(reply, kind, "Bob", {1});
        CheckHeader(Document(catcher));
        catcher.mChunks.clear();
        catcher.mMethods.clear();
    }
    cJVNetMessage reply;
    worker.SendFullConfigData(reply);
    Document(catcher);
    SetSyscallSendMessageCallback(nullptr);
    return 0;
}
