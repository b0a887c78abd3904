#pragma once

// The back end of the QML automatic mic mixer page of one screen: the four mixers' switches, the
// 64 channels' controls in eight blocks, the setup and input-assign views, and a NOM-mode driver
// of its own that tells the channels the mode. When the touch screen's AMM manager reports a new
// count or new assignments, every channel shows its slot again and relinks. Also says whether
// the current user may use the controls and the setup. Made on the GUI thread with the screen's
// control data by a screen that shows the page, which calls DestroyDrivers before deleting it;
// all of it runs there. The manager's signals arrive queued; no lock.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMChannelBlock.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMInputAssignFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMSetupFormBackend.h"

#include <QObject>
#include <QPointer>

class cQtBooleanSwitchDriver;

class cAMMFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cAMMSetupFormBackend* setupFormBackend READ GetSetupFormBackend CONSTANT)
    Q_PROPERTY(cAMMInputAssignFormBackend* inputAssignFormBackend READ GetInputAssignFormBackend CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cAMMControls>* ammControls READ GetAMMControls CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cAMMChannelBlock>* ammBlocks READ GetAMMBlocks CONSTANT)
    Q_PROPERTY(bool controlsPermission READ HasControlsPermission NOTIFY permissionsChanged)
    Q_PROPERTY(bool setupPermission READ HasSetupPermission NOTIFY permissionsChanged)
public:
    static constexpr int kNumberOfMixers = 4;
    static constexpr int kNumberOfBlocks = 8;
    // How long the drivers' release waits for their queued links at most.
    static constexpr int kBuilderWaitMilliseconds = 2000;

    cAMMFormBackend(const cControlData& data, QObject* parent);
    ~cAMMFormBackend() override;

    void CreateUI();
    // Links the NOM-mode driver.
    void CreateAssignments();
    // Every driver of the page, its blocks' and its setup view's; harmless twice.
    void DestroyDrivers();
    void AboutToShowForm() {}
    void AboutToHideForm() {}

    cAMMSetupFormBackend* GetSetupFormBackend() { return mSetup.Resolve(); }
    cAMMInputAssignFormBackend* GetInputAssignFormBackend() const { return mInputAssign; }
    QQmlObjectListModel<cAMMControls>* GetAMMControls() const { return mAMMControls; }
    QQmlObjectListModel<cAMMChannelBlock>* GetAMMBlocks() const { return mAMMBlocks; }
    cQtBooleanSwitchDriver* GetNOMModeDriver() const { return mNOMMode; }
    bool HasControlsPermission() const;
    bool HasSetupPermission() const;

signals:
    void permissionsChanged();

private:
    // Every channel shows its slot again: after a count or an assignment change.
    void Resync();
    void NOMModeChanged(bool nomMode);

    QPointer<cUIAutoMicMixerManager> mManager;
    Lazy<cAMMSetupFormBackend> mSetup;
    // Not a child: deleted later, after the page's QML has let go of it.
    QPointer<cAMMInputAssignFormBackend> mInputAssign;
    QQmlObjectListModel<cAMMControls>* const mAMMControls;
    QQmlObjectListModel<cAMMChannelBlock>* const mAMMBlocks;
    cQtBooleanSwitchDriver* mNOMMode = nullptr;
    bool mDestroyed = false;
};
