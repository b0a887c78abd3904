/*
 * Builds one equaliser page from the kBands table and links it to the engine, for either a channel
 * or an FX unit. The constructor first makes the drivers, then links them through
 * CreateStaticAssignments and AssignBands, and last takes the dialog's current channel. Each
 * band's parameters go both to its own drivers and to the graph, so the controls and the drawn
 * curve follow the same engine values. ChangeChannel only records the channel and tells QML.
 */
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"

#include "Common/StageBox/ParametricEQType.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

using namespace nProcessingPage;

// Row order matters: AssignBands uses the row number as the band number, expects the four EQ bands
// first and tells the two filters apart by whether mType is zero. Columns follow sBandParameters,
// so LF has width 0x1036, frequency 0x1037, gain 0x1038, range 0x1039, bypass 0x103A and type
// 0x104B.
const cPEQFormBackend::sBandParameters cPEQFormBackend::kBands[6] = {
    {"LF", 10699, 26007, 0x1036, 0x1037, 0x1038, 0x1039, 0x103A, 0x104B},
    {"LM", 14420, 36707, 0x103B, 0x103C, 0x103D, 0x103E, 0x103F, 0},
    {"HM", 32098, 54709, 0x1040, 0x1041, 0x1042, 0x1043, 0x1044, 0},
    {"HF", 41314, 56622, 0x1045, 0x1046, 0x1047, 0x1048, 0x1049, 0x104C},
    {"HPF", 10699, 41314, 0, 0x1003, 0, 0, 0x1004, 0x1005},
    {"LPF", 10699, 56622, 0, 0x1006, 0, 0, 0x1007, 0},
};

namespace
{
const char* Owner(bool fxUnit)
{
    return fxUnit ? "FX Unit" : "Channel";
}

// Turns the table's 0 into an empty optional, so that cPEQBandDrivers::Link skips the control. The
// HPF row gives 0x1005 for its type but nothing for width, gain and range.
std::optional<UWORD> Given(UWORD parameter)
{
    return parameter != 0 ? std::optional<UWORD>(parameter) : std::nullopt;
}
} // namespace

cPEQFormBackend::cPEQFormBackend(const cControlData& controlData, bool fxUnit, QObject* parent)
    : QObject(parent), cControlData(controlData), mFXUnit(fxUnit)
{
    EnsurePageResources();
    setObjectName(QStringLiteral("%1ParametricForm").arg(fxUnit ? QStringLiteral("FX") : QStringLiteral("Channel")));
    // CreateUI must come first, because the assignments use the drivers it makes without checking
    // for null.
    CreateUI();
    CreateStaticAssignments();
    if (cUserInterfaceDialog* const dialog = Dialog(*this))
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cPEQFormBackend::ChangeChannel);
        // The signal reports later changes only, so the channel already selected is taken here.
        // Without a dialog the page is still fully linked, but its channel stays null.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cPEQFormBackend::~cPEQFormBackend()
{
    DestroyDrivers();
}

std::string cPEQFormBackend::AttributesName(const char* name)
{
    // The same prefix rule as every other engine name of the page: none while the engine's
    // objects live in this process.
    return cUIManagerHolder::GetStageBoxPrefix() + name;
}

void cPEQFormBackend::CreateUI()
{
    const char* const owner = Owner(mFXUnit);
    mGraph = new cPEQDriver(Named(*this, "%s Parametric EQ Graph", owner).constData(), kNumberOfBands, this);
    CreateBandDrivers();
    mBypass = new cQtBooleanSwitchDriver(this, Named(*this, "%s PEQ In Out Switch", owner).constData(), kReadDivider,
                                         true);
    // The owner is joined on first and the "%s" is left for Named to fill with the side, as in
    // "Channel LHS PEQ Out Meter" after the position prefix.
    const QByteArray meter = QByteArray(owner) + " %s PEQ Out Meter";
    mLHSMeter = new cQtSignalSlotMeterDriver(this, Named(*this, meter.constData(), "LHS").constData(), -12288, 0,
                                             32767, -768, false, BALLISTICS_NONE);
    mRHSMeter = new cQtSignalSlotMeterDriver(this, Named(*this, meter.constData(), "RHS").constData(), -12288, 0,
                                             32767, -768, false, BALLISTICS_NONE);
    mLibraryPopup =
        new cLibraryPopupBackend(*this, this, mFXUnit ? nLibrary::TYPE_FX_UNIT_PEQ : nLibrary::TYPE_CHANNEL_PEQ);
    // This switch has no name and is not linked to any engine object; it starts switched on and
    // its value belongs to the page alone.
    mFillCurves = new cQtBooleanSwitchDriver(this, nullptr, kReadDivider, true);
    mFillCurves->setValue(true);
    // Each page links its own kind's switch; the others are local.
    mInputFullRange = new cQtBooleanSwitchDriver(
        this, mFXUnit ? nullptr : Named(*this, "Input Full Range Switch").constData(), kReadDivider, true);
    mMixFullRange = new cQtBooleanSwitchDriver(
        this, mFXUnit ? nullptr : Named(*this, "Mix Full Range Switch").constData(), kReadDivider, true);
    mFXFullRange = new cQtBooleanSwitchDriver(
        this, mFXUnit ? Named(*this, "FX Full Range Switch").constData() : nullptr, kReadDivider, true);
}

