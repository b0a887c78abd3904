/*
 * Runs the compressor page by building the shared controls and all model back ends, linking them
 * once to the channel selector and the metering repeater, and then following the selected channel.
 * A change of channel relinks no driver here; it only moves the histogram and the side-chain
 * selection and announces the new channel. The held channel is a QPointer, which turns null by
 * itself if the channel object is deleted.
 */
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"

#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/FaderLookup.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/SideChainBackend.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/Compressor/Comp16TBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/Comp16VUBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompAmplifier76Backend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompBUSBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompDynaCompBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompLevelAmpBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompOptoBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

cCompressorFormBackend::cCompressorFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    EnsurePageResources();
    setObjectName(QStringLiteral("CompressorForm"));
    // Must come before the assignments and before ChangeChannel, since both use the objects made
    // here without testing for null.
    CreateUI();
    CreateStaticAssignments();
    // Without a holder the page still works but hears of no configuration changes.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cCompressorFormBackend::InputConfigurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cCompressorFormBackend::MixerConfigurationChanged);
    }
    if (cUserInterfaceDialog* const dialog = Dialog(*this))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cCompressorFormBackend::ChangeChannel);
        // The signal reports only later changes, so the channel already selected is fetched once
        // by hand. A null result is ignored by ChangeChannel.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cCompressorFormBackend::~cCompressorFormBackend()
{
    // Has to run in this body, while the back ends still exist; the QObject base deletes its
    // children afterwards.
    DestroyDrivers();
}

void cCompressorFormBackend::CreateUI()
{
    mSideChain = new cSideChainBackend("Comp", true, *this, this);
    // This name carries its own "%s", for which "Processing" is passed; the other names here are
    // used without one.
    mType = new cQtIntegerSwitchDriver(this, Named(*this, "%s Comp Type Watcher", "Processing").constData(),
                                       kReadDivider, true);
    mInOut = new cQtBooleanSwitchDriver(this, Named(*this, "Comp In Out Switch").constData(), kReadDivider, true);
    // Off to 0 dB: the fader law cut at its unity entry.
    mDry = new cQtNonLinearContinuousControllerDriver(this, Named(*this, "Comp Dry Control").constData(),
                                                      &UNITY_FADER_LOOKUP, kReadDivider);
    mWet = new cQtNonLinearContinuousControllerDriver(this, Named(*this, "Comp Wet Control").constData(),
                                                      &UNITY_FADER_LOOKUP, kReadDivider);
    mParallel = new cQtBooleanSwitchDriver(this, Named(*this, "Comp Parallel Switch").constData(), kReadDivider, true);
    // Each model receives this page's control data and has the page as its parent.
    mManual = new cCompManualBackend(*this, this);
    m16T = new cComp16TBackend(*this, this);
    m16VU = new cComp16VUBackend(*this, this);
    mOpto = new cCompOptoBackend(*this, this);
    m76 = new cCompAmplifier76Backend(*this, this);
    mDynaComp = new cCompDynaCompBackend(*this, this);
    mLevelAmp = new cCompLevelAmpBackend(*this, this);
    mBUS = new cCompBUSBackend(*this, this);
    mHistogram = new cHistogramBackend(-6400, 0, this);
    mLibraryPopup = new cLibraryPopupBackend(*this, this, nLibrary::TYPE_COMP);
}

void cCompressorFormBackend::CreateStaticAssignments()
{
    // The string is kept in a local because name points into it; taking c_str() from a temporary
    // would leave a dangling pointer for the calls below.
    const std::string selector = SelectorName(*this);
    const char* const name = selector.c_str();
    mInOut->Link(name, kInOut, kMake, kSendNow, true);
    mType->Link(name, kModel, kMake, kSendNow, true);
    mParallel->Link(name, kParallel, kMake, kSendNow, true);
    mDry->Link(name, kDry, kMake, true);
    mWet->Link(name, kWet, kMake, true);
    mSideChain->Link(cSideChainBackend::kCompressorParameters);
    const std::string repeater = RepeaterName();
    for (cCompModelBackend* model : Models())
    {
        // False makes the links. Controls pick the selector name from the pair and meters the
        // repeater name.
        model->Link(name, repeater.c_str(), false);
    }
}

// The pointers are null until CreateUI has run. The array size must match the list: a larger size
// would add null entries, which the loops over the models would dereference.
std::array<cCompModelBackend*, 8> cCompressorFormBackend::Models() const
{
    return {mManual, m16T, m16VU, mOpto, m76, mDynaComp, mLevelAmp, mBUS};
}

void cCompressorFormBackend::ChangeChannel(cChannel* channel)
{
    // A rejected channel changes nothing, so the page keeps the previous one and emits no signal.
    // Reselecting the current channel is not filtered out and runs all the steps again.
    if (channel == nullptr || !channel->HasComp())
    {
        return;
    }
    if (cHistogramManager* const histograms = cSouthChannelStrips::GetHistogramManager())
    {
        // Needs the old channel as well as the new one, so it must run before mChannel is
        // overwritten. The old one is null on the first call or if that channel has been deleted.
        histograms->ConnectCompWidget(mHistogram, mChannel.data(), channel);
    }
    mChannel = channel;
    mSideChain->GetSelectBackend()->SetChannel(channel);
    // Emitted last, so a listener that reads GetChannel or the side chain already finds the new
    // channel.
    emit channelChanged(channel);
}

void cCompressorFormBackend::ForgetChannelOfKind(int kind)
{
    // The configuration change rebuilds every channel of that kind: the old one is forgotten.
    if (mChannel != nullptr && int(mChannel->GetChannelType()) == kind)
    {
        // Cleared before the signal so that listeners reading the property get null. The next
        // ChangeChannel then passes null as the old channel.
        mChannel = nullptr;
        emit channelChanged(nullptr);
    }
}

void cCompressorFormBackend::InputConfigurationChanged()
{
    // Only an input channel is dropped here; a selected mix stays, and the mixer handler does the
    // opposite.
    ForgetChannelOfKind(cChannel::INPUT_CHANNEL);
}

void cCompressorFormBackend::MixerConfigurationChanged()
{
    ForgetChannelOfKind(cChannel::MIX_CHANNEL);
}

// Tears down the side chain, the shared controls and then the models. It tests no pointer, so
// CreateUI must have run, and as the destructor calls it too, an earlier call by the owner means
// each step runs twice.
void cCompressorFormBackend::DestroyDrivers()
{
    mSideChain->DestroyDrivers();
    mParallel->DestroyDriver();
    mDry->DestroyDriver();
    mWet->DestroyDriver();
    mInOut->DestroyDriver();
    mType->DestroyDriver();
    for (cCompModelBackend* model : Models())
    {
        model->DestroyDrivers();
    }
}
