// The program's idle call on its window in a real X server (the window draws with GL): it comes once
// the window has drawn no frame for its idle time, once for each run of frames, and never while
// frames follow each other, however long they go on.
#include "Editor/EditorMain.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickWindow>

namespace
{
// A run of frames, each asked for as the last is swapped: one frame alone, and frames that go on
// for three idle times.
struct sFrameRun
{
    const char* mName;
    int mMilliseconds;
};
constexpr sFrameRun kRuns[] = {{"one frame", 0}, {"frames for three idle times", 3 * nEditorMain::kIdleMilliseconds}};

TEST(EditorIdleCallTest, TheCallComesOnceTheWindowStopsDrawingAndOncePerRunOfFrames)
{
    QQuickWindow window;
    window.resize(200, 120);
    window.show();
    ASSERT_TRUE(PollRunningEvents([&] { return window.isExposed(); }, kEventLoopTimeOutMilliseconds));
    int calls = 0;
    QElapsedTimer sinceLastFrame;
    qint64 idleAtCall = -1;
    nEditorMain::CallWhenIdle(window, [&] {
        ++calls;
        idleAtCall = sinceLastFrame.elapsed();
    });
    bool framing = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        sinceLastFrame.start();
        if (framing)
        {
            window.update();
        }
    });
    for (const sFrameRun& run : kRuns)
    {
        SCOPED_TRACE(run.mName);
        const int before = calls;
        QElapsedTimer running;
        running.start();
        framing = run.mMilliseconds > 0;
        window.update();
        ASSERT_TRUE(PollRunningEvents(
            [&] { return running.elapsed() >= run.mMilliseconds && sinceLastFrame.isValid(); },
            kEventLoopTimeOutMilliseconds));
        framing = false;
        EXPECT_EQ(calls, before) << "called while the window was drawing";
        ASSERT_TRUE(PollRunningEvents([&] { return calls > before; }, kEventLoopTimeOutMilliseconds));
        // A coarse timer may fire up to a twentieth early.
        EXPECT_GE(idleAtCall, nEditorMain::kIdleMilliseconds * 9 / 10);
        // Nothing drawn since: no second call.
        EXPECT_FALSE(PollRunningEvents([&] { return calls > before + 1; }, 3 * nEditorMain::kIdleMilliseconds));
        sinceLastFrame.invalidate();
    }
}
} // namespace
