/*
 * Keeps the pages' RTA model in step with the surface, the engine and the metering repeater.
 * Messages arrive on the syscall thread; meter, pause and source state shared between threads sits
 * behind mMeterMutex and mSourceMutex, and page items change only in calls posted with
 * OnGUIThread. The constructor makes bands and drivers before connecting them; CreateAssignments
 * comes later and finds the drivers by object name. Source data travels both ways: a page's change
 * is stored, shown and sent, while a received one is stored, posted to the GUI thread and passed
 * on if it differs.
 */
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverQmlTypes.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include <QMutexLocker>
#include <QtQml>

#include <algorithm>
#include <cstring>

namespace
{
// Frames, keys and bytes may travel as signal arguments between threads, which needs their types
// known to Qt by name; the static runs this once.
void RegisterFrameTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<sRTACombinedMeterData>("sRTACombinedMeterData");
        qRegisterMetaType<sRTASonogramCombinedMeterData>("sRTASonogramCombinedMeterData");
        qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
        qRegisterMetaType<eChannelStripType>("eChannelStripType");
        qRegisterMetaType<UBYTE>("UBYTE");
        return true;
    }();
    (void)registered;
}

// Item n of the list is band n, which ApplyFrame relies on when it feeds bands by index.
QQmlObjectListModel<cRTABand>* MakeBandList(QObject* manager)
{
    auto* list = new QQmlObjectListModel<cRTABand>(manager);
    for (UBYTE band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        list->append(new cRTABand(nRTA::RTA_BAND_FREQUENCIES[band], manager));
    }
    return list;
}
} // namespace

// Must run before a page importing the module loads. The types are uncreatable, so QML can use
// their properties and enums but not make one.
void cUIRTAControlManager::RegisterQmlTypes()
{
    // The pages reach the drivers below as this model's properties.
    nDriverQmlTypes::Register();
    qmlRegisterUncreatableType<cUIRTAControlManager>("Trelon", 1, 0, "RTAMeters",
                                                     "Created and owned by UIManagerHolder");
    qmlRegisterUncreatableType<cRTABand>("Trelon", 1, 0, "RTABand", "Created and owned by RTAMeters");
    qmlRegisterUncreatableMetaObject(nRTAVisualisation::staticMetaObject, "Trelon", 1, 0, "RTA",
                                     "Visualisation modes only");
}

cUIRTAControlManager::cUIRTAControlManager(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters, false, false)
{
    RegisterFrameTypes();
    mBands = MakeBandList(this);
    mBandsScaledForPEQ = MakeBandList(this);
    mGEQBands = new QQmlObjectListModel<cRTABand>(this);
    // The GEQ list shares items with mBands instead of holding copies: entry j is the very object
    // at band RTA_BAND_FOR_GEQ_BAND[j], so a level given to that band shows in both lists.
    for (UBYTE j = 0; j < nRTA::kNumberOfGEQBands; ++j)
    {
        mGEQBands->append(mBands->at(sRTAProcessedMeterData::RTA_BAND_FOR_GEQ_BAND[j]));
    }
    // Before the connections, which use the driver pointers it sets.
    CreateDrivers();
    connect(mFollowLeftEnableDriver, &cQtBooleanSwitchDriver::valueChanged, this,
            &cUIRTAControlManager::UpdateSourceTypeDriver);
    connect(mFollowRightEnableDriver, &cQtBooleanSwitchDriver::valueChanged, this,
            &cUIRTAControlManager::UpdateSourceTypeDriver);
    // Called by hand once, because the range drivers got their starting values before their
    // signals were connected below.
    UpdatePEQRTADBRange();
    connect(mRTARMSAttackDriver, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cUIRTAControlManager::RTARMSAttackChanged);
    connect(mPEQRTADBRangeMinDriver, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cUIRTAControlManager::UpdatePEQRTADBRange);
    connect(mPEQRTADBRangeMaxDriver, &cQtSignalSlotContinuousControllerDriver::ValuePropertyChanged, this,
            &cUIRTAControlManager::UpdatePEQRTADBRange);
    mMeterData.ResetData();
    mSonogramData.ResetData();
    // Both are emitted on the GUI thread, once their message has been delivered.
    connect(this, &cUIRTAControlManager::NetworkUpdateCurrentChannelSource, this,
            &cUIRTAControlManager::NetworkSetCurrentChannelSource);
    connect(this, &cUIRTAControlManager::NetworkNewFrame, this, &cUIRTAControlManager::ApplyFrame);
    // Neither following nor locked: the list shows external control from the start.
    UpdateSourceTypeDriver();
}

