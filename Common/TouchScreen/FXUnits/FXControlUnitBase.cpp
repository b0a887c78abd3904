/*
 * Builds the shared part of an effect panel: its name, size and background, its source display,
 * library scroller and drivers, and the rule for when external controllers may take a control. The
 * unit name composed in the constructor goes into each driver name, and the unit pointer, which
 * may be null, decides whether parameter drivers can be made. Whether a control is open to
 * controllers depends on two states, the pin stored on the control and the visibility of the
 * permission overlay, and both Pin and eventFilter combine them. InstallPermissionOverlay has to
 * run before the overlay half has any effect.
 */
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"

#include <QPainter>

#include <cstdio>

cFXControlUnitBase::cFXControlUnitBase(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit,
                                       eFXUnitType type)
    : cFormBase(parentForm), mFXUnitType(type), mFXUnit(fxUnit)
{
    setFixedSize(cFXGUIIdentity::GetFXSize());
    // Held in a local so that the bytes constData points to stay alive through the formatting
    // below.
    const QByteArray typeName = QString(cFXGUIIdentity::GetSFXUnitType(type).mName).toLocal8Bit();
    const int written = std::snprintf(mUnitName, sizeof(mUnitName), "%s %s", controlName != nullptr ? controlName : "",
                                      typeName.constData());
    // snprintf returns the length the full text needed, so 63 characters fit and 64 or more were
    // cut. A cut name is still used, unlike a driver name, which is refused.
    if (written >= int(sizeof(mUnitName)))
    {
        DEBUG_ERR_TRACE("FX panel name cut to %d characters: %s", kNameLength - 1, mUnitName);
    }
    // Unit numbers are shown from one: unit 2 gives 3, and 0 is left to mean that the panel has no
    // unit.
    const int number = fxUnit != nullptr ? int(fxUnit->GetFXUnitNumber()) + 1 : 0;
    setObjectName(QStringLiteral("FXControlUnitBase:%1:%2").arg(QString::fromLocal8Bit(mUnitName)).arg(number));
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The destructor is pure virtual in the class, yet every derived destructor calls it, so it still
// needs this body.
cFXControlUnitBase::~cFXControlUnitBase() = default;

void cFXControlUnitBase::CreateBackgroundPixmap(QImage image)
{
    // Only stores the picture; it appears at the next paint event, and nothing here requests one.
    mBackgroundImage = image;
}

void cFXControlUnitBase::Resize()
{
    setFixedSize(cFXGUIIdentity::GetFXSize());
}

void cFXControlUnitBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mBackgroundImage.isNull())
    {
        return;
    }
    // The whole picture is stretched over the whole panel, whatever its own size.
    // WA_OpaquePaintEvent tells Qt not to erase first, so the drawing has to reach every edge.
    painter.drawImage(QRect(0, 0, width(), height()), mBackgroundImage, mBackgroundImage.rect());
}

// The buffer must hold kNameLength bytes and is left untouched on failure. With unit name "Panel
// Reverb", unit number 2, what "ParamControl" and number 5, the text before the prefix is "Panel
// Reverb 3 ParamControl 5".
bool cFXControlUnitBase::FormatDriverName(char* buffer, const char* what, int number) const
{
    char name[kNameLength];
    const int unit = mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) + 1 : 0;
    const int written = std::snprintf(name, sizeof(name), "%s %d %s %d", mUnitName, unit, what, number);
    if (written < 0 || written >= int(sizeof(name)))
    {
        DEBUG_ERR_TRACE("FX panel driver name too long: %s %d %s %d", mUnitName, unit, what, number);
        return false;
    }
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    std::snprintf(buffer, kNameLength, "%s", prefixed.Text());
    return true;
}

cUserControlDriverWrapper* cFXControlUnitBase::CreateParameterDriver(UWORD index, cUserControl* control,
                                                                     bool checkFixed,
                                                                     cUserControl::eContinuousControllerType type)
{
    // Parameter 0 becomes driver number 1, and the null format selects the parameter's own.
    return CreateParameterDriver(index, int(index) + 1, control, nullptr, type, checkFixed);
}

cUserControlDriverWrapper* cFXControlUnitBase::CreateParameterDriver(UWORD index, int number, cUserControl* control,
                                                                     const cJVCCFormat* format,
                                                                     cUserControl::eContinuousControllerType type,
                                                                     bool checkFixed)
{
    char name[kNameLength];
    // The name is formatted last, so a missing unit or control is caught first and nothing has
    // been allocated when this returns null.
    if (mFXUnit == nullptr || control == nullptr || !FormatDriverName(name, "ParamControl", number))
    {
        DEBUG_ERR_TRACE("%s: no driver for FX parameter %d", mUnitName, int(index));
        return nullptr;
    }
    const eJVFXProgramType program = eJVFXProgramType(mFXUnit->GetProgramType());
    // The index is limited before it is narrowed to a byte; otherwise 256 would wrap round to
    // parameter 0.
    const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(program, UBYTE(qMin<UWORD>(index, 255)));
    const sJVFXParameterType& range = cFXProgramDefine::GetParameterType(parameter);
    auto* const driver = new cUserControlDriverWrapper(
        format != nullptr ? format : cFXCCFormat::GetJVCCFormat(range.mFormat), control, name, range.mMinimum,
        range.mMaximum, false, GetExternalControllerManager(), type);
    char target[cFXUnit::kLinkNameLength];
    mFXUnit->GetFXCCNameToLinkTo(target, index);
    // Range and value are linked to the same target under separate parameter numbers, both derived
    // from the index.
    driver->LinkRange(target, mFXUnit->GetFXCCRangeParamToLinkTo(index), 0);
    driver->Link(target, mFXUnit->GetFXCCValueParamToLinkTo(index), 0, true);
    // This only ever sets a pin. A control whose parameter is not fixed keeps whatever pin state
    // it had.
    if (checkFixed && parameter.mControlMode == kJVFXControlModeFixed)
    {
        Pin(control, true);
    }
    return driver;
}

