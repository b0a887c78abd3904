#pragma once

// The touch screen's object of the card fitted in one I/O port slot: its type,
// the hardware card ID, its display name and channel counts, and a version
// text. A QObject for the pages' card list and a net object of its own name.
// Only the parts the option-card manager needs are here; the card pages add
// theirs. Made by the option-card manager on the GUI thread under the
// message-poll lock; DestroyDrivers before it goes.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

namespace nOptionCard
{
Q_NAMESPACE
enum eType : int
{
    NO_OPTION_CARD = 0,
    ETHERSOUND = 1,
    RUV = 2,
    MADI = 3,
    MINI_MULTI_OUT = 4,
    DANTE = 5,
    WAVES = 6,
    GIGA_RUV = 7,
    WAVES_3 = 8,
    FIBRE_RUV = 9,
    AES_XLR_ZERO_IN_FIVE_OUT = 10,
    AES_XLR_ONE_IN_FOUR_OUT = 11,
    AES_XLR_TWO_IN_THREE_OUT = 12,
    AES_XLR_THREE_IN_TWO_OUT = 13,
    MADI_MK2 = 14,
    PORTB_KQ_REDUNDANCY_LINK_CARD = 15,
    DANTE_128 = 16,
    DANTE_64 = 17,
    // The names the expander status knows them by.
    NONE = NO_OPTION_CARD,
    KQ_LINK = PORTB_KQ_REDUNDANCY_LINK_CARD,
};
Q_ENUM_NS(eType)
} // namespace nOptionCard

class cOptionCard : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(nOptionCard::eType type READ GetType CONSTANT)
    Q_PROPERTY(QString name READ GetOptionCardName CONSTANT)
    Q_PROPERTY(QString version READ GetVersion NOTIFY versionChanged)

public:
    cOptionCard(nOptionCard::eType type, UBYTE cardID, const char* name, UWORD parameters, bool tickScan);
    ~cOptionCard() override;

    nOptionCard::eType GetType() const { return mType; }
    UBYTE GetCardID() const { return mCardID; }
    QString GetOptionCardName() const { return GetOptionCardName(mType, mCardID); }
    // Translated; a type outside the table is traced and has no name.
    static QString GetOptionCardName(nOptionCard::eType type, UBYTE cardID);
    // 128 each for a type outside the table.
    int GetMaximumSupportedInputChannels() const;
    int GetMaximumSupportedOutputChannels() const;
    bool IsAES() const { return mType >= nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT && mType <= nOptionCard::AES_XLR_THREE_IN_TWO_OUT; }
    bool IsDante() const
    {
        return mType == nOptionCard::DANTE || mType == nOptionCard::DANTE_128 || mType == nOptionCard::DANTE_64;
    }
    // Whether the card carries an expander snake; only a card that can says so.
    virtual bool IsKessrin() const { return false; }
    QString GetVersion() const { return mVersion; }

    void DestroyDrivers();

public slots:
    void UpdateVersionString(QString version);

signals:
    void versionChanged();

private:
    const nOptionCard::eType mType;
    const UBYTE mCardID;
    QString mVersion;
};
