// A mixer configuration change on a full-size output matrix: every output socket of its six locations
// patched (to the mixes, the monitors, the inputs' direct outputs and the rack FX outputs the rack
// holds, in turn) and shown on its source's row, the matrix rebuilding its Mix Out and PAFL row
// headers and taking every cell back to the pool and out again onto its socket's row, beside as many
// plain QQuickItems moved between two parents and to new rows. Each side is timed as the change's
// handlers plus the synchronisation and rendering of the frame that shows it (the swap's wait left
// out), with the basic render loop so that both sides render on the GUI thread. The goals: within 3x
// of the plain QQuickItems and under 16.7 ms a change. The plain items draw nothing; beside them, not
// judged, as many items drawn from the cells' texture table with as many static texts as the matrix
// shows, for what the matrix's drawing costs. The sides alternate, 101 changes each; the medians give
// the ratios and the matrix's frame time. Quiet and busy in one run, the load printed with each. Run
// it as TouchScreenOutputMatrixConfigurationBench (Release) under xvfb-run.
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IOCellTextures.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/QuickOutputMatrix.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/QuickViewFrame.h"
#include "bench/Support/TimedQuickFrames.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGSimpleTextureNode>

#include <cstdio>
#include <vector>

namespace
{
constexpr int kCellSize = 40;
constexpr int kChanges = 101;
constexpr double kRatioGoal = 3.0;
constexpr double kFrameGoalMs = 16.7;

const char* const kPage = R"(import QtQuick 2.15
import Trelon 1.0
Rectangle {
    width: 1600; height: 1000
    color: "#101010"
    Item { id: columns; x: 200; y: 0; width: 1400; height: 80 }
    Item { id: rows; x: 0; y: 80; width: 200; height: 920 }
    Item {
        x: 200; y: 80; width: 1400; height: 920
        clip: true
        OutputMatrix { objectName: "matrix"; cellSize: 40; columnHeaderSurface: columns; rowHeaderSurface: rows }
    }
}
)";

// The page's matrix with its cell rebuild reachable alone, for the figures of where the time goes.
class cBenchOutputMatrix : public cQuickOutputMatrix
{
public:
    void RebuildCells()
    {
        CleanupCells();
        CreateCells();
    }
};

// A plain item drawn as a matrix cell is: one texture node from the cells' texture table.
class cPlainTexturedItem : public QQuickItem
{
public:
    explicit cPlainTexturedItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override
    {
        auto* textureNode = static_cast<QSGSimpleTextureNode*>(node);
        if (textureNode == nullptr)
        {
            textureNode = new QSGSimpleTextureNode();
            textureNode->setFiltering(QSGTexture::Linear);
            textureNode->setOwnsTexture(false);
        }
        QSGTexture* const texture = cIOCellTextures::Texture(
            window(), cIOCell::StyleName(false, false, false, false), size().toSize());
        if (texture == nullptr)
        {
            delete textureNode;
            return nullptr;
        }
        textureNode->setRect(boundingRect());
        textureNode->setTexture(texture);
        return textureNode;
    }
};

// The texts the page shows: visible Text items under the item.
int VisibleTexts(const QQuickItem* item)
{
    if (!item->isVisible())
    {
        return 0;
    }
    int count = item->inherits("QQuickText") ? 1 : 0;
    for (const QQuickItem* child : item->childItems())
    {
        count += VisibleTexts(child);
    }
    return count;
}

using nQuickViewFrame::NextFrame;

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
    double mMatrixMs;
    double mDrawnMs;
    double mBareMs;
    int mMissedFrames;
};

// One plain side: its window, the items it moves and their two parents.
struct sPlainSide
{
    QQuickView* mView;
    std::vector<QQuickItem*> mItems;
    QQuickItem* mFirst;
    QQuickItem* mSecond;
};

double MovePlainItems(const sPlainSide& side, int change)
{
    QQuickItem* const parent = (change & 1) != 0 ? side.mFirst : side.mSecond;
    return TimeChange(*side.mView, [&] {
        int row = change & 7;
        for (QQuickItem* item : side.mItems)
        {
            item->setParentItem(parent);
            item->setY(row * kCellSize);
            row = (row + 1) % 24;
        }
    });
}

sFigures Measure(QQuickView& matrixView, cQuickOutputMatrix& matrix, const sPlainSide& drawn, const sPlainSide& bare)
{
    std::vector<double> matrixTimes;
    std::vector<double> drawnTimes;
    std::vector<double> bareTimes;
    int missed = 0;
    for (int change = 0; change < kChanges; ++change)
    {
        const double matrixTime = TimeChange(matrixView, [&] { matrix.mixerConfigurationChanged(); });
        const double drawnTime = MovePlainItems(drawn, change);
        const double bareTime = MovePlainItems(bare, change);
        missed += (matrixTime < 0 ? 1 : 0) + (drawnTime < 0 ? 1 : 0) + (bareTime < 0 ? 1 : 0);
        matrixTimes.push_back(matrixTime);
        drawnTimes.push_back(drawnTime);
        bareTimes.push_back(bareTime);
    }
    return {nBusyLoad::Median(matrixTimes), nBusyLoad::Median(drawnTimes), nBusyLoad::Median(bareTimes), missed};
}

