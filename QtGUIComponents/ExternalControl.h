#pragma once

// The hardware rotary beside one screen as QML's bindable controls see it
// ("ExternalControl"), and the LED on the surface that says whether a control
// of the screen is bound to it. In this program no QML control binds it: the
// connect calls are taken and ignored, and the LED follows the screen's
// external-controller manager. Made per screen by the UI manager holder on the
// GUI thread, which calls DestroyDrivers before deleting it; the LED driver is
// its QObject child. No lock of its own.
#include "Common/Misc/TouchScreenPosition.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QJSValue>

class cExternalControllerManagerBase;

class cExternalControl : public cQtSignalSlotContinuousControllerDriver
{
    Q_OBJECT
public:
    // The surface's screen LED object (behind the surface's prefix) and its state parameter.
    static constexpr const char* kLeftLEDObject = "Control Surface Left Screen TFT LED";
    static constexpr const char* kRightLEDObject = "Control Surface Right Screen TFT LED";
    static constexpr UWORD kLEDParameter = 4096;

    cExternalControl(nTouchScreen::ePosition position, QObject* parent);

    nTouchScreen::ePosition GetPosition() const { return mPosition; }
    cQtBooleanSwitchDriver* GetLEDDriver() const { return mLEDDriver; }
    bool IsDestroyed() const { return mDestroyed; }
    void DestroyDrivers();

public slots:
    void connectControl(UWORD Value, UWORD Min, UWORD Max, bool LevelType, QJSValue disconnectCallback);
    void connectDeltaControl(UWORD Value, UWORD Min, UWORD Max, bool LevelType, QJSValue disconnectCallback);
    void disconnectControl();
    // The LED shows whether the screen's external-controller manager holds a widget.
    void updateLED();

private:
    cExternalControllerManagerBase* ScreenManager() const;

    const nTouchScreen::ePosition mPosition;
    bool mDestroyed = false;
    cQtBooleanSwitchDriver* mLEDDriver;
};
