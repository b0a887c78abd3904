#pragma once

// Every socket of the touch screen, made once: 528 inputs and 442 outputs
// in a fixed row order, the list QML sees (allSockets) and thirteen fixed
// views of it by direction and location, made with it. It sizes the I/O ports to their
// option cards, marks the virtual sound-check record sends and takes the
// port-B input socket types from the engine. Held by the UI manager holder;
// made, read and changed on the GUI thread only; DestroyDrivers before it is
// deleted. The form without sockets is for callers that make their own.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QList>
#include <QObject>

#include <array>
#include <memory>

class cPortBSocketTypeClientManager;
class cSocketBuildTexts;

class cSocketManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* allSockets READ GetAllSocketsModel CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* inputSockets READ GetInputSocketsModel CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* localInputSockets READ GetLocalInputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* usbInputSockets READ GetUsbInputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* pzInputSockets READ GetPzInputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* ioPort1InputSockets READ GetIoPort1InputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* ioPort2InputSockets READ GetIoPort2InputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* virtualSoundCheckInputSockets READ GetVirtualSoundCheckInputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* localOutputSockets READ GetLocalOutputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* usbOutputSockets READ GetUsbOutputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* pzOutputSockets READ GetPzOutputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* zyOutputSockets READ GetZyOutputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* ioPort1OutputSockets READ GetIoPort1OutputSockets CONSTANT)
    Q_PROPERTY(cSimpleFilterModelObject* ioPort2OutputSockets READ GetIoPort2OutputSockets CONSTANT)

public:
    enum eContents
    {
        ALL_SOCKETS,
        NO_SOCKETS,
    };
    static constexpr int kSocketsPerIOPort = 128;
    static constexpr int kNumberOfSockets = 970;
    static constexpr int kNumberOfFilters = 13;

    explicit cSocketManager(QObject* parent = nullptr, eContents contents = ALL_SOCKETS);
    ~cSocketManager() override;

    // For the form without sockets: count more sockets of a location and direction, numbered on from
    // those there; a pair the full form has no sockets of is traced and gets none.
    void AddSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count);

    QQmlObjectListModel<cSocket>* GetAllSockets() const { return mAllSockets; }
    QQmlObjectListModelBase* GetAllSocketsModel() const { return mAllSockets; }
    // The views by location; an empty value for a location without sockets of the direction, and
    // "Invalid direction" traced for a direction other than Input and Output. A view sorts out its
    // rows as it is read, so these, SocketList and GetSocket answer on the manager's thread only:
    // elsewhere they trace and give nothing.
    ListModelHelper<cSocket> GetInputSockets(cSocket::eSocketLocation location) const;
    ListModelHelper<cSocket> GetOutputSockets(cSocket::eSocketLocation location) const;
    ListModelHelper<cSocket> GetSockets(cSocket::eSocketLocation location, cSocket::eDirection direction) const;
    ListModelHelper<cSocket> GetIOPortInputSockets(UBYTE port) const;
    ListModelHelper<cSocket> GetIOPortOutputSockets(UBYTE port) const;
    // The same rows as a list, and one row of it; null beyond the rows.
    QList<cSocket*> SocketList(cSocket::eSocketLocation location, cSocket::eDirection direction) const;
    cSocket* GetSocket(cSocket::eSocketLocation location, cSocket::eDirection direction, int row) const;

    // Port 0 or 1 (2, the virtual sound-check inputs): the sockets in [firstSocket, firstSocket +
    // count) exist, the others not and, when a count is given, are out of range; aes makes those that
    // exist AES. Any other port does nothing.
    void SetIOPortSizeAndAES(int port, int numberOfInputs, int numberOfOutputs, int firstSocket, bool aes);
    // Outputs [first, end) of the port are record sends when enabled; every other I/O port output is not.
    void SetVirtualRecordSends(UBYTE port, UBYTE first, UBYTE end, bool enabled);
    cPortBSocketTypeClientManager* GetPortBSocketTypeClientManager() const { return mPortBSocketTypes.get(); }

    void DestroyDrivers();

    // The views, made with the manager; a view sorts out its rows when first read, on the GUI thread.
    cSimpleFilterModelObject* GetInputSocketsModel() const { return View(INPUTS); }
    cSimpleFilterModelObject* GetLocalInputSockets() const { return View(LOCAL_INPUTS); }
    cSimpleFilterModelObject* GetUsbInputSockets() const { return View(USB_INPUTS); }
    cSimpleFilterModelObject* GetPzInputSockets() const { return View(PZ_INPUTS); }
    cSimpleFilterModelObject* GetIoPort1InputSockets() const { return View(IO_PORT_1_INPUTS); }
    cSimpleFilterModelObject* GetIoPort2InputSockets() const { return View(IO_PORT_2_INPUTS); }
    cSimpleFilterModelObject* GetVirtualSoundCheckInputSockets() const { return View(VIRTUAL_SOUND_CHECK_INPUTS); }
    cSimpleFilterModelObject* GetLocalOutputSockets() const { return View(LOCAL_OUTPUTS); }
    cSimpleFilterModelObject* GetUsbOutputSockets() const { return View(USB_OUTPUTS); }
    cSimpleFilterModelObject* GetPzOutputSockets() const { return View(PZ_OUTPUTS); }
    cSimpleFilterModelObject* GetZyOutputSockets() const { return View(ZY_OUTPUTS); }
    cSimpleFilterModelObject* GetIoPort1OutputSockets() const { return View(IO_PORT_1_OUTPUTS); }
    cSimpleFilterModelObject* GetIoPort2OutputSockets() const { return View(IO_PORT_2_OUTPUTS); }

