#pragma once

// The back end of the Config tab's "Mixer Config" page: the counts of the console's buses (mono
// counts in pairs), the PAFL count, the main mix mode and the LR flag, filled from the mixer
// configuration the stage-box discovery object holds and checked against the bus and FX limits;
// a confirmed Apply keeps the mix settings across the change: the system marked busy, the current
// settings stored by the scene client, the configuration sent, the change awaited, the settings
// recalled and the main strips renamed if the mode or LR flag changed. Each wait of that sequence
// gives up after a time-out: traced, the stored settings recalled, back to idle and reloaded.
// Made on first use by the Config tab's back end, its Qt child; GUI thread only. Its drivers are
// local value holders (no links); DestroyDrivers releases their net objects.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class cQtSignalSlotContinuousControllerDriver;
class cSceneManagerIntermediateClient;
class cSystemBusyStatusClient;

class cMixerConfigForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* monoGroupsDriver READ GetMonoGroupsDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stereoGroupsDriver READ GetStereoGroupsDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* monoFxDriver READ GetMonoFxDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stereoFxDriver READ GetStereoFxDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* monoAuxDriver READ GetMonoAuxDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stereoAuxDriver READ GetStereoAuxDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* monoMatrixDriver READ GetMonoMatrixDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stereoMatrixDriver READ GetStereoMatrixDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stereoPAFLDriver READ GetStereoPAFLDriver CONSTANT)
    Q_PROPERTY(QString mixesRemaining READ GetMixesRemaining NOTIFY mixesRemainingChanged)
    Q_PROPERTY(QString fxRemaining READ GetFxRemaining NOTIFY fxRemainingChanged)
    Q_PROPERTY(bool stereoLRChannels READ GetStereoLRChannels WRITE setStereoLRChannels NOTIFY stereoLRChannelsChanged)
    Q_PROPERTY(bool mainMixModeNone READ GetMainMixModeNone WRITE setMainMixModeNone NOTIFY mainMixModeNoneChanged)
    Q_PROPERTY(bool validConfiguration READ GetValidConfiguration WRITE setValidConfiguration NOTIFY validConfigurationChanged)
    Q_PROPERTY(bool savedConfiguration READ GetSavedConfiguration WRITE setSavedConfiguration NOTIFY savedConfigurationChanged)
    Q_PROPERTY(bool applyEnabled READ GetApplyEnabled WRITE setApplyEnabled NOTIFY applyEnabledChanged)
    Q_PROPERTY(bool cancelEnabled READ GetCancelEnabled WRITE setCancelEnabled NOTIFY cancelEnabledChanged)
    Q_PROPERTY(bool isBusy READ IsBusy NOTIFY busyChanged)
    Q_PROPERTY(QObject* mainMixModeDriver READ GetMainMixModeDriverObject CONSTANT)
    // The current user's CONFIG permission, which every control of the page needs.
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
public:
    enum eMixerConfigApplyState
    {
        IDLE = 0,
        STORING_CURRENT_SETTINGS = 1,
        CURRENT_SETTINGS_STORED = 2,
        CONFIGURATION_SENT = 3,
        CONFIGURATION_CHANGED = 4,
        RECALLING_CURRENT_SETTINGS = 5,
        CURRENT_SETTINGS_RECALLED = 6,
    };
    Q_ENUM(eMixerConfigApplyState)

    enum eCount
    {
        MONO_GROUPS,
        STEREO_GROUPS,
        MONO_FX,
        STEREO_FX,
        MONO_AUX,
        STEREO_AUX,
        MONO_MATRIX,
        STEREO_MATRIX,
        STEREO_PAFL,
        NUMBER_OF_COUNTS
    };
    static constexpr int NUMBER_OF_MAIN_MIX_MODES = 6;
    static constexpr int kApplyStateTimeoutMilliseconds = 30000;
    static constexpr UBYTE kReadInterval = 50;

    // The scene and busy clients null: the UI manager holder's.
    cMixerConfigForm(const cControlData& controlData, QObject* parent,
                     cSceneManagerIntermediateClient* sceneClient = nullptr,
                     cSystemBusyStatusClient* busyClient = nullptr);
    ~cMixerConfigForm() override;

    static QStringList MainMixModeStrings();
    static QList<nMixerConfig::eMainMixMode> MainMixModes();

    void InitialiseComponents();
    void ValidateConfiguration();
    void DoMixerConfigTask();
    void SetMixerConfigApplyState(eMixerConfigApplyState state);
    void ResetMainMixNamesIfNecessary();
    void DestroyDrivers();
    // For tests: each wait's time-out.
    void SetApplyStateTimeout(int milliseconds) { mStateTimer.setInterval(milliseconds); }

    cQtSignalSlotContinuousControllerDriver* GetDriver(eCount count) const { return mDrivers[count]; }
    cQtSignalSlotContinuousControllerDriver* GetMonoGroupsDriver() const { return mDrivers[MONO_GROUPS]; }
    cQtSignalSlotContinuousControllerDriver* GetStereoGroupsDriver() const { return mDrivers[STEREO_GROUPS]; }
    cQtSignalSlotContinuousControllerDriver* GetMonoFxDriver() const { return mDrivers[MONO_FX]; }
    cQtSignalSlotContinuousControllerDriver* GetStereoFxDriver() const { return mDrivers[STEREO_FX]; }
    cQtSignalSlotContinuousControllerDriver* GetMonoAuxDriver() const { return mDrivers[MONO_AUX]; }
    cQtSignalSlotContinuousControllerDriver* GetStereoAuxDriver() const { return mDrivers[STEREO_AUX]; }
    cQtSignalSlotContinuousControllerDriver* GetMonoMatrixDriver() const { return mDrivers[MONO_MATRIX]; }
    cQtSignalSlotContinuousControllerDriver* GetStereoMatrixDriver() const { return mDrivers[STEREO_MATRIX]; }
    cQtSignalSlotContinuousControllerDriver* GetStereoPAFLDriver() const { return mDrivers[STEREO_PAFL]; }
    cQtListBoxBackend<nMixerConfig::eMainMixMode>* GetMainMixModeDriver() const { return mMainMixMode; }
    QObject* GetMainMixModeDriverObject() const;
    const QString& GetMixesRemaining() const { return mMixesRemaining; }
    const QString& GetFxRemaining() const { return mFxRemaining; }
    bool GetStereoLRChannels() const { return mStereoLRChannels; }
    bool GetMainMixModeNone() const { return mMainMixModeNone; }
    bool GetValidConfiguration() const { return mValidConfiguration; }
    bool GetSavedConfiguration() const { return mSavedConfiguration; }
    bool GetApplyEnabled() const { return mApplyEnabled; }
    bool GetCancelEnabled() const { return mCancelEnabled; }
    bool IsBusy() const { return mApplyState != IDLE; }
    bool HavePermission() const { return mHavePermission; }
    eMixerConfigApplyState GetApplyState() const { return mApplyState; }
    bool IsApplyPending() const { return mApplyPending; }
    const sMixerConfigurationSettings& GetEditedConfiguration() const { return mEdited; }

    Q_INVOKABLE void applyButtonTouched();
    Q_INVOKABLE void cancelButtonTouched() { InitialiseComponents(); }
    Q_INVOKABLE void combinedButtonTouched() { ValidateConfiguration(); }
    Q_INVOKABLE void individualButtonTouched() { ValidateConfiguration(); }

