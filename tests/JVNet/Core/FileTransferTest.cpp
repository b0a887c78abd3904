// Files sent between a sender and a receiver net object, every message through
// the registry's queue, into real folders; received files compared by checksum.
#include "JVNet/Core/JVNetFileReceiver.h"
#include "JVNet/Core/JVNetFileSender.h"
#include "JVNet/Core/JVNetFileSenderWithoutSeek.h"
#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/FileTestHelpers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The receiver listens for file messages on this method number, and most senders below are given
// the same one. Only the dual-method test replaces it, with one number for headers and another for
// bodies.
constexpr UWORD kMethod = cJVNetFileReceiver::kFileTransferMethod;
// The expected lengths and message counts below mostly write 40000 out, so they don't follow this
// constant. If the limit changes, the size cases, GoodHeader and kLargestSendable have to be
// worked out again.
constexpr int kMessageLength = cJVNetFileTransfer::kMaximumMessageLength;

// What the sender side emitted.
struct sSignalCounts
{
    // Counts files, not transfers: three queued files make it 3. The sender signals it when a
    // file's last message has been sent, which can be before the receiver has written that
    // message.
    int mFinished = 0;
    // Counts both a dropped path, after which the sender goes on, and a failure that ends the
    // sender. Tests tell the two apart with IsFailed().
    int mErrors = 0;
    int mFilesRemaining = 0;
    int mProgress = 0;
};

// The lambdas are connected without a context object, so they run at once on whichever thread
// emits. The counters are plain ints, which is enough only while signals go out on the test's own
// thread. The fixtures with a running syscall thread count in atomics instead.
void CountSignals(cJVNetFileSenderBase& sender, sSignalCounts& counts)
{
    QObject::connect(&sender, &cJVNetFileSenderBase::Finished, [&counts] { ++counts.mFinished; });
    QObject::connect(&sender, &cJVNetFileSenderBase::errorEncountered, [&counts] { ++counts.mErrors; });
    QObject::connect(&sender, &cJVNetFileSenderBase::filesRemainingChanged, [&counts] { ++counts.mFilesRemaining; });
    QObject::connect(&sender, &cJVNetFileSenderBase::fileProgressChanged, [&counts] { ++counts.mProgress; });
}

// Sees every ordinary send; messages to the held handle are kept back until the test lets them go,
// so a transfer can be stopped between two messages.
class cMessageGate : public cSyscallSendMessageCallback
{
public:
    // Records the message first and decides about holding it afterwards, so mSeen also lists
    // messages that are still held. A test can therefore count what the sender has sent although
    // the receiver has not got it yet. Returning true takes the message out of the normal path,
    // and false lets it go on.
    bool InterceptMessage(cJVNetMessage& message) override
    {
        mSeen.push_back(cRecordingNetworkTransport::Record(message));
        if (mHold && message.mDestination == mHeldHandle)
        {
            mHeld.push_back(message);
            return true;
        }
        return false;
    }

    // Queues the oldest held message as it would have been queued.
    bool ReleaseOne()
    {
        if (mHeld.empty())
        {
            return false;
        }
        // Posting straight to the router does not come back through InterceptMessage. A released
        // message is therefore neither recorded a second time nor held again while mHold is still
        // set, which the exact message counts in the cut tests rely on.
        gRegistryRouter->PostLocalMessage(mHeld.front());
        mHeld.erase(mHeld.begin());
        return true;
    }

    // Returns the messages in the order they were sent. Leaving the source at kNoHandle matches
    // any sender. The list shows what was sent, not what was delivered, so an answer counts here
    // before its addressee has handled it.
    std::vector<sReceivedMessage> SeenBy(UWORD destination, UWORD source = kNoHandle) const
    {
        std::vector<sReceivedMessage> result;
        for (const sReceivedMessage& message : mSeen)
        {
            if (message.mDestination == destination && (source == kNoHandle || message.mSource == source))
            {
                result.push_back(message);
            }
        }
        return result;
    }

    // Clearing this affects later messages only. Those already in mHeld stay there until
    // ReleaseOne posts them or the test clears the list.
    bool mHold = false;
    UWORD mHeldHandle = kNoHandle;
    std::vector<cJVNetMessage> mHeld;
    std::vector<sReceivedMessage> mSeen;
};

// Runs sender, receiver and registry on the test's own thread. Nothing is delivered unless a test
// calls Tick, DeliverAll or one of the DeliverUntil helpers, so a test can look at the state
// between two messages. Only the file work happens on other threads.
class cFileTransferTest : public cRegistryFixture, protected cSourceAndTargetFolders
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
        ASSERT_TRUE(FoldersAreValid());
        // The callback is process-wide and points into this fixture. It is set last, once the
        // registry is up, and TearDown takes it away before the registry goes and before mGate is
        // destroyed with the fixture.
        SetSyscallSendMessageCallback(&mGate);
    }
    void TearDown() override
    {
        SetSyscallSendMessageCallback(nullptr);
        cRegistryFixture::TearDown();
    }

    // One action tick through the registry, and everything it sets off on this thread.
    static void Tick(int count = 1)
    {
        // Each tick is delivered with its consequences before the next is sent, so count means
        // that many separate ticks to a sender counting towards its time-out. File work still
        // running on a worker is not waited for, which is why tests follow Tick with DeliverUntil.
        for (int i = 0; i < count; ++i)
        {
            cJVNetMessage tick = MakeMessage(kLocalConnection, kRegistryHandle, kRegistryHandle, M_REG_TICK);
            SyscallSendMessage(tick);
            DeliverAll();
        }
    }

    // Delivers on this thread until condition holds: files are read and written by the transfer's
    // workers, whose results come back through the queue.
    static bool DeliverUntil(const std::function<bool()>& condition)
    {
        // The condition is checked after the deliveries of each round, so it sees what they
        // changed. The result tells whether the condition was met. Callers that don't assert it
        // have to check the outcome themselves afterwards.
        return nSyscallTest::SpinUntil(
            [&]
            {
                DeliverAll();
                return condition();
            });
    }

    // The answers the receiver has sent the sender.
    size_t Answers(UWORD senderHandle, UWORD receiverHandle) const
    {
        return mGate.SeenBy(senderHandle, receiverHandle).size();
    }

    // Delivers until the sender has nothing left to send and the receiver has answered every
    // message it was sent, the last one only once its file is complete.
    template <typename tSender>
    bool DeliverUntilSent(tSender& sender, const cNetObject& receiver)
    {
        // The three conditions cover different gaps. The sender stops uploading when its last
        // message is sent, so the answers must catch up before the target is read. Without sent >
        // 0, a sender that had not begun would pass with 0 answers to 0 messages. For files of
        // 50000, 0 and 90001 bytes, as in the queue test, it waits for 2 + 1 + 3 = 6 answers.
        return DeliverUntil(
            [&]
            {
                const size_t sent = mGate.SeenBy(receiver.GetHandle(), sender.GetHandle()).size();
                return !sender.uploadingFiles() && sent > 0 &&
                       Answers(sender.GetHandle(), receiver.GetHandle()) == sent;
            });
    }

    cMessageGate mGate;
};

// ---------------------------------------------------------------- whole files

struct sFileCase
{
    const char* mLabel;
    const char* mName;
    int mSize;
    // The length of each message in order, the header counted in the first one. The header takes 8
    // bytes plus the name and its closing NUL, so an empty "a.txt" still needs one message of 8 +
    // 5 + 1 = 14 bytes.
    std::vector<int> mMessageLengths;
};

class cFileSizeTest : public cFileTransferTest, public ::testing::WithParamInterface<sFileCase>
{
};

TEST_P(cFileSizeTest, ArrivesByteIdenticalInMessagesOfTheExpectedLengths)
{
    const sFileCase& fileCase = GetParam();
    // Seeding from the size gives each size its own content and the same content on each run, so a
    // failing case can be repeated exactly.
    const QByteArray content = RandomBytes(fileCase.mSize, quint32(fileCase.mSize) + 1);
    const QString source = WriteSource(QString::fromUtf8(fileCase.mName), content);

    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    // Lets the sender's search by name and its answer go through. The receiver is constructed
    // first, so the name is already registered when the search is handled.
    DeliverAll();
    ASSERT_TRUE(sender.IsReceiverKnown());

    // SendFiles only puts the file in the queue and marks the sender as uploading. The first
    // message leaves in the deliveries that Tick and DeliverUntilSent make.
    sender.SendFiles({source});
    EXPECT_TRUE(sender.uploadingFiles());
    Tick();
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));

    EXPECT_EQ(Checksum(TargetPath(QString::fromUtf8(fileCase.mName))), Checksum(source));
    EXPECT_EQ(TargetEntries(), QStringList{QString::fromUtf8(fileCase.mName)});
    // No source is given, so a message to the receiver from anywhere would show up here. The
    // comparison of lengths therefore also proves that nothing beyond the file's own messages was
    // sent to it.
    const std::vector<sReceivedMessage> sent = mGate.SeenBy(receiver.GetHandle());
    std::vector<int> lengths;
    for (const sReceivedMessage& message : sent)
    {
        lengths.push_back(message.mData.size());
        EXPECT_EQ(message.mMethod, kMethod);
    }
    EXPECT_EQ(lengths, fileCase.mMessageLengths);

    // The header as laid out on the wire.
    ASSERT_FALSE(sent.empty());
    // The recorded bytes go back into a message so that its accessors can read the fields: header
    // length at offset 0, number of messages at 2, file size at 4 and the name from 8 on.
    cJVNetMessage header;
    header.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(sent[0].mData.constData()),
                                  UWORD(sent[0].mData.size()));
    const UWORD headerLength = UWORD(8 + strlen(fileCase.mName) + 1);
    EXPECT_EQ(header.GetDataBufferUWORD(0), headerLength);
    EXPECT_EQ(header.GetDataBufferUWORD(2), UWORD(fileCase.mMessageLengths.size()));
    EXPECT_EQ(header.GetDataBufferULONG(4), ULONG(fileCase.mSize));
    EXPECT_STREQ(header.GetDataBufferString(8), fileCase.mName);

    const std::vector<sReceivedMessage> acknowledgements = mGate.SeenBy(sender.GetHandle(), receiver.GetHandle());
    // One answer for each message, since an answer is what lets the sender go on. The check is
    // fatal because the later expectations make sense only when the numbers agree.
    ASSERT_EQ(acknowledgements.size(), sent.size());
    for (const sReceivedMessage& acknowledgement : acknowledgements)
    {
        EXPECT_EQ(acknowledgement.mMethod, M_REPLY_OK);
        EXPECT_TRUE(acknowledgement.mData.isEmpty());
    }
    EXPECT_EQ(counts.mFinished, 1);
    EXPECT_EQ(counts.mErrors, 0);
    EXPECT_FALSE(sender.uploadingFiles());
    EXPECT_FALSE(sender.IsFailed());
}