public slots:
    // Port 0 or 1 and a row below 128; anything else is ignored.
    void InputSocketTypeChanged(UBYTE PortNumber, UBYTE ChannelNumber, UBYTE SocketType);

private slots:
    // The holder's new mixer configuration, passed to each socket made here, in the order they were
    // made: one connection in place of one per socket.
    void MixerConfigurationChanged();

private:
    enum eFilter
    {
        INPUTS,
        LOCAL_INPUTS,
        USB_INPUTS,
        PZ_INPUTS,
        IO_PORT_1_INPUTS,
        IO_PORT_2_INPUTS,
        VIRTUAL_SOUND_CHECK_INPUTS,
        LOCAL_OUTPUTS,
        USB_OUTPUTS,
        PZ_OUTPUTS,
        ZY_OUTPUTS,
        IO_PORT_1_OUTPUTS,
        IO_PORT_2_OUTPUTS,
        NO_FILTER,
    };
    void CreateSockets();
    // Has the sockets made while texts is current leave the holder's new mixer configuration to the
    // manager, once the manager hears it; false while there is no holder.
    void RelayConfiguration(cSocketBuildTexts& texts);
    // The view; NO_FILTER has none.
    cSimpleFilterModelObject* View(eFilter filter) const;
    // Every view, with the manager: made at a first read they would be made on whichever thread
    // read first, and two first reads at once would race.
    void MakeViews();
    static eFilter FilterOf(cSocket::eSocketLocation location, cSocket::eDirection direction);
    ListModelHelper<cSocket> Helper(eFilter filter) const;
    // True on the manager's thread; elsewhere traced.
    bool OnOwnThread() const;
    void SizeSockets(cSocket::eSocketLocation location, cSocket::eDirection direction, int count, int first,
                     bool aes);

    QQmlObjectListModel<cSocket>* mAllSockets;
    // Children of the manager; their rows follow the list.
    std::array<cSimpleFilterModelObject*, kNumberOfFilters> mFilters{};
    std::unique_ptr<cPortBSocketTypeClientManager> mPortBSocketTypes;
    int mObjectRole = 0;
    bool mRelaysConfiguration = false;
};
