#pragma once

// One key (or GPIO output) of the touch screen's copy of an IP controller's settings, as the
// soft-key pages see it. Its home setting lives here but belongs to the controller UI manager: it
// is read and replaced only under the manager's mutex, on the GUI or the syscall thread. What QML
// shows (the base's copy) is refreshed on the GUI thread by a queued call after each replacement,
// so QML never reads a setting being written. Writes go to the manager, which stores a copy here.
// Owned by its layer data (Qt parent); GUI thread apart from the home setting.
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"

#include "JVNet/Core/Types.h"

#include <memory>

class cIPCtlrUILayerData;
class cIPCtlrUIManager;
class cSoftSetting;

class cIPCtlrSoftKey : public cSoftKey
{
    Q_OBJECT
    Q_PROPERTY(int layer READ GetLayerProperty CONSTANT)
    Q_PROPERTY(int switchIndex READ GetSwitchIndexProperty CONSTANT)
public:
    enum eKind
    {
        SWITCH_ONLY = 0,
        LED_ONLY = 1,
        SWITCH_AND_LED = 2,
    };

    // For an LED-only key switchIndex is the LED's index.
    cIPCtlrSoftKey(int kind, UWORD layer, QString name, UWORD switchIndex, cIPCtlrUIManager* manager,
                   cIPCtlrUILayerData* parent);
    ~cIPCtlrSoftKey() override;

    // GUI thread: a snapshot of the home setting, owned by the key until the next call.
    const cSoftSetting* ReadSoftSetting() override;
    // GUI thread: hand the setting to the manager (the caller keeps it); the key's own snapshot is
    // never written back.
    void WriteSoftSwitchSetting(cSoftSetting* setting) override;
    void WriteSoftLEDSetting(cSoftSetting* setting) override;
    void WriteSoftSwitchAndLEDSetting(cSoftSetting* setting) override;

    // Under the manager's mutex, any thread: the home setting, and its replacement by a copy or by
    // the given one (taken over), after which the shown copy is refreshed on the GUI thread.
    const cSoftSetting& HomeSetting() const { return *mHome; }
    void SetHomeCopy(const cSoftSetting& setting);
    void SetSettingFromRemote(cSoftSetting* setting);

    int GetKind() const { return mKind; }
    UWORD GetLayer() const { return mLayer; }
    UWORD GetSwitchIndex() const { return mSwitchIndex; }

protected:
    // The controller set-up permission, not the surface keys' control permission.
    bool WritePermitted() const override;

private:
    int GetLayerProperty() const { return int(mLayer); }
    int GetSwitchIndexProperty() const { return int(mSwitchIndex); }
    bool IsOwnSnapshot(const cSoftSetting* setting) const { return setting != nullptr && setting == mSnapshot.get(); }
    void QueueReset();
    // GUI thread: shows a copy of the home setting.
    void ShowHome();

    const int mKind;
    const UWORD mLayer;
    const UWORD mSwitchIndex;
    cIPCtlrUIManager* const mManager;
    std::unique_ptr<cSoftSetting> mHome;
    // GUI thread only.
    std::unique_ptr<cSoftSetting> mSnapshot;
};