// Two tables of member pointers drive the making of most drivers. The name is handed to the driver
// and also set as objectName, by which LinkDrivers finds it, so a name changed here must change in
// the link table too.
void cUIRTAControlManager::CreateDrivers()
{
    using tContinuous = cQtSignalSlotContinuousControllerDriver* cUIRTAControlManager::*;
    using tSwitch = cQtBooleanSwitchDriver* cUIRTAControlManager::*;
    struct sContinuous
    {
        tContinuous mMember;
        const char* mName;
        // Gain words hold 256 steps to the dB around 0x8000: 0x4400 lies 15360 steps below, which
        // is -60 dB, and 0x6E00 lies 4608 below, which is -18 dB.
        UWORD mMinimum;
        UWORD mMaximum;
    };
    struct sSwitch
    {
        tSwitch mMember;
        const char* mName;
    };
    // Ranges as wire words: gain words for the dB ranges, plain numbers otherwise.
    static const sContinuous continuous[] = {
        {&cUIRTAControlManager::mPEQRTADBRangeMinDriver, "RTA DBRange Min", 0x4400, 0x8000},
        {&cUIRTAControlManager::mPEQRTADBRangeMaxDriver, "RTA DBRange Max", 0x8000, 0x9200},
        {&cUIRTAControlManager::mPEQRTAOpacityDriver, "RTA Opacity", 0, 100},
        {&cUIRTAControlManager::mPEQRTATopYFractionDriver, "RTA Top Y Fraction", 0, 65535},
        {&cUIRTAControlManager::mPEQRTABottomYFractionDriver, "RTA Bottom Y Fraction", 0, 65535},
        {&cUIRTAControlManager::mRTARMSAttackDriver, "RTA RMS Attack", 256, 16384},
        {&cUIRTAControlManager::mRTARMSDecayDriver, "RTA RMS Decay", 256, 2048},
        {&cUIRTAControlManager::mRTACurrentPeakDriver, "RTA Current Peak", 320, 4126},
        {&cUIRTAControlManager::mSonogramDBRangeMinDriver, "Sonogram DB Range Min Driver", 0x4400, 0x8000},
        {&cUIRTAControlManager::mSonogramDBRangeMaxDriver, "Sonogram DB Range Max Driver", 0x6E00, 0x9200},
    };
    static const sSwitch switches[] = {
        {&cUIRTAControlManager::mPEQRTATypeDriver, "RTA Type"},
        {&cUIRTAControlManager::mPEQShowRTADriver, "RTA Show"},
        {&cUIRTAControlManager::mRTAResetDriver, "RTA Reset Driver"},
        {&cUIRTAControlManager::mRTAPauseDriver, "RTA Pause Driver"},
        {&cUIRTAControlManager::mRTALFDampingDriver, "RTA LF Damping Driver"},
        {&cUIRTAControlManager::mRTAShowMaxDriver, "RTA Show Max Driver"},
        {&cUIRTAControlManager::mRTAShowRMSDriver, "RTA Show RMS Driver"},
        {&cUIRTAControlManager::mRTAShowCurrentPeakDriver, "RTA Show Peak Driver"},
        {&cUIRTAControlManager::mPEQRTAOnDriver, "PEQ RTA On Driver"},
        {&cUIRTAControlManager::mRTAShowPeakBandSwitchDriver, "RTA Show Peak Band Driver"},
        {&cUIRTAControlManager::mFollowLeftEnableDriver, "Follow Left Enable Driver"},
        {&cUIRTAControlManager::mFollowRightEnableDriver, "Follow Right Enable Driver"},
    };
    // Each driver makes its net object under the message-poll lock itself; no signal goes out under it.
    for (const sContinuous& row : continuous)
    {
        this->*row.mMember =
            new cQtSignalSlotContinuousControllerDriver(this, row.mName, row.mMinimum, row.mMaximum, false, 50);
        (this->*row.mMember)->setObjectName(row.mName);
    }
    for (const sSwitch& row : switches)
    {
        this->*row.mMember = new cQtBooleanSwitchDriver(this, row.mName, 50, true);
        (this->*row.mMember)->setObjectName(row.mName);
    }
    mVisualisationModeDriver = new cQtIntegerSwitchDriver(this, "RTA Visualisation Mode", 50, true);
    mVisualisationModeDriver->setObjectName("RTA Visualisation Mode");
    mRTASignalMeter = new cQtSignalSlotMeterDriver(this, "RTA Signal Meter", kSignalMeterBottom, kSignalMeterTop, 32767, -768, false,
                                                   BALLISTICS_DEFAULT);
    // The overlay's range starts at the pages' defaults, -60 dB to +18 dB, until the surface answers.
    mPEQRTADBRangeMinDriver->setNetworkValue(0x4400);
    mPEQRTADBRangeMaxDriver->setNetworkValue(0x9200);
    // SourceTypeFor's result goes to setCurrentIndex, so texts and enumerators have to keep the
    // same order.
    mSourceTypeDriver = new cQtListBoxBackend<eRTASourceType>(
        "RTA Source Type Driver", {"Follow Sel", "External Control", "Locked to Channel"},
        {FollowSel, ExternalControl, ChannelLocked}, this);
}