// The cases sit around the point where a second message becomes necessary. The name "twelve.bytes"
// has 12 characters, so its header takes 21 bytes: 39979 bytes of content fill 40000 exactly, and
// 39980 push a single byte into a second message. "show.tar.gz" has a 20-byte header, so 120017 +
// 20 = 120037 bytes make three full messages and one of 37.
INSTANTIATE_TEST_SUITE_P(
    Sizes, cFileSizeTest,
    ::testing::Values(sFileCase{"Empty", "a.txt", 0, {14}},
                      sFileCase{"OneByte", "one.bin", 1, {17}},
                      sFileCase{"OneByteOverFirstMessage", "twelve.bytes", 39980, {40000, 1}},
                      sFileCase{"ExactlyFillsFirstMessage", "twelve.bytes", 40000 - 21, {40000}},
                      sFileCase{"SeveralMessages", "show.tar.gz", 3 * 40000 + 17, {40000, 40000, 40000, 37}}),
    [](const ::testing::TestParamInfo<sFileCase>& info) { return std::string(info.param.mLabel); });

// The empty file in the middle has no body message, so the sender has to pass from its header
// straight to the next file. With their 18-byte headers the other two need 2 and 3 messages.
TEST_F(cFileTransferTest, QueuedFilesArriveOneAfterTheOther)
{
    const QStringList sources = {WriteSource("first.dat", RandomBytes(50000, 1)),
                                 WriteSource("second.dat", QByteArray()),
                                 WriteSource("third.dat", RandomBytes(90001, 3))};
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    DeliverAll();

    sender.SendFiles(sources);
    EXPECT_EQ(sender.filesRemaining(), 3);
    // The first signal comes from within SendFiles, before any tick or delivery, and once for the
    // whole list instead of once per path.
    EXPECT_EQ(counts.mFilesRemaining, 1);
    Tick();
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));

    for (const QString& source : sources)
    {
        EXPECT_EQ(Checksum(TargetPath(QFileInfo(source).fileName())), Checksum(source)) << source.toStdString();
    }
    EXPECT_EQ(TargetEntries().size(), 3);
    EXPECT_EQ(counts.mFinished, 3);
    // Once at queueing, once as each file starts.
    EXPECT_EQ(counts.mFilesRemaining, 4);
    EXPECT_EQ(counts.mErrors, 0);
    EXPECT_EQ(sender.filesRemaining(), 0);
    EXPECT_TRUE(sender.FilePathsRemaining().isEmpty());
    EXPECT_FALSE(sender.uploadingFiles());
}

TEST_F(cFileTransferTest, SenderGivenTheReceiversHandleSendsWithoutSeeking)
{
    const QString source = WriteSource("known.bin", RandomBytes(45000, 7));
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    // The handle is known from the start, so no delivery is needed before SendFiles. The 45000
    // bytes and the 18-byte header make 45018, hence the two messages expected below.
    cJVNetFileSenderWithoutSeek sender("File Sender", kLocalConnection, receiver.GetHandle(), kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);

    sender.SendFiles({source});
    Tick();
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));

    EXPECT_EQ(Checksum(TargetPath("known.bin")), Checksum(source));
    EXPECT_EQ(mGate.SeenBy(receiver.GetHandle()).size(), 2u);
    EXPECT_EQ(counts.mFinished, 1);
    EXPECT_EQ(counts.mErrors, 0);
}

TEST_F(cFileTransferTest, FilesSentBeforeTheReceiverIsFoundWaitForIt)
{
    const QString source = WriteSource("early.bin", RandomBytes(100, 9));
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    // Unlike the other tests, there is no DeliverAll between construction and SendFiles, so the
    // sender does not know its receiver yet when the file is queued.
    sender.SendFiles({source});
    // The find's answer and the start request are both in the queue: whichever comes first, one file goes.
    Tick();
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));

    EXPECT_EQ(Checksum(TargetPath("early.bin")), Checksum(source));
    // A header sent both for the find's answer and for the start request would show up here as a
    // second message.
    EXPECT_EQ(mGate.SeenBy(receiver.GetHandle()).size(), 1u);
}

TEST_F(cFileTransferTest, HeaderAndBodyMethodsCanBeSetApart)
{
    cRecordingObject destination("Dual Destination");
    // The object records what it gets and leaves answering to the test. That makes each step of
    // the sender visible, since it sends nothing more until the test sends M_REPLY_OK.
    destination.mPassToBase = false;
    cJVNetFileSenderWithoutSeek sender("File Sender", kLocalConnection, destination.GetHandle(), kMethod);
    // Set before any file is queued, so that the first header already uses it. "two.bin" needs
    // 40000 + 16 bytes, a header message and a body message, while "one.bin" fits in its header.
    // That gives 274, 275, 274, and kMethod is not used at all.
    sender.SetDualFileTransferParameter(274, 275);
    sender.SendFiles({WriteSource("two.bin", RandomBytes(40000, 2)), WriteSource("one.bin", RandomBytes(10, 3))});
    Tick();
    ASSERT_TRUE(DeliverUntil([&] { return destination.mReceived.size() == 1; }));

    // Each acknowledgement lets exactly one more message go.
    for (size_t received = 2; received <= 3; ++received)
    {
        destination.Send(kLocalConnection, sender.GetHandle(), M_REPLY_OK);
        ASSERT_TRUE(DeliverUntil([&] { return destination.mReceived.size() == received; }));
    }
    // Both files are out: the last acknowledgement sends nothing.
    EXPECT_FALSE(sender.uploadingFiles());
    destination.Send(kLocalConnection, sender.GetHandle(), M_REPLY_OK);
    DeliverAll();
    std::vector<UWORD> methods;
    for (const sReceivedMessage& message : destination.mReceived)
    {
        methods.push_back(message.mMethod);
    }
    EXPECT_EQ(methods, (std::vector<UWORD>{274, 275, 274}));
}

// ---------------------------------------------------------------- time-out and failures

