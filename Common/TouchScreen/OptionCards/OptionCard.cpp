/*
 * Describes an option card by a table row per card type and ties the card to the network. A type
 * is range-checked before it indexes the table, and two Dante types take their name from the card
 * ID in a second table. Derived cards build a status object's name with StatusObjectName and pass
 * it to LinkToStatus. The destructor unregisters a card that is still registered.
 */
#include "Common/TouchScreen/OptionCards/OptionCard.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"

#include <QCoreApplication>
#include <QtQml>

#include <cstdio>

namespace
{
using namespace nOptionCard;

struct sCardType
{
    // Repeats the row's own index so that RowsInTypeOrder can check it.
    eType mType;
    // Null for the Dante types, which take theirs from the card ID.
    const char* mName;
    int mInputs;
    int mOutputs;
};
// By type; the AES cards count channels, two per XLR connector.
constexpr sCardType kCardTypes[] = {
    {NO_OPTION_CARD, NO_OPTION_CARD_NAME, 0, 0},
    {ETHERSOUND, ETHERSOUND_CARD_NAME, 64, 64},
    {RUV, RUV_CARD_NAME, 64, 64},
    {MADI, MADI_CARD_NAME, 64, 64},
    {MINI_MULTI_OUT, MINI_MULTI_OUT_CARD_NAME, 64, 64},
    {DANTE, DANTE_CARD_NAME, 64, 64},
    {WAVES, WAVES_CARD_NAME, 64, 64},
    {GIGA_RUV, GIGA_RUV_CARD_NAME, 128, 128},
    {WAVES_3, WAVES_3_CARD_NAME, 128, 128},
    {FIBRE_RUV, FIBRE_RUV_CARD_NAME, 128, 128},
    {AES_XLR_ZERO_IN_FIVE_OUT, AES_XLR_ZERO_IN_FIVE_OUT_CARD_NAME, 0, 10},
    {AES_XLR_ONE_IN_FOUR_OUT, AES_XLR_ONE_IN_FOUR_OUT_CARD_NAME, 2, 8},
    {AES_XLR_TWO_IN_THREE_OUT, AES_XLR_TWO_IN_THREE_OUT_CARD_NAME, 4, 6},
    {AES_XLR_THREE_IN_TWO_OUT, AES_XLR_THREE_IN_TWO_OUT_CARD_NAME, 6, 4},
    {MADI_MK2, MADI_MK2_CARD_NAME, 128, 128},
    {PORTB_KQ_REDUNDANCY_LINK_CARD, KQ_OPTION_CARD_NAME, 128, 128},
    {DANTE_128, nullptr, 128, 128},
    {DANTE_64, nullptr, 64, 64},
};
constexpr int kNumberOfTypes = int(sizeof(kCardTypes) / sizeof(kCardTypes[0]));
static_assert(kNumberOfTypes == DANTE_64 + 1, "one row per card type");

// Runs at compile time and catches two swapped rows, which the row count alone would let through.
constexpr bool RowsInTypeOrder()
{
    for (int row = 0; row < kNumberOfTypes; ++row)
    {
        if (kCardTypes[row].mType != row)
        {
            return false;
        }
    }
    return true;
}
static_assert(RowsInTypeOrder(), "row n is type n");

// Any card ID other than these names its type's last row.
constexpr UBYTE kAnyOtherCardID = 0;
struct sDanteName
{
    eType mType;
    UBYTE mCardID;
    const char* mName;
};
// The search stops at the first match, so the row for any other ID must stay last of its type.
// DANTE_128 with ID 40 stops at the second row; with ID 38, which is listed only for DANTE_64, it
// falls through to the plain 128 name.
constexpr sDanteName kDanteNames[] = {
    {DANTE_128, 36, VORRIN_128_OPTION_CARD_NAME},
    {DANTE_128, 40, DANTE_LATTICE_128_OPTION_CARD_NAME},
    {DANTE_128, 44, VORRIN_LATTICE_128_OPTION_CARD_NAME},
    {DANTE_128, kAnyOtherCardID, DANTE_128_OPTION_CARD_NAME},
    {DANTE_64, 38, VORRIN_LATTICE_64_OPTION_CARD_NAME},
    {DANTE_64, 42, DANTE_LATTICE_64_OPTION_CARD_NAME},
    {DANTE_64, 45, VORRIN_64_OPTION_CARD_NAME},
    {DANTE_64, kAnyOtherCardID, DANTE_64_OPTION_CARD_NAME},
};

const char* DanteName(eType type, UBYTE cardID)
{
    for (const sDanteName& row : kDanteNames)
    {
        if (row.mType == type && (row.mCardID == cardID || row.mCardID == kAnyOtherCardID))
        {
            return row.mName;
        }
    }
    // Reached only for a type with no row in the Dante table.
    return "";
}

bool InTable(eType type)
{
    return type >= 0 && type < kNumberOfTypes;
}
} // namespace

