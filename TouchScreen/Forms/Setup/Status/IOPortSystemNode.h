#pragma once

// The status node of one I/O-port card slot: the card's name, the link pair
// of a RUV card (fed by the engine's RUV status object of the port) and,
// for a card that reaches expanders, the expander pairs of the port's own
// status manager. Threads as its base. The option-card manager and the
// port's status manager are not owned; the holder may release them first.
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "TouchScreen/Forms/Setup/Status/NonKQSystemNode.h"

#include <QPointer>

class cTouchScreenKessrinStatusManager;
class cUIOptionCardManager;

class cIOPortSystemNode : public cNonKQSystemNode
{
    Q_OBJECT
public:
    static constexpr UWORD PARAM_LINK_A = 0x1002;
    static constexpr UWORD PARAM_LINK_B = 0x1003;
    static constexpr UWORD PARAM_MODE_SWITCH = 0x1004;
    static constexpr UWORD PARAM_TX_FORMAT = 0x1006;
    // The transmit format of the expander protocol: the hub's name joins the subtitle.
    static constexpr int kKessrinTxFormat = 2;
    enum eFibreRUVModeSwitch
    {
        GIGA_RUV_MODE = 1,
        FIBRE_RUV_MODE = 2,
        CONVERT_MODE = 3,
    };
    Q_ENUM(eFibreRUVModeSwitch)

    // optionCards and manager may be null (no card is then ever seen, no expander shown).
    cIOPortSystemNode(UBYTE port, const char* netObjectName, cTouchScreenKessrinStatusManager* manager,
                      cUIOptionCardManager* optionCards, QObject* parent);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SetEditorOffline(bool offline) override;
    bool visible() const override { return mCardType != nOptionCard::NO_OPTION_CARD; }
    void CreateStatusAssignments(UBYTE remove);

    UBYTE GetPort() const { return mPort; }
    nOptionCard::eType GetCardType() const { return mCardType; }
    int GetTxFormat() const { return mTxFormat; }
    cStatus* GetLinkStatus() const { return mStatus1; }

public slots:
    void UpdateIOPortType(UBYTE port);
    void setFibreRUVModeSwitch(int mode);
    void setTxFormat(int format);
    void UpdateDescription();

private:
    nOptionCard::eType CardTypeReported() const;

    const UBYTE mPort;
    nOptionCard::eType mCardType = nOptionCard::NO_OPTION_CARD;
    const QPointer<cTouchScreenKessrinStatusManager> mManager;
    const QPointer<cUIOptionCardManager> mOptionCards;
    int mTxFormat = 0;
};
