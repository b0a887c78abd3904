// The scene-safes grid's frame: synchronize plus render of the holder's Inputs grid at a 42-bus
// configuration, every header unfolded, then one group caught mid-fold (case SceneSafesGridFrame),
// beside the same renderer drawing the same instances from a flat copy of them, with no walk of
// the model (SceneSafesGridFramePlain): the same uploads and four draws, so the ratio is the cost
// of reading the model. Each frame ends with glFinish, so the GPU's (Mesa's) work counts on both
// sides. Run under xvfb-run; quiet and busy (15 "yes" at nice 19) in one run. Goals: the frame
// under 1.5 times the plain one; synchronize alone under 2 ms.
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeItem.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesScene.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
using nHolderBench::Config;
using nHolderBench::Drain;
using nHolderBench::Milliseconds;
using nHolderBench::StartHolder;
// An odd count, so the sorted samples have a single middle one, the 31st.
constexpr int kRepetitions = 61;
constexpr double kRatioGoal = 1.5;
constexpr double kSynchronizeGoal = 2.0;
constexpr double kZoom = 0.3;

// Works from the top down: a header is opened before its children are visited. Null entries and
// headers without children end the recursion, so the fold state of a leaf header is left
// untouched.
void Unfold(cSceneSafeHeader* header)
{
    if (header == nullptr || !header->hasChildren())
    {
        return;
    }
    header->setFolded(false);
    for (int i = 0; i < header->GetChildHeaderCount(); ++i)
    {
        Unfold(header->GetChildHeaders()[i]);
    }
}

