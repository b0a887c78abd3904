#pragma once

// How many network connections a discovered unit has now, for the home
// screen: net object of one parameter, linked to parameter 0x1001 of the
// unit's identification object, which sends its count when linked and on
// every change. The count is written on the message thread and kept atomic;
// its signal goes out on the counter's (GUI) thread outside the delivery
// (DriverSignals.h), where QML hears it. Made by the UI manager
// holder on the GUI thread under the message-poll lock; DestroyDrivers first.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cDiscoveryObjectBase;

class cNetworkConnectionCounter : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(UBYTE numberOfConnections READ GetNumberOfConnections NOTIFY NumberOfConnectionsChanged)

public:
    static constexpr const char* kStageBoxName = "Pendrix UI Unit Name Manager";
    static constexpr UWORD kIdentificationParameter = 0x1001;

    // With no discovery object nothing is linked and the count stays 0.
    cNetworkConnectionCounter(cDiscoveryObjectBase* discovery, const char* name, QObject* parent = nullptr);
    ~cNetworkConnectionCounter() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void DestroyDrivers();
    UBYTE GetNumberOfConnections() const { return mNumberOfConnections.load(); }

signals:
    void NumberOfConnectionsChanged(UBYTE NumberOfConnections);

private:
    std::atomic<UBYTE> mNumberOfConnections{0};
};
