/*
 * Builds, updates and paints one FX slot's button. The constructor takes the faces from a shared
 * cache, reads the unit's current names and type, then connects the unit's signals, so later
 * changes arrive through slots. Meter visibility is never adjusted piecemeal: ShowHideMeters works
 * it out afresh from the unit's patching whenever a related signal fires. Mouse and touch both end
 * in Select, which only reports to the parent; the lit state changes solely through SetOn. The
 * texts and meters are child widgets that draw themselves, so paintEvent handles just the face and
 * the logo.
 */
#include "Common/TouchScreen/FXUnits/FXUnitButton.h"

#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/FXUnitParent.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdio>
#include <string>

namespace
{
// The project style of 18-point regular Arial in black: the slot number.
constexpr int kSlotNumberStyle = 79;
constexpr GAIN kMeterMinimum = -12288;
constexpr GAIN kMeterMaximum = 0;
constexpr SWORD kMeterScaleOffset = 4608;

// Cuts the fraction off instead of rounding: at a factor of 1.5 a length of 25 becomes 37.
// paintEvent truncates its sizes in the same way.
int Scaled(int length)
{
    return int(length * cScreenScaling::GetScalingFactor());
}

// Sources that stay inside the desk: a unit fed by one of them shows no meters unless its output
// leaves through an insert return or an FX return.
bool IsMeterlessSource(UBYTE type)
{
    return type == 0 || type == 1 || type == 2 || type == 4 || (type >= 9 && type <= 15) || type == 25 || type == 26;
}

// Targets that keep the meters visible even when the source is meterless. Type 30, another unit's
// input, lies just outside the range and so does not count.
bool IsMeteredTarget(UBYTE type)
{
    return type == 5 || type == 9 || (type >= 20 && type <= 29);
}

// Looked up on each call and may be null; the stereo test then treats input channel targets as
// mono.
const cAudioSendReceivePointManager* PointManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
}
} // namespace

// A null unit is allowed: the button then shows number 1, empty names, no logo and no meters.
cFXUnitButton::cFXUnitButton(cFXUnitParent* parent, cFXUnit* unit, const cControlData& data, QWidget* widgetParent)
    : cSingleTouchWidget(widgetParent), cControlData(data), mParent(parent), mFXUnit(unit)
{
    setFixedSize(Scaled(kWidth), Scaled(kHeight));
    cFXImages& images = cFXImages::Current();
    // Every unit button shows the same faces: one pixmap of each for the whole rack.
    mOffPixmap = nSharedPixmaps::FromImage(images.GetFXUnitButtonOff());
    mOnPixmap = nSharedPixmaps::FromImage(images.GetFXUnitButtonOn());
    const int index = mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) : 0;
    if (mFXUnit != nullptr)
    {
        mFXUnitType = mFXUnit->GetSFXUnitType().mType;
    }

    cProjectFontManager* const projectFonts = cProjectFontManager::Instance();
    // Unit numbers count from zero and the label from one, so unit 9 shows 10.
    auto* const number = new cTextDisplay(QStringLiteral("%1").arg(index + 1),
                                          projectFonts->GetFontStyle(kSlotNumberStyle), this);
    number->setGeometry(cQRMScreenScaling::GetScaledGeometry(2, 2, 23, 50));
    // Two figures from slot 10 on, and names of any length below: each drawn whole, smaller.
    number->SetShrinkToFit(true);
    const sFontStyle& white = projectFonts->mFontManager->mStyle12White;
    mReceivePointNameDisplay =
        new cTextDisplay(mFXUnit != nullptr ? mFXUnit->GetFirstReceivePointName() : QString(), white, this);
    mReceivePointNameDisplay->setGeometry(cQRMScreenScaling::GetScaledGeometry(0, 55, 130, 18));
    mProgramNameDisplay = new cTextDisplay(mFXUnit != nullptr ? mFXUnit->GetProgramName() : QString(), white, this);
    mProgramNameDisplay->setGeometry(cQRMScreenScaling::GetScaledGeometry(0, 74, 130, 18));
    mReceivePointNameDisplay->SetShrinkToFit(true);
    mProgramNameDisplay->SetShrinkToFit(true);

    mLeftMeter = new cMeterWidget(this);
    mLeftMeter->setGeometry(cQRMScreenScaling::GetScaledGeometry(115, 2, 6, 50));
    mRightMeter = new cMeterWidget(this);
    mRightMeter->setGeometry(cQRMScreenScaling::GetScaledGeometry(121, 2, 6, 50));
    mLeftDriver = CreateMeter(mLeftMeter, false);
    mRightDriver = CreateMeter(mRightMeter, true);

    if (mFXUnit != nullptr)
    {
        connect(mFXUnit, &cFXUnit::FirstReceivePointNameChanged, mReceivePointNameDisplay, &cTextDisplay::TextChanged);
        connect(mFXUnit, &cFXUnit::ProgramNameChanged, mProgramNameDisplay, &cTextDisplay::TextChanged);
        // Each of these signals can change the source, the target or the stereo state that
        // ShowHideMeters reads. The slot takes no arguments, so Qt drops whatever the signals
        // carry.
        connect(mFXUnit, &cFXUnit::ReceivePointUpdated, this, &cFXUnitButton::ShowHideMeters);
        connect(mFXUnit, &cFXUnit::SendPointUpdated, this, &cFXUnitButton::ShowHideMeters);
        connect(mFXUnit, &cFXUnit::ExpandedIOTypeChanged, this, &cFXUnitButton::ShowHideMeters);
        connect(mFXUnit, &cFXUnit::FXIsDualMonoInsert, this, &cFXUnitButton::ShowHideMeters);
        connect(mFXUnit, &cFXUnit::PrimaryReceivePointForFirstAudioSendPointUpdated, this,
                &cFXUnitButton::ShowHideMeters);
        connect(mFXUnit, &cFXUnit::JVFXDSPProgTypeChanged, this, &cFXUnitButton::JVFXDSPProgTypeChanged);
    }
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // The stereo test also reads input pairing and the mixer configuration, which can change
        // while the unit's own patching stays the same.
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cFXUnitButton::ShowHideMeters);
    }
    // Both calls rely on the work above: the logo is picked by mFXUnitType, and ShowHideMeters
    // uses both meter widgets without a null check.
    SetButtonPixmaps();
    ShowHideMeters();
}