cUIRTAControlManager::~cUIRTAControlManager()
{
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

// Takes the net objects away while the driver QObjects stay, so pointers held by pages remain
// valid until the manager is deleted.
void cUIRTAControlManager::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
    // Band items and lists are children as well; they match no cast and are passed over.
    for (QObject* child : children())
    {
        if (auto* continuous = qobject_cast<cQtSignalSlotContinuousControllerDriver*>(child))
        {
            continuous->DestroyDriver();
        }
        else if (auto* boolean = qobject_cast<cQtBooleanSwitchDriver*>(child))
        {
            boolean->DestroyDriver();
        }
        else if (auto* integer = qobject_cast<cQtIntegerSwitchDriver*>(child))
        {
            integer->DestroyDriver();
        }
        else if (auto* meter = qobject_cast<cQtSignalSlotMeterDriver*>(child))
        {
            meter->DestroyDriver();
        }
        else if (auto* list = qobject_cast<cQtListBoxBackendBase*>(child))
        {
            // Cast to the base class, since moc cannot give a class template like
            // cQtListBoxBackend a meta-object of its own.
            list->DestroyDriver();
        }
    }
}

// This and the getters down to GetSonogramDBRangeMaxDriverObject hand out the driver as a plain
// QObject. The manager stays its owner; callers must not delete it.
QObject* cUIRTAControlManager::GetPeqRTADBRangeMinDriverObject() const
{
    return mPEQRTADBRangeMinDriver;
}

QObject* cUIRTAControlManager::GetPeqRTADBRangeMaxDriverObject() const
{
    return mPEQRTADBRangeMaxDriver;
}

QObject* cUIRTAControlManager::GetPeqRTAOpacityDriverObject() const
{
    return mPEQRTAOpacityDriver;
}

QObject* cUIRTAControlManager::GetPeqRTATypeDriverObject() const
{
    return mPEQRTATypeDriver;
}

QObject* cUIRTAControlManager::GetPeqShowRTADriverObject() const
{
    return mPEQShowRTADriver;
}

QObject* cUIRTAControlManager::GetPeqRTATopYFractionDriverObject() const
{
    return mPEQRTATopYFractionDriver;
}

QObject* cUIRTAControlManager::GetPeqRTABottomYFractionDriverObject() const
{
    return mPEQRTABottomYFractionDriver;
}

QObject* cUIRTAControlManager::GetVisualisationModeDriverObject() const
{
    return mVisualisationModeDriver;
}