void cPEQFormBackend::CreateBandDrivers()
{
    mBands = new QQmlObjectListModel<cPEQBandDrivers>(this);
    const QByteArray prefix = Named(*this, "");
    // Appending in table order keeps mBands->at(b) matched to kBands[b]. The FX page also gets all
    // six bands, but AssignBands leaves its last two unlinked.
    for (const sBandParameters& band : kBands)
    {
        mBands->append(new cPEQBandDrivers(prefix.constData(), band.mName, band.mMinimumFrequency,
                                           band.mMaximumFrequency, mFXUnit, true, mBands));
    }
}

void cPEQFormBackend::CreateStaticAssignments()
{
    const std::string selector = SelectorName(*this);
    // The pointer refers into selector, which therefore has to stay alive until the last Link that
    // uses the name.
    const char* const name = selector.c_str();
    mBypass->Link(name, kInOut, kMake, kSendNow, true);
    AssignBands(name);
    mGraph->LinkBypass(name, kInOut, kMake);
    if (mFXUnit)
    {
        mFXFullRange->Link(AttributesName("FX Channel type PEQ Attributes").c_str(), kFullRange, kMake, kSendNow, true);
    }
    else
    {
        mInputFullRange->Link(AttributesName("Input Type PEQ Attributes").c_str(), kFullRange, kMake, kSendNow, true);
        mMixFullRange->Link(AttributesName("Mix Type PEQ Attributes").c_str(), kFullRange, kMake, kSendNow, true);
    }
    const std::string repeater = RepeaterName();
    const UBYTE offset = GetMeteringParamOffset();
    // The offset moves both meters together: 0 gives 0x18F2 and 0x18F4, 1 gives 0x18F3 and 0x18F5.
    // The sum is an int, hence the cast back to UWORD.
    mLHSMeter->Link(repeater.c_str(), UWORD(kLHSMeter + offset), false);
    mRHSMeter->Link(repeater.c_str(), UWORD(kRHSMeter + offset), false);
}

void cPEQFormBackend::AssignBands(const char* name)
{
    const int bands = mFXUnit ? kNumberOfEQBands : kNumberOfBands;
    for (int b = 0; b < bands && b < mBands->count(); ++b)
    {
        const sBandParameters& p = kBands[b];
        const UBYTE band = UBYTE(b);
        // No pass type is given, as these bands are made without the 12-band option and have no
        // such switch. Every band does have a type switch, but LM, HM and LPF leave it unlinked
        // because their mType is 0.
        mBands->at(b)->Link(name, Given(p.mFrequencyRange), p.mFrequency, Given(p.mWidth), Given(p.mGain),
                            Given(p.mType), std::nullopt, p.mBypass);
        // The band number has to be tested before mType: LM and HM also have type 0 and would
        // otherwise be linked to the graph as low-pass filters.
        if (b < kNumberOfEQBands)
        {
            // The graph takes the raw table values, so an absent parameter reaches it as 0 rather
            // than as an empty optional. LF and HF pass their type parameter here; the high-pass
            // below passes its own one argument later. The third frequency repeats the minimum for
            // these bands and the high-pass, but the maximum for the low-pass, 56622.
            mGraph->LinkBand(band, name, p.mBypass, p.mFrequencyRange, p.mFrequency, p.mWidth, p.mGain, p.mType, 0, 0,
                             0, 0, kMake, false, p.mMinimumFrequency, p.mMaximumFrequency, p.mMinimumFrequency, 0, 0,
                             UBYTE(nPEQ::BELL), 0, 0, false, kBandPassDefault);
        }
        else if (p.mType != 0)
        {
            // The high-pass: its slope follows the channel, its kind never changes.
            mGraph->LinkBand(band, name, p.mBypass, 0, p.mFrequency, 0, 0, 0, p.mType, 0, 0, 0, kMake, false,
                             p.mMinimumFrequency, p.mMaximumFrequency, p.mMinimumFrequency, 0, 0, UBYTE(nPEQ::HPASS),
                             0, 0, false, kBandPassDefault);
        }
        else
        {
            // The low-pass is always drawn as one, whatever the engine sends.
            mGraph->LinkBand(band, name, p.mBypass, 0, p.mFrequency, 0, 0, 0, 0, 0, 0, 0, kMake, false,
                             p.mMinimumFrequency, p.mMaximumFrequency, p.mMaximumFrequency, 0, 0, UBYTE(nPEQ::LPASS),
                             0, 0, false, kBandPassDefault);
        }
    }
}

void cPEQFormBackend::ChangeChannel(cChannel* channel)
{
    // Either kind of PEQ is enough on either page, since mFXUnit is not consulted. A refused
    // channel leaves the previous one in place and emits nothing.
    if (channel == nullptr || !(channel->HasPEQ() || channel->HasFXUnitPEQ()))
    {
        return;
    }
    mChannel = channel;
    emit channelChanged(channel);
}

void cPEQFormBackend::DestroyDrivers()
{
    mGraph->DestroyDriver();
    for (int b = 0; b < mBands->count(); ++b)
    {
        mBands->at(b)->DestroyDrivers();
    }
    mLHSMeter->DestroyDriver();
    mRHSMeter->DestroyDriver();
    mBypass->DestroyDriver();
    mFillCurves->DestroyDriver();
    // The same choice as in CreateStaticAssignments: only the full-range switches this page linked
    // are taken down, and the unnamed ones are left to QObject's child deletion.
    if (mFXUnit)
    {
        mFXFullRange->DestroyDriver();
    }
    else
    {
        mInputFullRange->DestroyDriver();
        mMixFullRange->DestroyDriver();
    }
}
