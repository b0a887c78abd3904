#pragma once

// The touch screen's model of the card fitted in one I/O port slot: its type,
// the hardware card ID, its display name and channel counts, and a version
// text, for the I/O Port pages and the socket lists. A QObject for the pages'
// card list and a net object of its own name that the subclasses link to the
// card's status object. Made by the option-card manager on the GUI thread
// under the message-poll lock; its properties are read there. DestroyDrivers
// (under that lock) before it goes.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QtGlobal>

#include <string>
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

// The display names, translated in kTranslationContext.
constexpr const char* kTranslationContext = "I/O Port Card Status";
constexpr const char* NO_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "No I/O Port Card Fitted");
constexpr const char* ETHERSOUND_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Ethersound");
constexpr const char* RUV_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "RUV");
constexpr const char* MADI_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "MADI");
constexpr const char* MINI_MULTI_OUT_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "MMO");
constexpr const char* DANTE_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante");
constexpr const char* WAVES_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Waves");
constexpr const char* GIGA_RUV_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "gigaRUV");
constexpr const char* WAVES_3_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Waves V3");
constexpr const char* FIBRE_RUV_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "fibreRUV");
constexpr const char* AES_XLR_ZERO_IN_FIVE_OUT_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 0 In 5 Out");
constexpr const char* AES_XLR_ONE_IN_FOUR_OUT_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 1 In 4 Out");
constexpr const char* AES_XLR_TWO_IN_THREE_OUT_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 2 In 3 Out");
constexpr const char* AES_XLR_THREE_IN_TWO_OUT_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 3 In 2 Out");
constexpr const char* MADI_MK2_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Tessmar");
constexpr const char* KQ_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "KQ Link");
constexpr const char* VORRIN_128_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 128x128 V3");
constexpr const char* DANTE_LATTICE_128_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 128x128");
constexpr const char* VORRIN_LATTICE_128_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 128x128 V3");
constexpr const char* DANTE_128_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 128x128");
constexpr const char* VORRIN_LATTICE_64_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 64x64 V3");
constexpr const char* DANTE_LATTICE_64_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 64x64");
constexpr const char* VORRIN_64_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 64x64 V3");
constexpr const char* DANTE_64_OPTION_CARD_NAME = QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 64x64");

// Registers the enumeration for QML as OptionCard in the Trelon module; once, on the GUI thread.
void RegisterQmlTypes();
} // namespace nOptionCard

class cOptionCard : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(nOptionCard::eType type READ GetType CONSTANT)
    Q_PROPERTY(QString name READ GetOptionCardName CONSTANT)
    Q_PROPERTY(QString version READ GetVersion NOTIFY versionChanged)

public:
    // A type outside the table counts this many inputs and outputs.
    static constexpr int kUnknownTypeChannels = 128;

    cOptionCard(nOptionCard::eType type, UBYTE cardID, const char* name, UWORD parameters, bool tickScan);
    ~cOptionCard() override;

    nOptionCard::eType GetType() const { return mType; }
    UBYTE GetCardID() const { return mCardID; }
    QString GetOptionCardName() const { return GetOptionCardName(mType, mCardID); }
    // Translated; a type outside the table is traced and has no name. Any thread.
    static QString GetOptionCardName(nOptionCard::eType type, UBYTE cardID);
    int GetMaximumSupportedInputChannels() const;
    int GetMaximumSupportedOutputChannels() const;
    bool IsAES() const { return mType >= nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT && mType <= nOptionCard::AES_XLR_THREE_IN_TWO_OUT; }
    bool IsDante() const
    {
        return mType == nOptionCard::DANTE || mType == nOptionCard::DANTE_128 || mType == nOptionCard::DANTE_64;
    }
    QString GetVersion() const { return mVersion; }

    // Unregisters the net object; under the message-poll lock.
    void DestroyDrivers();

public slots:
    // GUI thread (queued there from the syscall thread).
    void UpdateVersionString(QString version);

public:
    // Whether the card carries an expander snake.
    virtual bool IsKessrin() const { return mType == nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD; }

signals:
    void versionChanged();

protected:
    // The port's status object: named by nameFormat with the port's number from 1, behind the
    // engine's prefix for ports 0 and 1 and the surface's above them.
    static std::string StatusObjectName(const char* nameFormat, UBYTE port);
    // Queues the link of a status object's parameter to one of this card's, with its current value
    // first; under the message-poll lock.
    void LinkToStatus(const std::string& status, UWORD statusParameter, UWORD cardParameter, bool bothWays);

private:
    const nOptionCard::eType mType;
    const UBYTE mCardID;
    QString mVersion;
};
