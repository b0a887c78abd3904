// The Bank page's first show: every input strip's page (96 asked; the touch screen's channel model
// holds cChannelManager::kNumberOfInputs, so that many) ("MultiChannelInputStrip.qml") made over
// their real back ends, already made and linked, and a real overview grid back end, until the
// first frame that shows them is rendered; beside the same page over plain QObjects with the same
// properties (plain drivers, channel and grid). Each show is timed as making the pages plus the
// synchronisation and rendering of the frame (the swap's wait left out), with the basic render
// loop; the sides alternate, 21 shows each, the pages deleted between; the medians give the ratio.
// The goal: within 2x of the plain side, quiet and busy in one run, the load printed with each.
// Run it as TouchScreenBankPageBench (Release) under xvfb-run.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"
#include "TouchScreen/Forms/Processing/Overview/MainMultiChannelForm.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"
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

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kStrips = cChannelManager::kNumberOfInputs;
constexpr int kColumns = 16;
constexpr int kShows = 21;
constexpr double kRatioGoal = 2.0;

// The plain side's objects: the properties the strip page reads, held as plain values.
class cPlainDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value MEMBER mValue NOTIFY changed)
    Q_PROPERTY(int networkValue MEMBER mNetworkValue NOTIFY changed)
public:
    explicit cPlainDriver(QObject* parent) : QObject(parent) {}
    bool mValue = false;
    int mNetworkValue = 0x9B00;
signals:
    void changed();
};

class cPlainChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER mName CONSTANT)
    Q_PROPERTY(QString shortName MEMBER mName CONSTANT)
    Q_PROPERTY(bool virtualInputActive MEMBER mVirtual CONSTANT)
public:
    cPlainChannel(const QString& name, QObject* parent) : QObject(parent), mName(name) {}
    QString mName;
    bool mVirtual = false;
};

class cPlainStrip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* channel MEMBER mChannel CONSTANT)
    Q_PROPERTY(QObject* preampDriver MEMBER mPreamp CONSTANT)
    Q_PROPERTY(QObject* padDriver MEMBER mPad CONSTANT)
    Q_PROPERTY(QObject* phantomPowerDriver MEMBER mPhantom CONSTANT)
    Q_PROPERTY(QObject* polDriver MEMBER mPol CONSTANT)
    Q_PROPERTY(QObject* srcBypassDriver MEMBER mSRC CONSTANT)
    Q_PROPERTY(QObject* mixChannel MEMBER mMix CONSTANT)
    Q_PROPERTY(int panType MEMBER mPanType CONSTANT)
    Q_PROPERTY(bool hasPreamp MEMBER mHasPreamp CONSTANT)
    Q_PROPERTY(bool hasSRCBypass MEMBER mFalse CONSTANT)
    Q_PROPERTY(bool externalDeviceDetectionEnabled MEMBER mFalse CONSTANT)
    Q_PROPERTY(bool displayExternalDeviceStatus MEMBER mFalse CONSTANT)
    Q_PROPERTY(bool associatedChannelIsInput MEMBER mHasPreamp CONSTANT)
    Q_PROPERTY(bool externalDevicePk MEMBER mFalse CONSTANT)
    Q_PROPERTY(bool externalDeviceMute MEMBER mFalse CONSTANT)
    Q_PROPERTY(float externalDeviceRFLevelFloat MEMBER mLevel CONSTANT)
public:
    cPlainStrip(const QString& name, QObject* parent)
        : QObject(parent), mChannel(new cPlainChannel(name, this)), mPreamp(new cPlainDriver(this)),
          mPad(new cPlainDriver(this)), mPhantom(new cPlainDriver(this)), mPol(new cPlainDriver(this)),
          mSRC(new cPlainDriver(this))
    {
    }
    QObject* mChannel;
    QObject* mPreamp;
    QObject* mPad;
    QObject* mPhantom;
    QObject* mPol;
    QObject* mSRC;
    QObject* mMix = nullptr;
    int mPanType = 1;
    bool mHasPreamp = true;
    bool mFalse = false;
    float mLevel = 0.0F;
};

class cPlainGrid : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double screenScalingFactor MEMBER mScale CONSTANT)
    Q_PROPERTY(int virtualSoundCheckMode MEMBER mMode CONSTANT)
public:
    explicit cPlainGrid(QObject* parent) : QObject(parent) {}
    Q_INVOKABLE double blockHeight(int section) const { return cMultiChannelWidget::BaseHeight(section); }
    Q_INVOKABLE double blockYOffset(int section) const { return cMultiChannelWidget::BaseOffset(section); }
    Q_INVOKABLE void touched(QObject*, int) {}
    double mScale = 1.0;
    int mMode = 0;
};

using nQuickViewFrame::NextFrame;