TEST_F(cFileTransferTest, MissingAcknowledgementFailsAfterTheTimeOut)
{
    cRecordingObject silent("Silent Receiver");
    silent.mPassToBase = false;
    cJVNetFileSenderWithoutSeek sender("File Sender", kLocalConnection, silent.GetHandle(), kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    sender.SendFiles({WriteSource("waits.bin", RandomBytes(80000, 4))});

    // The first tick sends the header and starts the count.
    Tick();
    ASSERT_TRUE(DeliverUntil([&] { return silent.mReceived.size() == 1; }));
    // Stops one tick short of the limit. The header went out on the tick before, so the sender
    // must still be waiting here, without an error or a trace, and the single tick that follows
    // brings the time-out. The two steps together pin the limit to the exact tick.
    std::string traces = CaptureJVNetTraces([] { Tick(cJVNetFileSenderBase::kAcknowledgementTimeOutTicks - 1); });
    EXPECT_EQ(counts.mErrors, 0);
    EXPECT_TRUE(sender.uploadingFiles());
    EXPECT_TRUE(traces.empty()) << traces;

    traces = CaptureJVNetTraces([] { Tick(); });
    EXPECT_EQ(counts.mErrors, 1);
    EXPECT_TRUE(sender.IsFailed());
    // Giving up also forgets the receiver, so later files can't go to a peer that stopped
    // answering.
    EXPECT_FALSE(sender.IsReceiverKnown());
    EXPECT_FALSE(sender.uploadingFiles());
    EXPECT_NE(traces.find("No acknowledgement"), std::string::npos) << traces;
    // The receiver is asked to throw its part away, so that its next file starts clean.
    ASSERT_EQ(silent.mReceived.size(), 2u);
    EXPECT_TRUE(silent.mReceived[1].mData.isEmpty());

    // A late answer and a new start request change nothing: the sender has given up.
    CaptureJVNetTraces(
        [&]
        {
            silent.Send(kLocalConnection, sender.GetHandle(), M_REPLY_OK);
            DeliverAll();
        });
    sender.SendFiles({WriteSource("later.bin", RandomBytes(10, 5))});
    CaptureJVNetTraces([] { Tick(3); });
    EXPECT_EQ(silent.mReceived.size(), 2u);
    EXPECT_EQ(counts.mErrors, 1);
}

// A slot connected directly runs where the signal goes out: inside a delivery
// it would hold the poll lock, and a slot that waits for a thread wanting the
// lock would never return. Finishing, a dropped path and a time-out are each
// signalled from a delivery or a tick.
TEST_F(cFileTransferTest, SignalsGoOutOnlyOnceTheDeliveryHasLetThePollLockGo)
{
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    cRecordingObject silent("Silent Receiver");
    silent.mPassToBase = false;
    cJVNetFileSenderWithoutSeek waiting("Waiting Sender", kLocalConnection, silent.GetHandle(), kMethod);
    int emitted = 0;
    int heldAtSignal = 0;
    int otherThreadThrough = 0;
    // Kept past the probe: one still waiting for the lock ends once the lock is let go.
    std::vector<std::future<void>> others;
    // Runs inside the signal, on the emitting thread. It notes whether this thread holds the poll
    // lock, then has another thread take the lock and waits up to two seconds for that. If the
    // lock were held, the wait would run out and otherThreadThrough would fall behind emitted, so
    // a mistake shows as a wrong count and not as a test that hangs.
    const auto probe = [&]
    {
        ++emitted;
        heldAtSignal += SyscallMessagesPollLockHeldByThisThread() ? 1 : 0;
        // The destructor of a future from std::async waits for its thread. Dropping the future
        // here would block the slot for as long as the lock is held, which is the very deadlock
        // the probe looks for, so it is moved into others.
        others.push_back(std::async(std::launch::async, [] { cSyscallMessagesPollLocker pollLock; }));
        if (others.back().wait_for(std::chrono::seconds(2)) == std::future_status::ready)
        {
            ++otherThreadThrough;
        }
    };
    sSignalCounts counts;
    for (cJVNetFileSenderBase* each : {static_cast<cJVNetFileSenderBase*>(&sender),
                                       static_cast<cJVNetFileSenderBase*>(&waiting)})
    {
        CountSignals(*each, counts);
        // The direct connection is essential: a queued one would run the probe later from an event
        // loop, when the lock has long been released, and would prove nothing about the moment of
        // the signal.
        QObject::connect(each, &cJVNetFileSenderBase::Finished, each, probe, Qt::DirectConnection);
        QObject::connect(each, &cJVNetFileSenderBase::errorEncountered, each, probe, Qt::DirectConnection);
        QObject::connect(each, &cJVNetFileSenderBase::fileProgressChanged, each, probe, Qt::DirectConnection);
        QObject::connect(each, &cJVNetFileSenderBase::filesRemainingChanged, each, probe, Qt::DirectConnection);
    }
    DeliverAll();

    const QString missing = QDir(mSourceFolder.path()).filePath("missing.bin");
    sender.SendFiles({missing, WriteSource("present.bin", RandomBytes(50000, 12))});
    waiting.SendFiles({WriteSource("unanswered.bin", RandomBytes(80000, 13))});
    CaptureJVNetTraces(
        [&]
        {
            Tick();
            ASSERT_TRUE(DeliverUntilSent(sender, receiver));
            ASSERT_TRUE(DeliverUntil([&] { return silent.mReceived.size() == 1; }));
            // The waiting sender sent its header on the tick above, so this many further ticks
            // bring it exactly to its time-out. The other sender has finished by then and is not
            // affected.
            Tick(cJVNetFileSenderBase::kAcknowledgementTimeOutTicks);
        });

    EXPECT_EQ(counts.mFinished, 1);
    // Both senders share one set of counters. One error is the missing path of the first sender,
    // the other the time-out of the second, and the one finish is "present.bin".
    EXPECT_EQ(counts.mErrors, 2);
    EXPECT_TRUE(waiting.IsFailed());
    // One finish, two errors and a filesRemainingChanged from each of the two SendFiles calls make
    // five. Progress signals come on top, so the bound only guards against probes that never ran.
    EXPECT_GE(emitted, 5);
    EXPECT_EQ(heldAtSignal, 0);
    EXPECT_EQ(otherThreadThrough, emitted);

    // A signal from a thread that holds the lock itself waits for its release too.
    const int before = emitted;
    {
        // The test's own thread keeps the lock while it queues the file and delivers. Signals that
        // fall due meanwhile are kept back, so emitted must not move inside this block. They go
        // out in the deliveries after it, where the probe again finds the lock free.
        cSyscallMessagesPollLocker pollLock;
        sender.SendFiles({WriteSource("later.bin", RandomBytes(10, 14))});
        Tick();
        EXPECT_EQ(emitted, before);
    }
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));
    EXPECT_EQ(counts.mFinished, 2);
    EXPECT_EQ(heldAtSignal, 0);
    EXPECT_EQ(otherThreadThrough, emitted);
}

// The sender keeps at most one message unanswered. "long.bin" needs four messages, so there is
// plenty left that a second start request or an extra tick could wrongly send. Only the answer
// moves it on, by one message.
TEST_F(cFileTransferTest, StartRequestWhileAMessageIsInFlightSendsNoSecondOne)
{
    cRecordingObject slow("Slow Receiver");
    slow.mPassToBase = false;
    cJVNetFileSenderWithoutSeek sender("File Sender", kLocalConnection, slow.GetHandle(), kMethod);
    sender.SendFiles({WriteSource("long.bin", RandomBytes(120000, 6))});
    Tick();
    ASSERT_TRUE(DeliverUntil([&] { return slow.mReceived.size() == 1; }));
    sender.SendFiles({WriteSource("short.bin", RandomBytes(10, 7))});
    Tick();
    EXPECT_EQ(slow.mReceived.size(), 1u);

    slow.Send(kLocalConnection, sender.GetHandle(), M_REPLY_OK);
    ASSERT_TRUE(DeliverUntil([&] { return slow.mReceived.size() == 2; }));
    Tick();
    EXPECT_EQ(slow.mReceived.size(), 2u);
}

TEST_F(cFileTransferTest, ReceiverThatCannotCreateTheFileFailsTheSenderAndTakesTheNextHeader)
{
    // The folder does not exist yet, so the receiver can't create anything in it. The same
    // receiver object gets the folder later, which shows that a failed file leaves it ready for
    // the next header.
    const QString folder = QDir(mTargetFolder.path()).filePath("not yet");
    const QString source = WriteSource("refused.bin", RandomBytes(60000, 8));
    cJVNetFileReceiver receiver("File Receiver", QDir(folder));
    {
        // The first sender lives in a block of its own. It has failed for good and is gone before
        // the second one looks for the receiver.
        cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
        sSignalCounts counts;
        CountSignals(sender, counts);
        DeliverAll();
        sender.SendFiles({source});
        const std::string traces = CaptureJVNetTraces(
            [&]
            {
                Tick();
                DeliverUntil([&] { return counts.mErrors == 1; });
            });

        EXPECT_NE(traces.find("Could not open file"), std::string::npos) << traces;
        EXPECT_NE(traces.find("Failure during file transfer"), std::string::npos) << traces;
        EXPECT_EQ(counts.mErrors, 1);
        EXPECT_TRUE(sender.IsFailed());
        EXPECT_FALSE(sender.uploadingFiles());
        const std::vector<sReceivedMessage> answers = mGate.SeenBy(sender.GetHandle(), receiver.GetHandle());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers.back().mMethod, M_REPLY_FAIL);
        // The file would need two messages, but the failure answer stops the sender after the
        // header. It sends no empty message either, because the receiver has already refused the
        // file.
        EXPECT_EQ(mGate.SeenBy(receiver.GetHandle()).size(), 1u);
    }

    ASSERT_TRUE(QDir().mkpath(folder));
    cJVNetFileSender sender("Second File Sender", "File Receiver", kMethod);
    DeliverAll();
    sender.SendFiles({source});
    Tick();
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));
    EXPECT_EQ(Checksum(QDir(folder).filePath("refused.bin")), Checksum(source));
    EXPECT_FALSE(sender.IsFailed());
}

struct sDroppedCase
{
    const char* mLabel;
    // A function and not a finished path, because the cases are built before any test runs, while
    // the source folder exists only once the fixture does.
    std::function<QString(const QString& folder)> mMakePath;
    const char* mTrace;
};

// Covers paths that are dropped before anything of them is sent. Such a path costs one error
// signal and leaves the sender usable, unlike a failure during a transfer, which ends it.
class cDroppedPathTest : public cFileTransferTest, public ::testing::WithParamInterface<sDroppedCase>
{
};

TEST_P(cDroppedPathTest, UnsendablePathIsDroppedAndTheNextFileStillGoes)
{
    const QString bad = GetParam().mMakePath(mSourceFolder.path());
    const QString good = WriteSource("good.bin", RandomBytes(40100, 10));
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    DeliverAll();

    sender.SendFiles({bad, good});
    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            Tick();
            DeliverUntilSent(sender, receiver);
        });

    EXPECT_NE(traces.find(GetParam().mTrace), std::string::npos) << traces;
    // Exactly one error for the bad path, although IsFailed stays false below. The good file
    // behind it takes two messages (40100 + 17 bytes), so the sender goes on through a whole
    // transfer and not just a header.
    EXPECT_EQ(counts.mErrors, 1);
    EXPECT_EQ(counts.mFinished, 1);
    EXPECT_EQ(Checksum(TargetPath("good.bin")), Checksum(good));
    EXPECT_EQ(TargetEntries(), QStringList{"good.bin"});
    EXPECT_TRUE(sender.FilePathsRemaining().isEmpty());
    EXPECT_FALSE(sender.uploadingFiles());
    EXPECT_FALSE(sender.IsFailed());
}

