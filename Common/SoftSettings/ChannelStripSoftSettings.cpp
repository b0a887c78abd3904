/*
 * Builds, copies, compares and serialises the family of settings that act on a channel strip. The
 * data is laid down from the base outwards: a derived WriteFields calls its parent's first and
 * then adds its own version and fields, and ReadFields repeats the same steps. A send level
 * setting therefore carries base data, sending strip, gains and receiving strip, in that order.
 * The bytes have no field names, so a change of order in one method must be made in the other too,
 * and it moves the data of the classes derived from it.
 */
#include "Common/SoftSettings/ChannelStripSoftSettings.h"

#include "JVNet/Core/Trace.h"

namespace
{
// The texts differ only in the blanks before the equals sign; the send toggle and channel select
// readers use the one below.
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
constexpr const char* kOneBlank = "Version number mismatch, Version = %d";

// Type and number must both match: number 3 of one type and number 3 of another are two strips.
bool SameKey(sChannelStripKey a, sChannelStripKey b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}
} // namespace

QVariantMap SoftSettingKeyToVariant(sChannelStripKey key)
{
    QVariantMap map;
    map.insert(QStringLiteral("type"), int(key.mChannelStripType));
    map.insert(QStringLiteral("number"), int(key.mChannelStripTypeNumber));
    return map;
}

// ---- channel based

cChannelBasedSoftSetting::cChannelBasedSoftSetting(nSoftKey::eFunction function, sChannelStripKey key,
                                                   eRGBLEDColours colour)
    : cSoftSetting(function, colour), mChannelStripKey(key)
{
    // Only the two mute group functions restrict the strip; the rest leave here unchecked.
    if (function != nSoftKey::MUTE_GROUP_FUNCTION && function != nSoftKey::MUTE_GROUP_ON_FUNCTION)
    {
        return;
    }
    if (key.mChannelStripType != DCA_CHANNEL)
    {
        DEBUG_ERR_TRACE("Cannot create mute group soft setting on a non-DCA Channel type");
    }
    // 16 and 23 are inside the range, while 15 and 24 are traced. The type test above does not
    // return, so number 3 on a strip that is no DCA causes both traces.
    if (key.mChannelStripTypeNumber < 16 || key.mChannelStripTypeNumber > 23)
    {
        DEBUG_ERR_TRACE("Cannot create mute group soft setting on a non-mute group channel");
    }
}

cSoftSetting* cChannelBasedSoftSetting::CreateNewCopy() const
{
    // The function is passed on because this one class serves several functions.
    return new cChannelBasedSoftSetting(mFunction, mChannelStripKey, mLEDColour);
}

bool cChannelBasedSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cChannelBasedSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && SameKey(mChannelStripKey, same->mChannelStripKey);
}

void cChannelBasedSoftSetting::WriteKey(cSoftSettingWriter& writer, sChannelStripKey key)
{
    writer.Byte(UBYTE(key.mChannelStripType));
    writer.Byte(key.mChannelStripTypeNumber);
}

// Takes the bytes in the order WriteKey puts them, type first. The send settings use the same pair
// of helpers for their receiving strip.
sChannelStripKey cChannelBasedSoftSetting::ReadKey(cSoftSettingReader& reader)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(reader.Byte());
    key.mChannelStripTypeNumber = reader.Byte();
    return key;
}

void cChannelBasedSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    WriteKey(writer, mChannelStripKey);
}

void cChannelBasedSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, CHANNEL_BASED_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mChannelStripKey = ReadKey(reader);
    }
}

// ---- level

cLevelSoftSetting::cLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey key, UWORD minGain,
                                     UWORD maxGain, eRGBLEDColours colour)
    : cChannelBasedSoftSetting(function, key, colour), mMinGain(minGain), mMaxGain(maxGain)
{
}

// Copies through the constructor, so a member added later must be passed here as well, or the copy
// gets only its default.
cSoftSetting* cLevelSoftSetting::CreateNewCopy() const
{
    return new cLevelSoftSetting(mFunction, mChannelStripKey, mMinGain, mMaxGain, mLEDColour);
}

bool cLevelSoftSetting::operator==(const cSoftSetting& other) const
{
    // The parent's comparison covers the strip; the gains are compared here as exact words,
    // without tolerance.
    const auto* same = dynamic_cast<const cLevelSoftSetting*>(&other);
    return same != nullptr && cChannelBasedSoftSetting::operator==(other) && mMinGain == same->mMinGain &&
           mMaxGain == same->mMaxGain;
}

void cLevelSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    // Must come first, since ReadFields expects the strip before the gains.
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Word(mMinGain);
    writer.Word(mMaxGain);
}

void cLevelSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    // If the version is refused, both gains keep their earlier values.
    if (ReadClassVersion(reader, LEVEL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMinGain = reader.Word();
        mMaxGain = reader.Word();
    }
}

// ---- send level

cSendLevelSoftSetting::cSendLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending,
                                             sChannelStripKey receiving, UWORD minGain, UWORD maxGain,
                                             eRGBLEDColours colour)
    : cLevelSoftSetting(function, sending, minGain, maxGain, colour), mToChannelStripKey(receiving)
{
}

cSoftSetting* cSendLevelSoftSetting::CreateNewCopy() const
{
    // The sending strip comes before the receiving one. Both have the same type, so swapping them
    // would compile and reverse the send.
    return new cSendLevelSoftSetting(mFunction, mChannelStripKey, mToChannelStripKey, mMinGain, mMaxGain,
                                     mLEDColour);
}

// Direction counts: a send from one strip to another differs from the send back, because the
// sending strip is compared in the parent and the receiving strip here.
bool cSendLevelSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSendLevelSoftSetting*>(&other);
    return same != nullptr && cLevelSoftSetting::operator==(other) &&
           SameKey(mToChannelStripKey, same->mToChannelStripKey);
}

void cSendLevelSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cLevelSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    WriteKey(writer, mToChannelStripKey);
}

void cSendLevelSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    // Consumes the sending strip and the gains, which leaves the reader at this class's own
    // version.
    cLevelSoftSetting::ReadFields(reader);
    if (ReadClassVersion(reader, SEND_LEVEL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mToChannelStripKey = ReadKey(reader);
    }
}

// ---- send toggle

cSendToggleSoftSetting::cSendToggleSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending,
                                               sChannelStripKey receiving, eRGBLEDColours colour)
    : cChannelBasedSoftSetting(function, sending, colour), mToChannelStripKey(receiving)
{
}

// The function goes along because the constructor leaves it to the caller, unlike the PAFL and
// channel select settings, which fix theirs.
cSoftSetting* cSendToggleSoftSetting::CreateNewCopy() const
{
    return new cSendToggleSoftSetting(mFunction, mChannelStripKey, mToChannelStripKey, mLEDColour);
}

bool cSendToggleSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSendToggleSoftSetting*>(&other);
    return same != nullptr && cChannelBasedSoftSetting::operator==(other) &&
           SameKey(mToChannelStripKey, same->mToChannelStripKey);
}

// Puts the receiving strip straight after the sending one: this class derives from the channel
// based setting, so no gains lie between them as they do in a send level.
void cSendToggleSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    WriteKey(writer, mToChannelStripKey);
}

void cSendToggleSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    if (ReadClassVersion(reader, SEND_TOGGLE_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        mToChannelStripKey = ReadKey(reader);
    }
}

// ---- PAFL

cPAFLSoftSetting::cPAFLSoftSetting(sChannelStripKey key, eRGBLEDColours colour, UBYTE paflNumber,
                                   bool followSurface)
    : cChannelBasedSoftSetting(nSoftKey::PAFL_FUNCTION, key, colour), mPAFLNumber(paflNumber),
      mFollowSurface(followSurface)
{
}

cSoftSetting* cPAFLSoftSetting::CreateNewCopy() const
{
    // No function is passed, as the constructor sets PAFL_FUNCTION itself. The colour comes before
    // the PAFL number here, although the number is a data field and the colour belongs to the
    // base.
    return new cPAFLSoftSetting(mChannelStripKey, mLEDColour, mPAFLNumber, mFollowSurface);
}

// Does its own tests instead of calling the parent's comparison. The LED colour is not among them,
// so two keys that differ only in colour are equal.
bool cPAFLSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cPAFLSoftSetting*>(&other);
    return same != nullptr && other.GetFunction() == nSoftKey::PAFL_FUNCTION &&
           SameKey(mChannelStripKey, same->mChannelStripKey) && mPAFLNumber == same->mPAFLNumber &&
           mFollowSurface == same->mFollowSurface;
}

void cPAFLSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
    writer.Bool(mFollowSurface);
}

void cPAFLSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    // If the version is refused, the PAFL number and the follow flag stay as they were.
    if (ReadClassVersion(reader, PAFL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mPAFLNumber = reader.Byte();
        mFollowSurface = reader.Bool();
    }
}

// ---- PAFL combination

cPAFLComboSoftSetting::cPAFLComboSoftSetting(sChannelStripKey key, UWORD sceneNumber, eRGBLEDColours colour,
                                             UBYTE paflNumber, bool followSurface, bool mixPAFL, bool leftSelPAFL,
                                             bool rightSelPAFL)
    : cChannelBasedSoftSetting(nSoftKey::PAFL_COMBO_FUNCTION, key, colour), mSceneNumber(sceneNumber),
      mPAFLNumber(paflNumber), mMixPAFL(mixPAFL), mLeftSelPAFL(leftSelPAFL), mRightSelPAFL(rightSelPAFL),
      mFollowSurface(followSurface)
{
}

