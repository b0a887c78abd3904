/*
 * Makes the histogram drivers, links them by object name to the engine's meters and bypass
 * switches, and attaches back ends to them. A configuration change arrives as a signal whose slot
 * deletes the drivers of that side, makes new ones and links them from a fresh EngineView. The
 * mixer configuration used for linking is kept, because finding a channel's driver later depends
 * on the same bus numbering. Replaced drivers take their connections with them, so a back end has
 * to be connected again afterwards.
 */
#include "TouchScreen/Core/HistogramManager.h"

#include "Common/Discovery.h"
#include "Common/MeteringUtility.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramDriver.h"

#include <cstdio>

namespace
{
// Includes the terminator; snprintf cuts anything longer. The longest text added to the prefix,
// "Compressor, Input Channel 01 - Intermediate", has 43 characters, which leaves 84 for the
// prefix.
constexpr size_t kNameLength = 128;

bool IsMixType(eChannelStripType type)
{
    return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}

bool IsFXSendType(eChannelStripType type)
{
    return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL;
}
} // namespace

cHistogramManager::cHistogramManager(bool build)
{
    // A virtual call made in a constructor does not reach a derived class's EngineView, so a
    // manager that overrides it passes false and calls Rebuild once constructed. Until then every
    // driver pointer is null.
    if (build)
    {
        Rebuild();
    }
    connect(this, &cHistogramManager::InputConfigurationChanged, this, &cHistogramManager::CreateInputHistograms);
    connect(this, &cHistogramManager::MixerConfigurationChanged, this, &cHistogramManager::CreateMixOutputHistograms);
}

cHistogramManager::~cHistogramManager() = default;

void cHistogramManager::Rebuild()
{
    CreateInputHistograms();
    CreateMixOutputHistograms();
}

cHistogramManager::sEngineView cHistogramManager::EngineView() const
{
    sEngineView view;
    cDiscovery* const discovery = cDiscovery::Instance();
    auto* const engine = dynamic_cast<cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    // Without a discovery object, or with one of another type, the view keeps its empty prefix and
    // default configurations.
    if (engine != nullptr)
    {
        view.mPrefix = engine->GetHostPrefix();
        view.mMixer = engine->GetMixerConfiguration();
        view.mInputs = engine->GetInputConfiguration();
    }
    return view;
}

void cHistogramManager::NewInputConfiguration()
{
    // Going through the signal lets Qt's automatic connection run the rebuild on the manager's own
    // thread, directly or queued.
    emit InputConfigurationChanged();
}

void cHistogramManager::NewMixerConfiguration(bool)
{
    emit MixerConfigurationChanged();
}

void cHistogramManager::CreateInputHistograms()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // The old drivers go before the new ones are made, since the new ones take the same names.
        // On the first run the pointers are null and delete does nothing.
        delete mInputComp[input];
        delete mInputGate[input];
    }
    char name[kNameLength];
    for (int input = 1; input <= kNumberOfInputs; ++input)
    {
        snprintf(name, sizeof(name), "Input %d Comp GR Histogram Meter", input);
        mInputComp[input - 1] = new cHistogramDriver(this, name, kCapacity);
        snprintf(name, sizeof(name), "Input %d Gate GR Histogram Meter", input);
        mInputGate[input - 1] = new cHistogramDriver(this, name, kCapacity);
    }
    const sEngineView view = EngineView();
    const std::string repeater = view.mPrefix + "Metering Repeater";
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        // Index 5, for example, is the right half of pair 5 / 2 = 2, whose left half is index 4.
        // Its drivers exist but stay unlinked.
        if (input % 2 == 1 && view.mInputs.mIsStereo[input / 2])
        {
            // The right input of a pair is shown through its left one.
            continue;
        }
        mInputComp[input]->LinkMeteringParameter(
            repeater.c_str(), cMeteringUtility::GetParamPoint(METER_INPUT_COMPRESSOR_GAIN_REDUCTION, input), 0);
        mInputGate[input]->LinkMeteringParameter(
            repeater.c_str(), cMeteringUtility::GetParamPoint(METER_INPUT_GATE_GAIN_REDUCTION, input), 0);
        snprintf(name, sizeof(name), "%sCompressor, Input Channel %02d - Intermediate", view.mPrefix.c_str(),
                 input + 1);
        mInputComp[input]->LinkBypassParameter(name, kCompressorBypass, 0);
        snprintf(name, sizeof(name), "%sGate, Input Channel %02d - Intermediate", view.mPrefix.c_str(), input + 1);
        mInputGate[input]->LinkBypassParameter(name, kGateBypass, 0);
    }
}

