#pragma once

// One input or output socket of the touch-screen side: where it sits, its
// number there, whether it is present, the expander card it sits on, its
// port-B input socket type and whether it is AES; and, as pure functions, the
// names of the preamps the configuration files refer to. The socket pages'
// links and capabilities come with those pages. Created, read and changed on
// the GUI thread by the socket manager, its QObject parent; the static
// functions run on any thread.
#include "JVNet/Core/Types.h"

#include <QObject>

#include <string>

class cSocket : public QObject
{
    Q_OBJECT
public:
    enum eSocketLocation : int
    {
        SOCKET_LOCATION_LOCAL = 1,
        SOCKET_LOCATION_IO_PORT_1 = 2,
        SOCKET_LOCATION_IO_PORT_2 = 3,
        SOCKET_LOCATION_ULVRIN_LINK = 4,
        SOCKET_LOCATION_USB = 5,
        SOCKET_LOCATION_ZY = 6,
        SOCKET_LOCATION_VIRTUAL_SOUNDCHECK = 7,
        NO_LOCATION = 8,
        // The names the configuration files use.
        LOCAL = SOCKET_LOCATION_LOCAL,
        IO_PORT_1 = SOCKET_LOCATION_IO_PORT_1,
        IO_PORT_2 = SOCKET_LOCATION_IO_PORT_2,
        PZ_PORT = SOCKET_LOCATION_ULVRIN_LINK,
        SERIAL_IO = SOCKET_LOCATION_USB,
    };
    enum eDirection : int
    {
        DIRECTION_INPUT = 0,
        DIRECTION_OUTPUT = 1,
    };

    static constexpr UWORD kNumberOfLocalPreamps = 12;
    static constexpr UWORD kNumberOfPortPreamps = 128;

    cSocket(eSocketLocation location, eDirection direction, int index, QObject* parent = nullptr);

    // The preamp object of the socket (number from 0) on the engine whose names carry the prefix;
    // empty when the socket has no preamp this program can reach.
    static std::string PreampName(const std::string& stageBoxPrefix, eSocketLocation location, UWORD number);
    // I/O port 0 and 1, 2 the virtual sound-check inputs; NO_LOCATION for any other.
    static eSocketLocation IOPortToLocation(int port);

    // The expander card the socket sits on: ID 0 (or not present) leaves it on no card; an ID the
    // card table does not know is traced.
    void KessrinDeviceChanged(bool present, int cardId);
    // Marks the socket present or absent; nothing when it is so already.
    void setExists(bool exists);
    void SetAES(bool aes) { mAES = aes; }
    // The port-B input socket type; HasPreampChanged when it changes.
    void SetInputSocketType(UBYTE type);

    eSocketLocation GetLocation() const { return mLocation; }
    eDirection GetDirection() const { return mDirection; }
    int GetIndex() const { return mIndex; }
    UWORD SocketIndex() const { return UWORD(mIndex); }
    bool GetExists() const { return mExists; }
    int GetCardId() const { return mCardId; }
    bool IsAES() const { return mAES; }
    UBYTE GetInputSocketType() const { return mInputSocketType; }
    // On an expander card.
    bool IsKessrinSocket() const { return mCardId != 0; }

signals:
    void kessrinDeviceChanged();
    void existsChanged(bool exists);
    void HasPreampChanged();
    void IsKessrinSocketChanged(bool isKessrinSocket);

private:
    eSocketLocation mLocation;
    eDirection mDirection;
    int mIndex;
    bool mExists = false;
    int mCardId = 0;
    bool mAES = false;
    UBYTE mInputSocketType = 0;
};