// Runs the event loop, animations included, for a while.
void RunFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
    {
        // The 5 ms cap returns control often enough to check the clock, so the overshoot stays
        // small unless a single handler runs long. The call doesn't wait for events, so the loop
        // spins when the queue is empty.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Medians in milliseconds. mFrame already contains a synchronize of its own, so mSynchronize is
// not to be added to it.
struct sSides
{
    double mSynchronize;
    double mFrame;
    double mPlain;
};

// Each round is timed whole, and the median keeps a few rounds that were preempted from shifting
// the result as they would a mean.
double MedianOf(const std::function<void()>& step)
{
    std::vector<double> times;
    for (int round = 0; round < kRepetitions; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return nBusyLoad::Median(times);
}

// The context must be current and the framebuffer bound before this is called. The three cases run
// one after another, each with all its repetitions, not interleaved.
sSides Measure(cSceneSafesScene& grid, cSceneSafesScene& plain, cSceneSafeItem& item,
               const cSceneSafesScene::sFrame& flat, QOpenGLFunctions& gl)
{
    sSides sides;
    sides.mSynchronize = MedianOf([&] { grid.synchronize(&item); });
    sides.mFrame = MedianOf([&] {
        grid.synchronize(&item);
        grid.render();
        // Waits until the GL commands issued so far are complete; without it, queued drawing could
        // be charged to a later round.
        gl.glFinish();
    });
    sides.mPlain = MedianOf([&] {
        // Takes the place of synchronize: the same captured frame is handed over in every round,
        // so neither the item nor the model is read here.
        plain.TakeFrame(flat);
        plain.render();
        gl.glFinish();
    });
    return sides;
}

bool Report(const char* when, const sSides& sides)
{
    // Both goals are strict. A frame of 3.0 ms against a plain 2.0 ms gives 1.50 and misses, while
    // 2.8 ms gives 1.40 and passes if synchronize alone also stays below 2.0 ms.
    const double ratio = sides.mFrame / sides.mPlain;
    const bool met = ratio < kRatioGoal && sides.mSynchronize < kSynchronizeGoal;
    std::printf("%s: SceneSafesGridFrame %.3f ms (synchronize %.3f ms, goal under %.1f ms), "
                "SceneSafesGridFramePlain %.3f ms, ratio %.2f (goal under %.1f): %s\n",
                when, sides.mFrame, sides.mSynchronize, kSynchronizeGoal, sides.mPlain, ratio, kRatioGoal,
                met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    // Static, so the logger outlives every local of main, and installed first so that start-up
    // already finds it.
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    cStageBoxDiscoveryObject* const stageBox = StartHolder();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const sMixerConfigurationSettings config = Config(8, 4, 4, 2, 8, 2, 4, 0);
    nHolderBench::ReportConfiguration(*stageBox, config);
    cSafesModelManager* const models = holder->GetSafesModelManager();
    if (models == nullptr)
    {
        std::printf("no safes models\n");
        return 2;
    }
    models->Reconfigure(config, holder->GetChannelProxyManager(), nullptr, holder->GetSocketManager());
    Drain();
    cSafesModel* const inputs = models->GetSafesModels()->at(int(nSafeTypes::INPUT_SAFES));
    auto* const columns = qobject_cast<cSceneSafeHeader*>(inputs->columns());
    auto* const rows = qobject_cast<cSceneSafeHeader*>(inputs->rows());
    // qobject_cast gives null both for a missing model and for one of another type, so this one
    // check covers either case.
    if (columns == nullptr || rows == nullptr)
    {
        std::printf("the Inputs grid has no trees\n");
        return 2;
    }
    // Every header open, a third of the leaf cells On and a third Partial-making mixtures.
    Unfold(columns);
    Unfold(rows);
    int leaf = 0;
    for (cSceneSafeCell* cell : inputs->cells())
    {
        if (cell->GetChildren().isEmpty())
        {
            // The counter moves only on childless cells: leaves 0, 3, 6 are set On, and 1, 2, 4, 5
            // Off.
            cell->setOnRF(leaf++ % 3 == 0 ? cSceneSafeNode::On : cSceneSafeNode::Off);
        }
    }
    RunFor(400);
    // One top-level group folds and is caught half way.
    cSceneSafeHeader* folding = nullptr;
    // Stops at the first top-level header that has children. If there is none, folding stays null
    // and the grid is measured without a fold in progress.
    for (int i = 0; i < columns->GetChildHeaderCount() && folding == nullptr; ++i)
    {
        if (columns->GetChildHeaders()[i] != nullptr && columns->GetChildHeaders()[i]->hasChildren())
        {
            folding = columns->GetChildHeaders()[i];
        }
    }
    if (folding != nullptr)
    {
        folding->setFolded(true);
        // The event loop is left halfway through the fold, and main does not call RunFor again
        // before measuring.
        RunFor(cSceneSafeHeader::ANIMATION_DURATION / 2);
    }

    QSurfaceFormat format;
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    // The order matters: the short circuit means instancing is only asked about once the context
    // exists and is current.
    if (!context.create() || !context.makeCurrent(&surface) || !cSceneSafesScene::SupportsInstancing(&context))
    {
        std::printf("no OpenGL context that draws instanced\n");
        return 2;
    }
    cSceneSafeItem item;
    item.setModel(inputs);
    item.setNodeType(cSceneSafeNode::RecallFilter);
    item.setZoom(kZoom);
    const double cell = cIOScreenCellSize::mIOScreenCellSize * kZoom;
    // The columns tree's row count gives the width and the rows tree's the height, both in zoomed
    // cells.
    item.setSize(QSizeF(columns->rowCount() * cell, rows->rowCount() * cell));
    // Created with the context current, as it needs; fractions are dropped, so a width of 812.7
    // becomes 812.
    QOpenGLFramebufferObject framebuffer(int(item.width()), int(item.height()));
    framebuffer.bind();
    QOpenGLFunctions* const gl = context.functions();
    gl->glViewport(0, 0, framebuffer.width(), framebuffer.height());
    {
        cSceneSafesScene grid(cSceneSafeNode::RecallFilter);
        cSceneSafesScene plain(cSceneSafeNode::RecallFilter);
        grid.SetContext(&context);
        plain.SetContext(&context);
        if (!grid.initialise() || !plain.initialise())
        {
            std::printf("the renderers did not start\n");
            return 2;
        }
        grid.synchronize(&item);
        // Held as a separate value, so plain keeps drawing this frame while grid synchronizes
        // again in each round.
        const cSceneSafesScene::sFrame flat = grid.CurrentFrame();
        int instances = 0;
        for (int state = 0; state < cSceneSafesScene::kStates; ++state)
        {
            // One opacity per instance: lists of 10, 4 and 16 make 30 instances.
            instances += flat.mOpacities[state].size();
        }
        std::printf("Inputs grid at %d buses: %d cells, %d x %d lines, %d instances (On %d, Partial %d, Off %d), "
                    "framebuffer %d x %d, %s\n",
                    config.GetNumberOfMixes(), inputs->cells().size(), flat.mNumColumns, flat.mNumRows, instances,
                    flat.mOpacities[0].size(), flat.mOpacities[1].size(), flat.mOpacities[2].size(),
                    framebuffer.width(), framebuffer.height(),
                    reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
        nBusyLoad::Uptime("before");
        const sSides quiet = Measure(grid, plain, item, flat, *gl);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sSides busy = Measure(grid, plain, item, flat, *gl);
        nBusyLoad::Uptime("busy done");
        // Stopped before reporting; nothing returns between start and stop, so the load processes
        // are not left behind on an early exit.
        nBusyLoad::Stop(load);
        // Both results are stored before they are combined, so the busy line is printed even when
        // the quiet goal was missed.
        const bool quietMet = Report("quiet", quiet);
        const bool busyMet = Report("busy", busy);
        framebuffer.release();
        // The item is declared outside this block and outlives StopHolder, so it lets go of the
        // model first.
        item.setModel(nullptr);
        context.doneCurrent();
        // Current again for the destructors that run after the return: the two scenes at the end
        // of this block, then the framebuffer.
        context.makeCurrent(&surface);
        nHolderBench::StopHolder();
        return quietMet && busyMet ? 0 : 2;
    }
}