cSoftSetting* cPAFLComboSoftSetting::CreateNewCopy() const
{
    // The last four arguments are all bools, so a swapped pair would compile unnoticed. Their
    // order is follow surface, mix, left, right.
    return new cPAFLComboSoftSetting(mChannelStripKey, mSceneNumber, mLEDColour, mPAFLNumber, mFollowSurface,
                                     mMixPAFL, mLeftSelPAFL, mRightSelPAFL);
}

bool cPAFLComboSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cPAFLComboSoftSetting*>(&other);
    // Either combination code will do, so a plain and a scene combination with the same members
    // compare equal. As with the PAFL setting, the LED colour plays no part.
    const bool comboCode = other.GetFunction() == nSoftKey::PAFL_COMBO_FUNCTION ||
                           other.GetFunction() == nSoftKey::PAFL_SCENE_COMBO_FUNCTION;
    return same != nullptr && comboCode && SameKey(mChannelStripKey, same->mChannelStripKey) &&
           mPAFLNumber == same->mPAFLNumber && mFollowSurface == same->mFollowSurface &&
           mMixPAFL == same->mMixPAFL && mLeftSelPAFL == same->mLeftSelPAFL &&
           mRightSelPAFL == same->mRightSelPAFL && mSceneNumber == same->mSceneNumber;
}

// Writes the scene number and the three flags whatever the function is, in the order in which the
// end of ReadFields takes them.
void cPAFLComboSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
    writer.Bool(mFollowSurface);
    writer.Word(mSceneNumber);
    writer.Bool(mMixPAFL);
    writer.Bool(mLeftSelPAFL);
    writer.Bool(mRightSelPAFL);
}

// Judges the version itself instead of using ReadClassVersion, because two layouts are accepted: a
// shorter one for version 1 and the full one for version 2.
void cPAFLComboSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    // An image has no version byte at this place, so it is read as the current layout; only a
    // message states its own version.
    const UBYTE version = reader.IsImage() ? CURRENT_VERSION : reader.Byte();
    // Stands before the version test, so a reader that has run short leaves without tracing a
    // version mismatch.
    if (reader.IsShort())
    {
        return;
    }
    if (version != PAFL_COMBO_SOFT_SETTING_VERSION_1 && version != PAFL_COMBO_SOFT_SETTING_VERSION_2)
    {
        DEBUG_ERR_TRACE(kTwoBlanks, int(version));
        return;
    }
    mPAFLNumber = reader.Byte();
    mFollowSurface = reader.Bool();
    // These two fields are common to both layouts. A version 1 message for PAFL_COMBO_FUNCTION
    // ends here, and the scene number and the three flags keep their earlier values.
    if (version == PAFL_COMBO_SOFT_SETTING_VERSION_1)
    {
        // Older senders carry the scene number only for the scene combination key.
        if (mFunction == nSoftKey::PAFL_SCENE_COMBO_FUNCTION)
        {
            mSceneNumber = reader.Word();
        }
        // Without this return, a version 1 message would be read on into fields it does not carry.
        return;
    }
    mSceneNumber = reader.Word();
    mMixPAFL = reader.Bool();
    mLeftSelPAFL = reader.Bool();
    mRightSelPAFL = reader.Bool();
}

// ---- channel select

cSelSoftSetting::cSelSoftSetting(sChannelStripKey key, bool leftSel, bool rightSel, eRGBLEDColours colour)
    : cChannelBasedSoftSetting(nSoftKey::SEL_FUNCTION, key, colour), mLeftSel(leftSel), mRightSel(rightSel)
{
}

cSoftSetting* cSelSoftSetting::CreateNewCopy() const
{
    return new cSelSoftSetting(mChannelStripKey, mLeftSel, mRightSel, mLEDColour);
}

// Strip and both flags must match: a key with only mLeftSel set differs from one with both set on
// the same strip. The LED colour is not compared.
bool cSelSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSelSoftSetting*>(&other);
    return same != nullptr && other.GetFunction() == nSoftKey::SEL_FUNCTION &&
           SameKey(mChannelStripKey, same->mChannelStripKey) && mLeftSel == same->mLeftSel &&
           mRightSel == same->mRightSel;
}

void cSelSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    // The two flags are independent, so each has its own entry, left first as in ReadFields.
    writer.Bool(mLeftSel);
    writer.Bool(mRightSel);
}

void cSelSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    // A refused version leaves both flags unchanged.
    if (ReadClassVersion(reader, SEL_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        mLeftSel = reader.Bool();
        mRightSel = reader.Bool();
    }
}