// A sparse file: its size is real, its blocks are not written.
QString MakeSparseFile(const QString& folder, const QString& name, qint64 size)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
    {
        return QString();
    }
    return path;
}

// 65535 messages hold at most 65535 * 40000 bytes, header included.
constexpr qint64 kLargestSendable(qint64 nameLength) { return 65535LL * 40000 - (8 + nameLength + 1); }

// The huge file is one byte over the limit: with its 17-byte header it comes to 2621400001 bytes,
// which would take 65536 messages, one more than the count field can hold. A folder exists but
// can't be opened as a file, so it ends like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Paths, cDroppedPathTest,
    ::testing::Values(
        sDroppedCase{"Missing", [](const QString& folder) { return QDir(folder).filePath("missing.bin"); },
                     "Could not open file"},
        sDroppedCase{"Folder", [](const QString& folder) { return folder; }, "Could not open file"},
        sDroppedCase{"TooManyMessages",
                     [](const QString& folder)
                     { return MakeSparseFile(folder, "huge.bin", kLargestSendable(8) + 1); },
                     "File too large to send"}),
    [](const ::testing::TestParamInfo<sDroppedCase>& info) { return std::string(info.param.mLabel); });

TEST_F(cFileTransferTest, LargestFileThatFitsTheMessageCountIsAccepted)
{
    const QString path = MakeSparseFile(mSourceFolder.path(), "huge.bin", kLargestSendable(8));
    ASSERT_FALSE(path.isEmpty());
    // Construct hands over a raw pointer that may be null, and the unique_ptr takes ownership.
    // Only the first message is packed, which is enough to read the message count without going
    // through gigabytes of zeros.
    std::unique_ptr<cJVNetFileTransfer> transfer(cJVNetFileTransfer::Construct(path));
    ASSERT_NE(transfer, nullptr);
    cJVNetMessage message;
    ASSERT_TRUE(transfer->PackMessage(message));
    EXPECT_EQ(transfer->GetMessagesInAll(), 65535);
    EXPECT_EQ(message.GetLength(), kMessageLength);
}

TEST_F(cFileTransferTest, SourceThatCannotBeReadAnyMoreAbandonsTheFileAtBothEnds)
{
    const QString source = WriteSource("shrinks.bin", RandomBytes(100000, 11));
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    DeliverAll();
    mGate.mHold = true;
    mGate.mHeldHandle = receiver.GetHandle();

    sender.SendFiles({source});
    Tick();
    // The held header proves that the first part of the source has been read. Only then is the
    // file cut to 10 bytes, so the failure comes while the second message is packed and not while
    // the file is opened.
    ASSERT_TRUE(DeliverUntil([this] { return mGate.mHeld.size() == 1; }));
    ASSERT_TRUE(QFile::resize(source, 10));
    // Holding ends before the header is released. Otherwise the empty message that calls the
    // transfer off would be caught by the gate and the receiver would never throw its part away.
    mGate.mHold = false;
    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            mGate.ReleaseOne();
            // The receiver answers the header, then the empty message.
            DeliverUntil([&] { return Answers(sender.GetHandle(), receiver.GetHandle()) == 2; });
        });

    EXPECT_NE(traces.find("File read failed while packing message"), std::string::npos) << traces;
    EXPECT_TRUE(sender.IsFailed());
    // At least one: the failed read is an error in itself, and the receiver's answer to the empty
    // message may be reported too.
    EXPECT_GE(counts.mErrors, 1);
    EXPECT_EQ(counts.mFinished, 0);
    // The header, then the empty message that makes the receiver throw its part away.
    const std::vector<sReceivedMessage> sent = mGate.SeenBy(receiver.GetHandle());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent.back().mData.isEmpty());
    EXPECT_TRUE(TargetEntries().isEmpty()) << TargetEntries().join(", ").toStdString();
}

// ---------------------------------------------------------------- cut transfers

struct sCutCase
{
    const char* mLabel;
    // True has the sender cancel while the receiver is there. False destroys the receiver in the
    // middle of the file.
    bool mCancel;
};

class cCutTransferTest : public cFileTransferTest, public ::testing::WithParamInterface<sCutCase>
{
};

// The new content must not touch the existing file of the same name before it is complete. The
// test stops a file of five messages (160000 + 17 bytes) after some of it has been written and
// checks that the old bytes are still there and that no partial file remains.
TEST_P(cCutTransferTest, CutTransferLeavesTheExistingFileAsItWas)
{
    const QByteArray old = RandomBytes(5000, 12);
    WriteFile(mTargetFolder.path(), "show.tar", old);
    const QString source = WriteSource("show.tar", RandomBytes(4 * 40000, 13));
    // Held by pointer so that one of the two cases can destroy it in mid-transfer. Its handle is
    // copied on the next line because the gate and the counts need it without going through the
    // object.
    auto receiver = std::make_unique<cJVNetFileReceiver>("File Receiver", QDir(mTargetFolder.path()));
    const UWORD receiverHandle = receiver->GetHandle();
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    DeliverAll();
    mGate.mHold = true;
    mGate.mHeldHandle = receiverHandle;

    sender.SendFiles({source});
    Tick();
    ASSERT_TRUE(DeliverUntil([this] { return mGate.mHeld.size() == 1; }));
    // Header and the first body message reach the receiver; the second is on its way.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(mGate.ReleaseOne());
        ASSERT_TRUE(DeliverUntil([this] { return mGate.mHeld.size() == 1; }));
    }
    ASSERT_EQ(mGate.mHeld.size(), 1u);
    // Progress counts messages sent, not written: the header and one body message have been
    // delivered and the third message is held in the gate, which makes 3 of 5.
    EXPECT_FLOAT_EQ(sender.fileProgress(), 3.0f / 5.0f);

    std::string traces;
    if (GetParam().mCancel)
    {
        // The gate is still holding, so the empty message of the cancel lines up behind the body
        // message already held. Releasing in order gives the receiver that body first and then the
        // cancel.
        sender.CancelSend();
        EXPECT_EQ(sender.fileProgress(), 0.0f);
        EXPECT_FALSE(sender.uploadingFiles());
        traces = CaptureJVNetTraces(
            [&]
            {
                // Each message let go is answered once it is written.
                while (mGate.ReleaseOne())
                {
                    // Read after ReleaseOne, which only queues the message, and before anything is
                    // delivered, so the answer to this message can't be in the number yet. The
                    // wait that follows is then for this answer and not an earlier one.
                    const size_t answered = Answers(sender.GetHandle(), receiverHandle);
                    DeliverUntil([&] { return Answers(sender.GetHandle(), receiverHandle) > answered; });
                }
            });
        const std::vector<sReceivedMessage> sent = mGate.SeenBy(receiverHandle);
        // The header, two body messages and the empty one. The other two body messages of the file
        // are never sent.
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_TRUE(sent.back().mData.isEmpty());
        // The receiver answers the cancel with a failure, which the sender takes as one.
        EXPECT_EQ(mGate.SeenBy(sender.GetHandle()).back().mMethod, M_REPLY_FAIL);
        EXPECT_NE(traces.find("Failure during file transfer"), std::string::npos) << traces;
        EXPECT_EQ(counts.mErrors, 1);
        EXPECT_TRUE(sender.IsFailed());
    }
    else
    {
        ASSERT_TRUE(mGate.ReleaseOne());
        ASSERT_TRUE(DeliverUntil([this] { return mGate.mHeld.size() == 1; }));
        // Destroyed while its file is incomplete and a message for it is still held. The gate is
        // then opened and emptied, so nothing more reaches the dead handle from here.
        receiver.reset();
        mGate.mHold = false;
        mGate.mHeld.clear();
    }

    // The part written is thrown away by the receiver's worker.
    EXPECT_TRUE(DeliverUntil([this] { return TargetEntries() == QStringList{"show.tar"}; }))
        << TargetEntries().join(", ").toStdString();
    QFile existing(TargetPath("show.tar"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), old);
    EXPECT_EQ(counts.mFinished, 0);
}

INSTANTIATE_TEST_SUITE_P(Cuts, cCutTransferTest,
                         ::testing::Values(sCutCase{"Cancelled", true}, sCutCase{"ReceiverGone", false}),
                         [](const ::testing::TestParamInfo<sCutCase>& info)
                         { return std::string(info.param.mLabel); });

TEST_F(cFileTransferTest, CompleteTransferReplacesTheExistingFile)
{
    // The old file is much longer than the new one, 90000 against 100 bytes. If the new content
    // were written over the old without replacing it, the old tail would remain and the checksums
    // would differ.
    WriteFile(mTargetFolder.path(), "show.tar", RandomBytes(90000, 14));
    const QString source = WriteSource("show.tar", RandomBytes(100, 15));
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cJVNetFileSender sender("File Sender", "File Receiver", kMethod);
    DeliverAll();
    sender.SendFiles({source});
    Tick();
    ASSERT_TRUE(DeliverUntilSent(sender, receiver));
    EXPECT_EQ(Checksum(TargetPath("show.tar")), Checksum(source));
    EXPECT_EQ(TargetEntries(), QStringList{"show.tar"});
}

