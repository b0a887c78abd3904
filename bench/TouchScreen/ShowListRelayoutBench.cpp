// The memory page's show page ("ShowManagerForm.qml") with 500 internal shows (8 factory, 492 user)
// and 200 USB shows: from one list change the show manager client hears (a user show and a USB show
// removed, or added back, as the surface's messages say), through the client's list signal and the
// page back end's rebuild of both lists, to the rendered frame of the relaid lists (case
// ShowListRelayout); beside the same page over a plain QObject list model of the same 700 rows,
// reset with fresh plain items holding the same properties, the same selection re-sent
// (ShowListRelayoutPlain). Both sides make 700 items, drop the old ones by deleteLater (deleted
// between steps on both) and relay out the same delegates in two views of the same size. Each step
// is timed from the change to the end of rendering (the swap's wait left out), with the basic
// render loop; the sides alternate, 41 steps each. Goals: within 2x of the plain side and under
// 100 ms, quiet and busy (15 "yes" at nice 19) in one run, the load printed with each.
// Run it as TouchScreenShowListRelayoutBench (Release) under xvfb-run.
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/Memory/ShowManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/TimedQuickFrames.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int kFactoryShows = 8;
constexpr int kUserShows = 492;
constexpr int kUSBShows = 200;
constexpr int kSteps = 41;
constexpr double kRatioGoal = 2.0;
constexpr double kTimeGoalMs = 100.0;
// The shows that leave and come back: one in the middle of each list.
constexpr int kTogglingUser = kUserShows / 2;
constexpr int kTogglingUSB = kUSBShows / 2;
const char* const kDate = "31.12.26  05:00:00AM";

sShowKey KeyOf(eShowLocation location, int number)
{
    const char* const prefix = location == SHOW_LOCATION_FACTORY ? "Factory" : location == SHOW_LOCATION_USB ? "Stick"
                                                                                                           : "Show";
    return sShowKey(QStringLiteral("%1 %2").arg(prefix).arg(number, 3, 10, QLatin1Char('0')), location,
                    UWORD(100 + number), QString::fromLatin1(kDate));
}

// As the surface's show file manager tells a client of a show added or removed.
void Tell(cShowManagerClient& client, const sShowKey& key, bool added)
{
    cJVNetMessage message;
    message.mConnectionId = 3;
    message.mSource = 77;
    key.PutShowKeyInMessage(message,
                            added ? cShowFileManager::SHOW_ADDED_PARAMETER : cShowFileManager::SHOW_REMOVED_PARAMETER,
                            false, 0);
    client.EntrypointMessage(message);
}

// The plain side: items with the show key holder's properties, a list model of them with the
// "qtObject" role, count and get, and a back end with what the page reads.
class cPlainShow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString showName MEMBER mName CONSTANT)
    Q_PROPERTY(bool factoryShow MEMBER mFactory CONSTANT)
    Q_PROPERTY(bool localShow MEMBER mLocal CONSTANT)
    Q_PROPERTY(bool usbShow MEMBER mUSB CONSTANT)
    Q_PROPERTY(QString showSize MEMBER mSize CONSTANT)
    Q_PROPERTY(QString lastModified MEMBER mDate CONSTANT)
public:
    explicit cPlainShow(const sShowKey& key)
        : mName(key.mName), mFactory(key.mLocation == SHOW_LOCATION_FACTORY),
          mLocal(key.mLocation == SHOW_LOCATION_USER), mUSB(key.mLocation == SHOW_LOCATION_USB),
          mSize(QStringLiteral("%1KB").arg(key.mSize)), mDate(key.mDate)
    {
    }
    QString mName;
    bool mFactory;
    bool mLocal;
    bool mUSB;
    QString mSize;
    QString mDate;
};

class cPlainShowList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit cPlainShowList(QObject* parent) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : mItems.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != kObjectRole || !index.isValid() || index.row() >= mItems.size())
        {
            return {};
        }
        return QVariant::fromValue<QObject*>(mItems.at(index.row()));
    }
    QHash<int, QByteArray> roleNames() const override { return {{kObjectRole, "qtObject"}}; }
    int count() const { return mItems.size(); }
    Q_INVOKABLE QObject* get(int row) const { return row >= 0 && row < mItems.size() ? mItems.at(row) : nullptr; }
    void Reset(const QList<sShowKey>& shows)
    {
        QList<QObject*> items;
        items.reserve(shows.size());
        for (const sShowKey& key : shows)
        {
            items.append(new cPlainShow(key));
        }
        beginResetModel();
        const QList<QObject*> old = mItems;
        mItems = items;
        for (QObject* item : items)
        {
            item->setParent(this);
        }
        endResetModel();
        emit countChanged();
        for (QObject* item : old)
        {
            item->deleteLater();
        }
    }
signals:
    void countChanged();

private:
    static constexpr int kObjectRole = Qt::UserRole;
    QList<QObject*> mItems;
};

class cPlainShowPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int maxLengthShowName MEMBER mMaxLength CONSTANT)
    Q_PROPERTY(float popupProgress MEMBER mProgress NOTIFY popupProgressChanged)
    Q_PROPERTY(bool popupInProgressVisible MEMBER mFalse NOTIFY popupInProgressVisibleChanged)
    Q_PROPERTY(QString progressTitle MEMBER mTitle NOTIFY progressTitleChanged)
    Q_PROPERTY(QObject* sbcShowsModel MEMBER mSBC CONSTANT)
    Q_PROPERTY(QObject* usbShowsModel MEMBER mUSB CONSTANT)
    Q_PROPERTY(int sbcSelectedShowIndex MEMBER mSBCSelected NOTIFY sbcSelectedShowIndexChanged)
    Q_PROPERTY(int usbSelectedShowIndex MEMBER mUSBSelected NOTIFY usbSelectedShowIndexChanged)
    Q_PROPERTY(bool usbKeyInserted MEMBER mTrue NOTIFY usbKeyInsertedChanged)
    Q_PROPERTY(bool havePermission MEMBER mPermitted NOTIFY havePermissionChanged)
public:
    cPlainShowPage(bool permitted, QObject* parent)
        : QObject(parent), mSBCList(new cPlainShowList(this)), mUSBList(new cPlainShowList(this)), mSBC(mSBCList),
          mUSB(mUSBList), mPermitted(permitted)
    {
    }
    Q_INVOKABLE bool isShowNameUnique(QString, bool = false) const { return true; }
    void Show(const QList<sShowKey>& internal, const QList<sShowKey>& usb)
    {
        mSBCList->Reset(internal);
        emit adjustSBCSelectedShowIndex(mSBCSelected < internal.size() ? mSBCSelected : internal.size() - 1);
        mUSBList->Reset(usb);
        emit adjustUSBSelectedShowIndex(mUSBSelected < usb.size() ? mUSBSelected : usb.size() - 1);
    }
signals:
    void popupProgressChanged();
    void popupInProgressVisibleChanged();
    void progressTitleChanged();
    void sbcSelectedShowIndexChanged();
    void usbSelectedShowIndexChanged();
    void usbKeyInsertedChanged();
    void havePermissionChanged();
    void adjustSBCSelectedShowIndex(int index);
    void adjustUSBSelectedShowIndex(int index);
    void querySpaceQueryReceivedSignal(bool enough);
    void showStoreResultSignal(int result);
    void showArchiveRequestSignal(int result);
    void showRecallRequestResultSignal(int result);
    void showRecallResultSignal(int result);
    void showDeleteResultSignal(int result);
    void showCopyResultSignal(int result);
    void showRenameResultSignal(int result);

private:
    cPlainShowList* mSBCList;
    cPlainShowList* mUSBList;
    QObject* mSBC;
    QObject* mUSB;
    int mMaxLength = cShowManagerFormBackend::kMaxLengthShowName;
    float mProgress = 0.0F;
    bool mFalse = false;
    bool mTrue = true;
    QString mTitle;
    int mSBCSelected = 0;
    int mUSBSelected = 0;
    bool mPermitted;
};

// One step: the change made, then the frame showing it; from the change to the end of rendering,
// in milliseconds; negative when no frame came.
double Step(QQuickView& view, const std::function<void()>& change)
{
    QElapsedTimer clock;
    qint64 rendered = -1;
    bool swapped = false;
    const QMetaObject::Connection render = QObject::connect(
        &view, &QQuickWindow::afterRendering, &view, [&] { rendered = clock.nsecsElapsed(); }, Qt::DirectConnection);
    const QMetaObject::Connection swap =
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&swapped] { swapped = true; });
    clock.start();
    change();
    view.update();
    while (!swapped && clock.elapsed() < 2000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(render);
    QObject::disconnect(swap);
    // The old items, on both sides, go outside the timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return swapped && rendered >= 0 ? double(rendered) / 1e6 : -1.0;
}

struct sFigures
{
    double mPageMs;
    double mPlainMs;
    int mMissed;
};

sFigures Measure(const std::function<double()>& real, const std::function<double()>& plain)
{
    std::vector<double> pages;
    std::vector<double> plains;
    int missed = 0;
    for (int step = 0; step < kSteps; ++step)
    {
        const double p = real();
        const double q = plain();
        missed += (p < 0 ? 1 : 0) + (q < 0 ? 1 : 0);
        pages.push_back(p);
        plains.push_back(q);
    }
    return {nBusyLoad::Median(pages), nBusyLoad::Median(plains), missed};
}

QQuickItem* MakePage(QQuickView& view, QObject* backend)
{
    QQmlComponent component(view.engine(), QUrl(QStringLiteral("qrc:/Forms/Setup/Memory/ShowManagerForm.qml")));
    QObject* const made = component.beginCreate(view.engine()->rootContext());
    auto* const page = qobject_cast<QQuickItem*>(made);
    if (page == nullptr)
    {
        std::printf("%s\n", qPrintable(component.errorString()));
        delete made;
        return nullptr;
    }
    page->setProperty("backend", QVariant::fromValue(backend));
    page->setParentItem(view.contentItem());
    component.completeCreate();
    page->setSize(QSizeF(view.width(), view.height()));
    return page;
}