cFXUnitButton::~cFXUnitButton() = default;

// Sets up one meter and links its driver to the repeater's parameter for this unit and side. It
// reads mFXUnit for the number, with 0 standing in for a null unit.
cMeterWidgetDriverWrapper* cFXUnitButton::CreateMeter(cMeterWidget* meter, bool right)
{
    meter->Init(kMeterMinimum, kMeterMaximum, 0, nullptr, kMeterScaleOffset);
    meter->DisableOverlay(true);
    const UBYTE unit = mFXUnit != nullptr ? mFXUnit->GetFXUnitNumber() : 0;
    char name[cMeterWidgetDriverWrapper::kNameLength];
    // The object name counts from one while the parameter point below takes the number from zero:
    // unit 0 on the right gives "FX Unit 01 Button Meter Right".
    std::snprintf(name, sizeof(name), "FX Unit %02d Button Meter %s", int(unit) + 1, right ? "Right" : "Left");
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    auto* const driver = new cMeterWidgetDriverWrapper(meter, prefixed.Text(), 32767, -384, false, 0);
    const std::string repeater = cUIManagerHolder::GetStageBoxPrefix() + "Metering Repeater";
    const eMeterType type = right ? METER_FX_RETURN_POST_EQ_RIGHT : METER_FX_RETURN_POST_EQ_LEFT;
    driver->Link(repeater.c_str(), cMeteringUtility::GetParamPoint(type, unit), 0);
    return driver;
}

// Uses the stored type, so mFXUnitType has to be updated before this is called.
void cFXUnitButton::SetButtonPixmaps()
{
    mLogoPixmap = nSharedPixmaps::FromImage(cFXImages::Current().GetFXUnitLogo(mFXUnitType));
}

// Hides both meters when the source is meterless and the target is not metered; otherwise the left
// shows, and the right only for stereo. With source type 25, target type 9 keeps the meters, while
// target type 30 hides them although it counts as stereo.
void cFXUnitButton::ShowHideMeters()
{
    if (mFXUnit == nullptr)
    {
        mLeftMeter->hide();
        mRightMeter->hide();
        return;
    }
    const sAudioSource source = mFXUnit->GetAudioSourceForFirstAudioReceivePoint();
    const sAudioTarget target = mFXUnit->GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint();
    if (IsMeterlessSource(source.mSourceType) && !IsMeteredTarget(target.mTargetType))
    {
        mLeftMeter->hide();
        mRightMeter->hide();
        return;
    }
    // Any one of the three is enough. In a dual mono insert the two sides carry different mono
    // channels, so the second needs its own meter.
    const bool stereo = mFXUnit->IsFXReturnShort() || cFXUnit::TreatTargetAsStereo(target, PointManager()) ||
                        mFXUnit->IsFXDualMonoInsert();
    mLeftMeter->show();
    mRightMeter->setVisible(stereo);
}

// The argument is ignored and the type is read from the button's own unit. An unchanged type
// returns early, which saves a logo lookup and a repaint.
void cFXUnitButton::JVFXDSPProgTypeChanged(cFXUnit*)
{
    if (mFXUnit == nullptr)
    {
        return;
    }
    const eFXUnitType type = mFXUnit->GetSFXUnitType().mType;
    if (type == mFXUnitType)
    {
        return;
    }
    mFXUnitType = type;
    SetButtonPixmaps();
    cDrawingUtility::Update(this);
}

void cFXUnitButton::SetOn(bool on)
{
    if (on != mOn)
    {
        mOn = on;
        cDrawingUtility::Update(this);
    }
}

void cFXUnitButton::SetFXReceivePointName(QString name)
{
    mReceivePointNameDisplay->SetText(name);
}

void cFXUnitButton::SetFXProgramName(QString name)
{
    mProgramNameDisplay->SetText(name);
}

// Does not light the button: that waits until the parent calls SetOn.
void cFXUnitButton::Select()
{
    if (mParent != nullptr && mFXUnit != nullptr)
    {
        mParent->FXUnitSelected(mFXUnit->GetFXUnitNumber(), true);
    }
}

// Selection happens as the touch begins, so the empty update and end handlers leave nothing
// undone.
void cFXUnitButton::BeginGesture(QPoint)
{
    Select();
}

void cFXUnitButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        Select();
    }
}

void cFXUnitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = cScreenScaling::GetScalingFactor();
    const QPixmap& face = mOn ? mOnPixmap : mOffPixmap;
    if (!face.isNull())
    {
        // The drawn size comes from the pixmap's own size times the factor, not from the widget's
        // size.
        painter.drawPixmap(QRect(0, 0, int(face.width() * scale), int(face.height() * scale)), face);
    }
    // An empty slot shows the bare face. At a factor of 1.5 the logo's corner lands at 43, 7.
    if (mFXUnitType != FX_UNIT_EMPTY_RACK && !mLogoPixmap.isNull())
    {
        painter.drawPixmap(QRect(int(29 * scale), int(5 * scale), int(mLogoPixmap.width() * scale),
                                 int(mLogoPixmap.height() * scale)),
                           mLogoPixmap);
    }
}
