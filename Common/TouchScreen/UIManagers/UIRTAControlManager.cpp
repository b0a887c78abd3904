#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>
#include <QtQml>

#include <algorithm>
#include <cstring>

namespace
{
void RegisterFrameTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<sRTACombinedMeterData>("sRTACombinedMeterData");
        qRegisterMetaType<sRTASonogramCombinedMeterData>("sRTASonogramCombinedMeterData");
        return true;
    }();
    (void)registered;
}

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

void cUIRTAControlManager::RegisterQmlTypes()
{
    qmlRegisterUncreatableType<cUIRTAControlManager>("Trelon", 1, 0, "RTAMeters",
                                                     "Created and owned by UIManagerHolder");
    qmlRegisterUncreatableType<cRTABand>("Trelon", 1, 0, "RTABand", "Created and owned by RTAMeters");
}

cUIRTAControlManager::cUIRTAControlManager(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters, false, false)
{
    RegisterFrameTypes();
    mBands = MakeBandList(this);
    mBandsScaledForPEQ = MakeBandList(this);
    mGEQBands = new QQmlObjectListModel<cRTABand>(this);
    for (UBYTE j = 0; j < nRTA::kNumberOfGEQBands; ++j)
    {
        mGEQBands->append(mBands->at(sRTAProcessedMeterData::RTA_BAND_FOR_GEQ_BAND[j]));
    }
    // The overlay's range for the pages' default -60 dB to +18 dB.
    for (int i = 0; i < mBandsScaledForPEQ->count(); ++i)
    {
        mBandsScaledForPEQ->at(i)->SetInitialRange(GAIN(UWORDToGain(0x4400) - kPEQOverlayOffset),
                                                   GAIN(UWORDToGain(0x9200) - kPEQOverlayOffset));
    }
    mMeterData.ResetData();
    mSonogramData.ResetData();
    connect(this, &cUIRTAControlManager::NetworkUpdateCurrentChannelSource, this,
            &cUIRTAControlManager::NetworkSetCurrentChannelSource, Qt::QueuedConnection);
    connect(this, &cUIRTAControlManager::NetworkNewFrame, this, &cUIRTAControlManager::ApplyFrame,
            Qt::QueuedConnection);
}

cUIRTAControlManager::~cUIRTAControlManager()
{
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

void cUIRTAControlManager::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- links

void cUIRTAControlManager::QueueLink(const std::string& source, UWORD sourceParameter, UWORD ownParameter, bool sync,
                                     bool twoWay)
{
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
    const bool ownSurface = surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS;
    CreateAssignments(ownSurface ? std::string() : std::string(surface->GetHostPrefix()),
                      engine != nullptr ? std::string(engine->GetHostPrefix()) : std::string());
}

void cUIRTAControlManager::CreateAssignments(const std::string& surfacePrefix, const std::string& stageBoxPrefix)
{
    cSyscallMessagesPollLocker pollLock;
    const std::string surface = surfacePrefix + "Surface RTA Control";
    QueueLink(surface, SOURCE_DATA, SOURCE_DATA, true, true);
    QueueLink(surface, ACTIVE_CHANNEL, ACTIVE_CHANNEL, true, false);
    QueueLink(surface, PAUSE, PAUSE, true, false);
    const std::string repeater = stageBoxPrefix + "Metering Repeater";
    QueueLink(repeater, kRepeaterRTA, COMBINED_METER_DATA, false, false);
    QueueLink(repeater, kRepeaterSonogram, SONOGRAM_METER_DATA, false, false);
}

// ---------------------------------------------------------------- messages (syscall thread)

void cUIRTAControlManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case SOURCE_DATA:
        if (NetworkExtractRTASourceData(message))
        {
            InformOtherObjects(message);
        }
        break;
    case ACTIVE_CHANNEL:
        if (message.GetLength() < 2)
        {
            DEBUG_ERR_TRACE("%s: a current channel needs 2 bytes, not %d", kName, int(message.GetLength()));
            break;
        }
        ClearLevelHistory();
        emit NetworkUpdateCurrentChannelSource(message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1));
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
        if (message.GetLength() < sRTACombinedMeterData::GetSizeofData())
        {
            DEBUG_ERR_TRACE("%s: an RTA frame needs %d bytes, not %d", kName, int(sRTACombinedMeterData::GetSizeofData()),
                            int(message.GetLength()));
            return;
        }
        mMeterData.SelectivelyUnpackMessage(mPaused, message, position);
        mLevelHistory.push_back(mMeterData.mProcessedData.mSignalLevel);
        while (int(mLevelHistory.size()) > kLevelHistoryLength)
        {
            mLevelHistory.pop_front();
        }
        mSourceMeterPeak = *std::max_element(mLevelHistory.begin(), mLevelHistory.end());
        copy = mMeterData;
        peak = mSourceMeterPeak;
    }
    // The band items belong to the pages: they change on the GUI thread, from this copy.
    emit NetworkNewFrame(copy, peak);
}

