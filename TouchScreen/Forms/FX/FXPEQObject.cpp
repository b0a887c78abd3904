/*
 * Builds the four-band EQ panel of one FX return and ties its controls to that return's EQ object
 * in the engine. Both public constructors set the name prefix, build widgets and drivers in
 * CreateUI and end hidden. SetFXUnit does the binding: it removes the old unit's links, stores the
 * new unit and runs CreateAssignments, which sends the same set of links with a make or a remove
 * flag. Values then travel over those links between the engine object, the control drivers and the
 * graph. Show, Hide and the Graph/Param switch affect visibility and the external controller, not
 * the links.
 */
#include "TouchScreen/Forms/FX/FXPEQObject.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/EQUserControlVisibilityManager.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/ParametricWidgetDriver.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityDriver.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/GUIMeteringUtility.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/FX/FXFormKit.h"
#include "TouchScreen/Forms/FX/EQTypeSwitchDriverWrapper.h"

#include <cmath>
#include <cstdio>

using namespace nFXFormKit;

namespace
{
// Values for the remove argument of the link calls. QueueLink takes any non-zero value as a
// removal.
constexpr UBYTE kMake = 0;
constexpr UBYTE kRemove = 255;
constexpr UWORD kValueParameter = 4096;
// The gain limits lie evenly around 0x8000: 0x8000 - 0x7100 and 0x8F00 - 0x8000 are both 0x0F00,
// so 3840 steps each way.
constexpr UWORD kGainMinimum = 0x7100;
constexpr UWORD kGainMaximum = 0x8F00;
constexpr GAIN kMeterMinimum = -12288;
constexpr const char* kPEQIntermediate = "%sParametric EQ, FX Return %02d - Intermediate";

// The return PEQ's parameters and the panel's look, band by band.
struct sFXPEQBand
{
    const char* mTag;
    // The limits the frequency box is made with; CreateAssignments also links its range to the
    // parameter in mRange.
    UWORD mFrequencyMinimum;
    UWORD mFrequencyMaximum;
    // Parameter numbers on the return's EQ object. Width stands before frequency although its
    // numbers are higher, so mind the order when editing a row: the LF row reads gain 4102, width
    // 4110, frequency 4106.
    UWORD mGain;
    UWORD mWidth;
    UWORD mFrequency;
    // Linked for the outer bands only; 4115 and 4116 in the two middle rows go into no link.
    UWORD mType;
    UWORD mRange;
    // Left edge of the band's panel before scaling. Steps of 147 with panels 132 wide leave a gap
    // of 15.
    int mX;
    nCopyPasteReset::eTarget mTarget;
};
// The row index is the band number used throughout: 0 and 3 are the outer bands with a shelf
// switch, 1 and 2 the inner ones. Neighbouring frequency ranges overlap, for example LF ends at
// 26007 while LM starts at 14420.
constexpr sFXPEQBand kBands[cFXPEQObject::kNumberOfBands] = {
    {"LF", 10699, 26007, 4102, 4110, 4106, 4114, 4126, 264, nCopyPasteReset::FX_UNIT_PEQ_LF_GAIN_TARGET},
    {"LM", 14420, 36707, 4103, 4111, 4107, 4115, 4127, 411, nCopyPasteReset::FX_UNIT_PEQ_LM_GAIN_TARGET},
    {"HM", 32098, 54709, 4104, 4112, 4108, 4116, 4128, 558, nCopyPasteReset::FX_UNIT_PEQ_HM_GAIN_TARGET},
    {"HF", 41314, 56622, 4105, 4113, 4109, 4117, 4129, 705, nCopyPasteReset::FX_UNIT_PEQ_HF_GAIN_TARGET},
};
// Stops the build when the first or the last of these target numbers moves; the ones between are
// not checked.
static_assert(nCopyPasteReset::FX_UNIT_PEQ_TARGET == 30 && nCopyPasteReset::FX_UNIT_PEQ_HF_GAIN_TARGET == 34,
              "the FX PEQ's copy/paste/reset targets");
// The graph driver's parameter of each PEQ parameter sits one below it.
constexpr UWORD kGraphOffset = 1;


// Queues one link command, to make or to remove. An absent destination is skipped without a trace,
// so callers may pass the name of an object that might not exist; source has no such check and
// must be a valid string.
void QueueLink(const char* source, UWORD sourceParameter, const char* destination, UWORD destinationParameter,
               UBYTE remove, bool twoWay)
{
    if (gSystemBuilder == nullptr || destination == nullptr || destination[0] == '\0')
    {
        return;
    }
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source);
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    command.mSync = true;
    command.mRemove = remove != 0;
    // The direction goes in as a separate argument and is not written into the command here.
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

// Takes the unit counted from 0. Null without a channel manager, which CreateAssignments handles
// by leaving the meters unlinked.
cChannel* FXReturnChannel(UBYTE unit)
{
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    return channels != nullptr ? channels->GetChannel(FX_RETURN_CHANNEL, unit) : nullptr;
}
} // namespace

