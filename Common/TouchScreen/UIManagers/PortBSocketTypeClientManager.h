#pragma once

// The socket types of both port-B slots' input channels: one client per slot,
// each linked to the surface's socket-type object of that slot, and their
// changes passed on as one signal on the GUI thread. Made by the socket
// manager on the GUI thread; DestroyDrivers before it is deleted.
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>
#include <memory>
#include <string>

class cPortBSocketTypeClient;

class cPortBSocketTypeClientManager : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kClientNameFormat = "TouchScreen Port B Plus Socket Type, %02d";
    static constexpr const char* kSurfaceNameFormat = "Surface Port B Plus Socket Type, %02d";
    static constexpr UBYTE kNumberOfPorts = 2;

    // The surface's objects behind the surface prefix; the other form reads the prefix.
    cPortBSocketTypeClientManager();
    explicit cPortBSocketTypeClientManager(const std::string& surfacePrefix);
    ~cPortBSocketTypeClientManager() override;

    // GUI thread; the caller keeps the port below 2 and the channel below 128.
    UBYTE GetInputSocketType(UBYTE port, UBYTE channel) const;
    void DestroyDrivers();

signals:
    void InputSocketTypeChanged(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType);

private:
    std::array<std::unique_ptr<cPortBSocketTypeClient>, kNumberOfPorts> mClients;
};
