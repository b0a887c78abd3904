/*
 * Declares seven value classes that tie one soft key to a channel strip and to what the key does
 * there. cChannelBasedSoftSetting holds the strip key and the others build on it:
 * cSendLevelSoftSetting by way of cLevelSoftSetting, the rest directly. Reading enters through
 * UnpackMessage or ReadFromBBSRAM, which pass the object, the source and the caller's offset to a
 * shared helper; WriteFields and ReadFields are the hooks where a class handles its own layer of
 * the data. QML sees the same values through read-only properties.
 */
#pragma once

// The settings of keys that act on one channel strip: on, mute, mix, talkback
// assign, mute groups, fader on-off and fader start (the plain channel-based
// setting), level and send-level stepping, send assign, PAFL, the PAFL
// combination key and channel select. Each writes its parent's form, then its
// own version byte and fields. Plain values on their owner's thread.
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// A strip key as QML reads it: "type" and "number".
QVariantMap SoftSettingKeyToVariant(sChannelStripKey key);

// Usable by itself for functions that need nothing but a strip, and the parent of the other
// classes here. The key is protected rather than private so that subclasses can reach it in their
// own methods.
class cChannelBasedSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantMap channelStripKey READ GetChannelStripKeyVariant)

public:
    static constexpr UBYTE CHANNEL_BASED_SOFT_SETTING_VERSION_1 = 1;
    // Each subclass declares its own CURRENT_VERSION, which hides this one, so the plain name used
    // inside a class means that class's layer and not its parent's. One layer can therefore move
    // to a new version while the others keep theirs.
    static constexpr UBYTE CURRENT_VERSION = CHANNEL_BASED_SOFT_SETTING_VERSION_1;

    // The public default and copy constructors are needed by the Q_DECLARE_METATYPE lines at the
    // end: Qt builds and copies the values itself when they sit in a QVariant.
    cChannelBasedSoftSetting() = default;
    cChannelBasedSoftSetting(const cChannelBasedSoftSetting&) = default;
    cChannelBasedSoftSetting& operator=(const cChannelBasedSoftSetting&) = default;
    // Mute-group functions trace a key that names no mute group, and keep it.
    cChannelBasedSoftSetting(nSoftKey::eFunction function, sChannelStripKey key, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    // The body looks the same in each class, but *this has the static type of the class it stands
    // in, so the helper is handed the exact class. The offset is a reference, so the helper can
    // move the caller's position on.
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    bool operator==(const cSoftSetting& other) const override;

    sChannelStripKey GetChannelStripKey() const { return mChannelStripKey; }
    QVariantMap GetChannelStripKeyVariant() const { return SoftSettingKeyToVariant(mChannelStripKey); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
    // Static, with the key passed in or returned, so that they are not tied to mChannelStripKey: a
    // subclass that holds a second strip key can put it through the same form.
    static void WriteKey(cSoftSettingWriter& writer, sChannelStripKey key);
    static sChannelStripKey ReadKey(cSoftSettingReader& reader);

    sChannelStripKey mChannelStripKey;
};

// Adds a gain range to the strip key. The constructor takes two UWORD values side by side, minimum
// first, and the compiler can't tell them apart if a caller swaps them.
class cLevelSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int minGain READ GetMinGainProperty)
    Q_PROPERTY(int maxGain READ GetMaxGainProperty)

public:
    static constexpr UBYTE LEVEL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LEVEL_SOFT_SETTING_VERSION_1;

    cLevelSoftSetting() = default;
    cLevelSoftSetting(const cLevelSoftSetting&) = default;
    cLevelSoftSetting& operator=(const cLevelSoftSetting&) = default;
    cLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey key, UWORD minGain, UWORD maxGain,
                      eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    bool operator==(const cSoftSetting& other) const override;

    UWORD GetMinGain() const { return mMinGain; }
    UWORD GetMaxGain() const { return mMaxGain; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UWORD mMinGain = 0;
    UWORD mMaxGain = 0;

private:
    // These widen the UWORD values to int for the Q_PROPERTY lines, so QML reads plain numbers.
    // They can be private because the code moc generates for the properties is a member of the
    // class.
    int GetMinGainProperty() const { return mMinGain; }
    int GetMaxGainProperty() const { return mMaxGain; }
};

// The inherited key is the sending strip, the own key the mix that receives the send.
class cSendLevelSoftSetting : public cLevelSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantMap toChannelStripKey READ GetToChannelStripKeyVariant)

public:
    static constexpr UBYTE SEND_LEVEL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SEND_LEVEL_SOFT_SETTING_VERSION_1;

    cSendLevelSoftSetting() = default;
    cSendLevelSoftSetting(const cSendLevelSoftSetting&) = default;
    cSendLevelSoftSetting& operator=(const cSendLevelSoftSetting&) = default;
    // Both keys have the same type, so the order matters: sending strip first, receiving mix
    // second. A swap compiles and would turn the send round.
    cSendLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending, sChannelStripKey receiving,
                          UWORD minGain, UWORD maxGain, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // The receiving key has to be part of equality: channel 1 to mix 2 and channel 1 to mix 3 with
    // the same gains differ in nothing else.
    bool operator==(const cSoftSetting& other) const override;

    sChannelStripKey GetToChannelStripKey() const { return mToChannelStripKey; }
    QVariantMap GetToChannelStripKeyVariant() const { return SoftSettingKeyToVariant(mToChannelStripKey); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    sChannelStripKey mToChannelStripKey;
};

// Has the same pair of keys as cSendLevelSoftSetting but no gains, so it derives from
// cChannelBasedSoftSetting directly. A cast to cLevelSoftSetting therefore fails for it.
class cSendToggleSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantMap toChannelStripKey READ GetToChannelStripKeyVariant)

