#pragma once

// The touch screen's copy of the surface's six rotary functions; the three
// custom ones (3 to 5) are linked two-way to the surface's bank switcher manager
// and the pages' changes go back on the next tick. Net object of 6 parameters,
// method 0x1000 + id, 4 bytes: mode, send strip type, send strip number, value.
// Definitions are taken only from this process or from a peer a link listed;
// short ones and unknown ids are traced and dropped.
// Threads: messages and ticks on the message thread; the items' slots,
// descriptions and change signals on the GUI thread, outside any delivery. Lock order: tick mutex, then data mutex.
// Nothing is sent under a lock.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "Common/TouchScreen/UIManagers/RotaryDefinition.h"
#include "JVNet/Core/NetObject.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QMutex>
#include <QObject>

#include <atomic>

class cChannelManager;
class cJVNetMessage;

class cUICustomRotaryManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* customRotaries READ GetCustomRotariesModel CONSTANT)
public:
    static constexpr const char* kName = "UI Custom Rotary Manager";
    static constexpr const char* kSurfaceManagerName = "Bank Switcher Manager";
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr RotaryId kNumberOfRotaries = 6;
    static constexpr RotaryId kFirstCustomRotary = 3;
    static constexpr UWORD kFirstMethod = 0x1000;
    static constexpr UWORD kSurfaceFirstCustomParameter = 0x100D;
    static constexpr UWORD kDefinitionLength = 4;

    // The caller holds the message-poll lock. Send channels are named through the channels when given.
    cUICustomRotaryManager(const char* name, QObject* parent, Lazy<cChannelManager>* channels = nullptr);
    ~cUICustomRotaryManager() override;
    void DestroyDrivers();

    QQmlObjectListModelBase* GetCustomRotariesModel() const { return mCustomRotaries; }
    cRotaryDefinition* GetItem(RotaryId id) const;

    // An id above 5: a trace and the empty definition.
    sRotaryDefinition GetCustomRotarySetting(RotaryId id) const;
    void SendCustomRotarySettingMessage(RotaryId id);
    void NewCustomRotarySettingMessage(cJVNetMessage& message, RotaryId id);

    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;

protected:
    // Protected so that a test can hold it and see a tick leave its work for later.
    QMutex mTickMutex;
    QMutex mDataMutex;

private:
    void CreateStaticAssignments();
    bool IsLinkedSender(const cJVNetMessage& message) const;

    QQmlObjectListModel<cRotaryDefinition>* mCustomRotaries;
    Lazy<cChannelManager>* mChannels;
};