public slots:
    void setMixesRemaining(int remaining);
    void setFxRemaining(int remaining);
    void setMixesRemaining(const QString& remaining);
    void setFxRemaining(const QString& remaining);
    void setStereoLRChannels(bool on);
    void setMainMixModeNone(bool none);
    void setValidConfiguration(bool valid);
    void setSavedConfiguration(bool saved);
    void setApplyEnabled(bool enabled);
    void setCancelEnabled(bool enabled);
    void ValueChanged(int) { ValidateConfiguration(); }
    void valueChanged() { ValidateConfiguration(); }
    void FieldChanged() { ValidateConfiguration(); }
    void CancelButtonClicked() { InitialiseComponents(); }
    void MixerConfigurationChanged();
    void SystemBusyNotification(bool busy);
    void SceneAutoUpdateStatusChangedSlot(bool on);
    void ScenePreviewModeStatusChangedSlot(bool on);
    void CurrentSettingsStored();
    void SceneCurrentSettingsRecalled();

signals:
    void mixesRemainingChanged(QString remaining);
    void fxRemainingChanged(QString remaining);
    void stereoLRChannelsChanged(bool on);
    void validConfigurationChanged(bool valid);
    void savedConfigurationChanged(bool saved);
    void applyEnabledChanged(bool enabled);
    void cancelEnabledChanged(bool enabled);
    void busyChanged();
    void mainMixModeNoneChanged(bool none);
    void havePermissionChanged(bool havePermission);

private:
    void CreateUI();
    bool IsSystemBusy() const;
    bool MayApply() const;
    bool HasConfigPermission() const;
    void ApplyStateTimedOut();
    void MainMixModePicked();
    void PermissionChanged(bool allowed, nPermissions::eUserPermissions permission);

    cSceneManagerIntermediateClient* mSceneClient;
    cSystemBusyStatusClient* mBusyClient;
    cQtSignalSlotContinuousControllerDriver* mDrivers[NUMBER_OF_COUNTS] = {};
    cQtListBoxBackend<nMixerConfig::eMainMixMode>* mMainMixMode = nullptr;
    sMixerConfigurationSettings mEdited;
    sMixerConfigurationSettings mPrevious;
    QString mMixesRemaining;
    QString mFxRemaining;
    bool mStereoLRChannels = false;
    bool mMainMixModeNone = false;
    bool mValidConfiguration = false;
    bool mSavedConfiguration = false;
    bool mApplyEnabled = false;
    bool mCancelEnabled = false;
    bool mValid = false;
    bool mChanged = false;
    bool mApplyPending = false;
    bool mSceneAutoUpdate = false;
    bool mScenePreview = false;
    bool mDriversDestroyed = false;
    bool mHavePermission = true;
    // A loaded mode the list does not offer (5.1), kept until the user picks one; NONE when unused.
    bool mKeepLoadedMode = false;
    nMixerConfig::eMainMixMode mLoadedMode = nMixerConfig::NONE;
    eMixerConfigApplyState mApplyState = IDLE;
    QMetaObject::Connection mStoredConnection;
    QMetaObject::Connection mRecalledConnection;
    // One wait of the apply sequence at a time.
    QTimer mStateTimer;
};
