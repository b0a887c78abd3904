// A runner in this process, logged in to the console stand-in's configuration server over TCP
// 51321, asks what its mute, source-select, meter and tap paths stand for: the engine there answers
// from its own configuration, follows a new mixer configuration sent to it, and answers a bad path
// with the single empty target.
#include "JVNet/Core/Encryption.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/CustomControllerClient.h"

#include <QCoreApplication>

#include <string>

namespace
{
constexpr const char* kManagerPath = "127.0.0.1/Custom Controller Config Manager";
constexpr const char* kIdentificationPath = "127.0.0.1/VX Box Identification";
constexpr UWORD kAuthenticate = 260;
constexpr UWORD kAuthenticatePart2 = 263;
constexpr UWORD kRequestNameParam = 259;
constexpr UWORD kNameParamAnswer = 257;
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
    RequestPathStandInTest() : cConsoleStandInHarness("Path Test Runner", "Path Test Finder") {}

    bool LogInAsAdmin()
    {
        const size_t before = mRecorder->From(mManager.mHandle, M_REPLY_OK).size();
        Send(mManager, kAuthenticate);
        const QByteArray salt = Next(mManager, M_REPLY_OK, before);
        // The administrator's password is the blank one, proved by its stored hash.
        Send(mManager, kAuthenticatePart2,
             nCustomControllerClient::LoginProofs("Admin", std::to_string(cEncryption::BlankPasswordHash()), salt));
        return WaitUntil([&] { return mRecorder->From(mManager.mHandle, M_REPLY_OK).size() > before + 1; },
                         kTimeOutMilliseconds);
    }

    // The answer to one request, without its echoed request ID (which must be the one sent).
    QByteArray Ask(const std::string& path)
    {
        const size_t before = mRecorder->From(mManager.mHandle, kNameParamAnswer).size();
        const QByteArray id = QByteArray::number(++mRequestId).rightJustified(4, '0');
        Send(mManager, kRequestNameParam, id + QByteArray(path.c_str(), int(path.size()) + 1));
        const QByteArray answer = Next(mManager, kNameParamAnswer, before);
        EXPECT_EQ(id, answer.left(4)) << path;
        return answer.mid(4);
    }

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

    // Eight mono groups, two stereo auxes (mixes 8-11), LRM and two PAFL buses, as a remote unit sets it.
    const sRemote identification = Find(kIdentificationPath);
    Send(identification, kSetMixerConfiguration, QByteArray::fromHex("0800000000020002030002") + QByteArray(1, '\0'));
    const QByteArray resolved = Answer(0, {{"Mix Mixer", 7298}});
    QByteArray answer;
    EXPECT_TRUE(WaitUntil([&] { return (answer = Ask("mute/staux/1")) == resolved; }, kTimeOutMilliseconds))
        << answer.toHex(' ').toStdString() << "\n" << mStandIn.Dump();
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
