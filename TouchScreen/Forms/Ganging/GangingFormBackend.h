#pragma once

// The ganging page's back end: one gang driver per gang of the engine's
// "Channel Ganging", named after the screen, and a local copy of the gang
// being edited that reaches the engine only on apply. GUI thread only; made
// and released under the message-poll lock by the dialog's lazy holder, which
// calls DestroyDrivers (unregistering the drivers) before it deletes it later.
// The drivers report the engine's settings on the syscall thread; that reaches
// this object queued.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "StageBox/Core/ChannelGangingBase.h"
// Whole, not declared: QML reads the edited gang through a property of its pointer type.
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"

#include <QList>
#include <QObject>

#include <array>

class cGangDriverQObject;

class cGangingFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannelGangQObjectWrapper* currentGangSettings READ GetCurrentGangSettings NOTIFY
                   currentGangSettingsChanged)
    Q_PROPERTY(int currentGangIndex READ GetCurrentGangIndex WRITE setCurrentGangIndex NOTIFY currentGangIndexChanged)
    Q_PROPERTY(int numberOfChannelGangs READ GetNumberOfChannelGangs CONSTANT)
public:
    static constexpr UBYTE kNumberOfGangs = cChannelGangingBase::kNumberOfGangs;
    // Before the screen's prefix; %d is the gang number.
    static constexpr const char* kDriverName = "Ganging Form Gang Driver %d";

    // Caller holds the message-poll lock: the drivers register and link here.
    cGangingFormBackend(const cControlData& controlData, QObject* parent);
    // Deletes the drivers under the message-poll lock.
    ~cGangingFormBackend() override;

    // Null for a gang beyond the sixteen or once the drivers are destroyed.
    cGangDriverQObject* GetGangDriver(UBYTE gang) const;
    cChannelGangQObjectWrapper* GetCurrentGangSettings() const { return mCurrentGangSettings; }
    int GetCurrentGangIndex() const { return mCurrentGang; }
    int GetNumberOfChannelGangs() const { return kNumberOfGangs; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

    // The stored members of a gang in slot order; none for a gang beyond the sixteen.
    QList<UBYTE> GetMemberChannelNumbers(UBYTE gang) const;
    // The gang that holds the strip, or kNumberOfGangs.
    UBYTE GangContaining(sChannelStripKey key) const;

    // Switches the edited gang to the stored one; a gang beyond the sixteen is traced and refused.
    void setCurrentGangIndex(int gang);
    // The edited gang from its driver's stored settings; unapplied edits go.
    void LoadGang(UBYTE gang);
    // Stores the edited gang's attributes with these members through its driver, which sends them
    // on its next tick. No members leave the gang unused. False when there is no driver.
    bool ApplyCurrentGang(const QList<sChannelStripKey>& members);
    // Caller holds the message-poll lock.
    void DestroyDrivers();

signals:
    void currentGangSettingsChanged();
    void currentGangIndexChanged();

private:
    // Queued from a driver: the engine's settings of this gang arrived.
    void ExternalStateChange(UBYTE gang);

    std::array<cGangDriverQObject*, kNumberOfGangs> mDrivers{};
    cChannelGangQObjectWrapper* const mCurrentGangSettings;
    UBYTE mCurrentGang = 0;
    bool mDriversDestroyed = false;
};
