// The painter tests' entry: offscreen whatever the environment says (the probes want a screen
// without high-DPI scaling, and the test listing runs without the suite's environment), the widget
// graphics globals made as the program makes them, and the traces recorded.
#include "tests/QtGUIComponents/PainterTestSupport.h"
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"

#include <QStandardPaths>

#include <atomic>
#include <thread>
#include <vector>

void RunOnThreadsAtOnce(int threads, const std::function<void(int thread)>& work)
{
    std::atomic<int> waiting{threads};
    std::vector<std::thread> running;
    for (int thread = 0; thread < threads; ++thread)
    {
        running.emplace_back([&, thread] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
            {
                std::this_thread::yield();
            }
            work(thread);
        });
    }
    for (std::thread& thread : running)
    {
        thread.join();
    }
}

// The font library keeps its caches, the offscreen platform its screen, for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // A test that wants Qt's own screen scaling says so in QT_SCALE_FACTOR, still offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunWithWidgetGraphics(argc, argv, PainterTestLogger());
}
