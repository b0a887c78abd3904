/*
 * Builds the echo panel in one pass from the constructor: first the widgets and meter drivers,
 * then their places, then the links from controls to parameters. The index of a rotary is also its
 * parameter index, and the same number selects its rectangle, so the three loops over the rotaries
 * depend on one shared order. The two meters do not pass through the parameter drivers; each has a
 * meter driver linked to the same metering point and differs from the other in its ballistics.
 */
#include "Common/TouchScreen/FXUnits/EchoControlUnit.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXPanelSupport.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"

#include <cstdio>

using nFXPanelSupport::sRect;

namespace
{
// Index of the rotary that gets the large pot images. It goes with the one 84 by 84 rectangle in
// kRotaryRects; the others are 74 by 74.
constexpr UWORD kModeSelect = 2;
constexpr sRect kNameRect = {793, 98, 164, 24};
constexpr sRect kScrollerRect = {793, 122, 164, 24};
constexpr sRect kVUFrameRect = {200, 93, 176, 87};
constexpr sRect kVUMeterRect = {223, 118, 130, 60};
constexpr sRect kLEDRect = {388, 125, 24, 24};
constexpr sRect kNoiseRect = {368, 224, 42, 55};
// By parameter index 0 to 6.
constexpr sRect kRotaryRects[cEchoControlUnit::kNumberOfRotaries] = {
    {251, 217, 74, 74}, {581, 217, 74, 74}, {449, 152, 84, 84}, {704, 217, 74, 74},
    {581, 114, 74, 74}, {704, 114, 74, 74}, {827, 217, 74, 74}};

constexpr GAIN kLEDSteps[1] = {cEchoControlUnit::kLEDThreshold};
// Levels count 256 to the dB, as the threshold of -3840 for -15 dB shows. The LED's range thus
// runs from -48 dB to 0 dB, and the scale offset of 4608 is 18 dB.
constexpr GAIN kLEDMinimum = -12288;
constexpr GAIN kLEDMaximum = 0;
constexpr SWORD kScaleOffset = 4608;
constexpr GAIN kDriverAttack = 0x7FFF;
constexpr GAIN kDriverDecay = -384;
// A fall of 32767 in one step is more than the LED's whole range of 12288, so the level drops at
// once.
constexpr GAIN kImmediateDecay = -32767;
} // namespace

// The order of the calls matters: LayoutComponents and CreateControls use the widget pointers
// without testing them, so CreateComponents must have run.
cEchoControlUnit::cEchoControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, FX_UNIT_ECHO)
{
    CreateBackgroundPixmap(cFXImages::Current().GetEchoFXUnitBackground());
    CreateComponents();
    LayoutComponents();
    CreateControls();
}

cEchoControlUnit::~cEchoControlUnit() = default;

cRotaryWidget* cEchoControlUnit::GetRotary(int parameter) const
{
    // Parameter 7, the noise, gives null here like any other index outside 0 to 6, because it is
    // on a switch and not on a rotary.
    return parameter >= 0 && parameter < kNumberOfRotaries ? mRotaries[parameter] : nullptr;
}