// One first show of the page: every strip's page made over its back end and the grid, and the
// frame showing them; the pages are deleted afterwards. Negative when no frame came.
double Show(QQuickView& view, QQmlComponent& page, const std::vector<QObject*>& backEnds, QObject* grid)
{
    QElapsedTimer timer;
    timer.start();
    auto* const root = new QQuickItem();
    root->setParentItem(view.contentItem());
    for (int i = 0; i < int(backEnds.size()); ++i)
    {
        QObject* const made = page.beginCreate(view.engine()->rootContext());
        auto* const item = qobject_cast<QQuickItem*>(made);
        if (item == nullptr)
        {
            delete made;
            delete root;
            return -1.0;
        }
        item->setProperty("widget", QVariant::fromValue(grid));
        item->setProperty("backEnd", QVariant::fromValue(backEnds[i]));
        item->setProperty("stripNumber", i + 1);
        item->setParentItem(root);
        page.completeCreate();
        item->setX((i % kColumns) * 145);
        item->setY((i / kColumns) * 40);
    }
    const double made = double(timer.nsecsElapsed()) / 1e6;
    const double frame = NextFrame(view);
    delete root;
    QCoreApplication::processEvents();
    return frame < 0 ? -1.0 : made + frame;
}

struct sFigures
{
    double mPageMs;
    double mPlainMs;
    int mMissed;
};

sFigures Measure(QQuickView& view, QQmlComponent& page, const std::vector<QObject*>& real, QObject* grid,
                 const std::vector<QObject*>& plain, QObject* plainGrid)
{
    std::vector<double> pages;
    std::vector<double> plains;
    int missed = 0;
    for (int show = 0; show < kShows; ++show)
    {
        const double p = Show(view, page, real, grid);
        const double q = Show(view, page, plain, plainGrid);
        missed += (p < 0 ? 1 : 0) + (q < 0 ? 1 : 0);
        pages.push_back(p);
        plains.push_back(q);
    }
    return {nBusyLoad::Median(pages), nBusyLoad::Median(plains), missed};
}
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    // The strips write their preamp gain through the value interpreter, on both sides.
    static cQmlValueInterpreterSingleton interpreter;
    gQmlValueInterpreterSingleton = &interpreter;
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // No unit answers here: the links the login's managers queue are given up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    nHolderPhases::LogIn(holder);
    cChannelManager* const channels = holder->GetChannelManager();

    // The real side: the form (which also makes the page resources known), its grid, and every
    // input's strip back end, made and linked before anything is timed.
    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    auto* const form = new cMainMultiChannelForm(screen, nullptr);
    std::vector<std::unique_ptr<cMultiChannelInputStripBackEnd>> strips;
    std::vector<QObject*> real;
    std::vector<QObject*> plain;
    auto* const plainOwner = new QObject();
    for (int i = 0; i < kStrips; ++i)
    {
        cChannel* const channel = channels->GetChannel(INPUT_CHANNEL, UBYTE(i));
        if (channel == nullptr)
        {
            std::printf("no input %d\n", i + 1);
            return 2;
        }
        strips.push_back(std::make_unique<cMultiChannelInputStripBackEnd>(channel));
        strips.back()->Connect();
        real.push_back(strips.back().get());
        plain.push_back(new cPlainStrip(channel->GetName(), plainOwner));
    }
    auto* const plainGrid = new cPlainGrid(plainOwner);

    QQuickView view;
    view.resize(kColumns * 145, 1000);
    QQmlComponent page(view.engine(), QUrl(QStringLiteral("qrc:/Forms/Processing/Overview/MultiChannelInputStrip.qml")));
    if (page.isError())
    {
        std::printf("%s\n", qPrintable(page.errorString()));
        return 2;
    }
    view.show();
    // Warm: one show of each side, so that the component and the glyphs exist before timing.
    Show(view, page, real, form->GetMultiChannelWidget());
    Show(view, page, plain, plainGrid);

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(view, page, real, form->GetMultiChannelWidget(), plain, plainGrid);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(view, page, real, form->GetMultiChannelWidget(), plain, plainGrid);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    bool met = true;
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", &busy)})
    {
        const sFigures& figures = *pass.second;
        const double ratio = figures.mPlainMs > 0 ? figures.mPageMs / figures.mPlainMs : 0.0;
        const bool passMet = figures.mMissed == 0 && ratio <= kRatioGoal;
        std::printf("%s: first show of %d input strips: %.3f ms to the frame, over plain objects: %.3f ms, ratio "
                    "%.2f (goal %.1f), %d frames missed: %s\n",
                    pass.first, kStrips, figures.mPageMs, figures.mPlainMs, ratio, kRatioGoal, figures.mMissed,
                    passMet ? "met" : "NOT MET");
        met = met && passMet;
    }

    for (auto& strip : strips)
    {
        strip->DestroyDrivers();
    }
    strips.clear();
    form->DestroyDrivers();
    delete form;
    delete plainOwner;
    holder->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen.DestroyControlData();
    UninitialiseSyscall();
    return met ? 0 : 2;
}

#include "BankPageBench.moc"