public:
    static constexpr UBYTE SEND_TOGGLE_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SEND_TOGGLE_SOFT_SETTING_VERSION_1;

    cSendToggleSoftSetting() = default;
    cSendToggleSoftSetting(const cSendToggleSoftSetting&) = default;
    cSendToggleSoftSetting& operator=(const cSendToggleSoftSetting&) = default;
    cSendToggleSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending, sChannelStripKey receiving,
                           eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    bool operator==(const cSoftSetting& other) const override;

    sChannelStripKey GetToChannelStripKey() const { return mToChannelStripKey; }
    QVariantMap GetToChannelStripKeyVariant() const { return SoftSettingKeyToVariant(mToChannelStripKey); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    sChannelStripKey mToChannelStripKey;
};

// The constructor takes no function code, unlike the parent's, so a caller can't pair the PAFL
// fields with another function.
class cPAFLSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)
    Q_PROPERTY(bool followSurface READ GetFollowSurface)

public:
    static constexpr UBYTE PAFL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = PAFL_SOFT_SETTING_VERSION_1;

    cPAFLSoftSetting() = default;
    cPAFLSoftSetting(const cPAFLSoftSetting&) = default;
    cPAFLSoftSetting& operator=(const cPAFLSoftSetting&) = default;
    cPAFLSoftSetting(sChannelStripKey key, eRGBLEDColours colour, UBYTE paflNumber, bool followSurface);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // The colour is not compared.
    bool operator==(const cSoftSetting& other) const override;

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetFollowSurface() const { return mFollowSurface; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mPAFLNumber = 0;
    bool mFollowSurface = false;

private:
    int GetPAFLNumberProperty() const { return mPAFLNumber; }
};

// Built with code 5; code 17 comes only from a message or an image, and
// equality takes 5 and 17 alike.
class cPAFLComboSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int sceneNumber READ GetSceneNumberProperty)
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)
    Q_PROPERTY(bool mixPAFL READ GetMixPAFL)
    Q_PROPERTY(bool leftSelPAFL READ GetLeftSelPAFL)
    Q_PROPERTY(bool rightSelPAFL READ GetRightSelPAFL)
    Q_PROPERTY(bool followSurface READ GetFollowSurface)

public:
    static constexpr UBYTE PAFL_COMBO_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE PAFL_COMBO_SOFT_SETTING_VERSION_2 = 2;
    // The one class here whose current version is 2; version 1 keeps its own constant, so the two
    // forms can be told apart by the version byte.
    static constexpr UBYTE CURRENT_VERSION = PAFL_COMBO_SOFT_SETTING_VERSION_2;

    cPAFLComboSoftSetting() = default;
    cPAFLComboSoftSetting(const cPAFLComboSoftSetting&) = default;
    cPAFLComboSoftSetting& operator=(const cPAFLComboSoftSetting&) = default;
    // Four bool arguments stand in a row, and followSurface comes first here although it is the
    // last of the members below. Check the order at a call: followSurface, mix, left, right.
    cPAFLComboSoftSetting(sChannelStripKey key, UWORD sceneNumber, eRGBLEDColours colour, UBYTE paflNumber,
                          bool followSurface, bool mixPAFL, bool leftSelPAFL, bool rightSelPAFL);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // Neither colour nor own code is compared.
    bool operator==(const cSoftSetting& other) const override;

    UWORD GetSceneNumber() const { return mSceneNumber; }
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetMixPAFL() const { return mMixPAFL; }
    bool GetLeftSelPAFL() const { return mLeftSelPAFL; }
    bool GetRightSelPAFL() const { return mRightSelPAFL; }
    bool GetFollowSurface() const { return mFollowSurface; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UWORD mSceneNumber = 0;
    UBYTE mPAFLNumber = 0;
    // The three sources are separate flags and not one choice, so any combination can be held,
    // from none to all three.
    bool mMixPAFL = false;
    bool mLeftSelPAFL = false;
    bool mRightSelPAFL = false;
    bool mFollowSurface = false;

private:
    int GetSceneNumberProperty() const { return mSceneNumber; }
    int GetPAFLNumberProperty() const { return mPAFLNumber; }
};

// Channel select (function 33) on the left and right channel selectors.
class cSelSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(bool leftSel READ GetLeftSel)
    Q_PROPERTY(bool rightSel READ GetRightSel)

public:
    static constexpr UBYTE SEL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SEL_SOFT_SETTING_VERSION_1;

    cSelSoftSetting() = default;
    cSelSoftSetting(const cSelSoftSetting&) = default;
    cSelSoftSetting& operator=(const cSelSoftSetting&) = default;
    cSelSoftSetting(sChannelStripKey key, bool leftSel, bool rightSel, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // The colour is not compared.
    bool operator==(const cSoftSetting& other) const override;

    bool GetLeftSel() const { return mLeftSel; }
    bool GetRightSel() const { return mRightSel; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    bool mLeftSel = false;
    bool mRightSel = false;
};

// Q_DECLARE_METATYPE lets a QVariant hold these classes by value. It must stand outside any
// namespace and after the full class, and each class needs its own line because the parent's
// registration does not cover a subclass.
Q_DECLARE_METATYPE(cChannelBasedSoftSetting)
Q_DECLARE_METATYPE(cLevelSoftSetting)
Q_DECLARE_METATYPE(cSendLevelSoftSetting)
Q_DECLARE_METATYPE(cSendToggleSoftSetting)
Q_DECLARE_METATYPE(cPAFLSoftSetting)
Q_DECLARE_METATYPE(cPAFLComboSoftSetting)
Q_DECLARE_METATYPE(cSelSoftSetting)