QObject* cUIRTAControlManager::GetRtaRMSAttackDriverObject() const
{
    return mRTARMSAttackDriver;
}

// RTARMSAttackChanged writes this driver too: each change of the attack replaces the decay set
// before.
QObject* cUIRTAControlManager::GetRtaRMSDecayDriverObject() const
{
    return mRTARMSDecayDriver;
}

QObject* cUIRTAControlManager::GetRtaCurrentPeakDriverObject() const
{
    return mRTACurrentPeakDriver;
}

// Linked to the engine without sync, so making the link carries no reset.
QObject* cUIRTAControlManager::GetRtaResetDriverObject() const
{
    return mRTAResetDriver;
}

QObject* cUIRTAControlManager::GetRtaPauseDriverObject() const
{
    return mRTAPauseDriver;
}

QObject* cUIRTAControlManager::GetRtaLFDampingDriverObject() const
{
    return mRTALFDampingDriver;
}

QObject* cUIRTAControlManager::GetRtaShowMaxDriverObject() const
{
    return mRTAShowMaxDriver;
}

QObject* cUIRTAControlManager::GetRtaShowRMSDriverObject() const
{
    return mRTAShowRMSDriver;
}

QObject* cUIRTAControlManager::GetRtaShowCurrentPeakDriverObject() const
{
    return mRTAShowCurrentPeakDriver;
}

// Follows the same surface parameter, 0x1016, as the driver from GetPeqShowRTADriverObject, so
// both show one state.
QObject* cUIRTAControlManager::GetPeqRTAOnDriverObject() const
{
    return mPEQRTAOnDriver;
}

QObject* cUIRTAControlManager::GetRtaShowPeakBandSwitchDriverObject() const
{
    return mRTAShowPeakBandSwitchDriver;
}

// Not in the link table: its index is worked out here by SourceTypeFor from the lock flag and the
// two follow switches.
QObject* cUIRTAControlManager::GetSourceTypeDriverObject() const
{
    return mSourceTypeDriver;
}

QObject* cUIRTAControlManager::GetRtaSignalMeterObject() const
{
    return mRTASignalMeter;
}

QObject* cUIRTAControlManager::GetFollowLeftEnableDriverObject() const
{
    return mFollowLeftEnableDriver;
}

QObject* cUIRTAControlManager::GetFollowRightEnableDriverObject() const
{
    return mFollowRightEnableDriver;
}

QObject* cUIRTAControlManager::GetSonogramDBRangeMinDriverObject() const
{
    return mSonogramDBRangeMinDriver;
}

QObject* cUIRTAControlManager::GetSonogramDBRangeMaxDriverObject() const
{
    return mSonogramDBRangeMaxDriver;
}

// ---------------------------------------------------------------- links