void cUIRTAControlManager::TakeSonogram(const cJVNetMessage& message)
{
    UWORD position = 0;
    bool paused = false;
    {
        QMutexLocker lock(&mMeterMutex);
        paused = mPaused;
    }
    mSonogramData.UnpackMessage(message, position);
    // Only a frame read whole goes to the sonogram view.
    if (position == sRTASonogramCombinedMeterData::GetSizeofData())
    {
        emit NewSonogramData(paused, mSonogramData);
    }
}

// ---------------------------------------------------------------- GUI thread

void cUIRTAControlManager::ApplyFrame(sRTACombinedMeterData frame, int)
{
    const sRTAProcessedMeterData& data = frame.mProcessedData;
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        mBands->at(i)->NewMeterData(data.mBands[i], i == data.mDominantBand);
    }
    for (int j = 0; j < nRTA::kNumberOfGEQBands; ++j)
    {
        mGEQBands->at(j)->SetPeakGEQBand(j == data.mDominantGEQBand);
    }
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        mBandsScaledForPEQ->at(i)->NewMeterData(data.mBands[i], i == data.mDominantBand);
    }
    mShownSignalLevel = data.mSignalLevel;
    emit RTAMeterDataUpdated();
}

void cUIRTAControlManager::NetworkSetCurrentChannelSource(int type, int number)
{
    mCurrentChannel = RTAKey(eChannelStripType(type), UBYTE(number));
    emit RTACurrentChannelSourceUpdated();
}

void cUIRTAControlManager::UpdatePEQRTADBRange(UWORD minimumWord, UWORD maximumWord)
{
    const int bottom = UWORDToGain(minimumWord) - kPEQOverlayOffset;
    const int top = UWORDToGain(maximumWord) - kPEQOverlayOffset;
    for (int i = 0; i < mBandsScaledForPEQ->count(); ++i)
    {
        mBandsScaledForPEQ->at(i)->setBottomOfMeter(bottom);
        mBandsScaledForPEQ->at(i)->setTopOfMeter(top);
    }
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
    if (position != int(sRTASourceData::GetSizeofData()))
    {
        return false;
    }
    bool changed = false;
    {
        QMutexLocker lock(&mSourceMutex);
        changed = received != mSourceData;
        mSourceData = received;
    }
    if (changed)
    {
        emit rtaSourceDataUpdated();
    }
    return changed;
}

void cUIRTAControlManager::UISetRTASourceData(const sRTASourceData& data)
{
    {
        QMutexLocker lock(&mSourceMutex);
        mSourceData = data;
    }
    emit rtaSourceDataUpdated();
    SendSourceData(data);
}

void cUIRTAControlManager::ChangeSourceData(const sRTASourceData& data)
{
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
    sRTASourceData data = GetRTASourceData();
    data.mChannelLocked = locked;
    ChangeSourceData(data);
}

void cUIRTAControlManager::setChannelLockedKey(int type, int number)
{
    sRTASourceData data = GetRTASourceData();
    data.mChannelLockedKey = RTAKey(eChannelStripType(type), UBYTE(number));
    ChangeSourceData(data);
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
