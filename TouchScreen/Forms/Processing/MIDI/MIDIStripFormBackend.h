#pragma once

// The MIDI strip page: the ten MIDI settings of the MIDI strip selected on the
// screen (fader, gain, pan, sends, three custom rotaries, mute, mix and PAFL
// keys) and the keys' "local" flags, each mirrored by a net object linked two
// ways to the surface's strip MIDI controller. A selection of another kind
// keeps the last MIDI strip. Made by the processing screen on the GUI thread;
// DestroyDrivers goes before deletion.
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripNetObject.h"

#include <QObject>
#include <QPointer>

#include <string>

class cChannel;

class cMIDIStripFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cMIDIStripNetObject>* fields READ GetFields CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    // Whether the current user may edit the strip's MIDI (the MIDI strip permission).
    Q_PROPERTY(bool havePermission READ GetHavePermission NOTIFY havePermissionChanged)
public:
    static constexpr int kNumberOfFields = 10;
    // The strip controller's parameters of a row; 0 for a row without a local flag.
    struct sField
    {
        UWORD mSetting;
        UWORD mLocal;
    };
    static const sField kFields[kNumberOfFields];

    cMIDIStripFormBackend(const cControlData& controlData, QObject* parent);
    ~cMIDIStripFormBackend() override;

    QQmlObjectListModel<cMIDIStripNetObject>* GetFields() const { return mFields; }
    cChannel* GetChannel() const { return mChannel.data(); }
    bool GetHavePermission() const { return mHavePermission; }
    // "Surface Strip, MIDI %02d" for the strip, with the surface's prefix.
    static std::string StripControllerName(const cChannel* channel);
    void DestroyDrivers();

public slots:
    // Only a MIDI strip is taken; its links replace the last one's.
    void ChangeChannel(cChannel* channel);
    void PermissionChanged(bool allowed, nPermissions::eUserPermissions permission);

signals:
    void channelChanged(cChannel* channel);
    void havePermissionChanged(bool havePermission);

private:
    void CreateDynamicChannelAssignments(UBYTE remove);

    QPointer<cChannel> mChannel;
    QQmlObjectListModel<cMIDIStripNetObject>* mFields = nullptr;
    bool mDriversDestroyed = false;
    bool mHavePermission = true;
};