// Shared first step of both public constructors. It only copies the form's control data (or takes
// a default one for a null form) and fixes the size; no child widget exists until CreateUI.
cFXPEQObject::cFXPEQObject(cFormBase* form)
    : cColouredWidget(form, QColor(Qt::transparent)),
      cControlData(form != nullptr ? static_cast<const cControlData&>(*form) : cControlData()), mForm(form)
{
    setFixedSize(Rounded(1029 * Scale()), Rounded(362 * Scale()));
}

cFXPEQObject::cFXPEQObject(cFormBase* form, const char* name) : cFXPEQObject(form)
{
    // Must be set before CreateUI, because Name() puts it into the name of each net object made
    // there. A null name gives the prefix " FX".
    mNamePrefix = QByteArray(name != nullptr ? name : "") + " FX";
    CreateUI();
    // Hide() releases the value boxes and hides the children; hide() hides this widget itself.
    // Show() works on the children only, so a caller must also call show() to bring the panel up.
    Hide();
    hide();
}

cFXPEQObject::cFXPEQObject(cFormBase* form, UBYTE fxUnit) : cFXPEQObject(form)
{
    mChannel = FXReturnChannel(fxUnit);
    // Unit 0 becomes "FX 1".
    mNamePrefix = "FX " + QByteArray::number(int(fxUnit) + 1);
    CreateUI();
    // Has to follow CreateUI, since it dereferences the highlights and drivers made there. mFXUnit
    // is still kNoUnit at this point, so nothing is removed first.
    SetFXUnit(fxUnit);
    Hide();
    hide();
}

cFXPEQObject::~cFXPEQObject()
{
    delete mLowVisibility;
    delete mHighVisibility;
    // Held to the end of the destructor body, so that both driver deletions below happen under it,
    // as their creation does in CreateShelf.
    cSyscallMessagesPollLocker pollLock;
    delete mLowVisibilityDriver;
    delete mHighVisibilityDriver;
}

// The format must hold one %s without a tag and two with one, as the arguments passed depend on
// it. With prefix "FX 1" and tag "LF", "%s PEQ %s Freq TFT Edit Box" gives "FX 1 PEQ LF Freq TFT
// Edit Box", to which ApplyPrefix then adds the screen's part. The result is a temporary, so
// constData() on it holds only to the end of the calling statement.
QByteArray cFXPEQObject::Name(const char* what, const char* tag) const
{
    char name[sScreenObjectName::kCapacity];
    if (tag != nullptr)
    {
        std::snprintf(name, sizeof(name), what, mNamePrefix.constData(), tag);
    }
    else
    {
        std::snprintf(name, sizeof(name), what, mNamePrefix.constData());
    }
    return QByteArray(ApplyPrefix(GetPosition(), name).Text());
}

// Bands run from 0 (LF) to 3 (HF). Any other number, negative ones included, gives null instead of
// reaching the array, and the four getters below do the same.
cTrelonStyledPanel* cFXPEQObject::GetBandPanel(int band) const
{
    return band >= 0 && band < kNumberOfBands ? mBands[size_t(band)].mPanel : nullptr;
}

cValueWidget* cFXPEQObject::GetFrequencyBox(int band) const
{
    return band >= 0 && band < kNumberOfBands ? mBands[size_t(band)].mFrequency : nullptr;
}