TEST_F(cFileTransferTest, CancelBeforeTheReceiverIsFoundSendsNothing)
{
    cJVNetFileSender sender("File Sender", "Nobody Here", kMethod);
    sender.SendFiles({WriteSource("never.bin", RandomBytes(10, 16))});
    // Cancelling empties the queue, so FilePathsRemaining is empty below. A sender that fails
    // because its receiver is not found keeps its paths instead, as the next test shows.
    sender.CancelSend();
    CaptureJVNetTraces([] { Tick(3); });
    EXPECT_FALSE(sender.IsReceiverKnown());
    EXPECT_FALSE(sender.uploadingFiles());
    EXPECT_TRUE(sender.FilePathsRemaining().isEmpty());
    // Only the find goes out.
    for (const sReceivedMessage& message : mGate.mSeen)
    {
        if (message.mSource == sender.GetHandle())
        {
            EXPECT_EQ(message.mMethod, M_REG_FIND_OBJECT);
        }
    }
}

TEST_F(cFileTransferTest, SenderWhoseReceiverIsNotFoundFailsAndKeepsItsQueueUnsent)
{
    const QString source = WriteSource("unsent.bin", RandomBytes(10, 18));
    cJVNetFileSender sender("File Sender", "Nobody Here", kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    sender.SendFiles({source});
    const std::string traces = CaptureJVNetTraces([] { Tick(3); });

    EXPECT_NE(traces.find("File receiver Nobody Here not found"), std::string::npos) << traces;
    EXPECT_EQ(counts.mErrors, 1);
    EXPECT_TRUE(sender.IsFailed());
    EXPECT_FALSE(sender.IsReceiverKnown());
    EXPECT_FALSE(sender.uploadingFiles());
    // The path stays in the list although the sender has failed, so its owner can still find out
    // which files were not sent.
    EXPECT_EQ(sender.FilePathsRemaining(), QStringList{source});

    // Failed for good: a later start request sends nothing and reports nothing more.
    sender.SendFiles({source});
    CaptureJVNetTraces([] { Tick(3); });
    EXPECT_FALSE(sender.uploadingFiles());
    EXPECT_EQ(counts.mErrors, 1);
    for (const sReceivedMessage& message : mGate.mSeen)
    {
        if (message.mSource == sender.GetHandle())
        {
            EXPECT_EQ(message.mMethod, M_REG_FIND_OBJECT);
        }
    }
}

// ---------------------------------------------------------------- headers from the network

struct sHeaderFields
{
    int mHeaderLength;
    int mMessagesInAll;
    ULONG mFileSize;
    QByteArray mName;
    int mDataBytes;
};

// Writes the fields exactly as given, without checking them, in the order the receiver reads them:
// two 16-bit values, the 32-bit size, the name from offset 8, then the data. The data is made of
// 'x' characters, which the tests compare with what arrives.
QByteArray BuildHeader(const sHeaderFields& fields)
{
    cJVNetMessage message;
    message.AppendDataBufferUWORD(UWORD(fields.mHeaderLength));
    message.AppendDataBufferUWORD(UWORD(fields.mMessagesInAll));
    message.AppendDataBufferULONG(fields.mFileSize);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(fields.mName.constData()),
                                   UWORD(fields.mName.size()));
    const QByteArray data(fields.mDataBytes, 'x');
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A well-formed header for a file of size bytes named name, with the data that fits behind it.
sHeaderFields GoodHeader(const QByteArray& name, ULONG size)
{
    // Adding 39999 before dividing rounds the message count up. For "cut.bin" with 50000 bytes the
    // header takes 16, (50016 + 39999) / 40000 gives 2 messages, and the first one carries 40000 -
    // 16 = 39984 bytes of data.
    const int headerLength = 8 + name.size() + 1;
    return sHeaderFields{headerLength, int((size + headerLength + 39999) / 40000), size, name + QByteArray(1, '\0'),
                         int(std::min<ULONG>(size, ULONG(40000 - headerLength)))};
}

struct sBadHeaderCase
{
    const char* mLabel;
    QByteArray mData;
};

class cBadHeaderTest : public cFileTransferTest, public ::testing::WithParamInterface<sBadHeaderCase>
{
};

TEST_P(cBadHeaderTest, BadHeaderIsRefusedAndTheNextGoodOneAccepted)
{
    // The receiver gets a folder inside the target folder. A name such as "../escaped.txt", if it
    // were followed, would leave its file one level up, where the TargetEntries check below finds
    // it. The folder "inner" itself does not appear in that list.
    const QString inner = QDir(mTargetFolder.path()).filePath("inner");
    ASSERT_TRUE(QDir().mkpath(inner));
    cJVNetFileReceiver receiver("File Receiver", QDir(inner));
    cRecordingObject peer("Peer");
    peer.mPassToBase = false;

    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, GetParam().mData);
            DeliverUntil([&] { return peer.mReceived.size() == 1; });
        });
    ASSERT_EQ(peer.mReceived.size(), 1u);
    EXPECT_EQ(peer.mReceived[0].mMethod, M_REPLY_FAIL);
    EXPECT_NE(traces.find("Refused"), std::string::npos) << traces;
    EXPECT_TRUE(FileEntries(inner).isEmpty());
    EXPECT_EQ(TargetEntries(), QStringList());

    // Three bytes fit into the header message, so this file is complete after one message. The
    // refusal must have left the receiver waiting for a header, or this message would be taken as
    // a body.
    peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader("fine.txt", 3)));
    ASSERT_TRUE(DeliverUntil([&] { return peer.mReceived.size() == 2; }));
    EXPECT_EQ(peer.mReceived[1].mMethod, M_REPLY_OK);
    QFile received(QDir(inner).filePath("fine.txt"));
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), QByteArray("xxx"));
}

// The fields come by value, so each case changes its own copy of a good header and differs from it
// only where the case says.
sHeaderFields With(sHeaderFields fields, const std::function<void(sHeaderFields&)>& change)
{
    change(fields);
    return fields;
}

// Most cases spoil a single thing. "a.txt!" and "a", NUL, "txt", NUL are both six bytes, as
// "a.txt" is with its NUL, so the header length of 14 still fits and only the NUL is wrong. 100000
// bytes need three messages, not one. Ten bytes are announced with four present in a one-message
// file. A header length of 8 ends where the name should begin.
INSTANTIATE_TEST_SUITE_P(
    Headers, cBadHeaderTest,
    ::testing::Values(
        sBadHeaderCase{"ShorterThanAHeader", QByteArray("\x00\x0a\x00", 3)},
        sBadHeaderCase{"HeaderLengthPastTheMessage",
                       BuildHeader(With(GoodHeader("a.txt", 0), [](sHeaderFields& f) { f.mHeaderLength = 200; }))},
        sBadHeaderCase{"HeaderLengthWithoutRoomForAName",
                       BuildHeader(With(GoodHeader("a.txt", 0), [](sHeaderFields& f) { f.mHeaderLength = 8; }))},
        sBadHeaderCase{"NameWithoutNul",
                       BuildHeader(With(GoodHeader("a.txt", 0), [](sHeaderFields& f) { f.mName = "a.txt!"; }))},
        sBadHeaderCase{"NulInsideTheName", BuildHeader(With(GoodHeader("a.txt", 0), [](sHeaderFields& f)
                                                            { f.mName = QByteArray("a\0txt", 5) + '\0'; }))},
        sBadHeaderCase{"MessageCountTooSmall", BuildHeader(With(GoodHeader("a.txt", 100000), [](sHeaderFields& f)
                                                                { f.mMessagesInAll = 1; }))},
        sBadHeaderCase{"MessageCountZero",
                       BuildHeader(With(GoodHeader("a.txt", 0), [](sHeaderFields& f) { f.mMessagesInAll = 0; }))},
        sBadHeaderCase{"SizeLargerThanTheFirstMessageHolds",
                       BuildHeader(With(GoodHeader("a.txt", 10), [](sHeaderFields& f) { f.mDataBytes = 4; }))},
        sBadHeaderCase{"ParentFolder", BuildHeader(GoodHeader("..", 1))},
        sBadHeaderCase{"ThisFolder", BuildHeader(GoodHeader(".", 1))},
        sBadHeaderCase{"EmptyName", BuildHeader(With(GoodHeader("", 1), [](sHeaderFields& f)
                                                     { f.mHeaderLength = 9; }))},
        sBadHeaderCase{"PathUpwards", BuildHeader(GoodHeader("../escaped.txt", 1))},
        sBadHeaderCase{"PathWithFolder", BuildHeader(GoodHeader("sub/escaped.txt", 1))},
        sBadHeaderCase{"AbsolutePath", BuildHeader(GoodHeader("/tmp/escaped.txt", 1))},
        sBadHeaderCase{"BackslashPath", BuildHeader(GoodHeader("..\\escaped.txt", 1))}),
    [](const ::testing::TestParamInfo<sBadHeaderCase>& info) { return std::string(info.param.mLabel); });

