// A runner in this process, logged in to the console stand-in's configuration server over TCP
// 51321, asks what its mute, source-select, meter and tap paths stand for: the engine there answers
// from its own configuration, answers a bad path with the single empty target, and sends the runner
// the new answer of a subscribed path that a new mixer configuration sent there moves.
#include "JVNet/Core/Encryption.h"
#include "tests/CustomController/CustomControllerRunner.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/CustomControllerClient.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kManagerPath = "127.0.0.1/Custom Controller Config Manager";
constexpr const char* kIdentificationPath = "127.0.0.1/VX Box Identification";
constexpr UWORD kAuthenticate = 260;
constexpr UWORD kAuthenticatePart2 = 263;
constexpr UWORD kRequestNameParam = 259;
constexpr UWORD kNameParamAnswer = 257;
constexpr UWORD kNameParamChanged = 258;
constexpr UWORD kSetMixerConfiguration = 0x109;

// An answer's bytes after its request ID: result, count, then each name, NUL and parameter method.
QByteArray Answer(UWORD result, const std::vector<std::pair<std::string, UWORD>>& targets)
{
    using nCustomControllerClient::WordBytes;
    QByteArray bytes = WordBytes(result) + WordBytes(UWORD(targets.size()));
    for (const auto& target : targets)
    {
        bytes += QByteArray(target.first.c_str(), int(target.first.size()) + 1);
        bytes += WordBytes(target.second);
    }
    return bytes;
}

class RequestPathStandInTest : public cConsoleStandInHarness
{
protected:
    RequestPathStandInTest() : cConsoleStandInHarness("Path Test Recorder", "Path Test Finder") {}
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mRunner = std::make_unique<cCustomControllerRunner>("Path Test Runner");
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRunner.reset();
        }
        cConsoleStandInHarness::TearDown();
    }

    // From the runner, which keeps everything the server sends it.
    void Request(UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = mManager.mConnectionId;
        message.mDestination = mManager.mHandle;
        message.mSource = mRunner->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }
    // The one message the server sends next, or method 0 when none comes.
    std::pair<UWORD, QByteArray> Await()
    {
        if (!WaitUntil([&] { return mRunner->Count() != 0; }, kTimeOutMilliseconds))
        {
            ADD_FAILURE() << "no answer\n" << mStandIn.Dump();
            return {0, QByteArray()};
        }
        const auto received = mRunner->Take();
        EXPECT_EQ(1u, received.size());
        return received.front();
    }

    bool LogInAsAdmin()
    {
        Request(kAuthenticate);
        const auto salt = Await();
        // The administrator's password is the blank one, proved by its stored hash.
        Request(kAuthenticatePart2, nCustomControllerClient::LoginProofs(
                                        "Admin", std::to_string(cEncryption::BlankPasswordHash()), salt.second));
        return salt.first == M_REPLY_OK && Await().first == M_REPLY_OK;
    }

    // The answer to one request, without its echoed request ID (which must be the one sent).
    QByteArray Ask(const std::string& path)
    {
        const QByteArray id = QByteArray::number(++mRequestId).rightJustified(4, '0');
        Request(kRequestNameParam, id + QByteArray(path.c_str(), int(path.size()) + 1));
        const auto answer = Await();
        EXPECT_EQ(kNameParamAnswer, answer.first) << path;
        EXPECT_EQ(id, answer.second.left(4)) << path;
        return answer.second.mid(4);
    }

    std::unique_ptr<cCustomControllerRunner> mRunner;
    sRemote mManager;
    int mRequestId = 0;
};

TEST_F(RequestPathStandInTest, ALoggedInRunnerResolvesMuteSourceSelectMeterAndTapPaths)
{
    ASSERT_TRUE(StartStandIn());
    mManager = Find(kManagerPath);
    ASSERT_TRUE(LogInAsAdmin()) << mStandIn.Dump();

    const struct
    {
        const char* mPath;
        QByteArray mAnswer;
    } cases[] = {
        {"mute/ip/3", Answer(0, {{"Input Mixer", 9763}})},
        {"sourcesel/0",
         Answer(0, {{"Source Select Controller 01", 4160},
                    {"Source Select Controller 01", 4161},
                    {"Source Select Controller 01", 4118},
                    {"Source Select Controller 01", 4138}})},
        {"meter/postpre/ip/5", Answer(0, {{"Metering Repeater", 4112}})},
        {"taptempo/0/global/lefths",
         Answer(0, {{"Custom Controller Tap Tempo Interface", 4128}, {"Custom Controller Tap Tempo Interface", 4161}})},
        {"mute/ip/64", Answer(1, {{"", 0}})},
        {"mute//ip/3", Answer(1, {{"", 0}})},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.mAnswer.toHex(' ').toStdString(), Ask(c.mPath).toHex(' ').toStdString()) << c.mPath;
    }

    // Subscribed before the change, under the stand-in's own configuration.
    const QByteArray before = Ask("mute/staux/1");
    // Eight mono groups, two stereo auxes (mixes 8-11), LRM and two PAFL buses, as a remote unit sets it.
    const sRemote identification = Find(kIdentificationPath);
    Send(identification, kSetMixerConfiguration, QByteArray::fromHex("0800000000020002030002") + QByteArray(1, '\0'));
    const QByteArray resolved = Answer(0, {{"Mix Mixer", 7298}});
    ASSERT_NE(before, resolved);
    // The reconfiguration moves that path, so its change message comes unasked, and only it.
    const auto change = Await();
    EXPECT_EQ(kNameParamChanged, change.first) << mStandIn.Dump();
    EXPECT_EQ((QByteArray("mute/staux/1", 13) + resolved).toHex(' ').toStdString(),
              change.second.toHex(' ').toStdString());
    EXPECT_EQ(resolved.toHex(' ').toStdString(), Ask("mute/staux/1").toHex(' ').toStdString());
    EXPECT_EQ(Answer(0, {{"Metering Repeater", 5251 + 10 + 1}}).toHex(' ').toStdString(),
              Ask("meter/postfad/staux/1/righths").toHex(' ').toStdString());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
