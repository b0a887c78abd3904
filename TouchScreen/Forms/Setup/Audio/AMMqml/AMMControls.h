#pragma once

// One automatic mic mixer's own switches on the QML AMM page: best mic on and global bypass,
// each a driver linked to the touch screen's AMM manager for that mixer. GUI thread; owned by
// the page's back end, which links it once and calls DestroyDrivers before it goes. Driver values
// arrive queued from the message thread; no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cQtBooleanSwitchDriver;

class cAMMControls : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* bestMicOnSwitch READ GetBestMicOnSwitch CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* globalBypassSwitch READ GetGlobalBypassSwitch CONSTANT)
    Q_PROPERTY(int ammNumber READ GetAMMNumber CONSTANT)
public:
    static constexpr int kNumberOfMixers = 4;

    // A mixer beyond the four is traced: its drivers have no net objects and Link refuses.
    cAMMControls(UBYTE mixer, const cControlData& data, QObject* parent);
    ~cAMMControls() override;

    // False, with a trace, for a mixer beyond the four or once the drivers are gone.
    bool Link();
    // Harmless twice.
    void DestroyDrivers();

    int GetAMMNumber() const { return mMixer; }
    cQtBooleanSwitchDriver* GetBestMicOnSwitch() const { return mBestMicOn; }
    cQtBooleanSwitchDriver* GetGlobalBypassSwitch() const { return mGlobalBypass; }

private:
    const int mMixer;
    bool mDestroyed = false;
    cQtBooleanSwitchDriver* mBestMicOn = nullptr;
    cQtBooleanSwitchDriver* mGlobalBypass = nullptr;
};
