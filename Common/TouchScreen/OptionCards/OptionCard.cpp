#include "Common/TouchScreen/OptionCards/OptionCard.h"

#include "JVNet/Core/Trace.h"

#include <QCoreApplication>

namespace
{
struct sCardType
{
    const char* mName;
    int mInputs;
    int mOutputs;
};
// By type: the display name (the Dante types take theirs from the card ID) and the channel counts.
constexpr sCardType kCardTypes[] = {
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "No I/O Port Card Fitted"), 0, 0},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "Ethersound"), 64, 64},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "RUV"), 64, 64},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "MADI"), 64, 64},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "MMO"), 64, 64},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante"), 64, 64},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "Waves"), 64, 64},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "gigaRUV"), 128, 128},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "Waves V3"), 128, 128},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "fibreRUV"), 128, 128},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 0 In 5 Out"), 0, 10},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 1 In 4 Out"), 2, 8},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 2 In 3 Out"), 4, 6},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "AES XLR 3 In 2 Out"), 6, 4},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "Tessmar"), 128, 128},
    {QT_TRANSLATE_NOOP("I/O Port Card Status", "KQ Link"), 128, 128},
    {nullptr, 128, 128},
    {nullptr, 64, 64},
};
constexpr int kNumberOfTypes = int(sizeof(kCardTypes) / sizeof(kCardTypes[0]));
static_assert(kNumberOfTypes == nOptionCard::DANTE_64 + 1, "one row per card type");

const char* DanteName(nOptionCard::eType type, UBYTE cardID)
{
    if (type == nOptionCard::DANTE_128)
    {
        return cardID == 36 || cardID == 44 ? QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 128x128 V3")
                                            : QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 128x128");
    }
    return cardID == 38 || cardID == 45 ? QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 64x64 V3")
                                        : QT_TRANSLATE_NOOP("I/O Port Card Status", "Dante 64x64");
}
} // namespace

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
    if (IsRegistered())
    {
        Unregister();
    }
}

QString cOptionCard::GetOptionCardName(nOptionCard::eType type, UBYTE cardID)
{
    if (type < 0 || type >= kNumberOfTypes)
    {
        DEBUG_ERR_TRACE("Invalid Option Card Type = %d", int(type));
        return QString();
    }
    const char* const name = kCardTypes[type].mName != nullptr ? kCardTypes[type].mName : DanteName(type, cardID);
    return QCoreApplication::translate("I/O Port Card Status", name);
}

int cOptionCard::GetMaximumSupportedInputChannels() const
{
    return mType >= 0 && mType < kNumberOfTypes ? kCardTypes[mType].mInputs : 128;
}

int cOptionCard::GetMaximumSupportedOutputChannels() const
{
    return mType >= 0 && mType < kNumberOfTypes ? kCardTypes[mType].mOutputs : 128;
}

void cOptionCard::UpdateVersionString(QString version)
{
    DEBUG_DIAGNOSTIC_TRACE("Update Version String %s", version.toLocal8Bit().constData());
    mVersion = version;
    emit versionChanged();
}