cValueWidget* cFXPEQObject::GetWidthBox(int band) const
{
    return band >= 0 && band < kNumberOfBands ? mBands[size_t(band)].mWidth : nullptr;
}

cValueWidget* cFXPEQObject::GetGainBox(int band) const
{
    return band >= 0 && band < kNumberOfBands ? mBands[size_t(band)].mGain : nullptr;
}

cCPRHighlightWidget* cFXPEQObject::GetBandHighlight(int band) const
{
    return band >= 0 && band < kNumberOfBands ? mBands[size_t(band)].mHighlight : nullptr;
}

// The order matters. Boxes and panels come first, then the highlights that are placed around them,
// then the shelves, which hand both to their visibility managers.
void cFXPEQObject::CreateUI()
{
    const double s = Scale();
    mBackground = new cTrelonStyledPanel(this);
    mBackground->setGeometry(ScaledRect(5, 5, 1019, 352));
    mBackground->SetStyle(QStringLiteral("FX_PANEL_STYLE"));

    // The graph covers the same area as the band panels (x 183 to 918 against 264 to 837), which
    // is why GraphModeSwitchChanged shows one or the other.
    mGraph = new cParametricWidget(*this, mBackground);
    mGraph->setGeometry(ScaledRect(183, 14, 735, 332));

    mInputMeter = new cStereoReadyMeterContainer(mBackground);
    mInputMeter->setGeometry(ScaledRect(122, 24, 23, 311));
    mInputMeter->ShowScaleNumbers(true);
    mOutputMeter = new cStereoReadyMeterContainer(mBackground);
    mOutputMeter->setGeometry(ScaledRect(955, 24, 23, 311));
    mOutputMeter->ShowScaleNumbers(true);

    for (int band = 0; band < kNumberOfBands; ++band)
    {
        sBand& widgets = mBands[size_t(band)];
        widgets.mPanel = new cTrelonStyledPanel(mBackground);
        widgets.mPanel->setGeometry(ScaledRect(kBands[band].mX, 77, 132, 205));
        const QString style = QStringLiteral("PEQ_BAND_%1").arg(band + 1);
        // Pointers to the members, so that one loop can fill them in. The order matches ys from
        // top to bottom: frequency, width, gain.
        cValueWidget** const boxes[] = {&widgets.mFrequency, &widgets.mWidth, &widgets.mGain};
        const int ys[] = {7, 73, 139};
        for (int box = 0; box < 3; ++box)
        {
            *boxes[box] = new cValueWidget(GetFlags(), widgets.mPanel);
            (*boxes[box])->setGeometry(ScaledRect(7, ys[box], 117, 58));
            (*boxes[box])->SetCustomStyle(style);
        }
    }
    mLowShelfPanel = new cTrelonStyledPanel(mBackground);
    mLowShelfPanel->setGeometry(ScaledRect(166, 97, 82, 170));
    mLowShelfSwitch = new cSwitchWidget(mLowShelfPanel);
    mLowShelfSwitch->setGeometry(ScaledRect(7, 7, 67, 155));
    mHighShelfPanel = new cTrelonStyledPanel(mBackground);
    mHighShelfPanel->setGeometry(ScaledRect(852, 97, 82, 170));
    mHighShelfSwitch = new cSwitchWidget(mHighShelfPanel);
    mHighShelfSwitch->setGeometry(ScaledRect(7, 7, 67, 155));

    mGraphParamSwitch = new cSwitchWidget(mBackground);
    ApplySwitchStyle(mGraphParamSwitch, QStringLiteral("LATCHING_GREY_GREEN"));
    mGraphParamSwitch->SetLabelText(tr("Graph", "Button label"), tr("Param", "Button label"));
    mGraphParamSwitch->setFixedSize(Rounded(90 * s), Rounded(45 * s));
    mGraphParamSwitch->move(int(20 * s), int(20 * s));
    // Show() calls the same slot directly, so a toggle and a reopened panel go through the same
    // code.
    connect(mGraphParamSwitch, &cSwitchWidget::StateChangedSignal, this, &cFXPEQObject::GraphModeSwitchChanged);

    mInOutSwitch = new cSwitchWidget(mBackground);
    mInOutSwitch->SetInverted(true);
    mInOutSwitch->setFixedSize(Rounded(90 * s), Rounded(45 * s));
    mInOutSwitch->move(int(20 * s), int(158 * s));
    ApplySwitchStyle(mInOutSwitch, QStringLiteral("LATCHING_GREY_GREEN"));
    mInOutSwitch->SetLabelText(QStringLiteral("Out"), QStringLiteral("In"));
    mInOutDriver = new cSwitchControlDriverWrapper(mInOutSwitch, Name("%s PEQ In Out Switch").constData());

    // Must run before CreateShelf, which would otherwise pass a null highlight to the visibility
    // manager.
    CreateHighlights();
    CreateShelf(0);
    for (int band = 0; band < kNumberOfBands; ++band)
    {
        CreateBand(band);
    }
    CreateShelf(3);

    mGraph->Init(Name("%s PEQ Graph Widget").constData(), cParametricWidget::FOUR_BAND_PEQ, nullptr, nullptr);
    mGraph->SetFillSeparateCurves(true);

    mInputMeter->Init(kMeterMinimum, 0);
    mOutputMeter->Init(kMeterMinimum, 0);
    mInputMeterDriver = new cStereoReadyMeterDriverWrapper(mInputMeter, Name("%s PEQ In Meter").constData());
    mOutputMeterDriver = new cStereoReadyMeterDriverWrapper(mOutputMeter, Name("%s FX PEQ Out Meter").constData());
    mInputMeterDriver->SetStereo(true);
    mOutputMeterDriver->SetStereo(true);

    if (mForm != nullptr)
    {
        // Made last and as large as the background, so that Qt stacks it above the sibling widgets
        // created before it. Anything added to mBackground after this would lie on top of it.
        auto* const blocking = new cPermissionBlockingWidget(mBackground, mForm, nPermissions::RACK_FX_PARAMETERS, 0, 0);
        blocking->setGeometry(mBackground->rect());
    }
}