// A plain side of as many items as the matrix has cells under one of two parents, textured or bare,
// and for the drawn one as many static texts as the matrix shows.
sPlainSide MakePlainSide(QQuickView& view, const QSize& size, int cells, bool textured, int texts)
{
    view.resize(size);
    // Owned by the window's content item, so that it goes with the window.
    auto* const root = new QQuickItem(view.contentItem());
    sPlainSide side{&view, {}, new QQuickItem(root), new QQuickItem(root)};
    side.mSecond->setX(800);
    for (int i = 0; i < cells; ++i)
    {
        QQuickItem* const item = textured ? new cPlainTexturedItem(side.mFirst) : new QQuickItem(side.mFirst);
        item->setX((i % 20) * kCellSize);
        item->setSize(QSizeF(kCellSize, kCellSize));
        side.mItems.push_back(item);
    }
    if (texts > 0)
    {
        QQmlComponent component(view.engine());
        component.setData(QByteArray("import QtQuick 2.15\nItem { Repeater { model: ") + QByteArray::number(texts) +
                              " ; Text { x: 40 * (index % 40); y: 20 * Math.floor(index / 40); color: \"#f0f0f0\";"
                              " font.pixelSize: 11; font.bold: true; text: \"Text \" + index } } }",
                          QUrl());
        if (auto* const labels = qobject_cast<QQuickItem*>(component.create()))
        {
            labels->setParent(root);
            labels->setParentItem(root);
        }
        else
        {
            std::printf("the plain texts did not load: %s\n", qPrintable(component.errorString()));
        }
    }
    return side;
}

// A full mixer: every kind of mix output, so that the Mix Out and PAFL groups are as long as they get.
sMixerConfigurationSettings FullMixer()
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 4;
    configuration.mNumberOfStereoGroups = 4;
    configuration.mNumberOfMonoAuxes = 8;
    configuration.mNumberOfStereoAuxes = 4;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoFXSends = 2;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfStereoMatrices = 2;
    configuration.mNumberOfPAFLs = 2;
    configuration.UpdateCache();
    return configuration;
}