void cHistogramManager::CreateMixOutputHistograms()
{
    char name[kNameLength];
    for (int mix = 1; mix <= kNumberOfMixes; ++mix)
    {
        delete mMixComp[mix - 1];
        snprintf(name, sizeof(name), "Mix %d Comp GR Histogram Meter", mix);
        mMixComp[mix - 1] = new cHistogramDriver(this, name, kCapacity);
    }
    const sEngineView view = EngineView();
    // Stored before any linking: LinkMixOutputHistogram builds its names from mPrefix, and
    // CompDriverOf numbers the channels by mMixer.
    mMixer = view.mMixer;
    mPrefix = view.mPrefix;
    // Bus order; a bus with a compressor is linked by its first mix number.
    struct sRun
    {
        int mStrips;
        int mBusesPerStrip;
        bool mLinked;
    };
    // Runs without a compressor still advance the bus number. With two mono groups, one stereo
    // group, one mono FX send and one mono aux, the groups link buses 0, 1 and 2, the stereo group
    // also takes up 3, the send takes up 4 unlinked, and the aux links 5.
    const sRun runs[] = {
        {mMixer.mNumberOfMonoGroups, 1, true},   {mMixer.mNumberOfStereoGroups, 2, true},
        {mMixer.mNumberOfMonoFXSends, 1, false}, {mMixer.mNumberOfMonoAuxes, 1, true},
        {mMixer.mNumberOfStereoFXSends, 2, false}, {mMixer.mNumberOfStereoAuxes, 2, true},
    };
    int mix = 0;
    for (const sRun& run : runs)
    {
        for (int strip = 0; strip < run.mStrips; ++strip, mix += run.mBusesPerStrip)
        {
            if (run.mLinked)
            {
                LinkMixOutputHistogram(UBYTE(mix), name, sizeof(name));
            }
        }
    }
    // A main strip number that is not valid is not linked but still uses up its bus.
    for (UBYTE main = 0; main < mMixer.GetNumberOfMainMixChannels(); ++main, ++mix)
    {
        if (mMixer.IsMainChannelStripNumberValid(main))
        {
            LinkMixOutputHistogram(UBYTE(mix), name, sizeof(name));
        }
    }
    // Each of these takes two buses and gets no link; leaving them out would shift every matrix.
    mix += 2 * mMixer.mNumberOfPAFLs;
    const sRun matrices[] = {{mMixer.mNumberOfMonoMatrices, 1, true}, {mMixer.mNumberOfStereoMatrices, 2, true}};
    for (const sRun& run : matrices)
    {
        for (int strip = 0; strip < run.mStrips; ++strip, mix += run.mBusesPerStrip)
        {
            LinkMixOutputHistogram(UBYTE(mix), name, sizeof(name));
        }
    }
}

void cHistogramManager::LinkMixOutputHistogram(UBYTE mix, char* name, size_t size)
{
    // Bus numbers beyond the last driver are ignored, which keeps the array access in range. The
    // driver at a valid number must already have been made.
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    const std::string repeater = mPrefix + "Metering Repeater";
    mMixComp[mix]->LinkMeteringParameter(
        repeater.c_str(), cMeteringUtility::GetParamPoint(METER_MIX_COMPRESSOR_GAIN_REDUCTION, mix), 0);
    snprintf(name, size, "%sCompressor, Mix Channel %02d - Intermediate", mPrefix.c_str(), mix + 1);
    mMixComp[mix]->LinkBypassParameter(name, kCompressorBypass, 0);
}

cHistogramDriver* cHistogramManager::CompDriverOf(const cChannel* channel) const
{
    if (channel == nullptr)
    {
        return nullptr;
    }
    const sChannelStripKey& key = channel->GetKey();
    if (key.mChannelStripType == INPUT_CHANNEL)
    {
        return GetInputCompDriver(key.mChannelStripTypeNumber);
    }
    // FX sends are left out because their buses are never linked to a compressor.
    if (IsMixType(key.mChannelStripType) && !IsFXSendType(key.mChannelStripType))
    {
        // The number must be the one CreateMixOutputHistograms linked the strip by, the first bus
        // of a stereo strip, as the driver of the second has no source.
        return GetMixCompDriver(mMixer.GetNumberOfMixChannel(key));
    }
    return nullptr;
}

cHistogramDriver* cHistogramManager::GateDriverOf(const cChannel* channel) const
{
    return channel != nullptr && channel->GetKey().mChannelStripType == INPUT_CHANNEL
               ? GetInputGateDriver(channel->GetKey().mChannelStripTypeNumber)
               : nullptr;
}

void cHistogramManager::Connect(cHistogramBackend* backend, cHistogramDriver* previous, cHistogramDriver* current)
{
    if (backend == nullptr)
    {
        return;
    }
    // Disconnecting first also covers previous and current having the same driver: a second
    // connection would append every value twice.
    if (previous != nullptr)
    {
        disconnect(previous, &cHistogramDriver::CacheUpdated, backend, &cHistogramBackend::NewMeterValueLog);
    }
    if (current != nullptr)
    {
        connect(current, &cHistogramDriver::CacheUpdated, backend, &cHistogramBackend::NewMeterValueLog);
        // Loads the values the driver has already gathered, so the histogram does not start empty.
        backend->SetSource(current);
    }
}

void cHistogramManager::ConnectCompWidget(cHistogramBackend* backend, cChannel* previous, cChannel* current)
{
    Connect(backend, CompDriverOf(previous), CompDriverOf(current));
}

void cHistogramManager::ConnectGateWidget(cHistogramBackend* backend, cChannel* previous, cChannel* current)
{
    Connect(backend, GateDriverOf(previous), GateDriverOf(current));
}
