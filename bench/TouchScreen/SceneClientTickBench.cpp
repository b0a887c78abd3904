// The scene client's action tick with all 500 scene headers copied and a
// cross-fade running (SceneClientTickFading), beside plain code that steps the
// same 500 countdowns and fade by the same table and emits the same signals
// from a plain QObject (SceneTickPlainCounters). The client's extra is its
// state lock, taken once a tick. The goal: within 3x of the plain side, quiet
// and busy, in one run, the load printed with each.
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/SceneHeader.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "bench/Support/BusyLoad.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QObject>

#include <array>
#include <chrono>
#include <cstdio>

namespace
{
constexpr int kTicks = 10000;
constexpr int kRepetitions = 15;
constexpr double kRatioGoal = 3.0;
constexpr UWORD kLongFade = 65535; // 12799 ticks: it runs through every repetition's ticks

// Plays the engine's scene manager for the header download: every scene exists with a long fade.
class cHeaderServer : public cNetObject
{
public:
    // Takes the scene manager's own name, under which the client's header requests are answered
    // here.
    cHeaderServer() : cNetObject(cStageBoxSceneManagerIntermediateData::kManagerName, 32) {}
    ~cHeaderServer() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    // Answers a header download at once, from inside the message handler, and leaves every other
    // method to the base class. The requested scene number is not read: each request gets the same
    // header.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != cSceneManager::M_SCENE_HEADER_DOWNLOAD)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        cSceneHeader header;
        header.mName = "Bench";
        header.mHasData = true;
        // The client turns this time into the tick count that main waits for and compares.
        header.mCrossFadeTime = kLongFade;
        cJVNetMessage reply;
        header.CreateJVNetMessage(reply);
        // The reply carries the request's connection id and goes back to its sender, so it belongs
        // to that one request.
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_OK;
        SyscallSendMessage(reply);
    }
};

// The same countdowns, table and signals without the client around them.
class cPlainCounters : public QObject
{
    Q_OBJECT
public:
    cPlainCounters()
    {
        // The lengths come from the client's own conversion, so both sides count down from the
        // same number.
        mLength.fill(cSceneManagerIntermediateClient::CrossFadeTicks(kLongFade));
        mCountdown.fill(0);
    }
    // Puts the countdown back to its full length, whatever was left of it. After a repetition's
    // 10000 ticks a countdown of 12799 stands at 2799, and the next start makes it 12799 again.
    // The scene must be below 500, the size of both arrays.
    void Start(UWORD scene)
    {
        mRecallActive = true;
        mCountdown[scene] = mLength[scene];
        mRunning = true;
    }
    void Tick()
    {
        bool ended = false;
        if (mRunning)
        {
            bool live = false;
            bool fading = false;
            // All 500 entries are visited on each running tick, though only one is counting.
            for (SLONG& countdown : mCountdown)
            {
                if (countdown == 0)
                {
                    continue;
                }
                // Zero means idle, so a countdown steps from 1 straight to -1 and goes on down to
                // -99 before it becomes 0: 2, 1, -1, -2 and so on to -99, then 0.
                if (countdown == 1)
                {
                    countdown = -1;
                    live = true;
                }
                else if (countdown == -99)
                {
                    countdown = 0;
                }
                else
                {
                    --countdown;
                    live = true;
                    fading = true;
                }
            }
            // Once every entry is back at 0, later ticks do nothing and emit nothing until the
            // next start.
            mRunning = live;
            if (!fading)
            {
                mRecallActive = false;
                ended = true;
            }
            if (ended)
            {
                emit sceneRecallActiveUpdated(false);
            }
            emit StageBoxSceneRecallCrossFadeUpdated();
        }
    }

signals:
    void StageBoxSceneRecallCrossFadeUpdated();
    void sceneRecallActiveUpdated(bool RecallActive);

private:
    std::array<UWORD, 500> mLength;
    // Ticks left for each scene: 0 when idle, negative in the stretch after the count has run out.
    std::array<SLONG, 500> mCountdown;
    bool mRunning = false;
    bool mRecallActive = false;
};

// Raised by the receivers on both sides, so each update signal ends in a real call. The plain side
// adds 300000 in a full run: 10000 ticks, 15 repetitions, two loads.
int gUpdates = 0;