void cFXControlUnitBase::CreateCommonComponents(const sFontStyle& nameStyle, const sFontStyle& scrollerStyle)
{
    const cAudioReceivePoint* const first = mFXUnit != nullptr ? mFXUnit->GetFirstAudioReceivePoint() : nullptr;
    mReceivePointNameDisplay =
        new cTextDisplay(first != nullptr ? first->GetSendPointsParentBasedName() : QString(), nameStyle, this);
    mReceivePointNameDisplay->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A channel's name, or the notice that there is none, as long as it comes: drawn whole, smaller.
    mReceivePointNameDisplay->SetShrinkToFit(true);
    // The text given at construction is only the name at that moment; this connection carries
    // later changes of the source.
    if (mFXUnit != nullptr)
    {
        connect(mFXUnit, &cFXUnit::FirstReceivePointNameChanged, mReceivePointNameDisplay, &cTextDisplay::TextChanged);
    }
    // The unit's current type takes precedence, and the panel's own type serves only when there is
    // no unit.
    mLibraryScroller = new cFXLibraryScroller(GetFlags(), this, mFXUnit,
                                              mFXUnit != nullptr ? mFXUnit->GetSFXUnitType().mType : mFXUnitType,
                                              scrollerStyle);
    // Composed here because the unit number comes last, as in "Panel Reverb Library Driver 3", an
    // order FormatDriverName does not produce.
    char name[kNameLength];
    const int unit = mFXUnit != nullptr ? int(mFXUnit->GetFXUnitNumber()) + 1 : 0;
    const int written = std::snprintf(name, sizeof(name), "%s Library Driver %d", mUnitName, unit);
    if (written < 0 || written >= int(sizeof(name)))
    {
        DEBUG_ERR_TRACE("FX panel driver name too long: %s Library Driver %d", mUnitName, unit);
        // The display and the scroller already exist at this point, but GetLibraryDriver stays
        // null.
        return;
    }
    // Static, so the address handed to the driver remains valid after this method returns; all
    // panels share the one format.
    static const cJVCCFormat kPlainNumber(cJVCCFormat::NO_UNITS);
    const sScreenObjectName prefixed = ApplyPrefix(GetPosition(), name);
    mLibraryDriver = new cUserControlDriverWrapper(&kPlainNumber, mLibraryScroller, prefixed.Text(), 0,
                                                   UWORD(cFXLibraryScroller::kRange), false,
                                                   GetExternalControllerManager(), cUserControl::DELTA);
}

cPermissionBlockingWidget* cFXControlUnitBase::InstallPermissionOverlay(cFXControlUnitBase* panel)
{
    // Calling this again returns the existing overlay instead of stacking a second one. The empty
    // rack never gets one, so null comes back for it.
    if (panel == nullptr || panel->mFXUnitType == FX_UNIT_EMPTY_RACK || panel->mPermissionOverlay != nullptr)
    {
        return panel != nullptr ? panel->mPermissionOverlay : nullptr;
    }
    panel->mPermissionOverlay = new cPermissionBlockingWidget(panel, panel, nPermissions::RACK_FX_PARAMETERS);
    // The panel watches its overlay's events from here on, which is how eventFilter learns that
    // blocking starts or ends.
    panel->mPermissionOverlay->installEventFilter(panel);
    return panel->mPermissionOverlay;
}

bool cFXControlUnitBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPermissionOverlay && mPermissionOverlay != nullptr &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    {
        // While the overlay blocks, no external controller may take a control under it (the library
        // scroller too): one bound lets go. When it lifts, each control is as it was, pinned ones
        // staying kept from the controllers.
        const bool blocking = event->type() == QEvent::Show;
        // The search is recursive, so controls nested in child widgets are covered too. It sees
        // only those that exist when the overlay changes; Pin checks the overlay for itself.
        for (cUserControl* const control : findChildren<cUserControl*>())
        {
            if (blocking)
            {
                control->PublicRequestDisconnection();
            }
            control->SetExternalControlSuspended(blocking || IsPinned(control));
        }
    }
    // The event is observed, not consumed: the base class decides whether it goes on to the
    // overlay.
    return cFormBase::eventFilter(watched, event);
}

void cFXControlUnitBase::Pin(cUserControl* control, bool pinned)
{
    if (control == nullptr)
    {
        return;
    }
    // The pin lives on the control as a dynamic property, so the panel keeps no list that could go
    // stale, and a control that was never pinned reads as false.
    control->setProperty(kPinnedProperty, pinned);
    // Under a blocking overlay it stays suspended until the overlay lifts.
    const bool blocked = mPermissionOverlay != nullptr && mPermissionOverlay->isVisible();
    control->SetExternalControlSuspended(pinned || blocked);
}

bool cFXControlUnitBase::IsPinned(const cUserControl* control)
{
    return control != nullptr && control->property(kPinnedProperty).toBool();
}

// Compares the type the unit has now with the type this panel was built for, which never changes.
// Without a unit the answer is false and nothing is reset.
bool cFXControlUnitBase::ResetIfSameEffect()
{
    if (mFXUnit == nullptr || mFXUnit->GetSFXUnitType().mType != mFXUnitType)
    {
        return false;
    }
    ResetControlUnit();
    return true;
}
