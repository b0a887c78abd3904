/*
 * Builds the setup form in design units, scales it, connects its signals and then binds its
 * controls to the AMM manager by named drivers. The NOM switch leads: its changes show or hide two
 * panels and set the gain-sharing switch to the opposite state, while a user's change of gain
 * sharing goes back through the NOM switch. The graph's bands and the two filter fields select
 * each other. The names given to drivers and links are collected, so that the destructor can drop
 * the links that use them. Leaving NOM mode or losing the permission asks controls to let go of
 * the external controller.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMSetupForm.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMValueWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/OrbitalValueWidget.h"

#include <cmath>
#include <cstdio>

#include <QFontMetrics>
#include <QScopedValueRollback>

namespace
{
using nAMMFonts::NewSwitch;

typedef cUIAutoMicMixerManager tManager;

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kPanelForeground(182, 214, 194);
const QColor kPanelBackground(60, 90, 100);

using nAMMFonts::Exo;
using nAMMFonts::kExo12Bold;
using nAMMFonts::kExo12DemiBold;
using nAMMFonts::kExo15Bold;

// Copies one of the font manager's list styles, or starts from a default style when there is no
// manager. The colour is kept as a pointer, so it must outlive the style; kRed does, being at
// namespace scope.
sFontStyle ListStyle(const sFontStyle cFontManager::*member, const QColor* colour = nullptr)
{
    sFontStyle style = cFontManager::HasInstance() ? cFontManager::Instance()->*member : sFontStyle{};
    if (colour != nullptr)
    {
        style.mColour = colour;
    }
    return style;
}

cTextDisplay* Label(QWidget* parent, const QString& text, const sFontStyle& style, const QRect& geometry,
                    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop)
{
    // Without a font the label is made plain and given its text afterwards, and the height check
    // below is skipped, as there is nothing to measure.
    auto* const label = style.mFont != nullptr ? new cTextDisplay(text, style, parent) : new cTextDisplay(parent);
    if (style.mFont == nullptr)
    {
        label->SetText(text);
    }
    label->setGeometry(geometry);
    // The design's boxes fit the console's type; where this screen draws the font taller, the box
    // grows down into the gap below it, so that no line is cut off at its foot.
    if (style.mFont != nullptr)
    {
        const int lines = text.count(QLatin1Char('\n')) + 1;
        // Two lines at a line spacing of 26 need 26 * 2 + 2 = 54, so a box 51 high grows to 54; a
        // box that is high enough keeps its size.
        const int needed = QFontMetrics(style.mFont->mFont).lineSpacing() * lines + 2;
        if (needed > geometry.height())
        {
            label->resize(geometry.width(), needed);
        }
    }
    label->SetAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

cTrelonStyledPanel* Panel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* const panel = new cTrelonStyledPanel(parent);
    panel->setObjectName(name);
    panel->SetStyle(QStringLiteral("FAKE_QML_STYLE"), true);
    panel->SetForeground(kPanelForeground);
    panel->SetBackground(kPanelBackground);
    panel->setGeometry(geometry);
    return panel;
}

// Picks between two shared formats: whole hertz for exactly that pair of arguments, the gain
// format for any other pair. They are static, so the pointers given to the drivers stay valid
// after the form is gone.
const cJVCCFormat* Format(cJVCCFormat::eJVCCType type, cJVCCFormat::eJVCCTypeDecimalPlaces places)
{
    static const cJVCCFormat frequency(cJVCCFormat::FREQ_HZ, cJVCCFormat::NO_DECIMAL_PLACES);
    static const cJVCCFormat gain(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);
    return type == cJVCCFormat::FREQ_HZ && places == cJVCCFormat::NO_DECIMAL_PLACES ? &frequency : &gain;
}
} // namespace

cAMMSetupForm::cAMMSetupForm(const cControlData& data, cTrelonListSelectionWidgetParent* listParent,
                             cFormBase* parentForm, QWidget* parent)
    : cFormBase(data, parent), mListParent(listParent), mParentForm(parentForm)
{
    setObjectName(QStringLiteral("AMMSetupForm"));
    SetHelpTag(QStringLiteral("AMMSetupForm"));
    CreateUI();
    // Scaling comes after CreateUI, which places the widgets in design units; widgets added after
    // this point would miss it.
    cQRMScreenScaling::ScaleWidgetUIChildren(this);
    cQRMScreenScaling::ScaleWidget(this);
    // The slots are connected before the drivers are made, so that a state a driver sets as soon
    // as it is linked already reaches NOMModeChanged.
    ConnectSignalSlots();
    CreateAssignments();
    // Run once by hand, because the panels and the gain-sharing switch must match the NOM switch
    // even when no change has been signalled yet.
    NOMModeChanged();
    mBlocker = new cPermissionBlockingWidget(this, parentForm != nullptr ? parentForm : this, kPermission, 0, 0);
    mBlocker->setObjectName(QStringLiteral("AMMSetupBlocker"));
    // A control left bound to the external controller would keep acting without the right.
    FollowPermissionSource();
    // The source can be replaced while the form lives, so each replacement has to be hooked up in
    // its turn.
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this,
            &cAMMSetupForm::FollowPermissionSource);
    // A user who lacks the right from the start causes no change signal, so this case is handled
    // here.
    if (!cUserPermissionSource::CurrentUserHasPermission(kPermission))
    {
        ReleaseAllControls();
    }
}

cAMMSetupForm::~cAMMSetupForm()
{
    if (gSystemBuilder != nullptr)
    {
        // This body runs before QWidget's destructor deletes the child controls and their drivers,
        // so the queued links are dropped while their targets still exist. The lock keeps message
        // polling out meanwhile.
        cSyscallMessagesPollLocker pollLock;
        gSystemBuilder->DropLinksNaming(mLinkedNames);
    }
}

void cAMMSetupForm::CreateUI()
{
    cAMMImages* const images = cAMMImages::ForHolder();
    const QImage picture = images->GetSetupPanel();
    mBackground = new cImageWidget(this);
    mBackground->setObjectName(QStringLiteral("SetupBackground"));
    mBackground->setFixedSize(picture.size());
    mBackground->SetImage(picture, cImageWidget::STRETCH_TO_WIDGET);
    mBackground->move(0, 0);
    // The form takes its size from the setup picture, and the positions below are laid out on that
    // picture.
    setFixedSize(mBackground->size());

    const sFontStyle title = Exo(kExo15Bold, kWhite);
    cTrelonStyledPanel* const mode = Panel(mBackground, QStringLiteral("ModePanel"), QRect(23, 41, 167, 173));
    Label(mode, tr("Mode"), title, QRect(0, 11, 167, 29));
    mNOMModeSwitch =
        NewSwitch(mode, cAMMImages::NOM_MODE_SWITCH, QRect(17, 54, 132, 41), QStringLiteral("NOMModeSwitch"));
    mVIvezoveSwitch =
        NewSwitch(mode, cAMMImages::REVAVEDU_SWITCH, QRect(17, 114, 132, 41), QStringLiteral("VIvezoveSwitch"));
    cTrelonStyledPanel* const follow =
        Panel(mBackground, QStringLiteral("FollowFaderPanel"), QRect(23, 273, 167, 132));
    Label(follow, tr("Follow\nFader"), title, QRect(0, 11, 167, 51));
    mFollowFaderSwitch =
        NewSwitch(follow, cAMMImages::FOLLOW_FADER_SWITCH, QRect(17, 73, 132, 41),
                  QStringLiteral("FollowFaderSwitch"));
    mSidechainLabel = Label(mBackground, tr("AMM Sidechain Filter"), title, QRect(241, 51, 383, 24),
                            Qt::AlignLeft | Qt::AlignVCenter);
    CreateGraph(mBackground);

    const double s = cScreenScaling::GetScalingFactor();
    // Rounded up so that the margin is a whole number of pixels and not less than the scale asks
    // for: a scale of 1.25 gives 2.
    const int margin = int(std::ceil(s));
    const sFontStyle value = Exo(kExo12DemiBold, kBlack);
    // Makes a value field in the common style. Captures by reference are fine here because the
    // lambda is used only within this method.
    const auto field = [&](QWidget* parent, const QRect& geometry, const char* name) {
        auto* const widget = new cAMMValueWidget(GetFlags(), parent);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(geometry);
        widget->Init(value, QStringLiteral("AMM_VALUE_WIDGET_WITH_SLIDER"), margin, margin, false);
        return widget;
    };
    // The high-pass field is two pixels taller than the others, as the panel's art has it.
    mHPFField = field(mBackground, QRect(294, 345, 110, 47), "HPFField");
    mLPFField = field(mBackground, QRect(460, 345, 110, 45), "LPFField");
    CreatePanels(mBackground);
    // Has to follow CreatePanels, which makes the panel this field sits on.
    mHoldField = field(mNOMSettingsPanel, QRect(41, 208, 110, 45), "HoldField");
}

void cAMMSetupForm::CreateGraph(QWidget* background)
{
    const double s = cScreenScaling::GetScalingFactor();
    mGraph = new cParametricWidget(*this, background);
    mGraph->setObjectName(QStringLiteral("SidechainGraph"));
    mGraph->setGeometry(241, 97, 383, 232);
    // LinkGraph builds the same prefixed name to find this graph as a link destination, so the two
    // texts must stay identical.
    mGraph->Init(ApplyPrefix(GetPosition(), "AMM Parametric Widget").Text(), cParametricWidget::TWO_BAND_FILTERS,
                 nullptr, nullptr);
    mGraph->SetEQType(0, 4);
    mGraph->SetEQType(1, 3);
    mGraph->SetUseAltFreqValues(true);
    mGraph->SetFillSeparateCurves(true);
    mGraph->SetBypass(false);
    mGraph->SetBorderColour(kPanelForeground);
    mGraph->SetBorderWidth(2 * s);
    mGraph->SetBorderRadius(8 * s);
}

void cAMMSetupForm::CreatePanels(QWidget* background)
{
    cAMMImages* const images = cAMMImages::ForHolder();
    const sFontStyle title = Exo(kExo15Bold, kWhite);
    const sFontStyle small = Exo(kExo12Bold, kWhite);
    const sFontStyle value = Exo(kExo12DemiBold, kBlack);
    const QPixmap mask = QPixmap::fromImage(images->GetPicture(cAMMImages::ORBITAL_MASK));
    // Makes a knob from a set of pictures and a label. Only a position is given, as the size is
    // not set here; the two picture sets differ between the chair sensitivity knob and the others.
    const auto knob = [&](QWidget* parent, QPoint at, sAffinePotImages* pots, const QString& text, const char* name) {
        auto* const widget = new cOrbitalValueWidget(GetFlags(), parent);
        widget->setObjectName(QString::fromLatin1(name));
        widget->Init(pots, small, value, value);
        widget->SetMaskingPixmap(mask);
        widget->SetText(text);
        widget->move(at);
        return widget;
    };

    mNOMSettingsPanel = Panel(background, QStringLiteral("NOMSettingsPanel"), QRect(673, 41, 194, 367));
    mOffAttenuationKnob = knob(mNOMSettingsPanel, QPoint(17, 16), images->GetOrbitalValueWidgetAffineImages(),
                               tr("Off\nAttenuation"), "OffAttenuationKnob");
    Label(mNOMSettingsPanel, tr("On Hold\nTime"), small, QRect(0, 160, 194, 36));
    Label(mNOMSettingsPanel, tr("NOM Attenuation"), small, QRect(0, 280, 194, 15));
    mNOMAttenuationList = new cTrelonListSelectionWidget(*this, mNOMSettingsPanel, true);
    mNOMAttenuationList->setObjectName(QStringLiteral("NOMAttenuationList"));
    mNOMAttenuationList->setGeometry(23, 308, 147, 32);
    // The form itself serves as the list's parent when the caller has passed none.
    mNOMAttenuationList->Init(mListParent != nullptr ? mListParent : this, mNOMSettingsPanel, value,
                              ListStyle(&cFontManager::mListboxSelectedStyle),
                              ListStyle(&cFontManager::mListboxNormalStyle),
                              ListStyle(&cFontManager::mListboxTouchedStyle),
                              ListStyle(&cFontManager::mListboxNormalStyle, &kRed));
    // QT_TR_NOOP marks the literals for the translation tool, which could not find them in
    // tr(item); the lookup itself happens at run time in the loop.
    for (const char* const item : {QT_TR_NOOP("3 dB"), QT_TR_NOOP("4.5 dB"), QT_TR_NOOP("6 dB")})
    {
        mNOMAttenuationList->AddItem(tr(item), false);
    }
    mNOMAttenuationList->SetCurrentIndex(0);

    mChairPanel = Panel(background, QStringLiteral("ChairPanel"), QRect(899, 41, 194, 367));
    Label(mChairPanel, tr("Chair\nSettings"), title, QRect(0, 16, 194, 51));
    mChairSensitivityKnob = knob(mChairPanel, QPoint(17, 76), images->GetOrbitalValueWidgetAffineImages9Steps(),
                                 tr("Chair\nSensitivity"), "ChairSensitivityKnob");
    mChairDuckLevelKnob = knob(mChairPanel, QPoint(17, 213), images->GetOrbitalValueWidgetAffineImages(),
                               tr("Chair\nDuck Level"), "ChairDuckLevelKnob");
}

void cAMMSetupForm::ConnectSignalSlots()
{
    connect(mVIvezoveSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMSetupForm::GainSharingChanged);
    // The driver may set it on the message thread: the automatic connection brings it here.
    connect(mNOMModeSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMSetupForm::NOMModeChanged);
    connect(mGraph, &cParametricWidget::PEQBandSelected, this, &cAMMSetupForm::GraphBandSelected);
    // Together with the band signal above and the request below this makes the selection work both
    // ways: taking a field selects its band in the graph, and selecting a band asks for its field.
    connect(mHPFField, &cUserControl::ConnectionChanged, this, &cAMMSetupForm::GraphRepresentedTextFieldSelected);
    connect(mLPFField, &cUserControl::ConnectionChanged, this, &cAMMSetupForm::GraphRepresentedTextFieldSelected);
    connect(this, &cAMMSetupForm::RequestGraphBandSelection, mGraph, &cParametricWidget::ExternalSelectPEQBand);
}

void cAMMSetupForm::CreateAssignments()
{
    const char* const manager = tManager::kName;
    // Adds the screen's prefix and records the result for the destructor. A driver named without
    // this helper would leave its queued links behind when the form goes.
    const auto name = [&](const char* what) {
        const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), what);
        mLinkedNames.insert(prefixed.Text());
        return prefixed;
    };
    const auto switchDriver = [&](cSwitchWidget* control, const char* what, UWORD parameter) {
        auto* const driver = new cSwitchControlDriverWrapper(control, name(what).Text());
        driver->Link(manager, parameter, 0, 1);
    };
    // One row of the binding table: the control, the driver's name, the raw parameter limits, the
    // format that turns raw values into text, the manager's parameter and the way the controller
    // moves it.
    struct sUserControl
    {
        cUserControl* mControl;
        const char* mName;
        UWORD mMinimum;
        UWORD mMaximum;
        const cJVCCFormat* mFormat;
        UWORD mParameter;
        cUserControl::eContinuousControllerType mType;
    };
    const auto userDriver = [&](const sUserControl& entry) {
        auto* const driver =
            new cUserControlDriverWrapper(entry.mFormat, entry.mControl, name(entry.mName).Text(), entry.mMinimum,
                                          entry.mMaximum, false, GetExternalControllerManager(), entry.mType);
        driver->Link(manager, entry.mParameter, 0, true);
        // The order of creation fixes the indices that GetUserControlDriver takes: 0 high-pass, 1
        // low-pass, 2 chair sensitivity, 3 off attenuation, 4 hold time, 5 chair duck level. A new
        // driver put in between shifts those after it.
        mUserDrivers.append(driver);
        return driver;
    };
    const cJVCCFormat* const frequency = Format(cJVCCFormat::FREQ_HZ, cJVCCFormat::NO_DECIMAL_PLACES);
    const cJVCCFormat* const gain = Format(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);

    switchDriver(mNOMModeSwitch, "AMM NOM Mode Driver", tManager::NOM_MODE);
    switchDriver(mFollowFaderSwitch, "AMM follow fader driver", tManager::FOLLOW_FADER);
    // The driver acts on the field, and the field in turn is given the driver's value interpreter,
    // so both work from the same value and format.
    mHPFField->ConnectToValueInterpreter(
        userDriver({mHPFField, "AMM HPF TextField", 10699, 47406, frequency, tManager::HIGH_PASS, cUserControl::LINEAR})
            ->GetValueInterpreter());
    mLPFField->ConnectToValueInterpreter(
        userDriver({mLPFField, "AMM LPF TextField", 22611, 56622, frequency, tManager::LOW_PASS, cUserControl::LINEAR})
            ->GetValueInterpreter());
    LinkGraph();
    // The driver is bound to the knob inside the orbital widget, while the interpreter goes to the
    // orbital widget as a whole.
    const sUserControl knobs[] = {
        {mChairSensitivityKnob->GetKnob(), "AMM Chair Threshold TextField", 32784, 32928,
         cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(4)), tManager::CHAIR_THRESHOLD, cUserControl::LINEAR},
        {mOffAttenuationKnob->GetKnob(), "AMM Depth TextField", 9728, 30208, gain, tManager::GATE_DEPTH,
         cUserControl::LINEAR},
    };
    // The indices follow the rows above, so reordering the table means changing these two lines as
    // well.
    mChairSensitivityKnob->ConnectToValueInterpreter(userDriver(knobs[0])->GetValueInterpreter());
    mOffAttenuationKnob->ConnectToValueInterpreter(userDriver(knobs[1])->GetValueInterpreter());
    mHoldField->ConnectToValueInterpreter(userDriver({mHoldField, "AMM Hold TextField", 100, 500,
                                                      cFXCCFormat::GetJVCCFormat(eJVFXParameterFormat(29)),
                                                      tManager::HOLD_TIME, cUserControl::DELTA})
                                              ->GetValueInterpreter());
    // The list is bound through its inner user control, and its driver is not added to
    // mUserDrivers, so it takes no index there.
    auto* const attenuation =
        new cListboxControlDriverWrapper(mNOMAttenuationList->GetUserControl(), name("AMM NOM Attenuation Combo").Text(),
                                         GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    attenuation->Link(manager, tManager::ATTENUATION, 0);
    mChairDuckLevelKnob->ConnectToValueInterpreter(
        userDriver({mChairDuckLevelKnob->GetKnob(), "AMM Chair Override TextField", 22528, 32000, gain,
                    tManager::CHAIR_OVERRIDE, cUserControl::LINEAR})
            ->GetValueInterpreter());
}

// Queues one link for each filter frequency, from the manager's parameter to the graph's. The
// graph thus follows the manager by itself, next to the text fields bound to the same parameters.
// Without a system builder the graph stays unlinked and a trace is left.
void cAMMSetupForm::LinkGraph()
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link the side-chain graph");
        return;
    }
    const sScreenObjectName graph = ApplyPrefix(GetPosition(), "AMM Parametric Widget");
    // Recorded by hand, as this name does not pass through the helper in CreateAssignments.
    mLinkedNames.insert(graph.Text());
    const UWORD pairs[2][2] = {{tManager::HIGH_PASS, kGraphHighPass}, {tManager::LOW_PASS, kGraphLowPass}};
    for (const auto& pair : pairs)
    {
        sParameterLinkingCommand command;
        // snprintf keeps the copy within the fixed path buffer and always ends it with a null.
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", tManager::kName);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", graph.Text());
        command.mSourceParameter = pair[0];
        command.mDestinationParameter = pair[1];
        command.mSync = true;
        gSystemBuilder->AddLinkCommandToList(command, true);
    }
}

// Brings the form in line with the NOM switch. With NOM on, both panels show and gain sharing goes
// to 0; with NOM off, both hide and gain sharing goes to 1.
void cAMMSetupForm::NOMModeChanged()
{
    const bool nom = mNOMModeSwitch->GetIsOn();
    mChairPanel->setVisible(nom);
    mNOMSettingsPanel->setVisible(nom);
    // The gain-sharing switch only shows the mode here. The driver writes the NOM switch on the
    // message thread, so by now it may hold another state: taking this change as the user's would
    // write that newer state back over itself (and send it to the manager).
    {
        // SetState can signal back into GainSharingChanged, which runs directly on this thread and
        // so still sees the flag set. The rollback restores the former value at the end of the
        // block, also on an early exit.
        const QScopedValueRollback<bool> following(mFollowingMode, true);
        // Gain sharing is on exactly when NOM is off.
        if (mVIvezoveSwitch->GetIsOn() == nom)
        {
            mVIvezoveSwitch->SetState(nom ? 0 : 1);
        }
    }
    if (!nom)
    {
        // The knobs and the hold field are now hidden with their panels, and the external
        // controller must not go on moving what the user cannot see.
        ReleaseNOMControls();
    }
}

// Turns a user's press on the gain-sharing switch into the opposite state of the NOM switch, whose
// driver carries it to the manager.
void cAMMSetupForm::GainSharingChanged()
{
    if (mFollowingMode)
    {
        return;
    }
    const bool sharing = mVIvezoveSwitch->GetIsOn();
    const bool nom = mNOMModeSwitch->GetIsOn();
    // Both on means that sharing was just chosen, so NOM goes off; both off means that it was just
    // left, so NOM goes on. When they already differ there is nothing to do, which also ends the
    // exchange between the two slots.
    if (sharing && nom)
    {
        mNOMModeSwitch->SetState(0);
    }
    else if (!sharing && !nom)
    {
        mNOMModeSwitch->SetState(1);
    }
}

// Band 0 is the high-pass and band 1 the low-pass; any other value, such as a negative one, leaves
// the fields as they are.
void cAMMSetupForm::GraphBandSelected(SBYTE band)
{
    if (band == 0)
    {
        mHPFField->PublicRequestConnection();
    }
    else if (band == 1)
    {
        mLPFField->PublicRequestConnection();
    }
}

void cAMMSetupForm::GraphRepresentedTextFieldSelected(bool connected)
{
    // A field letting go leaves the graph's selection alone; only one that has just been connected
    // moves it.
    if (!connected)
    {
        return;
    }
    // sender() is set only while a signal is being delivered, so a plain call of this slot selects
    // nothing.
    if (sender() == mHPFField)
    {
        emit RequestGraphBandSelection(0);
    }
    else if (sender() == mLPFField)
    {
        emit RequestGraphBandSelection(1);
    }
}

void cAMMSetupForm::FollowPermissionSource()
{
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        // A unique connection, because this method may run again for a source already followed,
        // and a doubled one would release the controls twice for each loss.
        connect(source, &cUserPermissionSource::PermissionChanged, this, &cAMMSetupForm::PermissionChanged,
                Qt::UniqueConnection);
    }
}

void cAMMSetupForm::PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission)
{
    // Only the loss of this form's own right matters. Getting it back binds nothing again; the
    // user has to take a control anew.
    if (!hasPermission && permission == kPermission)
    {
        ReleaseAllControls();
    }
}

// Covers the controls on the two panels that NOM mode shows; used on leaving that mode and as part
// of ReleaseAllControls.
void cAMMSetupForm::ReleaseNOMControls()
{
    mOffAttenuationKnob->PublicRequestDisconnection();
    mHoldField->PublicRequestDisconnection();
    mChairDuckLevelKnob->PublicRequestDisconnection();
    mChairSensitivityKnob->PublicRequestDisconnection();
}

void cAMMSetupForm::ReleaseAllControls()
{
    // The two filter fields show in both modes, so a change of mode leaves them bound and they are
    // released only here.
    mHPFField->PublicRequestDisconnection();
    mLPFField->PublicRequestDisconnection();
    ReleaseNOMControls();
}
