#pragma once

// One channel's meters for the metering pages: the level meter (left, and right
// for a stereo channel), the compressor and gate gain-reduction meters, and the
// compressor and gate in switches that say how those are drawn. The metering
// page back end makes one per channel, links the meters to a metering object
// at a meter type of its choice and the switches to the channel's dynamics
// intermediates. Every driver is a QObject child, named after the channel key
// ("kind,number"), made, linked and destroyed on the GUI thread; the drivers
// take the message-poll lock themselves where their net objects change. Each
// link that depends on the channel is remembered so that exactly it is removed.
#include "Common/MeteringUtility.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Core/MeterHubDriver.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>

class cChannel;
class cQtBooleanSwitchDriver;
class cQtSignalSlotMeterDriver;

class cMeterStripBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* leftMeterBackend READ GetLeftMeterBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* rightMeterBackend READ GetRightMeterBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* compGRMeterBackend READ GetCompGRMeterBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* compInBackend READ GetCompInBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* gateGRMeterBackend READ GetGateGRMeterBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* gateInBackend READ GetGateInBackend CONSTANT)
    Q_PROPERTY(cMeterHubDriver* leftMeterHubBackend READ GetLeftMeterHubBackend NOTIFY leftMeterHubBackendChanged)
    Q_PROPERTY(cMeterHubDriver* rightMeterHubBackend READ GetRightMeterHubBackend NOTIFY rightMeterHubBackendChanged)
    Q_PROPERTY(cMeterHubDriver* compGRMeterHubBackend READ GetCompGRMeterHubBackend NOTIFY compGRMeterHubBackendChanged)
    Q_PROPERTY(cMeterHubDriver* gateGRMeterHubBackend READ GetGateGRMeterHubBackend NOTIFY gateGRMeterHubBackendChanged)
public:
    // The dynamics intermediates' in switches.
    static constexpr UWORD kGateInParameter = 0x1009;
    static constexpr UWORD kCompInParameter = 0x1007;
    static constexpr UBYTE kReadDivider = 50;

    // Without a channel (a spacer) no driver is made.
    cMeterStripBackend(QObject* parent, cChannel* channel);
    ~cMeterStripBackend() override;

    cChannel* GetChannel() const { return mChannel; }
    cQtSignalSlotMeterDriver* GetLeftMeterBackend() const { return mLeftMeter; }
    cQtSignalSlotMeterDriver* GetRightMeterBackend() const { return mRightMeter; }
    cQtSignalSlotMeterDriver* GetCompGRMeterBackend() const { return mCompGRMeter; }
    cQtBooleanSwitchDriver* GetCompInBackend() const { return mCompIn; }
    cQtSignalSlotMeterDriver* GetGateGRMeterBackend() const { return mGateGRMeter; }
    cQtBooleanSwitchDriver* GetGateInBackend() const { return mGateIn; }
    cMeterHubDriver* GetLeftMeterHubBackend() const { return mLeftMeterHub; }
    cMeterHubDriver* GetRightMeterHubBackend() const { return mRightMeterHub; }
    cMeterHubDriver* GetCompGRMeterHubBackend() const { return mCompGRMeterHub; }
    cMeterHubDriver* GetGateGRMeterHubBackend() const { return mGateGRMeterHub; }

    // The repeater parameters linked now; 0 for none.
    UWORD GetLeftMeterParameter() const { return mLeftParameter; }
    UWORD GetRightMeterParameter() const { return mRightParameter; }
    UWORD GetCompGRMeterParameter() const { return mCompGRParameter; }
    UWORD GetGateGRMeterParameter() const { return mGateGRParameter; }

    // Links every meter to the named metering object: the level meters at the type's parameter of
    // the channel's number (the channel's main meter point without a type), the gain-reduction meters
    // at the channel's own points. Only a visible channel links; a removal takes away what was linked
    // before, whatever the channel has become since.
    void LinkMeters(std::optional<eMeterType> meterType, const char* objectName, bool remove);
    // The left or right step of LinkMeters alone: with useRemembered the remembered link is removed,
    // otherwise the parameter is worked out, remembered and linked.
    void LinkLeftMeter(bool useRemembered, std::optional<eMeterType> meterType, const char* objectName);
    void LinkRightMeter(bool useRemembered, std::optional<eMeterType> meterType, const char* objectName);
    // The in switches follow the channel's gate and compressor intermediates, both ways. A switch
    // linked before to another intermediate (the channel's key changed) lets that one go first.
    void LinkToIntermediates();
    // Harmless twice; nothing is linked afterwards.
    void DestroyDrivers();

    // The key text that begins every driver name: "kind,number".
    static std::string ChannelKeyText(const cChannel& channel);

signals:
    void leftMeterHubBackendChanged();
    void rightMeterHubBackendChanged();
    void compGRMeterHubBackendChanged();
    void gateGRMeterHubBackendChanged();

private:
    bool IsVisibleChannel() const;
    cQtSignalSlotMeterDriver* MakeLevelMeter(const std::string& key, const char* suffix);
    cQtSignalSlotMeterDriver* MakeGainReductionMeter(const std::string& key, const char* suffix);
    cQtBooleanSwitchDriver* MakeSwitch(const std::string& key, const char* suffix);
    // Removes the remembered link, or works out, remembers and makes a new one.
    static void Relink(cQtSignalSlotMeterDriver* driver, UWORD& remembered, UWORD parameter, const char* objectName,
                       bool remove);
    static UWORD LevelParameter(const cChannel& channel, std::optional<eMeterType> meterType);
    static void LinkSwitch(cQtBooleanSwitchDriver* driver, std::string& linkedTo, const char* intermediate,
                           UWORD parameter);
    void ReleaseHub(QPointer<cMeterHubDriver>& hub, void (cMeterStripBackend::*changed)());

    cQtSignalSlotMeterDriver* mLeftMeter = nullptr;
    UWORD mLeftParameter = 0;
    cQtSignalSlotMeterDriver* mRightMeter = nullptr;
    UWORD mRightParameter = 0;
    cQtSignalSlotMeterDriver* mCompGRMeter = nullptr;
    UWORD mCompGRParameter = 0;
    cQtBooleanSwitchDriver* mCompIn = nullptr;
    cQtSignalSlotMeterDriver* mGateGRMeter = nullptr;
    UWORD mGateGRParameter = 0;
    cQtBooleanSwitchDriver* mGateIn = nullptr;
    QPointer<cMeterHubDriver> mLeftMeterHub;
    QPointer<cMeterHubDriver> mRightMeterHub;
    QPointer<cMeterHubDriver> mCompGRMeterHub;
    QPointer<cMeterHubDriver> mGateGRMeterHub;
    cChannel* const mChannel;
    // The object names the in switches are linked to; empty for none.
    std::string mCompInLinkedTo;
    std::string mGateInLinkedTo;
    bool mDriversDestroyed = false;
};