void cFXPEQObject::CreateHighlights()
{
    const double s = Scale();
    cUICopyPasteResetManager* const cpr = cUIManagerHolder::Instance()->copyPasteResetManager();
    // Makes one highlight for a copy/paste/reset target and connects it to the manager. Without a
    // manager the highlight still exists, so later calls on it need no null check.
    auto make = [&](QWidget* parent, nCopyPasteReset::eTarget target) {
        auto* const highlight =
            new cCPRHighlightWidget(*this, parent, nCopyPasteReset::NO_TARGET, QString(), QString(), Qt::transparent);
        highlight->SetTarget(target);
        if (cpr != nullptr)
        {
            cpr->ConnectCPRHighlightWidget(highlight);
        }
        return highlight;
    };
    // The whole-EQ target has two highlights. This one is a child of the graph and disappears with
    // it in the Param view; the one around the Graph/Param switch sits on the background and
    // stays.
    mGraphHighlight = make(mGraph, nCopyPasteReset::FX_UNIT_PEQ_TARGET);
    mGraphHighlight->setFixedSize(mGraph->size());
    mGraphHighlight->setObjectName(QStringLiteral("CPRParametricHighlightWidget"));

    mGraphSwitchHighlight = make(mBackground, nCopyPasteReset::FX_UNIT_PEQ_TARGET);
    const int grow = int(8 * s);
    // Read from the switch's current geometry, so the switch must already be sized and placed.
    mGraphSwitchHighlight->setGeometry(ScaledRect(mGraphParamSwitch->geometry().adjusted(-grow, -grow, grow, grow)));
    mGraphSwitchHighlight->SetIndicatorIconSize(QSize(Rounded(176 * s), Rounded(29 * s)));
    mGraphSwitchHighlight->SetFontStyle(Style(cTouchScreenFontManager::LABEL));
    mGraphSwitchHighlight->SetImageOffset(0);
    mGraphSwitchHighlight->setObjectName(QStringLiteral("CPRGraphSwitchHighlightWidget"));

    const int bandGrow = int(5 * s);
    for (int band = 0; band < kNumberOfBands; ++band)
    {
        sBand& widgets = mBands[size_t(band)];
        // The band highlight surrounds only the gain box, in line with its gain target, and is
        // hidden together with the band's panel.
        widgets.mHighlight = make(widgets.mPanel, kBands[band].mTarget);
        widgets.mHighlight->setGeometry(
            ScaledRect(widgets.mGain->geometry().adjusted(-bandGrow, -bandGrow, bandGrow, bandGrow)));
        widgets.mHighlight->SetIndicatorIconSize(QSize(Rounded(176 * s), Rounded(29 * s)));
        widgets.mHighlight->SetFontStyle(Style(cTouchScreenFontManager::LABEL));
        widgets.mHighlight->SetImageOffset(0);
        widgets.mHighlight->SetRoundedCornerFlags(6);
    }
}

