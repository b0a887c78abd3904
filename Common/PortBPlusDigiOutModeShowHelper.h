#pragma once

// "PortB Plus AES Out Mode Show Helper": lets a show store and restore the
// AES output mode of the AES/XLR cards in the two port-B slots in one status
// message (version 1, then the mode of slot 0 and of slot 1). A slot without
// an AES/XLR card reports the default mode and is skipped on restore. Owned
// by the port-B manager, which registers each AES/XLR card it builds; built
// under the message-poll lock; syscall thread only; no lock.
#include "Common/DigiOutModeShowHelperBase.h"
#include "Common/PortBPlusAesXlr.h"
#include "JVNet/Core/Types.h"

class cPortBPlusDigiOutModeShowHelper : public cDigiOutModeShowHelperBase
{
public:
    static constexpr const char* kName = "PortB Plus AES Out Mode Show Helper";
    static constexpr UBYTE kNumberOfSlots = 2;
    static constexpr UBYTE kStatusLength = 1 + kNumberOfSlots;

    explicit cPortBPlusDigiOutModeShowHelper(bool defaultMode);

    // Slots 0 and 1; others are traced and ignored.
    void RegisterCard(UBYTE slot, cPortBPlusAesXlr* card);
    void SetMode(UBYTE slot, ePortBPlusAESXlrMode mode);

private:
    // A slot without a card answers the default mode.
    UBYTE GetModeByte(UWORD slot) const override;
    void RestoreMode(UWORD slot, UBYTE mode) override;

    bool mDefaultMode;
    cPortBPlusAesXlr* mCards[kNumberOfSlots] = {};
};
