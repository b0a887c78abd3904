#pragma once

// The common base of the FX front panels: one QWidget form per effect type that paints the effect's
// picture and binds each of its controls, through a driver, to one parameter of the unit's FX
// manager (or the unit's intermediate for it). It fixes the panel's size, names the panel and its
// drivers after the unit and the effect, and paints the background. GUI thread; the drivers are
// made under the message-poll lock by their wrappers. The unit is not owned and outlives the panel.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QImage>

class cFXLibraryScroller;
class cFXUnit;
class cPermissionBlockingWidget;
class cTextDisplay;
class cUserControlDriverWrapper;
class QPaintEvent;
struct sFontStyle;

class cFXControlUnitBase : public cFormBase
{
    Q_OBJECT
public:
    static constexpr int kNameLength = 64;
    static constexpr const char* kPinnedProperty = "fxExternalControlPinned";

    cFXControlUnitBase(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit, eFXUnitType type);
    // Only the panels are made.
    ~cFXControlUnitBase() override = 0;

    // A new program of the same effect type: the panel brings its own derived state in line.
    virtual void ResetControlUnit() {}
    virtual void CreateBackgroundPixmap(QImage image);

    const char* GetUnitName() const { return mUnitName; }
    eFXUnitType GetFXUnitType() const { return mFXUnitType; }
    cFXUnit* GetFXUnit() const { return mFXUnit; }
    const QImage& GetBackgroundImage() const { return mBackgroundImage; }

    // The driver name of a panel object, "<unit name> <unit number + 1> <what> <number>", behind the
    // screen's prefix; false, traced, when it does not fit.
    bool FormatDriverName(char* buffer, const char* what, int number) const;
    // The driver of FX parameter index on control, made and linked as every panel does: range and
    // format from the program's definition, linked to what the unit names. With checkFixed, a
    // parameter the program holds fixed is kept from the external controllers. Null, traced, when
    // the panel has no unit or the name does not fit.
    cUserControlDriverWrapper* CreateParameterDriver(UWORD index, cUserControl* control, bool checkFixed,
                                                     cUserControl::eContinuousControllerType type =
                                                         cUserControl::LINEAR);
    // The same under driver number number (not index + 1), in format when one is given (else the
    // parameter's own).
    cUserControlDriverWrapper* CreateParameterDriver(UWORD index, int number, cUserControl* control,
                                                     const cJVCCFormat* format,
                                                     cUserControl::eContinuousControllerType type, bool checkFixed);

    // What the creator does after construction: every panel but the empty rack's gets an overlay
    // for the rack-FX-parameter permission; while it blocks, no external controller keeps hold of a
    // control of the panel. Null for the empty rack.
    static cPermissionBlockingWidget* InstallPermissionOverlay(cFXControlUnitBase* panel);
    cPermissionBlockingWidget* GetPermissionOverlay() const { return mPermissionOverlay; }
    // A new program of the unit: true when its effect is this panel's, which then resets itself;
    // false when the caller is to replace the panel.
    bool ResetIfSameEffect();

    // A control kept from the external controllers for good (its parameter is fixed by the
    // program), as against one suspended only while the permission overlay blocks the panel.
    void Pin(cUserControl* control, bool pinned);
    static bool IsPinned(const cUserControl* control);

    cTextDisplay* GetReceivePointNameDisplay() const { return mReceivePointNameDisplay; }
    cFXLibraryScroller* GetLibraryScroller() const { return mLibraryScroller; }
    cUserControlDriverWrapper* GetLibraryDriver() const { return mLibraryDriver; }

public slots:
    void Resize();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The start of every panel's CreateComponents: the display of the source feeding the unit, in
    // the panel's name style and following the unit; the library scroller in its own style and the
    // scroller's driver, linked to nothing, that lets the external controller turn it.
    void CreateCommonComponents(const sFontStyle& nameStyle, const sFontStyle& scrollerStyle);

private:
    char mUnitName[kNameLength] = {};
    const eFXUnitType mFXUnitType;
    cFXUnit* const mFXUnit;
    QImage mBackgroundImage;
    cTextDisplay* mReceivePointNameDisplay = nullptr;
    cFXLibraryScroller* mLibraryScroller = nullptr;
    cUserControlDriverWrapper* mLibraryDriver = nullptr;
    cPermissionBlockingWidget* mPermissionOverlay = nullptr;
};
