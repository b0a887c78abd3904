// A receiver's battery minutes arriving on the syscall thread, as the engine's receiver-registry
// slot's link delivers them to the holder's mirror ("External Device 001", channel 1), until the
// preamp page's RF info panel ("ExternalDeviceRFInfoPanel.qml", over its real back end bound to
// that channel through the input's socket) changes its power-state Label ("01:40" and so on).
// Beside it, a bare net object given the same message decodes it the same way and emits the same
// kind of queued signal, (channel, minutes), to a bare QObject that formats the same text into its
// property, bound to a Label in the same view. Both sides are timed alike: from the signal's
// emission on the syscall thread (a direct connection ahead of the queued one, on both sides)
// to the Label's textChanged on the GUI thread (the mirror's queued connection made again after the
// stamp's, as the bare side's is); each change is then drawn before the next, so that
// neither side starts with a frame pending. The sides alternate, medians of kChanges each; the
// in-process engine runs beside with its ticks. Goal: within 2x of the bare side, quiet and busy
// (15 "yes" at nice 19) in one run, the load printed with each.
// Run it as xvfb-run -a tests/Support/InFreshHome.sh TouchScreenRFDeviceValueBench (Release).
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/OfflineHolderBench.h"
#include "bench/Support/QuickViewFrame.h"
#include "bench/Support/TimedQuickFrames.h"

#include <QApplication>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kChanges = 151;
constexpr double kRatioGoal = 2.0;
constexpr UBYTE kChannel = 0;
// The receiver's power values that make the panel show minutes: on battery, a run-time battery.
constexpr UBYTE kBatteryPower = 1;
constexpr UBYTE kRunTimeBattery = 4;

std::atomic<long long> gArrived{0};

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void StampArrival()
{
    gArrived.store(Now(), std::memory_order_release);
}

// The panel's own text for a number of minutes.
QString MinutesText(UWORD minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The bare side's receiver of the message: the mirror's decoding of a channel's minutes, the
// signal raised on the syscall thread. Made and deleted under the message-poll lock.
class cBareMinutesObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    cBareMinutesObject() : cNetObject("Bench Bare Minutes", 1, false, false) {}
    ~cBareMinutesObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        const UWORD first = cUIExternalDevice::kBatteryMins;
        if (message.mMethod >= first && message.mMethod < first + cUIExternalDevice::kChannels &&
            message.GetLength() >= 2)
        {
            emit MinutesUpdated(UBYTE(message.mMethod - first), message.GetDataBufferUWORD(0));
        }
    }
signals:
    void MinutesUpdated(UBYTE channel, UWORD minutes);
};

// The bare side's QObject: one text property, set from the queued signal.
class cBareText : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText NOTIFY textChanged)
public:
    const QString& GetText() const { return mText; }
public slots:
    void SetMinutes(UBYTE channel, UWORD minutes)
    {
        QString text = channel == kChannel ? MinutesText(minutes) : QString();
        if (text != mText)
        {
            mText = std::move(text);
            emit textChanged();
        }
    }
signals:
    void textChanged();

private:
    QString mText;
};

// Stops the waiting loop at a Label's change and keeps when it came.
class cTextWatch : public QObject
{
    Q_OBJECT
public:
    QEventLoop* mLoop = nullptr;
    long long mChanged = 0;
public slots:
    void Changed()
    {
        mChanged = Now();
        if (mLoop != nullptr)
        {
            mLoop->quit();
        }
    }
};

const char* const kBareQml = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
Rectangle {
    property var source: null
    color: "#1a2129"
    Label {
        objectName: "bareText"
        x: 6
        y: 4
        text: parent.source !== null ? parent.source.text : ""
        color: "#d0d8e0"
    }
}
)";

struct sSide
{
    UWORD mDestination;
    QObject* mLabel;
};

