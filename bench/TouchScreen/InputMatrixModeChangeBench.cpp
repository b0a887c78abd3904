// A virtual-sound-check mode change on a full input matrix: 96 crosspoint cells (64 input rows and 32
// mix rows, every one patched to a socket whose virtual record send is on) on the real mode driver,
// each turning from "CELL" to "CELL_VSRECORD" and back as the mode goes between 0 and 1, beside 96
// plain Rectangles of the same size changing colour. Each side is timed as the change's handlers
// plus the synchronisation and rendering of the frame that shows it (the swap's wait left out),
// with the basic render loop so that both sides render on the GUI thread. The sides
// alternate, 201 changes each; the medians give the ratio and the matrix's frame time. The goals:
// within 2x of the Rectangles and under 16.7 ms a change, and the cells' texture count unchanged
// after 1000 changes; quiet and busy in one run, the load printed with each. Run it as
// TouchScreenInputMatrixModeChangeBench (Release) under xvfb-run.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IOCellTextures.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/QuickViewFrame.h"
#include "bench/Support/TimedQuickFrames.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>
#include <vector>

namespace
{
constexpr int kCells = 96;
constexpr int kColumns = 12;
constexpr int kCellSize = 80;
constexpr int kChanges = 201;
constexpr int kTextureChanges = 1000;
constexpr double kRatioGoal = 2.0;
constexpr double kFrameGoalMs = 16.7;

// Both sides render on this thread (basic loop).
using nQuickViewFrame::NextFrame;

// One change: its handlers (the cells' or the colours' own work) and the frame that shows it, in
// milliseconds, the wait for the swap left out; negative when no frame came.
template <class tChange>
double TimeChange(QQuickView& view, tChange change)
{
    QElapsedTimer timer;
    timer.start();
    change();
    const double handlers = double(timer.nsecsElapsed()) / 1e6;
    const double frame = NextFrame(view);
    return frame < 0 ? -1.0 : handlers + frame;
}

struct sFigures
{
    double mCellsMs;
    double mRectanglesMs;
    int mMissedFrames;
};

sFigures Measure(QQuickView& cellsView, cQtIntegerSwitchDriver& mode, QQuickView& plainView,
                 const std::vector<QQuickItem*>& rectangles)
{
    std::vector<double> cells;
    std::vector<double> plain;
    int missed = 0;
    for (int change = 0; change < kChanges; ++change)
    {
        const int value = (change & 1) != 0 ? 0 : 1;
        const double cellTime = TimeChange(cellsView, [&] { mode.setValue(value); });
        const QColor colour = value != 0 ? QColor("#c04040") : QColor("#404040");
        const double plainTime = TimeChange(plainView, [&] {
            for (QQuickItem* rectangle : rectangles)
            {
                rectangle->setProperty("color", colour);
            }
        });
        missed += (cellTime < 0 ? 1 : 0) + (plainTime < 0 ? 1 : 0);
        cells.push_back(cellTime);
        plain.push_back(plainTime);
    }
    return {nBusyLoad::Median(cells), nBusyLoad::Median(plain), missed};
}
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QGuiApplication application(argc, argv);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // No unit answers here: the links the login's managers queue are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    nHolderPhases::LogIn(holder);
    cSocketManager* const sockets = holder->GetSocketManager();
    const QList<cSocket*> local = sockets->SocketList(cSocket::LOC_LOCAL, cSocket::Input);
    const QList<cSocket*> port = sockets->SocketList(cSocket::LOC_IO_PORT_1, cSocket::Input);
    QList<cSocket*> patched = local + port;
    if (patched.size() < kCells)
    {
        std::printf("only %d input sockets\n", int(patched.size()));
        return 2;
    }
    auto* const mode = new cQtIntegerSwitchDriver(nullptr, "Bench Virtual Sound Check Mode", 1, false);

    // The matrix side: the cells on a plain root item, every one patched and record-sending.
    QQuickView cellsView;
    cellsView.resize(kColumns * kCellSize, (kCells / kColumns) * kCellSize);
    auto* const cellsRoot = new QQuickItem();
    cellsRoot->setParentItem(cellsView.contentItem());
    for (int i = 0; i < kCells; ++i)
    {
        cSocket* const socket = patched.at(i);
        socket->setVirtualRecordSendActive(true);
        auto* const cell = new cIOCell(mode, cellsRoot);
        cell->setX((i % kColumns) * kCellSize);
        cell->setY((i / kColumns) * kCellSize);
        cell->setSize(QSizeF(kCellSize, kCellSize));
        cell->setSocket(socket);
    }

    // The plain side: as many Rectangles.
    QQuickView plainView;
    plainView.resize(cellsView.size());
    QQmlComponent rectangle(plainView.engine());
    rectangle.setData("import QtQuick 2.15\nRectangle { width: 80; height: 80; color: \"#404040\" }", QUrl());
    auto* const plainRoot = new QQuickItem();
    plainRoot->setParentItem(plainView.contentItem());
    std::vector<QQuickItem*> rectangles;
    for (int i = 0; i < kCells; ++i)
    {
        auto* const item = qobject_cast<QQuickItem*>(rectangle.create());
        item->setParentItem(plainRoot);
        item->setX((i % kColumns) * kCellSize);
        item->setY((i / kColumns) * kCellSize);
        rectangles.push_back(item);
    }
    cellsView.show();
    plainView.show();
    // Warm: both looks of the cells drawn once, so their textures exist before anything is timed.
    mode->setValue(1);
    NextFrame(cellsView);
    mode->setValue(0);
    NextFrame(cellsView);
    NextFrame(plainView);
    const int texturesBefore = cIOCellTextures::Count(&cellsView);

    // Quiet, then busy (15 "yes" at nice 19); a goal counts only if it holds in both.
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(cellsView, *mode, plainView, rectangles);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(cellsView, *mode, plainView, rectangles);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    for (int change = 0; change < kTextureChanges; ++change)
    {
        mode->setValue((change & 1) != 0 ? 0 : 1);
        NextFrame(cellsView);
    }
    const int texturesAfter = cIOCellTextures::Count(&cellsView);
    nBusyLoad::Uptime("after");

    bool met = texturesBefore == texturesAfter && texturesBefore > 0;
    std::printf("textures %d before and %d after %d changes\n", texturesBefore, texturesAfter, kTextureChanges);
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", &busy)})
    {
        const sFigures& figures = *pass.second;
        const double ratio = figures.mRectanglesMs > 0 ? figures.mCellsMs / figures.mRectanglesMs : 0.0;
        const bool passMet = figures.mMissedFrames == 0 && ratio <= kRatioGoal && figures.mCellsMs < kFrameGoalMs;
        std::printf("%s: mode change over %d cells: %.3f ms to the frame, %d Rectangles: %.3f ms, ratio %.2f (goal "
                    "%.1f), %d frames missed: %s\n",
                    pass.first, kCells, figures.mCellsMs, kCells, figures.mRectanglesMs, ratio, kRatioGoal,
                    figures.mMissedFrames, passMet ? "met" : "NOT MET");
        met = met && passMet;
    }

    delete cellsRoot;
    delete plainRoot;
    mode->deleteLater();
    holder->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UninitialiseSyscall();
    return met ? 0 : 2;
}