// Found by fuzzing: a name beginning with ':' is a resource path to Qt's folder joining, which gave it
// back alone, so that the file was written to the working folder. The fixture's messages, as the
// fuzz target gave them (each a length word and its data), must leave every file in the folder.
TEST_F(cFileTransferTest, NameBeginningWithAColonLandsInTheReceivingFolder)
{
    QFile fixture(QStringLiteral(FILE_TRANSFER_FIXTURES "/file-name-beginning-with-a-colon.messages"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray input = fixture.readAll();
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    // The process works in an empty temporary folder during the test, so a file that misses the
    // receiving folder is caught there and checked for at the end.
    ASSERT_TRUE(QDir::setCurrent(working.path()));

    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cRecordingObject peer("Peer");
    peer.mPassToBase = false;
    size_t sent = 0;
    CaptureJVNetTraces(
        [&]
        {
            // Each record is a two-byte length, high byte first, and its data: bytes 1 and 2 mean
            // 1 * 256 + 2 = 258. The length is cut to what is left, so a record broken off at the
            // end is still sent, and a single byte left over is ignored. A length of 0 still moves
            // on by two bytes, so the loop ends.
            for (int position = 0; position + 2 <= input.size();)
            {
                const int length = std::min(int(UBYTE(input[position])) << 8 | UBYTE(input[position + 1]),
                                            input.size() - position - 2);
                peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, input.mid(position + 2, length));
                ++sent;
                // Waits for each answer before sending the next message, so the receiver's limit
                // on waiting messages does not come into play.
                DeliverUntil([&] { return peer.mReceived.size() == sent; });
                position += 2 + length;
            }
        });
    // Goes back before the first assertion, since a failing ASSERT leaves the function at once and
    // later tests would then run in a folder that has been deleted.
    QDir::setCurrent(previous);
    ASSERT_EQ(peer.mReceived.size(), sent);
    EXPECT_EQ(peer.mReceived[1].mMethod, M_REPLY_OK);
    EXPECT_TRUE(TargetEntries().contains(":mpty.dAt")) << TargetEntries().join(", ").toStdString();
    EXPECT_EQ(FileEntries(working.path()), QStringList());
}

TEST_F(cFileTransferTest, BodyMessageAfterTheLastByteIsAnsweredAsANewHeader)
{
    // Once a file is complete, the receiver's next message starts a new transfer.
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cRecordingObject peer("Peer");
    peer.mPassToBase = false;
    peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader("done.txt", 2)));
    ASSERT_TRUE(DeliverUntil([&] { return peer.mReceived.size() == 1; }));
    CaptureJVNetTraces(
        [&]
        {
            // The two bytes of "done.txt" came with its header, so the file is complete. Five
            // bytes are too short for a header, which makes the refusal show how the receiver read
            // them.
            peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, QByteArray("stray", 5));
            DeliverUntil([&] { return peer.mReceived.size() == 2; });
        });
    ASSERT_EQ(peer.mReceived.size(), 2u);
    EXPECT_EQ(peer.mReceived[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(peer.mReceived[1].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(TargetEntries(), QStringList{"done.txt"});
}

TEST_F(cFileTransferTest, UnfinishedFileIsThrownAwayWhenItsSenderGivesWay)
{
    // A file under way continues only with its own sender's messages: another sender, or the end of
    // the sender's connection, throws it away, and the sender's later messages start afresh.
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cRecordingObject first("First Peer");
    cRecordingObject second("Second Peer");
    first.mPassToBase = false;
    second.mPassToBase = false;
    // 100000 bytes need three messages, so the file is still incomplete after this header although
    // the header is answered with M_REPLY_OK.
    first.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader("first.bin", 100000)));
    ASSERT_TRUE(DeliverUntil([&] { return first.mReceived.size() == 1; }));
    std::string traces = CaptureJVNetTraces(
        [&]
        {
            second.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader("second.txt", 3)));
            DeliverUntil([&] { return second.mReceived.size() == 1; });
            // If the first file were still under way, these bytes would be written as its next
            // part and accepted. Being refused as a header shows that the file was really given
            // up.
            first.Send(kLocalConnection, receiver.GetHandle(), kMethod, QByteArray("stray", 5));
            DeliverUntil([&] { return first.mReceived.size() == 2; });
        });
    EXPECT_NE(traces.find("another sender"), std::string::npos) << traces;
    ASSERT_EQ(second.mReceived.size(), 1u);
    EXPECT_EQ(second.mReceived[0].mMethod, M_REPLY_OK);
    ASSERT_EQ(first.mReceived.size(), 2u);
    EXPECT_EQ(first.mReceived[1].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(TargetEntries(), QStringList{"second.txt"});

    first.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader("third.bin", 100000)));
    ASSERT_TRUE(DeliverUntil([&] { return first.mReceived.size() == 3; }));
    traces = CaptureJVNetTraces(
        [&]
        {
            // Called directly, as the peers here are local objects and no connection actually
            // ends. The new file from the first peer has to go although that peer is still
            // registered and keeps sending.
            receiver.ConnectionTerminated(kLocalConnection, true);
            first.Send(kLocalConnection, receiver.GetHandle(), kMethod, QByteArray("stray", 5));
            DeliverUntil([&] { return first.mReceived.size() == 4; });
        });
    EXPECT_NE(traces.find("connection 0 ended"), std::string::npos) << traces;
    ASSERT_EQ(first.mReceived.size(), 4u);
    EXPECT_EQ(first.mReceived[3].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(TargetEntries(), QStringList{"second.txt"});
}

TEST_F(cFileTransferTest, ShortBodyMessagesDoNotMakeAFileLookComplete)
{
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cRecordingObject peer("Peer");
    peer.mPassToBase = false;
    // 50000 bytes in two messages; the second carries only part of the rest.
    peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader("cut.bin", 50000)));
    const std::string traces = CaptureJVNetTraces(
        [&]
        {
            // The header message carried 39984 of the 50000 bytes. With 100 more, the announced
            // two messages have arrived but 9916 bytes are missing, so the receiver can't go by
            // the message count alone.
            peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, QByteArray(100, 'y'));
            DeliverUntil([&] { return peer.mReceived.size() == 2; });
        });
    ASSERT_EQ(peer.mReceived.size(), 2u);
    EXPECT_EQ(peer.mReceived[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(peer.mReceived[1].mMethod, M_REPLY_FAIL);
    EXPECT_NE(traces.find("bytes missing"), std::string::npos) << traces;
    EXPECT_TRUE(TargetEntries().isEmpty());
}

TEST_F(cFileTransferTest, MessagesPastTheWaitingLimitAreRefusedAtOnceAndNothingIsLost)
{
    // A peer that does not wait for its answers: the messages the receiver holds unwritten are bounded.
    cJVNetFileReceiver receiver("File Receiver", QDir(mTargetFolder.path()));
    cRecordingObject peer("Peer");
    peer.mPassToBase = false;
    constexpr int kMessages = cJVNetFileReceiver::kMaximumMessagesWaiting + 4;
    const QByteArray name("flood.bin");
    // Chosen so that header and content fill kMessages messages exactly, the 18 header bytes being
    // taken off the total. Each body message is then a full kMessageLength, and any one of them
    // can be sent again in place of another.
    const ULONG size = ULONG(kMessages) * kMessageLength - ULONG(8 + name.size() + 1);
    const QByteArray body(kMessageLength, 'z');
    // All are queued before the first is delivered.
    peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, BuildHeader(GoodHeader(name, size)));
    for (int i = 1; i < kMessages; ++i)
    {
        peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, body);
    }
    // Nothing has been delivered up to here, so the whole flood reaches the receiver in one go. It
    // takes as many messages as its limit allows, the header among them, and refuses the other
    // four.
    const std::string traces = CaptureJVNetTraces(
        [&] { DeliverUntil([&] { return peer.mReceived.size() == size_t(kMessages); }); });

    ASSERT_EQ(peer.mReceived.size(), size_t(kMessages));
    const auto refused = std::count_if(peer.mReceived.begin(), peer.mReceived.end(),
                                       [](const sReceivedMessage& answer) { return answer.mMethod == M_REPLY_FAIL; });
    EXPECT_EQ(refused, kMessages - cJVNetFileReceiver::kMaximumMessagesWaiting);
    EXPECT_TRUE(Contains(traces, "File transfer message refused")) << traces;
    EXPECT_FALSE(TargetEntries().contains("flood.bin"));

    // What was refused was not written: sent again, it completes the file.
    for (int i = 0; i < refused; ++i)
    {
        // The bodies are identical, so it does not matter which were refused. If a refused message
        // had been written in part or counted, the final size would be wrong or the last answer a
        // failure.
        peer.Send(kLocalConnection, receiver.GetHandle(), kMethod, body);
    }
    ASSERT_TRUE(DeliverUntil([&] { return peer.mReceived.size() == size_t(kMessages + refused); }));
    EXPECT_EQ(peer.mReceived.back().mMethod, M_REPLY_OK);
    EXPECT_EQ(TargetEntries(), QStringList{"flood.bin"});
    EXPECT_EQ(QFileInfo(TargetPath("flood.bin")).size(), qint64(size));
}

TEST_F(cFileTransferTest, ProgressCountsMessagesOfTheCurrentFile)
{
    cRecordingObject destination("Destination");
    destination.mPassToBase = false;
    cJVNetFileSenderWithoutSeek sender("File Sender", kLocalConnection, destination.GetHandle(), kMethod);
    sSignalCounts counts;
    CountSignals(sender, counts);
    EXPECT_EQ(sender.fileProgress(), 0.0f);
    // 159900 bytes and a 21-byte header need four messages, so each message sent is a quarter of
    // the progress.
    sender.SendFiles({WriteSource("quarters.bin", RandomBytes(4 * 40000 - 100, 17))});
    Tick();
    ASSERT_TRUE(DeliverUntil([&] { return destination.mReceived.size() == 1; }));
    EXPECT_FLOAT_EQ(sender.fileProgress(), 0.25f);
    for (size_t received = 2; received <= 3; ++received)
    {
        destination.Send(kLocalConnection, sender.GetHandle(), M_REPLY_OK);
        ASSERT_TRUE(DeliverUntil([&] { return destination.mReceived.size() == received; }));
    }
    EXPECT_FLOAT_EQ(sender.fileProgress(), 0.75f);
    destination.Send(kLocalConnection, sender.GetHandle(), M_REPLY_OK);
    ASSERT_TRUE(DeliverUntil([&] { return destination.mReceived.size() == 4; }));
    // The file is done with its last message sent.
    EXPECT_EQ(sender.fileProgress(), 0.0f);
    EXPECT_EQ(counts.mProgress, 4);
    EXPECT_EQ(counts.mFinished, 1);
}