// Sets up the type switch and the visibility control of an outer band. Pass 0 or 3 only: any
// number but 3 is given the low-shelf widgets.
void cFXPEQObject::CreateShelf(int band)
{
    const bool high = band == 3;
    cTrelonStyledPanel* const panel = high ? mHighShelfPanel : mLowShelfPanel;
    cSwitchWidget* const button = high ? mHighShelfSwitch : mLowShelfSwitch;
    mBands[size_t(band)].mPanel->SetStyle(QStringLiteral("TRANSPARENT"));
    panel->SetStyle(QStringLiteral("TRANSPARENT"));
    button->SetNumberOfStates(3);
    ApplySwitchStyle(button, high ? QStringLiteral("HF_EQ_TYPE_SWITCH") : QStringLiteral("LF_EQ_TYPE_SWITCH"));
    auto* const driver = new cEQTypeSwitchDriverWrapper(
        button, Name(high ? "%s PEQ High Shelf Switch" : "%s PEQ Low Shelf Switch").constData(),
        high ? cEQTypeSwitchDriver::HIGH_FREQUENCY : cEQTypeSwitchDriver::LOW_FREQUENCY);
    // The manager receives the band's boxes and highlight, while the driver made below is the net
    // object that the band's type parameter is linked to. A type change in the engine thereby
    // reaches the manager without passing through the switch.
    auto* const visibility = new cEQUserControlVisibilityManager(GetExternalControllerManager(), nullptr);
    const sBand& widgets = mBands[size_t(band)];
    visibility->Init(widgets.mFrequency, widgets.mWidth, widgets.mGain, widgets.mHighlight);
    // Kept in a local so that the text is still alive when the driver is made inside the block
    // below.
    const QByteArray name = Name(high ? "%s PEQ High Shelf Visibility Manager" : "%s PEQ Low Shelf Visibility Manager");
    cUserControlVisibilityDriver* visibilityDriver = nullptr;
    {
        // The braces limit the poll lock to the creation of the driver.
        cSyscallMessagesPollLocker pollLock;
        visibilityDriver = new cUserControlVisibilityDriver(visibility, name.constData());
    }
    (high ? mHighShelfDriver : mLowShelfDriver) = driver;
    (high ? mHighVisibility : mLowVisibility) = visibility;
    (high ? mHighVisibilityDriver : mLowVisibilityDriver) = visibilityDriver;
}

void cFXPEQObject::CreateBand(int band)
{
    const double s = Scale();
    sBand& widgets = mBands[size_t(band)];
    const sFXPEQBand& record = kBands[band];
    // The outer panels get the same style in CreateShelf.
    if (band == 1 || band == 2)
    {
        widgets.mPanel->SetStyle(QStringLiteral("TRANSPARENT"));
    }
    const QSize boxSize(Rounded(118 * s), Rounded(59 * s));
    // Replaces the 117 by 58 size given in CreateUI; the positions set there remain.
    for (cValueWidget* const box : {widgets.mFrequency, widgets.mWidth, widgets.mGain})
    {
        box->Init(Style(cTouchScreenFontManager::VALUE_BOX), cValueWidget::PICTURE_BY_STATE);
        box->setFixedSize(boxSize);
    }
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    widgets.mFrequencyDriver = new cUserControlDriverWrapper(
        SharedValueFormat(cJVCCFormat::FREQ_HZ), widgets.mFrequency, Name("%s PEQ %s Freq TFT Edit Box", record.mTag).constData(),
        record.mFrequencyMinimum, record.mFrequencyMaximum, false, manager, cUserControl::LINEAR);
    widgets.mFrequency->ConnectToValueInterpreter(widgets.mFrequencyDriver->GetValueInterpreter());
    // Width shows entries of a represented-data table, so unlike frequency and gain it takes no
    // minimum, maximum or value interpreter.
    widgets.mWidthDriver = new cUserControlDataRepresenter(
        widgets.mWidth, Name("%s PEQ %s Width TFT Edit Box", record.mTag).constData(),
        cProjectUIUtility::GetPEQWidthRepresentedData(), manager, cUserControl::LINEAR, false, nullptr);
    widgets.mGainDriver = new cUserControlDriverWrapper(
        SharedValueFormat(cJVCCFormat::GAIN_OFFSET_DB), widgets.mGain, Name("%s PEQ %s Gain TFT Edit Box", record.mTag).constData(),
        kGainMinimum, kGainMaximum, false, manager, cUserControl::LINEAR);
    widgets.mGain->ConnectToValueInterpreter(widgets.mGainDriver->GetValueInterpreter());
}