// One change: the message posted, the loop run until the Label changes, then its frame drawn. The
// time from the syscall thread's signal to the change, in microseconds; negative when none came.
double Change(QQuickView& view, const sSide& side, UWORD minutes)
{
    cTextWatch watch;
    QEventLoop loop;
    watch.mLoop = &loop;
    QObject::connect(side.mLabel, SIGNAL(textChanged(QString)), &watch, SLOT(Changed()));
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    gArrived.store(0);
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = side.mDestination;
    message.mSource = kNoHandle;
    message.mMethod = UWORD(cUIExternalDevice::kBatteryMins + kChannel);
    message.AppendDataBufferUWORD(minutes);
    SyscallSendMessage(message);
    loop.exec();
    QObject::disconnect(side.mLabel, nullptr, &watch, nullptr);
    const long long arrived = gArrived.load(std::memory_order_acquire);
    if (watch.mChanged == 0 || arrived == 0)
    {
        return -1.0;
    }
    nQuickViewFrame::NextFrame(view);
    return double(watch.mChanged - arrived) / 1e3;
}

struct sFigures
{
    double mPanelUs;
    double mBareUs;
    int mMissed;
};

sFigures Measure(QQuickView& view, const sSide& panel, const sSide& bare, UWORD& minutes)
{
    std::vector<double> panels;
    std::vector<double> bares;
    int missed = 0;
    for (int change = 0; change < kChanges; ++change)
    {
        minutes = UWORD(minutes % 3000 + 1);
        const double p = Change(view, panel, minutes);
        const double b = Change(view, bare, minutes);
        if (p < 0 || b < 0)
        {
            ++missed;
            continue;
        }
        panels.push_back(p);
        bares.push_back(b);
    }
    return {nBusyLoad::Median(panels), nBusyLoad::Median(bares), missed};
}

bool Report(const char* pass, const sFigures& figures)
{
    const double ratio = figures.mBareUs > 0 ? figures.mPanelUs / figures.mBareUs : 0.0;
    const bool met = figures.mMissed == 0 && figures.mBareUs > 0 && ratio <= kRatioGoal;
    std::printf("%s: receiver minutes to the RF info panel's text %.1f us, to a bare object's text %.1f us "
                "(%+.1f us), ratio %.2f (goal %.1f), %d changes missed: %s\n",
                pass, figures.mPanelUs, figures.mBareUs, figures.mPanelUs - figures.mBareUs, ratio, kRatioGoal,
                figures.mMissed, met ? "met" : "NOT MET");
    return met;
}

