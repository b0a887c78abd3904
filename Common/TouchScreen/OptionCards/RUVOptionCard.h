#pragma once

// The touch screen's model of an RUV link card (type RUV) in an I/O port
// slot: a mirror of its status object's enable-redundant and input-routing
// settings, linked both ways, and the operating mode they make, which the
// pages read and set through the mode parameter. Messages arrive on the
// syscall thread and the values are single atomic words read on the GUI
// thread; ModeChanged is emitted on the syscall thread, for receivers to take
// queued. Made, owned and unregistered as cOptionCard.
#include "Common/TouchScreen/OptionCards/OptionCard.h"

#include <QMetaType>

#include <atomic>

enum eRUVMode : SLONG
{
    RUV_MODE_REDUNDANCY_ON = 0,
    RUV_MODE_REDUNDANCY_OFF_LINK_1 = 1,
    RUV_MODE_REDUNDANCY_OFF_SPLIT = 2,
};
Q_DECLARE_METATYPE(eRUVMode)

// One operating mode: the settings that make it and its texts for the pages.
struct sRUVModeInfo
{
    eRUVMode mMode;
    bool mEnableRedundant;
    SLONG mInputRoutingMode;
    const char* mName;
    const char* mDescription;
};

class cRUVOptionCard : public cOptionCard
{
    Q_OBJECT
public:
    enum eParameter : UWORD
    {
        M_RUV_OPTION_CARD_ENABLE_REDUNDANT = PARAMETER_BASE + 0,
        M_RUV_OPTION_CARD_INPUT_ROUTING_MODE = PARAMETER_BASE + 1,
        M_RUV_OPTION_CARD_MODE = PARAMETER_BASE + 2,
    };
    static constexpr UWORD kNumberOfParameters = 3;
    // The status object's parameters this card mirrors.
    static constexpr UWORD kStatusEnableRedundantParameter = PARAMETER_BASE + 3;
    static constexpr UWORD kStatusInputRoutingModeParameter = PARAMETER_BASE + 4;
    static constexpr eRUVMode kInitialMode = RUV_MODE_REDUNDANCY_OFF_SPLIT;
    static constexpr int kNumberOfModes = 3;

    // port is the 0-based slot number.
    cRUVOptionCard(UBYTE cardID, UBYTE port, const char* name);

    UBYTE GetPort() const { return mPort; }
    eRUVMode GetMode() const { return mMode.load(); }
    bool GetEnableRedundant() const { return mEnableRedundant.load(); }
    SLONG GetInputRoutingMode() const { return mInputRoutingMode.load(); }
    // A copy of the mode's record; the initial mode's for a mode outside the table (traced).
    static sRUVModeInfo GetModeInfo(eRUVMode mode);
    sRUVModeInfo GetCurrentModeInfo() const { return GetModeInfo(GetMode()); }

    // Syscall thread, or any thread holding the message-poll lock.
    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Takes the mode the settings make, if they make one, and tells of it.
    void UpdateMode();
    void InformOthersOfNewMode();
    // Takes a mode's settings, tells the status object of them, then tells of the mode.
    void ModeReceived(cJVNetMessage& message);

signals:
    void ModeChanged(eRUVMode mode);

private:
    void CreateStaticAssignments();

    const UBYTE mPort;
    std::atomic<eRUVMode> mMode{kInitialMode};
    std::atomic<bool> mEnableRedundant;
    std::atomic<SLONG> mInputRoutingMode;
};