// Needs the finished UI. kNoUnit marks that nothing is linked yet, so it must not be passed in as
// a unit.
void cFXPEQObject::SetFXUnit(UBYTE fxUnit)
{
    if (mFXUnit != kNoUnit)
    {
        // Must come before mFXUnit changes, because the engine path is built from it. Going from
        // unit 0 to unit 4 removes the links of FX Return 01 and then makes those of FX Return 05.
        CreateAssignments(kRemove);
    }
    mFXUnit = fxUnit;
    mChannel = FXReturnChannel(fxUnit);
    sChannelStripKey key;
    key.mChannelStripType = FX_RETURN_CHANNEL;
    key.mChannelStripTypeNumber = fxUnit;
    // All six highlights are tied to the new return strip, so that copy, paste and reset act on
    // the unit being shown.
    for (cCPRHighlightWidget* const highlight : {mGraphHighlight, mGraphSwitchHighlight, mBands[0].mHighlight,
                                                 mBands[1].mHighlight, mBands[2].mHighlight, mBands[3].mHighlight})
    {
        highlight->SetChannelLocked(key);
    }
    CreateAssignments(kMake);
}

// Makes or removes the full set of links for the unit in mFXUnit. Both directions run through the
// same statements, so a link added here is also taken away on the next unit change.
void cFXPEQObject::CreateAssignments(UBYTE remove)
{
    char peq[128];
    // The path counts from 1: unit 0 gives "Parametric EQ, FX Return 01 - Intermediate" after the
    // engine prefix.
    std::snprintf(peq, sizeof(peq), kPEQIntermediate, EnginePrefix().constData(), int(mFXUnit) + 1);
    mInOutDriver->Link(peq, kValueParameter, remove, 1);
    for (int band = 0; band < kNumberOfBands; ++band)
    {
        const sFXPEQBand& record = kBands[band];
        sBand& widgets = mBands[size_t(band)];
        widgets.mFrequencyDriver->LinkRange(peq, record.mRange, remove);
        widgets.mFrequencyDriver->Link(peq, record.mFrequency, remove, true);
        widgets.mWidthDriver->Link(peq, record.mWidth, remove, true);
        widgets.mGainDriver->Link(peq, record.mGain, remove, true);
        const bool outer = band == 0 || band == 3;
        if (outer)
        {
            (band == 0 ? mLowShelfDriver : mHighShelfDriver)->Link(peq, record.mType, remove, 1);
            cUserControlVisibilityDriver* const visibility = band == 0 ? mLowVisibilityDriver : mHighVisibilityDriver;
            // The type also goes to the visibility driver's switch object, one way because that
            // object only follows it. Without the object the name is null and QueueLink drops the
            // request.
            const cNetObject* const object = visibility->GetSwitchObject();
            QueueLink(peq, record.mType, object != nullptr ? object->GetName() : nullptr, kValueParameter, remove,
                      false);
        }
    }
    // The graph is linked whichever view is showing, so it is up to date when the user switches to
    // it.
    LinkGraph(peq, remove);
    // On removal, or when the return channel was not found, the meters are released. In the second
    // case the parameter links above have still been made.
    if (remove != kMake || mChannel == nullptr)
    {
        mInputMeterDriver->UnlinkMeters();
        mOutputMeterDriver->UnlinkMeters();
        return;
    }
    cGUIMeteringUtility::LinkToMeteringRepeater(mInputMeterDriver, mChannel->GetFXUnitPreEQMeterPoint());
    cGUIMeteringUtility::LinkToMeteringRepeater(mOutputMeterDriver, mChannel->GetFXUnitPostEQMeterPoint());
}

