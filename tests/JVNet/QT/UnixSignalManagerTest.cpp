#include "JVNet/QT/UnixSignalManager.h"

#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("JVNetQTUnixSignalManagerTest"));

const int kCaughtSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1};

// Ends an event loop the signal failed to end.
constexpr int kFailSafeMs = 10000;

enum class eLoopEnd
{
    Quit,
    Timer
};

// Runs the application's event loop, sending the signal from inside it, until
// something quits the loop or the timer runs out.
eLoopEnd RunLoop(void (*send)(int), int signalNumber, int timerMs)
{
    bool timerEnded = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&timerEnded] {
        timerEnded = true;
        QCoreApplication::quit();
    });
    timer.start(timerMs);
    if (send != nullptr)
    {
        QTimer::singleShot(0, [send, signalNumber] { send(signalNumber); });
    }
    QCoreApplication::exec();
    return timerEnded ? eLoopEnd::Timer : eLoopEnd::Quit;
}

void Raise(int signalNumber)
{
    raise(signalNumber);
}

void KillOwnProcess(int signalNumber)
{
    kill(getpid(), signalNumber);
}

// Each test installs the handlers; afterwards every signal is back to its
// default so that nothing leaks into the next test.
class UnixSignalManager : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const int signalNumber : kCaughtSignals)
        {
            signal(signalNumber, SIG_DFL);
        }
    }
};

struct sSignalCase
{
    int mSignal;
    const char* mName;
    void (*mSend)(int);
};

class UnixSignalManagerQuits : public UnixSignalManager, public ::testing::WithParamInterface<sSignalCase>
{
};

void PrintTo(const sSignalCase& signalCase, std::ostream* stream)
{
    *stream << signalCase.mName;
}

std::string SignalCaseName(const ::testing::TestParamInfo<sSignalCase>& info)
{
    return std::string(info.param.mName);
}
} // namespace

TEST_F(UnixSignalManager, InstallsTheHandlerForFiveSignalsWithoutRestart)
{
    cUnixSignalManager manager;
    ASSERT_EQ(0, cUnixSignalManager::SetUpUnixHandler());
    for (const int signalNumber : kCaughtSignals)
    {
        SCOPED_TRACE(signalNumber);
        struct sigaction installed = {};
        ASSERT_EQ(0, sigaction(signalNumber, nullptr, &installed));
        EXPECT_EQ(&cUnixSignalManager::UnixSignalHandler, installed.sa_handler);
        EXPECT_EQ(0, installed.sa_flags & (SA_RESTART | SA_SIGINFO | SA_RESETHAND));
        // Empty mask: no further signal is blocked while the handler runs.
        for (const int other : kCaughtSignals)
        {
            if (other != signalNumber)
            {
                EXPECT_EQ(0, sigismember(&installed.sa_mask, other));
            }
        }
    }
}

TEST_P(UnixSignalManagerQuits, SignalQuitsTheRunningEventLoopOncePerSignal)
{
    cUnixSignalManager manager;
    ASSERT_EQ(0, cUnixSignalManager::SetUpUnixHandler());

    EXPECT_EQ(eLoopEnd::Quit, RunLoop(GetParam().mSend, GetParam().mSignal, kFailSafeMs));
    // The signal was used up: the next loop runs until its timer ends it...
    EXPECT_EQ(eLoopEnd::Timer, RunLoop(nullptr, 0, 100));
    // ...and the next signal quits again.
    EXPECT_EQ(eLoopEnd::Quit, RunLoop(GetParam().mSend, GetParam().mSignal, kFailSafeMs));
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, UnixSignalManagerQuits,
                         ::testing::Values(sSignalCase{SIGTERM, "SIGTERMRaised", Raise},
                                           sSignalCase{SIGTERM, "SIGTERMKilled", KillOwnProcess},
                                           sSignalCase{SIGINT, "SIGINTRaised", Raise},
                                           sSignalCase{SIGINT, "SIGINTKilled", KillOwnProcess},
                                           sSignalCase{SIGHUP, "SIGHUPRaised", Raise},
                                           sSignalCase{SIGHUP, "SIGHUPKilled", KillOwnProcess},
                                           sSignalCase{SIGQUIT, "SIGQUITRaised", Raise},
                                           sSignalCase{SIGQUIT, "SIGQUITKilled", KillOwnProcess}),
                         SignalCaseName);

TEST_F(UnixSignalManager, SigUsr1IsCaughtAndIgnored)
{
    cUnixSignalManager manager;
    ASSERT_EQ(0, cUnixSignalManager::SetUpUnixHandler());

    // By default SIGUSR1 would end the process; here the loop runs on until its timer.
    EXPECT_EQ(eLoopEnd::Timer, RunLoop(Raise, SIGUSR1, 200));
    EXPECT_EQ(eLoopEnd::Timer, RunLoop(KillOwnProcess, SIGUSR1, 200));
    EXPECT_EQ(eLoopEnd::Quit, RunLoop(Raise, SIGTERM, kFailSafeMs));
}

TEST_F(UnixSignalManager, SignalsNobodyReadsNeitherBlockNorQuitNorChangeErrno)
{
    {
        cUnixSignalManager manager;
        ASSERT_EQ(0, cUnixSignalManager::SetUpUnixHandler());
    }
    // No notifier watches the pair any more, so the writes pile up unread until
    // the pair is full and they fail: the handler must not block then, and the
    // failed write must not show in the interrupted code's errno.
    int errnoChanged = 0;
    for (int i = 0; i < 20000; ++i)
    {
        errno = EDOM;
        raise(SIGTERM);
        if (errno != EDOM)
        {
            ++errnoChanged;
        }
    }
    EXPECT_EQ(0, errnoChanged);
    EXPECT_EQ(eLoopEnd::Timer, RunLoop(nullptr, 0, 100));
}

TEST_F(UnixSignalManager, SocketPairFailureIsReportedAndConstructionGoesOn)
{
    // One ordinary construction first: the sanitisers' type checks need
    // descriptors of their own the first time they meet the class.
    delete new cUnixSignalManager();

    // With the descriptor limit at the lowest free descriptor, no new one can be made.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    struct rlimit saved = {};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));

    testing::internal::CaptureStdout();
    struct rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &lowered));
    cUnixSignalManager* manager = new cUnixSignalManager();
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &saved));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("ERROR: Couldn't create signal socketpair"));

    // No pair, so a signal goes nowhere: the notifier watches neither an older
    // pair nor descriptor 0, and the loop runs on.
    ASSERT_EQ(0, cUnixSignalManager::SetUpUnixHandler());
    raise(SIGTERM);
    EXPECT_EQ(eLoopEnd::Timer, RunLoop(nullptr, 0, 100));
    delete manager;
}