void cUIRTAControlManager::QueueLink(const std::string& source, UWORD sourceParameter, UWORD ownParameter, bool sync,
                                     bool twoWay)
{
    // The path is copied with strcpy into a fixed array, so the longest accepted has kPathLength -
    // 1 characters, which leaves room for the terminator. A longer path, or a missing system
    // builder, drops the link with a trace.
    if (gSystemBuilder == nullptr || source.size() >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("%s: cannot link from \"%s\"", kName, source.c_str());
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = ownParameter;
    strcpy(command.mSourcePath, source.c_str());
    strcpy(command.mDestinationPath, kName);
    command.mSync = sync;
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

void cUIRTAControlManager::CreateAssignments()
{
    cSurfaceDiscovery* surfaces = cSurfaceDiscovery::Instance();
    cDiscoveryObjectBase* surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    cDiscovery* discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    // With no surface, or with one whose objects are local, the prefix is empty and the path is
    // the bare object name. Only otherwise is surface dereferenced for its prefix, so it cannot be
    // null there.
    const bool ownSurface = surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    CreateAssignments(ownSurface ? std::string() : std::string(surface->GetHostPrefix()),
                      engine != nullptr ? std::string(engine->GetHostPrefix()) : std::string());
}

void cUIRTAControlManager::LinkDrivers(const std::string& surface, const std::string& engine,
                                       const std::string& bankSwitcher)
{
    // Used as index into paths below, so the order here and there must agree.
    enum eTarget
    {
        SURFACE,
        ENGINE,
        BANK_SWITCHER,
    };
    struct sLink
    {
        const char* mDriver;
        eTarget mTarget;
        UWORD mParameter;
    };
    // Parameter numbers belong to the target, not to this object: 0x1007 is LF damping on the
    // engine and the peak band switch on the bank switcher.
    static const sLink links[] = {
        {"RTA DBRange Min", SURFACE, 0x1012},
        {"RTA DBRange Max", SURFACE, 0x1013},
        {"RTA Opacity", SURFACE, 0x1014},
        {"RTA Type", SURFACE, 0x1015},
        {"RTA Show", SURFACE, 0x1016},
        {"RTA Top Y Fraction", SURFACE, 0x1017},
        {"RTA Bottom Y Fraction", SURFACE, 0x1018},
        {"RTA Visualisation Mode", SURFACE, 0x100F},
        {"RTA RMS Attack", SURFACE, 0x1005},
        {"RTA RMS Decay", SURFACE, 0x1006},
        {"RTA Current Peak", SURFACE, 0x1004},
        {"RTA Pause Driver", SURFACE, 0x101F},
        {"RTA Show Max Driver", SURFACE, 0x101B},
        {"RTA Show RMS Driver", SURFACE, 0x1019},
        {"RTA Show Peak Driver", SURFACE, 0x101A},
        {"PEQ RTA On Driver", SURFACE, 0x1016},
        {"Follow Left Enable Driver", SURFACE, 0x100D},
        {"Follow Right Enable Driver", SURFACE, 0x100E},
        {"Sonogram DB Range Min Driver", SURFACE, 0x1010},
        {"Sonogram DB Range Max Driver", SURFACE, 0x1011},
        {"RTA Reset Driver", ENGINE, 0x1008},
        {"RTA LF Damping Driver", ENGINE, 0x1007},
        {"RTA Show Peak Band Driver", BANK_SWITCHER, 0x1007},
    };
    const std::string* const paths[] = {&surface, &engine, &bankSwitcher};
    for (const sLink& link : links)
    {
        const char* const path = paths[link.mTarget]->c_str();
        // Null for a name that no driver carries; every cast below then fails and the row is
        // skipped without a trace.
        QObject* const driver = findChild<QObject*>(link.mDriver, Qt::FindDirectChildrenOnly);
        // A reset is a command, not a state to copy.
        const UBYTE sync = driver != mRTAResetDriver ? 1 : 0;
        if (auto* continuous = qobject_cast<cQtSignalSlotContinuousControllerDriver*>(driver))
        {
            continuous->Link(path, link.mParameter, 0, true);
        }
        else if (auto* boolean = qobject_cast<cQtBooleanSwitchDriver*>(driver))
        {
            boolean->Link(path, link.mParameter, 0, sync, true);
        }
        else if (auto* integer = qobject_cast<cQtIntegerSwitchDriver*>(driver))
        {
            integer->Link(path, link.mParameter, 0, sync, true);
        }
    }
}

void cUIRTAControlManager::CreateAssignments(const std::string& surfacePrefix, const std::string& stageBoxPrefix)
{
    // Held over all the links, so that no message is handled until the whole set is queued.
    cSyscallMessagesPollLocker pollLock;
    const std::string surface = surfacePrefix + "Surface RTA Control";
    LinkDrivers(surface, stageBoxPrefix + "RTA Control Manager", surfacePrefix + "Bank Switcher Manager");
    // Source data is changed on both sides, hence two-way. The active channel and the pause state
    // are only received here, so their links run one way.
    QueueLink(surface, SOURCE_DATA, SOURCE_DATA, true, true);
    QueueLink(surface, ACTIVE_CHANNEL, ACTIVE_CHANNEL, true, false);
    QueueLink(surface, PAUSE, PAUSE, true, false);
    const std::string repeater = stageBoxPrefix + "Metering Repeater";
    // Frames come without sync: the next one replaces whatever is missing at the start.
    QueueLink(repeater, kRepeaterRTA, COMBINED_METER_DATA, false, false);
    QueueLink(repeater, kRepeaterSonogram, SONOGRAM_METER_DATA, false, false);
}

// ---------------------------------------------------------------- messages (syscall thread)

void cUIRTAControlManager::OnGUIThread(std::function<void()> call)
{
    // Dropped by Qt should the manager go first.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void cUIRTAControlManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case SOURCE_DATA:
        // True only for data that was complete and new. The two-way link may bring back what was
        // sent, and stopping unchanged data here ends that round trip.
        if (NetworkExtractRTASourceData(message))
        {
            InformOtherObjects(message);
        }
        break;
    case ACTIVE_CHANNEL:
        TakeCurrentChannel(message);
        break;
    case COMBINED_METER_DATA:
        TakeFrame(message);
        break;
    case SONOGRAM_METER_DATA:
        TakeSonogram(message);
        break;
    case PAUSE:
        if (message.GetLength() >= 1)
        {
            QMutexLocker lock(&mMeterMutex);
            mPaused = UBYTEToBool(message.GetDataBufferUBYTE(0));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cUIRTAControlManager::TakeCurrentChannel(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: a current channel needs 2 bytes, not %d", kName, int(message.GetLength()));
        return;
    }
    // The old channel's levels must not count in the new channel's peak.
    ClearLevelHistory();
    const eChannelStripType type = eChannelStripType(message.GetDataBufferUBYTE(0));
    const UBYTE number = message.GetDataBufferUBYTE(1);
    // Captured by value, since the call runs after this method has returned and the message may be
    // gone.
    OnGUIThread([this, type, number] { emit NetworkUpdateCurrentChannelSource(type, number); });
}

// Takes mMeterMutex itself, so it must not be called with the mutex held. The peak reads kGainOff
// until the next frame.
void cUIRTAControlManager::ClearLevelHistory()
{
    QMutexLocker lock(&mMeterMutex);
    mLevelHistory.clear();
    mSourceMeterPeak = kGainOff;
}

void cUIRTAControlManager::TakeFrame(const cJVNetMessage& message)
{
    sRTACombinedMeterData copy;
    GAIN peak = kGainOff;
    {
        QMutexLocker lock(&mMeterMutex);
        UWORD position = 0;
        // Checked before anything is unpacked, so a short frame leaves the last data, the history
        // and the peak alone.
        if (message.GetLength() < sRTACombinedMeterData::GetSizeofData())
        {
            DEBUG_ERR_TRACE("%s: an RTA frame needs %d bytes, not %d", kName, int(sRTACombinedMeterData::GetSizeofData()),
                            int(message.GetLength()));
            return;
        }
        mMeterData.SelectivelyUnpackMessage(mPaused, message, position);
        // One entry per whole frame, paused or not; the window counts frames, not time.
        mLevelHistory.push_back(mMeterData.mProcessedData.mSignalLevel);
        while (int(mLevelHistory.size()) > kLevelHistoryLength)
        {
            mLevelHistory.pop_front();
        }
        // Needs a kLevelHistoryLength of at least 1, or the range would be empty. With levels of
        // -30, -12 and -20 dB in the window the peak is -12, and it falls once that entry has been
        // popped.
        mSourceMeterPeak = *std::max_element(mLevelHistory.begin(), mLevelHistory.end());
        copy = mMeterData;
        peak = mSourceMeterPeak;
    }
    // The band items belong to the pages: they change on the GUI thread, from this copy.
    OnGUIThread([this, copy, peak] { emit NetworkNewFrame(copy, peak); });
}

void cUIRTAControlManager::TakeSonogram(const cJVNetMessage& message)
{
    UWORD position = 0;
    bool paused = false;
    {
        QMutexLocker lock(&mMeterMutex);
        // Read once, so the frame carries the pause state at its arrival, not that at the time the
        // view gets it.
        paused = mPaused;
    }
    mSonogramData.UnpackMessage(message, position);
    // Only a frame read whole goes to the sonogram view.
    if (position == sRTASonogramCombinedMeterData::GetSizeofData())
    {
        // A copy of its own, because the next message may overwrite mSonogramData before the GUI
        // thread runs the call.
        const sRTASonogramCombinedMeterData copy = mSonogramData;
        OnGUIThread([this, paused, copy] { emit NewSonogramData(paused, copy); });
    }
}

// ---------------------------------------------------------------- GUI thread

void cUIRTAControlManager::ApplyFrame(sRTACombinedMeterData frame, int peak)
{
    const sRTAProcessedMeterData& data = frame.mProcessedData;
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        // Every band gets the flag, true for one at most, so the former dominant band is cleared
        // in the same pass.
        mBands->at(i)->NewMeterData(data.mBands[i], i == data.mDominantBand);
    }
    for (int j = 0; j < nRTA::kNumberOfGEQBands; ++j)
    {
        // These are items of mBands, whose levels are already set; only the GEQ peak mark remains.
        mGEQBands->at(j)->SetPeakGEQBand(j == data.mDominantGEQBand);
    }
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        // Separate items with the same levels but the meter limits set by UpdatePEQRTADBRange.
        mBandsScaledForPEQ->at(i)->NewMeterData(data.mBands[i], i == data.mDominantBand);
    }
    mRTASignalMeter->NewMeterValueLog(data.mSignalLevel, GAIN(peak));
    // Last, so that listeners find bands and meter all from the same frame.
    emit RTAMeterDataUpdated();
}

void cUIRTAControlManager::NetworkSetCurrentChannelSource(eChannelStripType type, UBYTE number)
{
    mCurrentChannel = RTAKey(type, number);
    emit RTACurrentChannelSourceUpdated();
}

void cUIRTAControlManager::UpdatePEQRTADBRange()
{
    // Both ends move by the same offset, so the height of the range stays as the two drivers set
    // it. The items of mBands and the GEQ list are not touched here.
    const int bottom = UWORDToGain(UWORD(mPEQRTADBRangeMinDriver->GetNetworkValue())) - kPEQOverlayOffset;
    const int top = UWORDToGain(UWORD(mPEQRTADBRangeMaxDriver->GetNetworkValue())) - kPEQOverlayOffset;
    for (int i = 0; i < mBandsScaledForPEQ->count(); ++i)
    {
        mBandsScaledForPEQ->at(i)->setBottomOfMeter(bottom);
        mBandsScaledForPEQ->at(i)->setTopOfMeter(top);
    }
}

void cUIRTAControlManager::RTARMSAttackChanged()
{
    // Ties the decay to the attack: position 0 gives 256, 0.5 gives 256 + 896 = 1152 and 1 gives
    // 2048, which spans exactly the decay driver's range of 256 to 2048.
    const float position = mRTARMSAttackDriver->GetFloatForUWORD(UWORD(mRTARMSAttackDriver->GetNetworkValue()));
    // Truncated toward zero, so the fastest attack gives exactly the fastest decay.
    mRTARMSDecayDriver->setNetworkValue(int(256.0f + 1792.0f * position));
}

int cUIRTAControlManager::SourceTypeFor(const sRTASourceData& data) const
{
    // The order sets the priority: a lock wins even while following is on, and one follow switch
    // is enough for FollowSel.
    if (data.mChannelLocked)
    {
        return ChannelLocked;
    }
    if (mFollowLeftEnableDriver->GetValue() || mFollowRightEnableDriver->GetValue())
    {
        return FollowSel;
    }
    return ExternalControl;
}

void cUIRTAControlManager::UpdateSourceTypeDriver()
{
    mSourceTypeDriver->setCurrentIndex(SourceTypeFor(GetRTASourceData()));
}

// ---------------------------------------------------------------- source data

sRTASourceData cUIRTAControlManager::GetRTASourceData() const
{
    QMutexLocker lock(&mSourceMutex);
    return mSourceData;
}

bool cUIRTAControlManager::NetworkExtractRTASourceData(const cJVNetMessage& message)
{
    sRTASourceData received;
    int position = 0;
    received.UnpackMessage(message, position);
    // Position counts the bytes read; data that did not come whole is dropped with the stored data
    // untouched.
    if (position != int(sRTASourceData::GetSizeofData()))
    {
        return false;
    }
    bool changed = false;
    {
        QMutexLocker lock(&mSourceMutex);
        // Compared and stored under one lock, so no page change slips in between.
        changed = received != mSourceData;
        mSourceData = received;
    }
    if (changed)
    {
        // The list is the pages': it follows on the GUI thread.
        OnGUIThread(
            [this]
            {
                // Reads the stored data when it runs, not what arrived: after two quick messages
                // both calls may show the second.
                UpdateSourceTypeDriver();
                emit rtaSourceDataUpdated();
            });
    }
    return changed;
}

void cUIRTAControlManager::UISetRTASourceData(const sRTASourceData& data)
{
    {
        // The braces end the lock before UpdateSourceTypeDriver, which takes mSourceMutex again
        // through GetRTASourceData.
        QMutexLocker lock(&mSourceMutex);
        mSourceData = data;
    }
    UpdateSourceTypeDriver();
    emit rtaSourceDataUpdated();
    SendSourceData(data);
}

void cUIRTAControlManager::ChangeSourceData(const sRTASourceData& data)
{
    // Setting a value already held sends nothing, so a page may write back what it was just told.
    if (data == GetRTASourceData())
    {
        return;
    }
    UISetRTASourceData(data);
}

void cUIRTAControlManager::SendSourceData(const sRTASourceData& data)
{
    cSyscallMessagesPollLocker pollLock;
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mSource = 0xFFFF;
    message.mMethod = SOURCE_DATA;
    int position = 0;
    data.PackMessage(message, position);
    InformOtherObjects(message);
}

void cUIRTAControlManager::setChannelLocked(bool locked)
{
    // This setter and those below follow one pattern: copy the whole record, change one field,
    // hand the record on. The other fields are sent along with it.
    sRTASourceData data = GetRTASourceData();
    data.mChannelLocked = locked;
    ChangeSourceData(data);
}

void cUIRTAControlManager::setChannelLockedKey(eChannelStripType type, int number)
{
    sRTASourceData data = GetRTASourceData();
    // The number is cut to 8 bits, so it must lie within 0 to 255.
    data.mChannelLockedKey = LockedKeyFor(RTAKey(type, UBYTE(number)));
    ChangeSourceData(data);
}

// A pair is locked by its left channel: the key of a right-hand channel becomes that of its
// partner. A left or unpaired channel, an unknown key or a missing manager gives the key back
// unchanged.
sChannelStripKey cUIRTAControlManager::LockedKeyFor(const sChannelStripKey& key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    const cChannel* const channel = channels != nullptr ? channels->GetChannel(key) : nullptr;
    const cChannel* const left = channel != nullptr && !channel->LeftHandSide() ? channel->GetPairedChannel() : nullptr;
    return left != nullptr ? left->GetKey() : key;
}

void cUIRTAControlManager::setPAFLOverride(bool override)
{
    sRTASourceData data = GetRTASourceData();
    data.mPAFLOverride = override;
    ChangeSourceData(data);
}

void cUIRTAControlManager::setPAFLOverrideNumber(int number)
{
    sRTASourceData data = GetRTASourceData();
    data.mPAFLOverrideNumber = UBYTE(number);
    ChangeSourceData(data);
}

void cUIRTAControlManager::SetUIMeterDataToLatest(sRTACombinedMeterData& data) const
{
    QMutexLocker lock(&mMeterMutex);
    // Only the strip key and the processed data are filled in; the rest of the caller's struct
    // keeps its values.
    data.mChannelStripKey = mMeterData.mChannelStripKey;
    data.mProcessedData = mMeterData.mProcessedData;
}

GAIN cUIRTAControlManager::GetRTASourceMeterPeak() const
{
    QMutexLocker lock(&mMeterMutex);
    return mSourceMeterPeak;
}

bool cUIRTAControlManager::IsPaused() const
{
    QMutexLocker lock(&mMeterMutex);
    return mPaused;
}
