#pragma once

// The preamp page's options pop-up: preamp on surface off or on for every
// input, and gain tracking over a range of inputs, each sent to the engine by
// the global preamp net object it owns. GUI thread; the net object is made and
// deleted under the message-poll lock. After DestroyDriver the requests are
// ignored with a trace: there is nothing left to send them.
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cGlobalPreAmpNetObject;

class cPreampOptionsBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    // Before the screen's prefix.
    static constexpr const char* kNetObjectName = "Global PreAmp Option";

    cPreampOptionsBackend(const cControlData& controlData, QObject* parent);
    ~cPreampOptionsBackend() override;

    // Null after DestroyDriver.
    cGlobalPreAmpNetObject* GetNetObject() const { return mNetObject; }

    Q_INVOKABLE void setInputGainTrackingRange(int first, int last, bool on);
    Q_INVOKABLE void setAllAsPreampDisabled();
    Q_INVOKABLE void resetAllAsPreampEnabled();

    void DestroyDriver();

private:
    cGlobalPreAmpNetObject* mNetObject = nullptr;
};