cMeterWidgetDriverWrapper* cEchoControlUnit::CreateMeterDriver(cMeterWidget* led, cVUMeterWidget* vu,
                                                               const char* what)
{
    char name[2 * kNameLength];
    // Unit numbers start at 0 but are shown from 1, so unit 2 appears as 3 in the name. A 0 in the
    // name means that the panel has no FX unit.
    const int unit = GetFXUnit() != nullptr ? int(GetFXUnit()->GetFXUnitNumber()) + 1 : 0;
    const int written = std::snprintf(name, sizeof(name), "%s %d %s", GetUnitName(), unit, what);
    // snprintf returns the length the full text would have had, so a result of kNameLength or more
    // means that the name is over the limit even if it fitted this larger buffer. It is then cut
    // to kNameLength - 1 characters, before the prefix is added.
    if (written < 0 || written >= kNameLength)
    {
        DEBUG_ERR_TRACE("FX panel driver name too long: %s %d %s", GetUnitName(), unit, what);
        name[kNameLength - 1] = '\0';
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    // The callers pass one meter and null for the other. The cast gives both branches of the
    // conditional a common type, as the two widget classes do not convert to each other.
    cMeterWidgetBase* const meter = led != nullptr ? static_cast<cMeterWidgetBase*>(led) : vu;
    auto* const driver = new cMeterWidgetDriverWrapper(meter, prefixed.Text(), kDriverAttack, kDriverDecay, false, 0);
    return driver;
}

void cEchoControlUnit::CreateComponents()
{
    const cFXGUIFontManager* const fonts = cFXGUIFontManager::Instance();
    CreateCommonComponents(fonts->mEchoSourceNameStyle,
                           fonts->mEchoLibraryStyle);
    cFXImages& images = cFXImages::Current();
    sAffinePotImages* const normal = images.GetEchoAffinePot();
    sAffinePotImages* const large = images.GetEchoLargeAffinePot();
    for (int i = 0; i < kNumberOfRotaries; ++i)
    {
        mRotaries[i] = new cRotaryWidget(GetFlags(), this);
        mRotaries[i]->SetAffinePotImages(i == kModeSelect ? large : normal, false);
    }
    mNoiseSwitch = new cUserControlSwitch(images.GetEchoNoiseSwitch(), GetFlags(), this);

    // Both meters read the unit's first output point, whatever their names say.
    const UBYTE unit = GetFXUnit() != nullptr ? GetFXUnit()->GetFXUnitNumber() : 0;
    const UWORD point = cMeteringUtility::GetParamPoint({METER_FX_UNIT_OUTPUT_1, unit});
    // Kept in a local because c_str() is used for both Link calls below; the pointer is valid only
    // while the string lives.
    const std::string repeater = nFXPanelSupport::MeteringRepeaterName();

    mLEDMeter = new cMeterWidget(this);
    mLEDMeter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mLEDMeter->SetStepped(1, kLEDSteps, cBasicMeterWidget::VERTICAL);
    mLEDMeter->Init(kLEDMinimum, kLEDMaximum, 1, images.GetEchoLEDMeterImages(),
                    kScaleOffset);
    mLEDDriver = CreateMeterDriver(mLEDMeter, nullptr, "Left Tap Meter");
    // Replaces the decay of -384 that CreateMeterDriver gave the driver. With both steps larger
    // than the meter's range, the LED follows each value directly.
    mLEDDriver->SetAttackAndDecayStep(kDriverAttack, kImmediateDecay);
    mLEDDriver->Link(repeater.c_str(), point, 0);

    // Made before the needle meter on purpose of stacking: Qt puts later siblings on top, and the
    // meter's rectangle lies inside the frame's, so the reverse order would let the frame cover
    // the needle.
    mVUFrame = new cImageWidget(this);
    mVUFrame->SetImage(images.GetEchoVUCompoundBackground(), cImageWidget::STRETCH_TO_WIDGET);
    mVUMeter = new cVUMeterWidget(this);
    mVUMeter->Init(images.GetEchoVUImages(), false, kScaleOffset);
    mVUDriver = CreateMeterDriver(nullptr, mVUMeter, "Right Tap Meter");
    // With these steps a change of 12288, or 48 dB, takes at least 32 meter values on the way up
    // (12288 / 384) and 384 on the way down (12288 / 32).
    mVUDriver->SetAttackAndDecayStep(kVUAttack, kVUDecay);
    mVUDriver->Link(repeater.c_str(), point, 0);
    mVUMeter->SetType(cVUMeterWidget::VU_OFFSET);
}

void cEchoControlUnit::LayoutComponents()
{
    GetReceivePointNameDisplay()->setGeometry(nFXPanelSupport::Scaled(kNameRect));
    GetLibraryScroller()->setGeometry(nFXPanelSupport::Scaled(kScrollerRect));
    mVUFrame->setGeometry(nFXPanelSupport::Scaled(kVUFrameRect));
    mVUMeter->setGeometry(nFXPanelSupport::Scaled(kVUMeterRect));
    mLEDMeter->setGeometry(nFXPanelSupport::Scaled(kLEDRect));
    for (int i = 0; i < kNumberOfRotaries; ++i)
    {
        mRotaries[i]->setGeometry(nFXPanelSupport::Scaled(kRotaryRects[i]));
    }
    mNoiseSwitch->setGeometry(nFXPanelSupport::Scaled(kNoiseRect));
}

void cEchoControlUnit::CreateControls()
{
    for (int i = 0; i < kNumberOfRotaries; ++i)
    {
        CreateParameterDriver(UWORD(i), mRotaries[i], true);
    }
    // The noise takes the index after the last rotary, which is why the loop above can stop at
    // kNumberOfRotaries.
    CreateParameterDriver(kNoiseParameter, mNoiseSwitch, false);
    const eJVFXProgramType program = eJVFXProgramType(GetFXUnit() != nullptr ? GetFXUnit()->GetProgramType() : 0);
    // The switch's states are mapped by the parameter type of the running program, so the map
    // depends on the program type read above; without an FX unit, type 0 is used.
    mNoiseSwitch->SetStateMapForLinearOffsetParam(cFXProgramDefine::GetParameterType(program, UBYTE(kNoiseParameter)));
}