// Reads the clock only before and after the whole loop, so its cost is spread over all the ticks:
// 25 ms for 10000 ticks gives 2.5 us.
template <typename tTick>
double MicrosecondsATick(tTick tick)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTicks; ++i)
    {
        tick();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kTicks;
}

struct sFigures
{
    double mClient;
    double mPlain;
};

sFigures Measure(cSceneManagerIntermediateClient& client, cPlainCounters& plain)
{
    std::vector<double> clientTimes;
    std::vector<double> plainTimes;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        // Both fades restart before any timing, so neither side runs out of countdown while it is
        // measured.
        client.StartSceneCrossFade(7);
        plain.Start(7);
        // The sides take turns at going first, so that being first or second does not favour one
        // of them: of 15 repetitions the client leads 8.
        const bool clientFirst = (repetition % 2) == 0;
        auto clientSide = [&] {
            // Taken before the clock starts and held through all the ticks, so taking it is not
            // part of the client's time.
            cSyscallMessagesPollLocker pollLock;
            return MicrosecondsATick([&] { client.ActionTick(); });
        };
        auto plainSide = [&] { return MicrosecondsATick([&] { plain.Tick(); }); };
        const double first = clientFirst ? clientSide() : plainSide();
        const double second = clientFirst ? plainSide() : clientSide();
        // Sorts the two results back to their sides, since first and second change meaning with
        // each repetition.
        clientTimes.push_back(clientFirst ? first : second);
        plainTimes.push_back(clientFirst ? second : first);
    }
    return {nBusyLoad::Median(clientTimes), nBusyLoad::Median(plainTimes)};
}

bool Report(const char* load, const sFigures& figures)
{
    const double ratio = figures.mClient / figures.mPlain;
    const bool met = ratio <= kRatioGoal;
    std::printf("%-5s SceneClientTickFading %.3f us, SceneTickPlainCounters %.3f us a tick: %.2fx (goal <= %.1fx): %s\n",
                load, figures.mClient, figures.mPlain, ratio, kRatioGoal, met ? "met" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    nFuzz::StartProcess(&argc, &argv, true);
    gSystemBuilder->SetRetryTimeLimit(0);
    // The client is given pointers to these two, so they must outlive it; it is deleted before
    // main returns.
    cUIRoleManager roles;
    cNotificationPopupProxy popups;
    cHeaderServer* server = nullptr;
    cSceneManagerIntermediateClient* client = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        // The server is made first, so that it is there when the client asks for the headers.
        server = new cHeaderServer();
        client = new cSceneManagerIntermediateClient(&roles, &popups);
    }
    // Scene 499 is the last of the 500 and stands for the whole download. The limit of 2000 rounds
    // ends the wait if its header does not come.
    for (int i = 0; i < 2000 && client->GetCrossFadeLength(499) == 0; ++i)
    {
        nFuzz::DeliverUntilQuiet();
        nFuzz::Tick();
    }
    if (client->GetCrossFadeLength(499) != cSceneManagerIntermediateClient::CrossFadeTicks(kLongFade))
    {
        std::printf("the client did not copy the 500 headers\n");
        return 1;
    }
    cPlainCounters plain;
    QObject::connect(client, &cSceneManagerIntermediateClient::StageBoxSceneRecallCrossFadeUpdated,
                     [] { ++gUpdates; });
    QObject::connect(&plain, &cPlainCounters::StageBoxSceneRecallCrossFadeUpdated, [] { ++gUpdates; });
    std::printf("%d ticks a side, %d repetitions a load, 500 headers, one fade running\n", kTicks, kRepetitions);

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*client, plain);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*client, plain);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    // Both reports run before the results are combined, so the busy line is printed even when the
    // quiet goal is missed.
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    std::printf("%d cross-fade updates told\n", gUpdates);
    {
        cSyscallMessagesPollLocker pollLock;
        client->DestroyDrivers();
        // The client goes before the server it talks to, the reverse of their making.
        delete client;
        delete server;
    }
    // 0 means both goals were met and 2 that one was missed; 1 is kept for a failed header copy,
    // where nothing was measured.
    return quietMet && busyMet ? 0 : 2;
}

#include "SceneClientTickBench.moc"