TEST_F(cFileTransferTest, SenderEndsThroughUnregisterAndDeleteLater)
{
    // Made with new and never deleted here: after UnregisterAndDeleteLater the objects see to
    // their own deletion. An object on the stack would be destroyed twice.
    auto* sender = new cJVNetFileSender("File Sender", "File Receiver", kMethod);
    auto* plain = new cJVNetFileSenderWithoutSeek("Plain Sender", kLocalConnection, 1, kMethod);
    bool senderGone = false;
    bool plainGone = false;
    QObject::connect(sender, &QObject::destroyed, [&senderGone] { senderGone = true; });
    QObject::connect(plain, &QObject::destroyed, [&plainGone] { plainGone = true; });
    sender->UnregisterAndDeleteLater();
    plain->UnregisterAndDeleteLater();
    // Unregistering takes effect at once, so the names are free again, while the objects live on
    // until Qt handles their deferred deletion.
    EXPECT_EQ(gRegistryRouter->GetHandle("File Sender"), kNoHandle);
    EXPECT_EQ(gRegistryRouter->GetHandle("Plain Sender"), kNoHandle);
    EXPECT_FALSE(senderGone);
    // No event loop runs in this test, so the deferred deletions are carried out by hand.
    // Capturing the traces around it shows that deleting an already unregistered sender reports
    // nothing.
    const std::string traces = CaptureJVNetTraces([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
    EXPECT_TRUE(senderGone);
    EXPECT_TRUE(plainGone);
    EXPECT_TRUE(traces.empty()) << traces;
    CaptureJVNetTraces([] { DeliverAll(); });
}

// ---------------------------------------------------------------- on the syscall thread

class cFileTransferThreadTest : public nSyscallTest::cSyscallThreadFixture, protected cSourceAndTargetFolders
{
protected:
    void CreateNetObjects() override
    {
        ASSERT_TRUE(FoldersAreValid());
        mReceiver = std::make_unique<cJVNetFileReceiver>("File Receiver", QDir(mTargetFolder.path()));
        mSender = std::make_unique<cJVNetFileSender>("File Sender", "File Receiver", kMethod);
        // Without a context object the lambda runs on the thread that emits, which is not the
        // test's, hence the atomic counter.
        QObject::connect(mSender.get(), &cJVNetFileSenderBase::Finished, [this] { ++mFinished; });
    }
    void DestroyNetObjects() override
    {
        mSender.reset();
        mReceiver.reset();
    }

    std::unique_ptr<cJVNetFileReceiver> mReceiver;
    std::unique_ptr<cJVNetFileSender> mSender;
    std::atomic<int> mFinished{0};
};

TEST_F(cFileTransferThreadTest, FilesQueuedFromAnotherThreadArriveByteIdentical)
{
    QStringList sources;
    for (int i = 0; i < 3; ++i)
    {
        // Sizes of 3, 70003 and 140003 bytes take 1, 2 and 4 messages, so the sender passes from
        // file to file after differing numbers of answers. Each file has its own seed, so mixed-up
        // contents would show.
        sources << WriteSource(QString("file%1.bin").arg(i), RandomBytes(i * 70000 + 3, quint32(20 + i)));
    }
    ASSERT_TRUE(nSyscallTest::SpinUntil([this] { return mSender->IsReceiverKnown(); }));
    mSender->SendFiles(sources);
    cJVNetMessage tick = nSyscallTest::MakeMessage(kRegistryHandle, M_REG_TICK);
    SyscallSendMessage(tick);

    // Finished is counted when the last message is sent, so this alone does not mean that the
    // files are complete. The second wait below looks at the files themselves.
    ASSERT_TRUE(nSyscallTest::SpinUntil([this] { return mFinished.load() == 3 && !mSender->uploadingFiles(); }));
    // The last file is complete once the receiver's worker has written its last message.
    EXPECT_TRUE(nSyscallTest::SpinUntil(
        [&]
        {
            for (const QString& source : sources)
            {
                if (Checksum(TargetPath(QFileInfo(source).fileName())) != Checksum(source))
                {
                    return false;
                }
            }
            return TargetEntries().size() == 3;
        }))
        << TargetEntries().join(", ").toStdString();
    EXPECT_FALSE(mSender->IsFailed());
}

// Makes a sender inside its handler on the syscall thread, as the show file manager does, and
// releases it in a later handler there or from a slot on the main thread.
class cSenderMaker : public cNetObject
{
public:
    static constexpr UWORD kMakeMethod = 0x100;
    static constexpr UWORD kReleaseMethod = 0x101;

    cSenderMaker(QString source, QObject* mainThreadContext)
        : cNetObject("Sender Maker", 0), mSource(std::move(source)), mMainThreadContext(mainThreadContext)
    {
    }
    ~cSenderMaker() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == kMakeMethod)
        {
            auto* sender = new cJVNetFileSender("Made Sender", "File Receiver", kMethod);
            mSender = sender;
            // The lambda keeps a share of the flag and not a pointer to this object, because the
            // sender may be destroyed after its maker has gone.
            std::shared_ptr<std::atomic<bool>> gone = mGone;
            QObject::connect(sender, &QObject::destroyed, sender, [gone] { *gone = true; }, Qt::DirectConnection);
            QObject::connect(sender, &cJVNetFileSenderBase::Finished, sender, [this] { ++mFinished; },
                             Qt::DirectConnection);
            if (mReleaseFromMainThread)
            {
                // The context object lives in the main thread, so the signal from the syscall
                // thread is queued there and the release runs on the main thread. In the other
                // case kReleaseMethod releases the sender inside a handler.
                QObject::connect(sender, &cJVNetFileSenderBase::Finished, mMainThreadContext,
                                 [sender] { sender->UnregisterAndDeleteLater(); });
            }
            sender->SendFiles({mSource});
        }
        else if (message.mMethod == kReleaseMethod && mSender != nullptr)
        {
            mSender.load()->UnregisterAndDeleteLater();
        }
    }

    // Has to be set before kMakeMethod is delivered, since it is read only while the sender is
    // made.
    bool mReleaseFromMainThread = false;
    std::atomic<cJVNetFileSender*> mSender{nullptr};
    std::atomic<int> mFinished{0};
    std::shared_ptr<std::atomic<bool>> mGone = std::make_shared<std::atomic<bool>>(false);

private:
    QString mSource;
    QObject* mMainThreadContext;
};

struct sReleaseCase
{
    const char* mLabel;
    bool mFromMainThread;
};

class cSenderMadeOnTheSyscallThreadTest : public nSyscallTest::cSyscallThreadFixture,
                                          protected cSourceAndTargetFolders,
                                          public ::testing::WithParamInterface<sReleaseCase>
{
protected:
    void CreateNetObjects() override
    {
        ASSERT_TRUE(FoldersAreValid());
        mReceiver = std::make_unique<cJVNetFileReceiver>("File Receiver", QDir(mTargetFolder.path()));
        mSource = WriteSource("made.bin", RandomBytes(50000, 19));
        mMaker = std::make_unique<cSenderMaker>(mSource, &mMainThreadContext);
        mMaker->mReleaseFromMainThread = GetParam().mFromMainThread;
    }
    void DestroyNetObjects() override
    {
        mMaker.reset();
        mReceiver.reset();
    }

    void Post(UWORD destination, UWORD method)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(destination, method);
        SyscallSendMessage(message);
    }

    QString mSource;
    // Created with the fixture and so belongs to the test's thread. That decides where a slot
    // connected with it as context runs.
    QObject mMainThreadContext;
    std::unique_ptr<cJVNetFileReceiver> mReceiver;
    std::unique_ptr<cSenderMaker> mMaker;
};

// Deleted on the syscall thread's next round after its release, wherever it was released.
TEST_P(cSenderMadeOnTheSyscallThreadTest, IsDeletedOnceReleased)
{
    Post(mMaker->GetHandle(), cSenderMaker::kMakeMethod);
    // Waits until the make message has been handled, so that the sender exists and its file is
    // queued before the tick is sent.
    ASSERT_TRUE(Flush());
    Post(kRegistryHandle, M_REG_TICK);
    ASSERT_TRUE(nSyscallTest::SpinUntil([this] { return mMaker->mFinished.load() == 1; }));
    // In the other case the slot on the main thread releases the sender by itself after Finished,
    // so a release message would be a second release.
    if (!GetParam().mFromMainThread)
    {
        Post(mMaker->GetHandle(), cSenderMaker::kReleaseMethod);
        ASSERT_TRUE(Flush());
    }
    EXPECT_TRUE(WaitUntil([this] {
        // Each try sends another tick, which gives the syscall thread a further round in which to
        // carry out the deletion.
        Post(kRegistryHandle, M_REG_TICK);
        return mMaker->mGone->load();
    }));
    // The sender may be gone before the receiver has written the last message. The file must
    // arrive complete all the same.
    EXPECT_TRUE(nSyscallTest::SpinUntil([this] { return Checksum(TargetPath("made.bin")) == Checksum(mSource); }));
}

