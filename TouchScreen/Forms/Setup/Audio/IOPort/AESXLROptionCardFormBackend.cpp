/*
 * Builds the controls of one AES/XLR card from its slot and type. The type decides how many bypass
 * switches there are and whether the sample rate and mode lists are made at all; the slot decides
 * which engine object they are linked to. A bad slot leaves the controls unlinked, while a missing
 * card or a foreign type leaves an empty switch list and two null drivers, which DestroyDrivers
 * allows for.
 */
#include "TouchScreen/Forms/Setup/Audio/IOPort/AESXLROptionCardFormBackend.h"

#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/IOPortNames.h"

#include <QList>

namespace
{
constexpr const char* kSampleRateName = "AES XLR Port %d Sample Rate Switch";
constexpr const char* kSRCBypassName = "AES XLR Port %d In %d Src Bypass Switch";
constexpr const char* kModeName = "AES XLR Port %d Mode Switch";
} // namespace

int cAESXLROptionCardFormBackend::InputsOf(int type)
{
    // The subtraction below relies on the four card types being consecutive and ordered by inputs:
    // the first gives 0, the last 3.
    if (type < nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT || type > nOptionCard::AES_XLR_THREE_IN_TWO_OUT)
    {
        return -1;
    }
    return type - nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT;
}

cAESXLROptionCardFormBackend::cAESXLROptionCardFormBackend(int slot, cOptionCard* card,
                                                           const cControlData& controlData, QObject* parent)
    : cOptionCardFormBackendBase(parent), cControlData(controlData)
{
    // The slot counts from 0 but the engine's object from 1, so slot 1 is linked to the object
    // numbered 02.
    if (slot < 0 || slot > 1)
    {
        DEBUG_ERR_TRACE("Unexpected port number");
    }
    else
    {
        mCardObjectName =
            nDiscoveryPrefixes::StageBox() + nIOPortNames::Format(cPortBPlusAESXLRNetObject::kNameFormat, slot + 1);
    }
    // Without a card object name nothing can be linked; the controls still show.
    const char* const target = mCardObjectName.empty() ? nullptr : mCardObjectName.c_str();
    const nTouchScreen::ePosition position = GetPosition();
    // A null card is given type -1 and ends up on the same path as a type outside the four.
    const int inputs = InputsOf(card != nullptr ? int(card->GetType()) : -1);
    QList<cQtBooleanSwitchDriver*> switches;
    // From the highest input down, each put in front: the list ends in input order.
    for (int input = inputs; input >= 1; --input)
    {
        cQtBooleanSwitchDriver* const driver = new cQtBooleanSwitchDriver(
            ApplyPrefix(position, nIOPortNames::Format(kSRCBypassName, slot, input).c_str()).Text(),
            nIOPortNames::kReadDivider, true, this);
        if (target != nullptr)
        {
            // Inputs count from 1, so input 1 uses parameter 0x1001 and input 3 uses 0x1003, the
            // last one before the mode's 0x1004.
            driver->Link(target, UWORD(kFirstSRCBypassParameter + input - 1), 0, 1, true);
        }
        switches.prepend(driver);
    }
    // Zero is included: a card with outputs only has no bypass switches but still has a sample
    // rate and a mode.
    if (inputs >= 0)
    {
        // The texts and values pair up by position and must be reordered together; the highest
        // rate comes first, so 96kHz stands for 3 and 44.1kHz for 0.
        mSampleRate = new cQtListBoxBackend<ePortBPlusAESXlrSampleRate>(
            ApplyPrefix(position, nIOPortNames::Format(kSampleRateName, slot).c_str()).Text(),
            {QStringLiteral("96kHz"), QStringLiteral("88.2kHz"), QStringLiteral("48kHz"), QStringLiteral("44.1kHz")},
            {ePortBPlusAESXlrSampleRate(3), ePortBPlusAESXlrSampleRate(2), ePortBPlusAESXlrSampleRate(1),
             ePortBPlusAESXlrSampleRate(0)},
            this);
        mMode = new cQtListBoxBackend<ePortBPlusAESXlrMode>(
            ApplyPrefix(position, nIOPortNames::Format(kModeName, slot).c_str()).Text(),
            {QStringLiteral("Consumer"), QStringLiteral("Pro")}, {PORT_B_AES_XLR_MODE_0, PORT_B_AES_XLR_MODE_1},
            this);
        if (target != nullptr)
        {
            mSampleRate->Link(target, kSampleRateParameter, 0, 1);
            mMode->Link(target, kModeParameter, 0, 1);
        }
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid option card type");
    }
    // Made for every card type, even with nothing to put in it, so that DestroyDrivers can walk it
    // without a null check.
    mSRCBypasses = new QQmlObjectListModel<cQtBooleanSwitchDriver>(this);
    mSRCBypasses->append(switches);
}

cAESXLROptionCardFormBackend::~cAESXLROptionCardFormBackend()
{
    DestroyDrivers();
}

void cAESXLROptionCardFormBackend::DestroyDrivers()
{
    // Null when the card type was not one of the four; the same holds for the mode.
    if (mSampleRate != nullptr)
    {
        mSampleRate->DestroyDriver();
    }
    if (mMode != nullptr)
    {
        mMode->DestroyDriver();
    }
    for (int row = 0; row < mSRCBypasses->count(); ++row)
    {
        mSRCBypasses->at(row)->DestroyDriver();
    }
}