QQuickItem* Make(QQmlComponent& component, QQuickView& view, const char* property, QObject* value)
{
    if (component.isError())
    {
        std::printf("%s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    QObject* const made = component.beginCreate(view.engine()->rootContext());
    auto* const item = qobject_cast<QQuickItem*>(made);
    if (item == nullptr)
    {
        delete made;
        return nullptr;
    }
    item->setProperty(property, QVariant::fromValue(value));
    item->setParentItem(view.contentItem());
    component.completeCreate();
    return item;
}
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(processing);
    QStandardPaths::setTestModeEnabled(true);
    RegisterTouchScreenMetaTypes();
    nOfflineHolderBench::sOfflineEngine offline;
    cUIManagerHolder* const holder = nOfflineHolderBench::Start(offline);
    if (holder == nullptr)
    {
        return 1;
    }
    auto* const manager = qobject_cast<cUIExternalDeviceManager*>(holder->externalDeviceManager());
    cChannel* const input = holder->GetChannelManager()->GetChannel(INPUT_CHANNEL, 0);
    cAudioSendPoint* const point = input != nullptr ? input->GetInputSource() : nullptr;
    if (manager == nullptr || point == nullptr || point->GetSource().mSourceType == SOURCE_MUTED_CHANNEL)
    {
        std::printf("no receiver mirror or no input socket\n");
        return 1;
    }
    // The mirrors' links bring the engine's slots' values first; what is set here comes after them.
    nBuilderIdle::WaitIdle();
    // The first slot's receiver, connected, on a run-time battery, its first channel on the input's socket.
    cUIExternalDevice* const device = manager->GetExternalDevice(0);
    device->SetNodeName("0A1B2C3D");
    device->SetConnected(true);
    device->SetPowerSource(kChannel, kBatteryPower);
    device->SetBatteryType(kChannel, kRunTimeBattery);
    device->SetAudioSource(kChannel, point->GetSource());

    cControlData screen(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    auto panel = std::make_unique<cExternalDevicePreampPanelBackend>(screen, nullptr);
    panel->SetChannelSource(point);
    if (!panel->IsAssociated() || panel->GetBoundDevice() != device)
    {
        std::printf("the panel is not bound to the receiver\n");
        return 1;
    }
    std::unique_ptr<cBareMinutesObject> bareObject;
    {
        cSyscallMessagesPollLocker pollLock;
        bareObject = std::make_unique<cBareMinutesObject>();
    }
    // On both sides the arrival is stamped before the queued connection posts the call: the GUI
    // thread, woken by the post, may otherwise run the whole change before the stamp. The mirror's
    // own queued connection is made again after the stamp's for that.
    cBareText bareText;
    QObject::connect(bareObject.get(), &cBareMinutesObject::MinutesUpdated, [](UBYTE, UWORD) { StampArrival(); });
    QObject::connect(bareObject.get(), &cBareMinutesObject::MinutesUpdated, &bareText, &cBareText::SetMinutes,
                     Qt::QueuedConnection);
    if (!QObject::disconnect(device, &cUIExternalDevice::PrivateBatteryMinsUpdated, device,
                             &cUIExternalDevice::SetBatteryMins))
    {
        std::printf("the mirror's minutes are not connected as expected\n");
        return 1;
    }
    QObject::connect(device, &cUIExternalDevice::PrivateBatteryMinsUpdated, [](UBYTE, UWORD) { StampArrival(); });
    QObject::connect(device, &cUIExternalDevice::PrivateBatteryMinsUpdated, device, &cUIExternalDevice::SetBatteryMins,
                     Qt::QueuedConnection);

    QQuickView view;
    view.resize(600, 300);
    QQmlComponent panelPage(view.engine(), QUrl(QStringLiteral("qrc:/Forms/Processing/Preamp/ExternalDeviceRFInfoPanel.qml")));
    QQmlComponent barePage(view.engine());
    barePage.setData(kBareQml, QUrl());
    QQuickItem* const panelItem = Make(panelPage, view, "backend", panel.get());
    QQuickItem* const bareItem = Make(barePage, view, "source", &bareText);
    if (panelItem == nullptr || bareItem == nullptr)
    {
        return 1;
    }
    panelItem->setSize(QSizeF(560, 130));
    bareItem->setY(150);
    bareItem->setSize(QSizeF(560, 130));
    view.show();
    const sSide panelSide{device->GetHandle(), panelItem->findChild<QObject*>("rfPowerStateText")};
    const sSide bareSide{bareObject->GetHandle(), bareItem->findChild<QObject*>("bareText")};
    if (panelSide.mLabel == nullptr || bareSide.mLabel == nullptr)
    {
        std::printf("no power-state text\n");
        return 1;
    }
    // Warm: both texts shown once, and checked to be the same.
    UWORD minutes = 100;
    Change(view, panelSide, minutes);
    Change(view, bareSide, minutes);
    const QString shown = panelSide.mLabel->property("text").toString();
    if (shown != MinutesText(minutes) || bareSide.mLabel->property("text").toString() != shown)
    {
        std::printf("the texts differ: \"%s\" and \"%s\"\n", qPrintable(shown),
                    qPrintable(bareSide.mLabel->property("text").toString()));
        return 1;
    }

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(view, panelSide, bareSide, minutes);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(view, panelSide, bareSide, minutes);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);

    delete panelItem;
    delete bareItem;
    {
        cSyscallMessagesPollLocker pollLock;
        bareObject.reset();
    }
    panel->DestroyDrivers();
    panel.reset();
    screen.DestroyControlData();
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    offline.mEngine.reset();
    return quietMet && busyMet ? 0 : 2;
}

#include "RFDeviceValueBench.moc"