INSTANTIATE_TEST_SUITE_P(Releases, cSenderMadeOnTheSyscallThreadTest,
                         ::testing::Values(sReleaseCase{"FromAMainThreadSlot", true},
                                           sReleaseCase{"InAHandlerOnTheSyscallThread", false}),
                         [](const ::testing::TestParamInfo<sReleaseCase>& info)
                         { return std::string(info.param.mLabel); });

// ---------------------------------------------------------------- while files are on their way

// A sender that tests on another thread can count and look into: whether its mutex is taken.
class cProbedFileSender : public cJVNetFileSender
{
public:
    cProbedFileSender() : cJVNetFileSender("File Sender", "File Receiver", kMethod)
    {
        QObject::connect(this, &cJVNetFileSenderBase::Finished, [this] { ++mFinished; });
        QObject::connect(this, &cJVNetFileSenderBase::errorEncountered, [this] { ++mErrors; });
    }

    // On a thread other than the one that might hold it.
    bool MutexIsFree()
    {
        // tryLock instead of lock, so that a sender holding its mutex gives false and does not
        // block the test. A mutex that was obtained is given back at once, as the test wants only
        // the answer.
        if (!mMutex.tryLock())
        {
            return false;
        }
        mMutex.unlock();
        return true;
    }

    std::atomic<int> mFinished{0};
    std::atomic<int> mErrors{0};
};

// The write end of a named pipe, opened only when the test says: until then a reader waits in
// opening it, as it would for a file on a stalled disk. A reader still waiting when the test ends
// is let go.
class cPipeWriter
{
public:
    explicit cPipeWriter(QString path) : mPath(std::move(path)) {}
    ~cPipeWriter()
    {
        // A test that stops early may leave a worker blocked in opening the pipe. Opening the
        // write end here frees it, so that the objects using it can be torn down.
        if (!mOpened)
        {
            Open();
        }
        Close();
    }
    cPipeWriter(const cPipeWriter&) = delete;
    cPipeWriter& operator=(const cPipeWriter&) = delete;

    // Succeeds once a reader waits at the pipe.
    bool Open()
    {
        // Set before the attempt and not after success, so the destructor does not wait a second
        // time for a reader that did not come.
        mOpened = true;
        return nSyscallTest::SpinUntil(
            [this]
            {
                // With O_NONBLOCK, opening the write end of a pipe fails at once while no reader
                // has it open. The loop therefore succeeds only when a reader is there, and the
                // calling thread never hangs in open itself.
                mFile = open(QFile::encodeName(mPath).constData(), O_WRONLY | O_NONBLOCK);
                return mFile >= 0;
            });
    }
    void Close()
    {
        if (mFile >= 0)
        {
            close(mFile);
            // Resetting the descriptor makes a second Close harmless, as the destructor calls it
            // again after a test has closed the pipe.
            mFile = -1;
        }
    }

private:
    QString mPath;
    int mFile = -1;
    bool mOpened = false;
};

// Files sent on a running syscall thread with the tick driver keeping time, beside an object on the
// tick scan that records its ticks and messages.
class cFileTransferFlowTest : public nSyscallTest::cSyscallThreadFixture, protected cSourceAndTargetFolders
{
protected:
    static constexpr const char* kTickerName = "Ticker";

    void SetUp() override
    {
        cSyscallThreadFixture::SetUp();
        // Ticks are switched on and the driver started only after the base class has set up,
        // because CreateNetObjects makes the driver. The receiver must then be found before a test
        // begins, so that no test measures the search.
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
        ASSERT_TRUE(nSyscallTest::SpinUntil([this] { return mSender->IsReceiverKnown(); }));
    }
    void CreateNetObjects() override
    {
        ASSERT_TRUE(FoldersAreValid());
        mReceiver = std::make_unique<cJVNetFileReceiver>("File Receiver", QDir(mTargetFolder.path()));
        mSender = std::make_unique<cProbedFileSender>();
        mTicker = std::make_unique<nSyscallTest::cLockedRecordingObject>(kTickerName, mLog, true);
        mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
    }
    void DestroyNetObjects() override
    {
        // The driver goes first, so it sends no more ticks while the other objects are taken down.
        // The sender goes before the receiver it sends to.
        mTickDriver.reset();
        mTicker.reset();
        mSender.reset();
        mReceiver.reset();
    }

    bool Arrived(const QString& source) { return Checksum(TargetPath(QFileInfo(source).fileName())) == Checksum(source); }

    std::shared_ptr<nSyscallTest::cRecordLog> mLog = std::make_shared<nSyscallTest::cRecordLog>();
    std::unique_ptr<cJVNetFileReceiver> mReceiver;
    std::unique_ptr<cProbedFileSender> mSender;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mTicker;
    std::unique_ptr<cActionTickDriver> mTickDriver;
};

TEST_F(cFileTransferFlowTest, DeliveriesAndTicksGoOnWhileAFileWaitsForItsSource)
{
    using nSyscallTest::cRecordLog;
    using nSyscallTest::sRecord;
    constexpr int kLocalMessages = 100;
    const QString large = WriteSource("large.bin", RandomBytes(6 * 1000 * 1000, 31));
    const QString pipePath = QDir(mSourceFolder.path()).filePath("slow.pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipePath).constData(), 0600), 0);
    // Declared in the test body, so it is destroyed before the fixture tears down the sender. A
    // worker still waiting at the pipe is then released first.
    cPipeWriter pipe(pipePath);

    mSender->SendFiles({large, pipePath});
    // Several megabytes, a message at a time, while the tick driver keeps time.
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] { return mSender->mFinished == 1; }));
    ASSERT_TRUE(nSyscallTest::SpinUntil([&] { return Arrived(large); }));

    // The last answer has the sender open the pipe, which has no writer yet.
    const int ticksBefore = mLog->Count(sRecord::TICK, kTickerName);
    for (int i = 0; i < kLocalMessages; ++i)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(mTicker->GetHandle(), 0x100);
        SyscallSendMessage(message);
    }
    EXPECT_TRUE(mLog->WaitUntil(
        [&](const std::vector<sRecord>& records)
        {
            // Both are required: the hundred messages show that deliveries go on, and ten more
            // ticks that timekeeping does. A syscall thread blocked in opening the pipe would
            // manage neither.
            return cRecordLog::CountIn(records, sRecord::MESSAGE, kTickerName) == kLocalMessages &&
                   cRecordLog::CountIn(records, sRecord::TICK, kTickerName) >= ticksBefore + 10;
        }));
    // Nor is the sender held up: it can be asked how it is doing meanwhile.
    ASSERT_TRUE(mSender->MutexIsFree());
    EXPECT_TRUE(mSender->uploadingFiles());
    // Nothing of the pipe has been sent, since the sender can't make a header before the source is
    // open. The receiver has therefore not created a file for it.
    EXPECT_FALSE(QFileInfo::exists(TargetPath("slow.pipe")));

    // A writer comes and goes: the pipe is sent as the empty file it then is.
    ASSERT_TRUE(pipe.Open());
    // Closing without writing gives the reader the end of the data at once, so the pipe arrives as
    // an ordinary file of 0 bytes.
    pipe.Close();
    EXPECT_TRUE(nSyscallTest::SpinUntil(
        [&] { return mSender->mFinished == 2 && QFileInfo(TargetPath("slow.pipe")).isFile(); }));
    EXPECT_EQ(QFileInfo(TargetPath("slow.pipe")).size(), 0);
    EXPECT_EQ(mSender->mErrors, 0);
    EXPECT_TRUE(Arrived(large));
}

TEST_F(cFileTransferFlowTest, SlotOnAnotherThreadMayCallTheSenderBackWhileTheSignalWaitsForIt)
{
    // Every signal below waits on the syscall thread until its slot has run here, on the test thread.
    const QString source = WriteSource("answered.bin", RandomBytes(3 * 40000, 32));
    QObject context;
    std::vector<bool> mutexFree;
    const auto callBack = [&]
    {
        // The mutex is tried first and the sender's methods are called only if it is free. If a
        // signal were emitted with the mutex held, calling them would deadlock: the syscall thread
        // waits for this slot, and the slot would wait for the mutex. This way the mistake is
        // recorded as false.
        mutexFree.push_back(mSender->MutexIsFree());
        if (mutexFree.back())
        {
            mSender->uploadingFiles();
            mSender->fileProgress();
            mSender->filesRemaining();
            mSender->FilePathsRemaining();
        }
    };
    // The blocking connection stops the syscall thread until the slot has run on the thread of
    // context, the test's own. It needs two different threads, as Qt would deadlock if signal and
    // slot shared one.
    const QMetaObject::Connection progress = QObject::connect(
        mSender.get(), &cJVNetFileSenderBase::fileProgressChanged, &context, callBack, Qt::BlockingQueuedConnection);
    const QMetaObject::Connection finished = QObject::connect(
        mSender.get(), &cJVNetFileSenderBase::Finished, &context, callBack, Qt::BlockingQueuedConnection);

    mSender->SendFiles({source});
    // Four messages (the header's 21 bytes spill into a fourth), then the file is finished.
    const bool allCalledBack = WaitUntil([&] { return mutexFree.size() == 5 && Arrived(source); });
    // Disconnected before the fatal check below, as the slot refers to local variables and must
    // not be called after a failed ASSERT has left the function.
    QObject::disconnect(progress);
    QObject::disconnect(finished);
    WaitUntil([] { return true; });
    ASSERT_TRUE(allCalledBack) << mutexFree.size();
    EXPECT_EQ(mutexFree, std::vector<bool>(5, true));
    EXPECT_EQ(mSender->mFinished, 1);
}
} // namespace
