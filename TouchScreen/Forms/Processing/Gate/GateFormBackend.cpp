/*
 * Assembles the gate page in a fixed order: create the drivers and panels, link them once by name,
 * then follow the dialog's selected channel. Parameter traffic runs through the selector and
 * repeater names, so ChangeChannel only moves the histogram and the side-chain source to the new
 * channel. The two expander panels receive the same names and link themselves to the same gate
 * parameters. Teardown goes through DestroyDrivers, which passes the call on to the graph, the
 * side chain and both panels.
 */
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"

#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/SideChainBackend.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/Gate/DualExpander.h"
#include "TouchScreen/Forms/Processing/Gate/GateParameters.h"
#include "TouchScreen/Forms/Processing/Gate/SourceExpander.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nGateParameters;
using namespace nProcessingPage;

cGateFormBackend::cGateFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    EnsurePageResources();
    setObjectName(QStringLiteral("GateForm"));
    // The links dereference the drivers, and ChangeChannel uses the histogram and the side chain,
    // so creation has to come first.
    CreateUI();
    CreateStaticAssignments();
    if (cUserInterfaceDialog* const dialog = Dialog(*this))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cGateFormBackend::ChangeChannel);
        // The signal reports only later changes, so the present selection is fetched by hand.
        // Without a dialog the controls are still linked, but the page has no channel.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cGateFormBackend::~cGateFormBackend()
{
    DestroyDrivers();
}

void cGateFormBackend::CreateUI()
{
    // -6400 is -25 dB at 256 steps per dB, the same span as the page's gain-reduction meter below.
    mHistogram = new cHistogramBackend(-6400, 0, this);
    mSideChain = new cSideChainBackend("Gate", false, *this, this);
    mGraph = new cGateGraphBackend(Named(*this, "Processing Gate Graph Backend").constData(), this);
    mAttack = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Gate Attack Edit Box").constData(),
                                                          kAttackMinimum, kAttackMaximum, false, kReadDivider);
    mRelease = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Gate Release Edit Box").constData(),
                                                           kReleaseMinimum, kReleaseMaximum, false, kReadDivider);
    mHold = new cQtSignalSlotContinuousControllerDriver(this, Named(*this, "Gate Hold Edit Box").constData(),
                                                        kHoldMinimum, kHoldMaximum, false, kReadDivider);
    mSideChainOutputMeter = new cQtSignalSlotMeterDriver(
        this, Named(*this, "Gate Side Chain Output Meter").constData(), kSideChainMeterBottom, kSideChainMeterTop,
        kMeterAttack, kSideChainMeterDecay, false, BALLISTICS_NONE);
    mGainReductionMeter = new cQtSignalSlotMeterDriver(this, Named(*this, "%s Gate GR Meter", "Processing").constData(),
                                                       -6400, 0, kMeterAttack, kGainReductionDecay, true,
                                                       BALLISTICS_DEFAULT);
    // Each panel copies this page's control data into its own base, so its names and metering
    // offset come from the same screen.
    mSourceExpander = new cSourceExpander(*this, this);
    mDualExpander = new cDualExpander(*this, this);
    mLibraryPopup = new cLibraryPopupBackend(*this, this, nLibrary::TYPE_GATE);
}

void cGateFormBackend::CreateStaticAssignments()
{
    const std::string selector = SelectorName(*this);
    // The pointer refers to the text held by the local string, which therefore has to live until
    // the last link below is made.
    const char* const name = selector.c_str();
    mGraph->Link(name, false, kType, kThreshold, kDepth, kIn);
    mAttack->Link(name, kAttack, kMake, true);
    mRelease->Link(name, kRelease, kMake, true);
    mHold->Link(name, kHold, kMake, true);
    mSideChain->Link(cSideChainBackend::kGateParameters);
    const std::string repeater = RepeaterName();
    const UBYTE offset = GetMeteringParamOffset();
    mSideChainOutputMeter->Link(repeater.c_str(), UWORD(kSideChainOutputMeter + offset), false);
    mGainReductionMeter->Link(repeater.c_str(), UWORD(kGainReductionMeter + offset), false);
    mSourceExpander->Link(name, repeater.c_str(), false);
    mDualExpander->Link(name, repeater.c_str(), false);
}

void cGateFormBackend::ChangeChannel(cChannel* channel)
{
    if (channel == nullptr || !channel->HasGate())
    {
        return;
    }
    if (cHistogramManager* const histograms = cSouthChannelStrips::GetHistogramManager())
    {
        // The manager is given both the channel being left and the new one, so this must happen
        // before mChannel is overwritten. The old pointer is null on the first selection, or when
        // that channel has been deleted meanwhile.
        histograms->ConnectGateWidget(mHistogram, mChannel.data(), channel);
    }
    mChannel = channel;
    mSideChain->GetSelectBackend()->SetChannel(channel);
}

void cGateFormBackend::DestroyDrivers()
{
    mAttack->DestroyDriver();
    mHold->DestroyDriver();
    mRelease->DestroyDriver();
    mGraph->DestroyDrivers();
    mSideChain->DestroyDrivers();
    mSideChainOutputMeter->DestroyDriver();
    mGainReductionMeter->DestroyDriver();
    // The panels call their own DestroyDrivers again when they are deleted, so their drivers see
    // the call more than once.
    mSourceExpander->DestroyDrivers();
    mDualExpander->DestroyDrivers();
}
