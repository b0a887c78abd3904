#pragma once

// The back end of the Config tab's "Input Stereos" page: inputs 1 to 64 in pairs, each declared
// mono or stereo by a switch, filled from the input configuration the stage-box discovery object
// holds and sent as one input configuration (pairs 32 to 47 have no switch and always go as the
// engine has them). A change made elsewhere over pending edits asks the page to ask the user; kept
// edits are then laid over the new configuration pair by pair. An apply the user confirmed while the
// system turned busy is held and goes once the system is idle, unless Cancel or a reload drops it
// first: the confirmation's Yes is never lost with only a trace. Made on first use by the Config
// tab's back end, its Qt child; GUI thread only. Its switches are local value holders (no net
// object, no links); DestroyDrivers releases them.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "JVNet/Core/UserPermissions.h"

#include <QObject>

class cSceneManagerIntermediateClient;
class cSystemBusyStatusClient;

class cStereoConfigFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QObject* inputStereoSwitches READ GetInputStereoSwitchesObject CONSTANT)
    Q_PROPERTY(bool isDirty READ IsDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
    // What the page's Apply and Cancel also follow; null without a UI manager holder.
    Q_PROPERTY(QObject* systemBusyStatus READ GetBusyClientObject CONSTANT)
    Q_PROPERTY(QObject* sceneManagerClient READ GetSceneClientObject CONSTANT)
public:
    static constexpr int kNumberOfSwitches = 32;
    static constexpr UBYTE kReadInterval = 50;

    // The scene and busy clients null: the UI manager holder's.
    cStereoConfigFormBackend(const cControlData& controlData, QObject* parent,
                             cSceneManagerIntermediateClient* sceneClient = nullptr,
                             cSystemBusyStatusClient* busyClient = nullptr);
    ~cStereoConfigFormBackend() override;

    void InitialiseComponents();
    void ConnectUISwitches();
    // Harmless to repeat.
    void DestroyDrivers();

    QQmlObjectListModel<cQtBooleanSwitchDriver>* GetInputStereoSwitches() const { return mSwitches; }
    cQtBooleanSwitchDriver* GetSwitch(int pair) const;
    bool IsDirty() const { return mIsDirty; }
    // An apply waiting for the system to be idle.
    bool IsApplyPending() const { return mApplyPending; }
    bool HavePermission() const { return mHavePermission; }
    const sInputConfigurationSettings& GetEditedConfiguration() const { return mEdited; }

    // The user answered "Yes" to "Configuration Changed": the engine's new configuration with only
    // the pairs the user toggled (against the configuration the edits began from) laid over it.
    Q_INVOKABLE void keepChanges();

public slots:
    void applyChanges();
    void reset();
    void StateChanged(bool on);
    void InputConfigurationChanged();

signals:
    void isDirtyChanged();
    void configChanged();
    void havePermissionChanged(bool havePermission);

private:
    QObject* GetInputStereoSwitchesObject() const { return mSwitches; }
    QObject* GetBusyClientObject() const;
    QObject* GetSceneClientObject() const;
    bool IsSystemBusy() const;
    void SystemBusyChanged(bool busy);
    // Sends the edited configuration, with pairs 32 to 47 as the engine has them now.
    void SendEdited();
    void PermissionChanged(bool allowed, nPermissions::eUserPermissions permission);
    // The switches show the edited configuration; isDirty follows it against the engine's.
    void ShowEdited();
    void UpdateDirty();

    cSceneManagerIntermediateClient* mSceneClient;
    cSystemBusyStatusClient* mBusyClient;
    QQmlObjectListModel<cQtBooleanSwitchDriver>* mSwitches = nullptr;
    sInputConfigurationSettings mEdited;
    // The engine's configuration the edits began from: a pair differing from it was toggled.
    sInputConfigurationSettings mBase;
    bool mIsDirty = false;
    bool mApplyPending = false;
    bool mHavePermission = true;
    // Set while the switches are written from the edited configuration, so that their echoes
    // change nothing.
    bool mShowing = false;
    bool mDriversDestroyed = false;
};