// The rows each of the page's lists shows.
QString Counts(QQuickItem* page)
{
    auto* const sbc = page->findChild<QQuickItem*>(QStringLiteral("sbcList"));
    auto* const usb = page->findChild<QQuickItem*>(QStringLiteral("usbList"));
    return QStringLiteral("%1 + %2 rows")
        .arg(sbc != nullptr ? sbc->property("count").toInt() : -1)
        .arg(usb != nullptr ? usb->property("count").toInt() : -1);
}
} // namespace

int main(int argc, char** argv)
{
    PrepareTimedQuickFrames();
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    cSetupFormBackend::EnsurePageResources();
    gThemeColours = new cProjectThemeColours();
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);

    std::unique_ptr<cShowManagerClient> client;
    {
        cSyscallMessagesPollLocker pollLock;
        client = std::make_unique<cShowManagerClient>(cShowManagerClient::kName, false, nullptr);
    }
    QList<sShowKey> internal;
    QList<sShowKey> usb;
    for (int i = 0; i < kFactoryShows; ++i)
    {
        internal.append(KeyOf(SHOW_LOCATION_FACTORY, i));
    }
    for (int i = 0; i < kUserShows; ++i)
    {
        internal.append(KeyOf(SHOW_LOCATION_USER, i));
    }
    for (int i = 0; i < kUSBShows; ++i)
    {
        usb.append(KeyOf(SHOW_LOCATION_USB, i));
    }
    for (const sShowKey& key : internal + usb)
    {
        Tell(*client, key, true);
    }
    if (client->GetShowsList(SHOW_LOCATION_FACTORY).size() + client->GetShowsList(SHOW_LOCATION_USER).size() !=
            internal.size() ||
        client->GetShowsList(SHOW_LOCATION_USB).size() != usb.size())
    {
        std::printf("the client did not list every show\n");
        return 2;
    }

    auto* const backend = new cShowManagerFormBackend(cControlData(), client.get(), nullptr, nullptr, nullptr);
    backend->setUSBKeyInserted(true);
    auto* const plain = new cPlainShowPage(backend->HavePermission(), nullptr);
    plain->Show(internal, usb);

    QQuickView realView;
    QQuickView plainView;
    for (QQuickView* view : {&realView, &plainView})
    {
        view->resize(1280, 800);
        view->show();
    }
    QQuickItem* const realPage = MakePage(realView, backend);
    QQuickItem* const plainPage = MakePage(plainView, plain);
    if (realPage == nullptr || plainPage == nullptr)
    {
        return 2;
    }

    // Both sides show the same lists, less the toggling shows at odd steps.
    bool realGone = false;
    bool plainGone = false;
    const sShowKey toggledUser = KeyOf(SHOW_LOCATION_USER, kTogglingUser);
    const sShowKey toggledUSB = KeyOf(SHOW_LOCATION_USB, kTogglingUSB);
    const auto realStep = [&] {
        return Step(realView, [&] {
            realGone = !realGone;
            Tell(*client, toggledUser, !realGone);
            Tell(*client, toggledUSB, !realGone);
        });
    };
    const auto plainStep = [&] {
        return Step(plainView, [&] {
            plainGone = !plainGone;
            QList<sShowKey> internalNow = internal;
            QList<sShowKey> usbNow = usb;
            if (plainGone)
            {
                internalNow.removeAll(toggledUser);
                usbNow.removeAll(toggledUSB);
            }
            plain->Show(internalNow, usbNow);
        });
    };
    // Warm: the delegates, glyphs and both kinds of step exist before timing.
    for (int i = 0; i < 4; ++i)
    {
        realStep();
        plainStep();
    }
    std::printf("lists: the page %s, the plain page %s\n", qPrintable(Counts(realPage)), qPrintable(Counts(plainPage)));

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(realStep, plainStep);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(realStep, plainStep);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    bool met = true;
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", &busy)})
    {
        const sFigures& figures = *pass.second;
        const double ratio = figures.mPlainMs > 0 ? figures.mPageMs / figures.mPlainMs : 0.0;
        const bool passMet = figures.mMissed == 0 && ratio <= kRatioGoal && figures.mPageMs < kTimeGoalMs;
        std::printf("%s: ShowListRelayout %.3f ms (goal under %.0f ms), ShowListRelayoutPlain %.3f ms, ratio %.2f "
                    "(goal %.1f), %d frames missed: %s\n",
                    pass.first, figures.mPageMs, kTimeGoalMs, figures.mPlainMs, ratio, kRatioGoal, figures.mMissed,
                    passMet ? "met" : "NOT MET");
        met = met && passMet;
    }

    delete realPage;
    delete plainPage;
    delete backend;
    delete plain;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        cSyscallMessagesPollLocker pollLock;
        client->DestroyDrivers();
        client.reset();
    }
    UninitialiseSyscall();
    return met ? 0 : 2;
}

#include "ShowListRelayoutBench.moc"
