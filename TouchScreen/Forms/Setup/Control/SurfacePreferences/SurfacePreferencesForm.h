#pragma once

// The back end of the Control tab's "Surface Prefs" page: four preferences the surface's bank
// switcher manager keeps (highlight on fader touch, the fader level on the strip displays, no sends
// on faders, single select), and the page's changes to the custom rotaries' functions and to the
// banks' layer link, made on the UI manager holder's objects. Made on first use by the Control tab's
// lazy holder with the screen's control data, on the GUI thread, where it lives; the tab calls
// DestroyDrivers before it goes. Every change from the page needs the current user's control
// permission; one without it is refused and traced.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <QObject>
#include <QVariantMap>

#include <string>

class cRotaryDefinition;

class cSurfacePreferencesForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* faderTouchEnableSwitchDriver READ GetFaderTouchEnableSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* parameterOnLCDSwitchDriver READ GetParameterOnLCDSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* noSendsOnFadersSwitchDriver READ GetNoSendsOnFadersSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* singleSelectModeSwitchDriver READ GetSingleSelectModeSwitchDriver CONSTANT)
    Q_PROPERTY(bool controlAllowed READ IsControlAllowed NOTIFY controlAllowedChanged)
public:
    static constexpr const char* kTargetName = "Bank Switcher Manager";
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UWORD kFaderTouchEnableParameter = 0x1021;
    static constexpr UWORD kParameterOnLCDParameter = 0x1020;
    static constexpr UWORD kNoSendsOnFadersParameter = 0x1011;
    static constexpr UWORD kSingleSelectParameter = 0x101F;

    cSurfacePreferencesForm(const cControlData& controlData, QObject* parent);
    ~cSurfacePreferencesForm() override;

    // The four links again, with the given remove flag.
    void CreateStaticAssignments(UBYTE remove);
    // The four drivers' net objects; again, nothing.
    void DestroyDrivers();

    const std::string& GetTargetName() const { return mTargetName; }
    cQtBooleanSwitchDriver* GetFaderTouchEnableSwitchDriver() const { return mFaderTouch; }
    cQtBooleanSwitchDriver* GetParameterOnLCDSwitchDriver() const { return mParameterOnLCD; }
    cQtBooleanSwitchDriver* GetNoSendsOnFadersSwitchDriver() const { return mNoSends; }
    cQtBooleanSwitchDriver* GetSingleSelectModeSwitchDriver() const { return mSingleSelect; }
    bool IsControlAllowed() const;

    // The page's presses, each refused with a trace without the control permission: a switch of
    // this page inverted; both banks' layer link set to the opposite of "both linked"; a custom
    // rotary's function, which for a first "Send Level" also takes the chooser's channel.
    Q_INVOKABLE bool toggle(QObject* Driver);
    Q_INVOKABLE bool toggleLayerLink();
    Q_INVOKABLE bool setRotaryMode(QObject* Definition, int Mode, int SendType, int SendNumber);
    Q_INVOKABLE bool setRotarySendChannel(QObject* Definition, int SendType, int SendNumber);
    // A custom rotary's send channel as {type, number}; empty for an object that is not one.
    Q_INVOKABLE QVariantMap sendChannelOf(QObject* Definition) const;

public slots:
    void LeftBankLinkSwitchStateChanged(UBYTE State);
    void RightBankLinkSwitchStateChanged(UBYTE State);
    void BankLinkSwitchStateChanged(eBank Bank, bool State);

signals:
    void controlAllowedChanged();

private:
    cQtBooleanSwitchDriver* MakeSwitch(const char* name);
    static cRotaryDefinition* AsDefinition(QObject* object);

    const std::string mTargetName;
    cQtBooleanSwitchDriver* mFaderTouch = nullptr;
    cQtBooleanSwitchDriver* mParameterOnLCD = nullptr;
    cQtBooleanSwitchDriver* mNoSends = nullptr;
    cQtBooleanSwitchDriver* mSingleSelect = nullptr;
    bool mDestroyed = false;
};
