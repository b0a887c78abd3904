#pragma once

// The touch screen's expander status manager of one attachment point: the
// engine's device statuses of its ten positions, with one Qt status object
// per position whose signals tell the pages of each changed field, the
// update of the sockets that sit on each expander's cards, and the
// redundancy mode of the expander-link card in its I/O port.
//
// The inform operations run on the JVNet message thread while a device
// status is taken in: they only read the stored status and emit signals,
// which reach the pages queued. The socket updates are invoked queued, so
// they run on the manager's own (GUI) thread, where the sockets live; a
// device's old range is refreshed before its new one. No lock is taken.
// Created by the UI manager holder after the first login on the GUI thread,
// under the message-poll lock.
#include "Common/KessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMetaType>
#include <QObject>

#include <map>

class cTouchScreenKessrinStatusManager;
class cUIOptionCardManager;

// Carried by queued signals and invocations.
Q_DECLARE_METATYPE(cKessrinStatusManager::eAudioRackProductType)

// The signals of one position; the values are the manager's stored status of it.
class cKessrinDeviceStatus : public QObject
{
    Q_OBJECT
public:
    cKessrinDeviceStatus(cTouchScreenKessrinStatusManager* manager, cKessrinStatusManager::eKessrinDevice device);

    cKessrinStatusManager::eKessrinDevice GetDevice() const { return mDevice; }
    const cKessrinStatusManager::sKessrinDeviceStatus& GetStatus() const;

signals:
    void PresentChanged(bool present);
    void BoardIdChanged(cKessrinStatusManager::eAudioRackProductType productType);
    void UpdateStateChanged(int updateState);
    void LockedChanged(bool locked);
    void PSU1GoodChanged(bool good);
    void PSU2GoodChanged(bool good);
    void LinkAChanged(bool up);
    void LinkBChanged(bool up);
    void IOCardsChanged(QList<unsigned char> cardTypes);
    void ThruModeChanged(bool thruMode);
    void RedundantModeChanged(bool redundant);
    void ZyActiveChanged(bool active);
    void AdditionalStatusChanged(UBYTE status);

private:
    cTouchScreenKessrinStatusManager* mManager;
    cKessrinStatusManager::eKessrinDevice mDevice;
};

class cTouchScreenKessrinStatusManager : public QObject, public cKessrinStatusManager
{
    Q_OBJECT
public:
    static constexpr const char* kName = "TouchScreen StageBox Kessrin Status Manager";
    static constexpr const char* kPortBNameFormat = "TouchScreen StageBox Port B Kessrin Status Manager, %d";
    static constexpr const char* kKQLinkSourceFormat = "%sPort B Plus KQ Link Option Card, %02d";
    static constexpr UWORD kNumberOfParameters = 11;
    static constexpr UWORD PARAM_REDUNDANCY_MODE = PARAMETER_BASE + 10;

    // optionCards may be null: no redundancy link is then made.
    cTouchScreenKessrinStatusManager(cKessrinStatusManagerParent* parent, eKessrinLocation location, const char* name,
                                     const QList<cSocket::eSocketLocation>& socketLocations,
                                     cSocketManager* socketManager, cUIOptionCardManager* optionCards,
                                     QObject* qtParent = nullptr);
    ~cTouchScreenKessrinStatusManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // Null for a position outside 0..9.
    cKessrinDeviceStatus* GetDeviceStatusObject(UBYTE position) const;
    void InformAllDevices();
    bool HasKQHubsConnected() const;
    bool IsKQLinkCard() const;
    bool GetRedundancyMode() const { return mRedundancyMode; }
    // The sockets of every location of this manager in one direction, location by location.
    QList<cSocket*> GetSockets(cSocket::eDirection direction) const;

public slots:
    void InformSockets(UBYTE position);
    void InformSockets(UBYTE position, UBYTE firstInputPort, UBYTE firstOutputPort,
                       cKessrinStatusManager::eAudioRackProductType productType);
    void PortBCardIDDiscovered(UBYTE slot);

protected:
    void InformPresentChanged(UBYTE position) override;
    void InformBoardIdChanged(UBYTE position) override;
    void InformUpdateStateChanged(UBYTE position) override;
    void InformLockedChanged(UBYTE position) override;
    void InformPSU1GoodChanged(UBYTE position) override;
    void InformPSU2GoodChanged(UBYTE position) override;
    void InformLinkAChanged(UBYTE position) override;
    void InformLinkBChanged(UBYTE position) override;
    void InformIOCardsChanged(UBYTE position) override;
    void InformThruModeChanged(UBYTE position) override;
    void InformZyActiveChanged(UBYTE position) override;
    void InformAdditionalStatusChanged(UBYTE position) override;
    void InformStatusChanging(UBYTE position) override;
    void InformStatusChanged(UBYTE position) override;

private:
    void CreateRedundancyAssignments();
    void QueueInformSockets(UBYTE position);
    void SetSocketsOf(const QList<cSocket*>& sockets, int first, int count, int cards, bool present,
                      const UBYTE* cardTypes);

    std::map<UBYTE, cKessrinDeviceStatus*> mDeviceMap;
    QList<cSocket::eSocketLocation> mSocketLocations;
    cSocketManager* mSocketManager;
    cUIOptionCardManager* mOptionCards;
    bool mRedundancyMode = false;
    // The product type of the status being taken in, which the stored one follows only afterwards.
    eAudioRackProductType mIncomingProductType = AUDIO_RACK_PRODUCT_NONE;
};