// Registered as uncreatable, so QML can read the enum's values but cannot make an instance. The
// meta type lets the enum travel in queued signals.
void nOptionCard::RegisterQmlTypes()
{
    qRegisterMetaType<eType>("nOptionCard::eType");
    qmlRegisterUncreatableMetaObject(nOptionCard::staticMetaObject, "Trelon", 1, 0, "OptionCard",
                                     QStringLiteral("Enum definitions only"));
}

// The QObject has no parent, so Qt does not delete the card; its owner must.
cOptionCard::cOptionCard(nOptionCard::eType type, UBYTE cardID, const char* name, UWORD parameters, bool tickScan)
    : QObject(nullptr), cNetObject(name, parameters, tickScan, false), mType(type), mCardID(cardID)
{
}

cOptionCard::~cOptionCard()
{
    DestroyDrivers();
}

void cOptionCard::DestroyDrivers()
{
    // The test lets the destructor run on a card that was never registered or has already been
    // unregistered.
    if (IsRegistered())
    {
        Unregister();
    }
}

QString cOptionCard::GetOptionCardName(nOptionCard::eType type, UBYTE cardID)
{
    if (!InTable(type))
    {
        DEBUG_ERR_TRACE("Invalid Option Card Type = %d", int(type));
        return QString();
    }
    // A null name marks the types named by card ID; for all others the ID has no effect.
    const char* const name = kCardTypes[type].mName != nullptr ? kCardTypes[type].mName : DanteName(type, cardID);
    // Translated on each call, so a name fetched after a language change comes in the new
    // language.
    return QCoreApplication::translate(nOptionCard::kTranslationContext, name);
}

int cOptionCard::GetMaximumSupportedInputChannels() const
{
    return InTable(mType) ? kCardTypes[mType].mInputs : kUnknownTypeChannels;
}

int cOptionCard::GetMaximumSupportedOutputChannels() const
{
    return InTable(mType) ? kCardTypes[mType].mOutputs : kUnknownTypeChannels;
}

void cOptionCard::UpdateVersionString(QString version)
{
    DEBUG_DIAGNOSTIC_TRACE("Update Version String %s", version.toLocal8Bit().constData());
    // Stored before the signal, so a receiver that reads the version in response gets the new
    // text.
    mVersion = version;
    emit versionChanged();
}

// The format must take exactly one int, the port counted from 1. Port 2 with a format ending in
// "Port %d" gives the surface prefix and "Port 3". The part after the prefix is cut at 63
// characters.
std::string cOptionCard::StatusObjectName(const char* nameFormat, UBYTE port)
{
    // Ports 0 and 1 are the stage box's; those above are the surface's.
    const std::string prefix = port < 2 ? nDiscoveryPrefixes::StageBox() : nDiscoveryPrefixes::Surface();
    char name[64];
    std::snprintf(name, sizeof(name), nameFormat, int(port) + 1);
    return prefix + name;
}

void cOptionCard::LinkToStatus(const std::string& status, UWORD statusParameter, UWORD cardParameter, bool bothWays)
{
    cAudioDriver::QueueLinkCommand(status.c_str(), statusParameter, GetName(), cardParameter, false, true, bothWays);
}