// Patches every output socket of the matrix's locations, the sources taken in turn from the matrix's
// four row groups; the count of patched sockets.
int PatchEverySocket(cUIManagerHolder& holder, const cQuickOutputMatrix& matrix)
{
    cAudioSendReceivePointManager* const patching = holder.GetAudioSendReceivePointManager();
    std::vector<cAudioSendPoint*> sources;
    for (cChannel* channel : holder.GetChannelManager()->GetAllChannels())
    {
        if (channel != nullptr && channel->IsValid() && !channel->IsFXSend() &&
            (channel->isMixOutput() || channel->GetChannelStripType() == INPUT_CHANNEL))
        {
            const eAudioSourceType type = cIORow::TranslateChannelStripTypeToAudioSourceType(channel->GetChannelStripType());
            if (cAudioSendPoint* const point = patching->GetSendPoint(UBYTE(type), channel->GetKey().mChannelStripTypeNumber))
            {
                sources.push_back(point);
            }
        }
    }
    // The rack FX outputs too, where the rack holds units: their units claim them as the patching
    // model's parents, as a loaded rack does, so that the sockets they feed find their rows.
    const cPatchingMatrixRowHeaderRegion* const rack = matrix.RowHeaderRegion(PATCH_GROUP_RACK_FX);
    for (int row = 0; rack != nullptr && row < rack->RowCount(); ++row)
    {
        auto* const fx = qobject_cast<cFXUnit*>(rack->RowFromRowNumber(row)->raw());
        cAudioSendPoint* const point = patching->GetSendPoint(25, UWORD(row));
        if (fx != nullptr && point != nullptr)
        {
            fx->ClaimChildSource(25, UWORD(row), patching, false);
            sources.push_back(point);
        }
    }
    if (sources.empty())
    {
        return 0;
    }
    int patched = 0;
    for (cSocket::eSocketLocation location : matrix.SocketTabs())
    {
        for (cSocket* socket : holder.GetSocketManager()->SocketList(location, cSocket::Output))
        {
            if (cQuickOutputMatrix::SetOutputSource(socket, sources[size_t(patched) % sources.size()]))
            {
                ++patched;
            }
        }
    }
    QCoreApplication::processEvents();
    return patched;
}
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QGuiApplication application(argc, argv);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    InitWidgetGraphicsGlobals(1.0f);
    RegisterWidgetGraphicsQmlTypes();
    qmlRegisterType<cBenchOutputMatrix>("Trelon", 1, 0, "OutputMatrix");
    cIOScreenCellSize::mIOScreenCellSize = kCellSize;
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // No unit answers here: the links the login's managers queue are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    nHolderPhases::LogIn(holder);
    holder->GetChannelManager()->NewMixerConfiguration(FullMixer(), sInputConfigurationSettings(), false);
    QCoreApplication::processEvents();
    auto* const mode = new cQtIntegerSwitchDriver(nullptr, "Bench Output Matrix Mode", 1, false);

    // The matrix side: the page with the matrix, built as the real page builds it.
    QQuickView matrixView;
    matrixView.resize(1600, 1000);
    QQmlComponent page(matrixView.engine());
    page.setData(kPage, QUrl());
    auto* const root = qobject_cast<QQuickItem*>(page.create());
    if (root == nullptr)
    {
        std::printf("the page did not load: %s\n", qPrintable(page.errorString()));
        return 2;
    }
    root->setParentItem(matrixView.contentItem());
    auto* const matrix = root->findChild<cQuickOutputMatrix*>(QStringLiteral("matrix"));
    matrix->setVSModeDriver(mode);
    matrix->updateChildren();
    const int patched = PatchEverySocket(*holder, *matrix);
    matrix->mixerConfigurationChanged();
    int shown = 0;
    for (auto entry = matrix->Cells().cbegin(); entry != matrix->Cells().cend(); ++entry)
    {
        shown += entry.value()->parentItem() != matrix ? 1 : 0;
    }
    const int cells = matrix->Cells().size();
    std::printf("%d output sockets, %d patched, %d cells on a row\n", cells, patched, shown);
    if (cells == 0 || patched != cells || shown != cells)
    {
        std::printf("not a full matrix\n");
        return 2;
    }

    matrixView.show();
    NextFrame(matrixView);
    const int texts = VisibleTexts(root);
    QQuickView plainView;
    QQuickView bareView;
    const sPlainSide drawn = MakePlainSide(plainView, matrixView.size(), cells, true, texts);
    const sPlainSide bare = MakePlainSide(bareView, matrixView.size(), cells, false, 0);
    std::printf("the matrix shows %d texts; the drawn plain side as many\n", texts);
    plainView.show();
    bareView.show();
    NextFrame(plainView);
    NextFrame(bareView);

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(matrixView, *matrix, drawn, bare);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(matrixView, *matrix, drawn, bare);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    // Where the change's time goes, handlers only: the two mix row headers rebuilt alone, and the cells
    // taken back to the pool and out again once.
    std::vector<double> headers;
    std::vector<double> cellsOnce;
    for (int change = 0; change < kChanges; ++change)
    {
        QElapsedTimer timer;
        timer.start();
        matrix->RowHeaderRegion(PATCH_GROUP_MIX_OUT)->MixerConfigurationChanged();
        matrix->RowHeaderRegion(PATCH_GROUP_PAFL_OUT)->MixerConfigurationChanged();
        headers.push_back(double(timer.nsecsElapsed()) / 1e6);
        NextFrame(matrixView);
        timer.restart();
        static_cast<cBenchOutputMatrix*>(matrix)->RebuildCells();
        cellsOnce.push_back(double(timer.nsecsElapsed()) / 1e6);
        NextFrame(matrixView);
    }
    std::printf("of which: the Mix Out and PAFL row headers rebuilt %.3f ms, the cells rebuilt once %.3f ms\n",
                nBusyLoad::Median(headers), nBusyLoad::Median(cellsOnce));

    bool met = true;
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", &busy)})
    {
        const sFigures& figures = *pass.second;
        const double ratio = figures.mBareMs > 0 ? figures.mMatrixMs / figures.mBareMs : 0.0;
        const double drawnRatio = figures.mDrawnMs > 0 ? figures.mMatrixMs / figures.mDrawnMs : 0.0;
        const bool passMet = figures.mMissedFrames == 0 && ratio <= kRatioGoal && figures.mMatrixMs < kFrameGoalMs;
        std::printf("%s: mixer configuration change over %d cells: %.3f ms to the frame, %d plain QQuickItems moved: "
                    "%.3f ms, ratio %.2f (goal %.1f and %.1f ms); not judged, as many drawn items with the texts: "
                    "%.3f ms, ratio %.2f; %d frames missed: %s\n",
                    pass.first, cells, figures.mMatrixMs, cells, figures.mBareMs, ratio, kRatioGoal, kFrameGoalMs,
                    figures.mDrawnMs, drawnRatio, figures.mMissedFrames, passMet ? "met" : "NOT MET");
        met = met && passMet;
    }

    delete root;
    mode->deleteLater();
    holder->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnInitWidgetGraphicsGlobals();
    UninitialiseSyscall();
    return met ? 0 : 2;
}
