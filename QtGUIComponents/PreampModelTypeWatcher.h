#pragma once

// A follower of one input's preamp model type: its one parameter is linked one
// way from the preamp model's, and each change of the type is announced to QML
// on the GUI thread. Made and destroyed on the GUI thread under the
// message-poll lock by its owner; messages arrive on the syscall thread, which
// stores the type atomically and hands the announcement over by queued call.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/PreampModelWords.h"

#include <QObject>

#include <atomic>

class cJVNetMessage;

class cPreampModelTypeWatcher : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(int preampModelType READ GetPreampModelType NOTIFY preampModelTypeChanged)
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kTypeParameter = 4096;

    cPreampModelTypeWatcher(const char* name, QObject* parent);
    ~cPreampModelTypeWatcher() override;

    // Any thread.
    int GetPreampModelType() const { return mType.load(); }
    // GUI thread: queues (or removes) the one-way link from the named object's parameter to ours.
    bool Link(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue);

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void preampModelTypeChanged();

private:
    std::atomic<int> mType{nPreampModel::PMM_OFF};
};