void cFXPEQObject::LinkGraph(const char* peq, UBYTE remove)
{
    // A missing graph driver costs only the graph's links; the boxes and switches were linked
    // before this call.
    cParametricWidgetDriver* const graph = mGraph->GetPEQDriver();
    if (graph == nullptr)
    {
        DEBUG_ERR_TRACE("FX PEQ graph without its driver: %s", mNamePrefix.constData());
        return;
    }
    // Range and type one way (the graph never changes them); frequency, width and gain both ways.
    for (int band = 0; band < kNumberOfBands; ++band)
    {
        const sFXPEQBand& record = kBands[band];
        // The destination is one lower than the source: for LF, range 4126 goes to 4125 and
        // frequency 4106 to 4105.
        QueueLink(peq, record.mRange, graph->GetName(), UWORD(record.mRange - kGraphOffset), remove, false);
        QueueLink(peq, record.mFrequency, graph->GetName(), UWORD(record.mFrequency - kGraphOffset), remove, true);
        QueueLink(peq, record.mWidth, graph->GetName(), UWORD(record.mWidth - kGraphOffset), remove, true);
        QueueLink(peq, record.mGain, graph->GetName(), UWORD(record.mGain - kGraphOffset), remove, true);
        if (band == 0 || band == 3)
        {
            QueueLink(peq, record.mType, graph->GetName(), UWORD(record.mType - kGraphOffset), remove, false);
        }
    }
    // The In/Out value is the exception to the offset: 4096 on both ends.
    QueueLink(peq, kValueParameter, graph->GetName(), kValueParameter, remove, true);
}

// Applies the switch's state: non-zero shows the graph, zero the band and shelf panels. The In/Out
// switch and the meters are left alone.
void cFXPEQObject::GraphModeSwitchChanged()
{
    const bool graph = mGraphParamSwitch->GetCurrentState() != 0;
    if (graph)
    {
        // The boxes are about to be hidden, and the external controller must not go on driving a
        // box that the user can't see.
        DisconnectWidgets();
    }
    for (const sBand& band : mBands)
    {
        band.mPanel->setVisible(!graph);
    }
    mLowShelfPanel->setVisible(!graph);
    mHighShelfPanel->setVisible(!graph);
    mGraph->setVisible(graph);
    cDrawingUtility::Update(mBackground);
}

void cFXPEQObject::Show()
{
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        // Drops whatever widget the external controller holds, even one outside this panel.
        manager->DisconnectCurrentWidget();
    }
    mInOutSwitch->show();
    mInputMeter->show();
    mOutputMeter->show();
    // Picks the view from the switch, whose state Hide() does not touch, so the panel reopens in
    // the view it was left in.
    GraphModeSwitchChanged();
}

void cFXPEQObject::Hide()
{
    // Boxes are released before they disappear, as in GraphModeSwitchChanged.
    DisconnectWidgets();
    mInOutSwitch->hide();
    mInputMeter->hide();
    mOutputMeter->hide();
    mGraph->hide();
    for (const sBand& band : mBands)
    {
        band.mPanel->hide();
    }
    mLowShelfPanel->hide();
    mHighShelfPanel->hide();
}

// Names each box to the controller, so a widget elsewhere keeps its connection, unlike the call in
// Show(). Does nothing without a controller manager.
void cFXPEQObject::DisconnectWidgets()
{
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    if (manager == nullptr)
    {
        return;
    }
    for (const sBand& band : mBands)
    {
        manager->DisconnectThisWidget(band.mFrequency);
        manager->DisconnectThisWidget(band.mWidth);
        manager->DisconnectThisWidget(band.mGain);
    }
}
