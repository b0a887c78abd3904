/*
 * Defines one small value class for each kind of key, derived from cSoftSetting and holding the
 * fields that kind needs. UnpackMessage and ReadFromBBSRAM are the two ways to load one: both hand
 * the object, the source and the caller's offset to a shared helper, while WriteFields and
 * ReadFields are the hooks for the field layout. CreateNewCopy copies a setting known only by its
 * base type, and classes with fields of their own also override operator==. Qt sees those fields
 * as read-only properties, and the metatype declarations at the end let a QVariant hold each
 * class.
 */
#pragma once

// The settings of keys that do not act on one channel strip: unused and
// static-LED keys, solo in place, DCA spill, meter peak-hold reset, the IP
// controller's layer and LCD-view keys, surface PAFL number, scene go, recall
// and control, talkback group, tap tempo, the automatic mic mixer key, PAFL
// clear and custom MIDI. Plain values on their owner's thread.
#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>

#include <vector>

// One of the four automatic mic mixers.
enum eAMMNumber : UBYTE
{
    // The stored value counts from zero while the name counts from one, so AMM_NUMBER_3 is 2. Code
    // that shows the number to a user has to add one.
    AMM_NUMBER_1 = 0,
    AMM_NUMBER_2 = 1,
    AMM_NUMBER_3 = 2,
    AMM_NUMBER_4 = 3,
};

// A key that does nothing; also what an unknown code becomes.
class cUnusedSoftSetting : public cSoftSetting
{
    // Q_GADGET gives the class a static meta-object without making it a QObject: there are no
    // signals and no parent, and the object can still be copied by value.
    Q_GADGET

public:
    static constexpr UBYTE UNUSED_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = UNUSED_SOFT_SETTING_VERSION_1;

    cUnusedSoftSetting() = default;
    cUnusedSoftSetting(const cUnusedSoftSetting&) = default;
    cUnusedSoftSetting& operator=(const cUnusedSoftSetting&) = default;
    // explicit keeps a bare colour from turning silently into a setting. No function is asked for,
    // so the caller chooses only the colour.
    explicit cUnusedSoftSetting(eRGBLEDColours colour);

    // Serves code that holds only a cSoftSetting pointer or reference. The copy constructor cannot
    // do that job, as it needs the concrete class to be known.
    cSoftSetting* CreateNewCopy() const override;
    // *this has the concrete class here, whereas the same line placed in cSoftSetting would pass a
    // cSoftSetting. The offset goes by reference, so the position the helper leaves in it is the
    // one the caller carries on from.
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    // A byte pointer carries no length, so size has to describe the memory behind slot correctly.
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    // The pair is protected, so other code loads through the public functions above. Both must
    // handle the same fields in the same order and width, as a change to only one of them shifts
    // everything read after it.
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// A key whose LED only shows a fixed colour; its form has no version byte of its own.
class cLEDOnlySoftSetting : public cSoftSetting
{
    Q_GADGET

public:
    // These constants name the layout in code only. WriteFields does not send them, so raising
    // CURRENT_VERSION alone would change nothing in what it writes.
    static constexpr UBYTE LED_ONLY_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LED_ONLY_SOFT_SETTING_VERSION_1;

    cLEDOnlySoftSetting() = default;
    cLEDOnlySoftSetting(const cLEDOnlySoftSetting&) = default;
    cLEDOnlySoftSetting& operator=(const cLEDOnlySoftSetting&) = default;
    // The function is an argument, so one class can serve several function codes; the object keeps
    // the one it was given.
    cLEDOnlySoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// Solo in place on and off.
class cSoloInPlaceSoftSetting : public cSoftSetting
{
    // No field here says whether solo in place is on. The setting describes the key and not the
    // state, and two such settings can differ only in what cSoftSetting holds.
    Q_GADGET

public:
    static constexpr UBYTE SOLO_IN_PLACE_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SOLO_IN_PLACE_SOFT_SETTING_VERSION_1;

    cSoloInPlaceSoftSetting() = default;
    cSoloInPlaceSoftSetting(const cSoloInPlaceSoftSetting&) = default;
    cSoloInPlaceSoftSetting& operator=(const cSoloInPlaceSoftSetting&) = default;
    cSoloInPlaceSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// DCA spill on the surface.
class cSpillsSoftSetting : public cSoftSetting
{
    Q_GADGET

public:
    static constexpr UBYTE SPILLS_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SPILLS_SOFT_SETTING_VERSION_1;

    cSpillsSoftSetting() = default;
    cSpillsSoftSetting(const cSpillsSoftSetting&) = default;
    cSpillsSoftSetting& operator=(const cSpillsSoftSetting&) = default;
    // The colour is the only choice: no argument or field says which DCA is spilled.
    explicit cSpillsSoftSetting(eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// Clears every meter's peak hold.
class cMeterPeakHoldResetSoftSetting : public cSoftSetting
{
    // The class adds no field and does not override operator==, so the inherited comparison
    // applies and has no extra field to miss. A field added here would need an override too.
    Q_GADGET

public:
    static constexpr UBYTE METER_PEAK_RESET_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = METER_PEAK_RESET_SOFT_SETTING_VERSION_1;

    cMeterPeakHoldResetSoftSetting() = default;
    cMeterPeakHoldResetSoftSetting(const cMeterPeakHoldResetSoftSetting&) = default;
    cMeterPeakHoldResetSoftSetting& operator=(const cMeterPeakHoldResetSoftSetting&) = default;
    explicit cMeterPeakHoldResetSoftSetting(eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// An IP controller's LCD-view key.
class cIPCtlrLCDViewSoftSetting : public cSoftSetting
{
    Q_GADGET

public:
    static constexpr UBYTE LCD_VIEW_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LCD_VIEW_SOFT_SETTING_VERSION_1;

    cIPCtlrLCDViewSoftSetting() = default;
    cIPCtlrLCDViewSoftSetting(const cIPCtlrLCDViewSoftSetting&) = default;
    cIPCtlrLCDViewSoftSetting& operator=(const cIPCtlrLCDViewSoftSetting&) = default;
    // The class stores no view number, so if keys are to stand for different views, the function
    // passed here has to tell them apart.
    cIPCtlrLCDViewSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

// An IP controller's layer key.
class cIPCtlrLayerSoftSetting : public cSoftSetting
{
    // The property has READ but no WRITE, so QML and other users of the meta-object can see the
    // layer but cannot set it.
    Q_GADGET
    Q_PROPERTY(int layerIndex READ GetLayerIndexProperty)

public:
    static constexpr UBYTE LAYER_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LAYER_SOFT_SETTING_VERSION_1;

    cIPCtlrLayerSoftSetting() = default;
    cIPCtlrLayerSoftSetting(const cIPCtlrLayerSoftSetting&) = default;
    cIPCtlrLayerSoftSetting& operator=(const cIPCtlrLayerSoftSetting&) = default;
    cIPCtlrLayerSoftSetting(nSoftKey::eFunction function, UBYTE layerIndex, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // Needed because the inherited comparison knows nothing of mLayerIndex: it could call the keys
    // for layers 0 and 1 equal when all else matches. The parameter stays a cSoftSetting so that
    // this overrides the base function and does not merely overload it.
    bool operator==(const cSoftSetting& other) const override;

    UBYTE GetLayerIndex() const { return mLayerIndex; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // Starts at 0, so this field alone cannot tell a default-built setting from one made for layer
    // 0.
    UBYTE mLayerIndex = 0;

private:
    // Widens the byte to the int the property declares. It can stay private because the code moc
    // generates for the property is itself a member of the class.
    int GetLayerIndexProperty() const { return int(mLayerIndex); }
};

// Chooses the PAFL bus the surface works on.
class cSurfacePAFLNumberSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)

public:
    static constexpr UBYTE SURFACE_PAFL_NUMBER_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SURFACE_PAFL_NUMBER_SOFT_SETTING_VERSION_1;

    cSurfacePAFLNumberSoftSetting() = default;
    cSurfacePAFLNumberSoftSetting(const cSurfacePAFLNumberSoftSetting&) = default;
    cSurfacePAFLNumberSoftSetting& operator=(const cSurfacePAFLNumberSoftSetting&) = default;
    cSurfacePAFLNumberSoftSetting(UBYTE paflNumber, eRGBLEDColours colour);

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

    UBYTE GetPAFLNumber() const { return mPAFLNumber; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // The type allows values far beyond a handful of buses, and nothing in this header narrows it.
    // Code that uses the number as an index has to check its range first.
    UBYTE mPAFLNumber = 0;

private:
    int GetPAFLNumberProperty() const { return int(mPAFLNumber); }
};

// Recalls the scene the surface has selected.
class cSceneGoSoftSetting : public cSoftSetting
{
    // Unlike cSceneRecallSoftSetting, this class has no scene number. The scene recalled depends
    // on the surface's selection and not on anything stored with the key.
    Q_GADGET
    Q_PROPERTY(bool autoIncrement READ GetAutoIncrement)

public:
    static constexpr UBYTE SCENE_GO_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SCENE_GO_SOFT_SETTING_VERSION_1;

    cSceneGoSoftSetting() = default;
    cSceneGoSoftSetting(const cSceneGoSoftSetting&) = default;
    cSceneGoSoftSetting& operator=(const cSceneGoSoftSetting&) = default;
    cSceneGoSoftSetting(bool autoIncrement, eRGBLEDColours colour);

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

    // Serves both C++ callers and the autoIncrement property, as a bool needs no widening.
    // Renaming it means changing the Q_PROPERTY line as well.
    bool GetAutoIncrement() const { return mAutoIncrement; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // Off by default, so it has to be asked for in the constructor or come from the data that is
    // read.
    bool mAutoIncrement = false;
};

// Recalls one scene, 0 to 499; a larger number is traced and kept.
class cSceneRecallSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int sceneNumber READ GetSceneNumberProperty)

public:
    static constexpr UBYTE SCENE_RECALL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SCENE_RECALL_SOFT_SETTING_VERSION_1;

    cSceneRecallSoftSetting() = default;
    cSceneRecallSoftSetting(const cSceneRecallSoftSetting&) = default;
    cSceneRecallSoftSetting& operator=(const cSceneRecallSoftSetting&) = default;
    cSceneRecallSoftSetting(UWORD sceneNumber, eRGBLEDColours colour);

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

    UWORD GetSceneNumber() const { return mSceneNumber; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // A word and not a byte, because 499 is above 255, the most a byte can hold. As a number that
    // is too large is kept, GetSceneNumber can return 500 or more, and callers must check it
    // before using it as an index.
    UWORD mSceneNumber = 0;

private:
    int GetSceneNumberProperty() const { return int(mSceneNumber); }
};

// Stores, adds, updates or steps through scenes on one touch screen; version 1 has no screen.
class cSceneControlSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int mode READ GetModeProperty)
    Q_PROPERTY(int screen READ GetScreenProperty)

public:
    // Version 1 is the form without a screen and version 2 the form with one. Both names stay so
    // that reading code can tell them apart, while CURRENT_VERSION follows the newest. A further
    // field needs a version 3 and CURRENT_VERSION moved to it; reusing 2 would give two layouts
    // the same number.
    static constexpr UBYTE SCENE_CONTROL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE SCENE_CONTROL_SOFT_SETTING_VERSION_2 = 2;
    static constexpr UBYTE CURRENT_VERSION = SCENE_CONTROL_SOFT_SETTING_VERSION_2;
    enum eSceneControlMode : UBYTE
    {
        // The values are spelled out because the mode also leaves this class as a plain number,
        // for instance through the mode property. A new mode belongs at the end as 5: putting it
        // before NEXT_SCENE_MODE would change what an existing 3 means.
        STORE_SCENE_MODE = 0,
        NEW_SCENE_MODE = 1,
        UPDATE_SCENE_MODE = 2,
        NEXT_SCENE_MODE = 3,
        PREVIOUS_SCENE_MODE = 4,
    };
    // Has to come after the enum it registers. It puts the enumerator names into the meta-object,
    // where Qt can look them up by value.
    Q_ENUM(eSceneControlMode)

    cSceneControlSoftSetting() = default;
    cSceneControlSoftSetting(const cSceneControlSoftSetting&) = default;
    cSceneControlSoftSetting& operator=(const cSceneControlSoftSetting&) = default;
    cSceneControlSoftSetting(eSceneControlMode mode, nTouchScreen::ePosition screen, eRGBLEDColours colour);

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

    eSceneControlMode GetMode() const { return mMode; }
    nTouchScreen::ePosition GetScreen() const { return mScreen; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // Zero is STORE_SCENE_MODE, so a default-built setting is a store key and not an idle one.
    eSceneControlMode mMode = eSceneControlMode(0);
    // Version 1 data brings no screen, so position 0 is what a fresh object keeps unless the read
    // sets another.
    nTouchScreen::ePosition mScreen = nTouchScreen::ePosition(0);

private:
    // Gives the number behind the enumerator, 0 for STORE_SCENE_MODE up to 4 for
    // PREVIOUS_SCENE_MODE, so users of the property compare numbers and not names.
    int GetModeProperty() const { return int(mMode); }
    int GetScreenProperty() const { return int(mScreen); }
};

// Talks to one talkback group; version 1 has no latching flag.
class cTalkbackSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int groupNumber READ GetGroupNumberProperty)
    Q_PROPERTY(bool latching READ GetLatching)

public:
    // Data of version 1 is one field shorter than that of version 2. A reader has to look at the
    // version before it asks for the latching flag, or it would take a byte that belongs to
    // whatever follows.
    static constexpr UBYTE TALKBACK_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE TALKBACK_SOFT_SETTING_VERSION_2 = 2;
    static constexpr UBYTE CURRENT_VERSION = TALKBACK_SOFT_SETTING_VERSION_2;

    cTalkbackSoftSetting() = default;
    cTalkbackSoftSetting(const cTalkbackSoftSetting&) = default;
    cTalkbackSoftSetting& operator=(const cTalkbackSoftSetting&) = default;
    cTalkbackSoftSetting(UBYTE groupNumber, bool latching, eRGBLEDColours colour);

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

    UBYTE GetGroupNumber() const { return mGroupNumber; }
    bool GetLatching() const { return mLatching; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mGroupNumber = 0;
    // False is also what a fresh object holds when version 1 data supplies no flag. In an object
    // that is used again, an earlier true would stay unless the read resets it.
    bool mLatching = false;

private:
    int GetGroupNumberProperty() const { return int(mGroupNumber); }
};

// Taps the global tempo or one FX unit's delay.
class cTapTempoSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(bool globalMode READ GetGlobalMode)
    Q_PROPERTY(int fxUnit READ GetFXUnitProperty)
    Q_PROPERTY(bool leftSide READ GetLeftSide)

public:
    static constexpr UBYTE TAP_TEMPO_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = TAP_TEMPO_SOFT_SETTING_VERSION_1;

    cTapTempoSoftSetting() = default;
    cTapTempoSoftSetting(const cTapTempoSoftSetting&) = default;
    cTapTempoSoftSetting& operator=(const cTapTempoSoftSetting&) = default;
    // C++ converts silently between bool and a byte, so arguments passed in the wrong order still
    // compile. Keep to globalMode, fxUnit, leftSide.
    cTapTempoSoftSetting(bool globalMode, UBYTE fxUnit, bool leftSide, eRGBLEDColours colour);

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

    bool GetGlobalMode() const { return mGlobalMode; }
    UBYTE GetFXUnit() const { return mFXUnit; }
    bool GetLeftSide() const { return mLeftSide; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // With all three defaults, a setting is not global and names FX unit 0 with leftSide false.
    bool mGlobalMode = false;
    UBYTE mFXUnit = 0;
    bool mLeftSide = false;

private:
    int GetFXUnitProperty() const { return int(mFXUnit); }
};

// Bypasses an automatic mic mixer or switches one of its inputs.
class cAMMSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int mode READ GetModeProperty)
    Q_PROPERTY(int ammNumber READ GetAMMNumberProperty)
    Q_PROPERTY(int inputNumber READ GetInputNumberProperty)

public:
    static constexpr UBYTE AMM_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = AMM_SOFT_SETTING_VERSION_1;
    enum eAMMSoftSettingMode : UBYTE
    {
        GLOBAL_BYPASS_MODE = 0,
        CHANNEL_ACTIVE_MODE = 1,
        // A count and not a mode: valid modes are below it. It must stay last and rise by one with
        // each mode added, or a test against it would refuse the new one.
        NUMBER_OF_AMM_SOFT_SETTING_MODES = 2,
    };
    Q_ENUM(eAMMSoftSettingMode)

    cAMMSoftSetting() = default;
    cAMMSoftSetting(const cAMMSoftSetting&) = default;
    cAMMSoftSetting& operator=(const cAMMSoftSetting&) = default;
    cAMMSoftSetting(eAMMSoftSettingMode mode, eAMMNumber ammNumber, UBYTE inputNumber, eRGBLEDColours colour);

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

    eAMMSoftSettingMode GetMode() const { return mMode; }
    eAMMNumber GetAMMNumber() const { return mAMMNumber; }
    UBYTE GetInputNumber() const { return mInputNumber; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // Zero is GLOBAL_BYPASS_MODE, and zero in the next field is AMM_NUMBER_1, so a default-built
    // setting is a bypass key for the first mixer.
    eAMMSoftSettingMode mMode = eAMMSoftSettingMode(0);
    eAMMNumber mAMMNumber = eAMMNumber(0);
    // Matters when the key switches one input. A bypass setting has the field too, at 0 unless
    // something sets it, so look at the mode before using it.
    UBYTE mInputNumber = 0;

private:
    int GetModeProperty() const { return int(mMode); }
    // Counts from zero like the enum, so AMM_NUMBER_4 reaches a property user as 3.
    int GetAMMNumberProperty() const { return int(mAMMNumber); }
    int GetInputNumberProperty() const { return int(mInputNumber); }
};

// Clears a PAFL bus.
class cPAFLClearSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int paflNumber READ GetPAFLNumberProperty)
    Q_PROPERTY(bool followSurface READ GetFollowSurface)

public:
    static constexpr UBYTE PAFL_CLEAR_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = PAFL_CLEAR_SOFT_SETTING_VERSION_1;

    cPAFLClearSoftSetting() = default;
    cPAFLClearSoftSetting(const cPAFLClearSoftSetting&) = default;
    cPAFLClearSoftSetting& operator=(const cPAFLClearSoftSetting&) = default;
    cPAFLClearSoftSetting(UBYTE paflNumber, bool followSurface, eRGBLEDColours colour);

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

    // The number is there whether or not followSurface is set, so a caller should look at
    // GetFollowSurface as well before acting on it.
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    bool GetFollowSurface() const { return mFollowSurface; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    UBYTE mPAFLNumber = 0;
    bool mFollowSurface = false;

private:
    int GetPAFLNumberProperty() const { return int(mPAFLNumber); }
};

// Sends one MIDI string when pressed and another when released, at most 15 bytes each.
class cCustomMIDISoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantList pressMIDIString READ GetPressMIDIStringList)
    Q_PROPERTY(QVariantList releaseMIDIString READ GetReleaseMIDIStringList)

public:
    static constexpr UBYTE CUSTOM_MIDI_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = CUSTOM_MIDI_SOFT_SETTING_VERSION_1;
    // The limit is inclusive: 15 bytes are accepted and 16 are refused, both in the constructor
    // and when a string is read from data.
    static constexpr size_t kMaximumMIDIStringLength = 15;

    cCustomMIDISoftSetting() = default;
    // Declaring the copy operations, even as defaulted, stops the compiler from adding move
    // operations. A std::move of this object therefore copies both vectors.
    cCustomMIDISoftSetting(const cCustomMIDISoftSetting&) = default;
    cCustomMIDISoftSetting& operator=(const cCustomMIDISoftSetting&) = default;
    // A string of 16 bytes or more is traced and left empty (a long press string empties both).
    cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release,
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

    // The reference points into this object. It is valid only while the object lives, and
    // assigning to the object changes what it shows, so copy the vector to keep the bytes longer.
    const std::vector<UBYTE>& GetPressMIDIString() const { return mPress; }
    const std::vector<UBYTE>& GetReleaseMIDIString() const { return mRelease; }
    // Public access, under the property names, to the lists that the private getters return.
    QVariantList pressMIDIString() const { return GetPressMIDIStringList(); }
    QVariantList releaseMIDIString() const { return GetReleaseMIDIStringList(); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    // The properties use QVariantList because QML turns one into a JavaScript array, which it does
    // not do for a vector of an arbitrary type.
    QVariantList GetPressMIDIStringList() const;
    QVariantList GetReleaseMIDIStringList() const;
    // False, with the trace, for a length above the maximum.
    static bool ReadString(cSoftSettingReader& reader, std::vector<UBYTE>& string);

    // Both start empty, and a string refused for its length ends up empty too. Emptiness alone
    // does not tell a string that was not given from one that was too long; only the trace does.
    std::vector<UBYTE> mPress;
    std::vector<UBYTE> mRelease;
};

// Each declaration needs the complete class with a public default constructor, copy constructor
// and destructor, so these lines stand after the classes and outside any namespace. A new setting
// class needs its own line before a QVariant can hold it.
Q_DECLARE_METATYPE(cUnusedSoftSetting)
Q_DECLARE_METATYPE(cLEDOnlySoftSetting)
Q_DECLARE_METATYPE(cSoloInPlaceSoftSetting)
Q_DECLARE_METATYPE(cSpillsSoftSetting)
Q_DECLARE_METATYPE(cMeterPeakHoldResetSoftSetting)
Q_DECLARE_METATYPE(cIPCtlrLCDViewSoftSetting)
Q_DECLARE_METATYPE(cIPCtlrLayerSoftSetting)
Q_DECLARE_METATYPE(cSurfacePAFLNumberSoftSetting)
Q_DECLARE_METATYPE(cSceneGoSoftSetting)
Q_DECLARE_METATYPE(cSceneRecallSoftSetting)
Q_DECLARE_METATYPE(cSceneControlSoftSetting)
Q_DECLARE_METATYPE(cTalkbackSoftSetting)
Q_DECLARE_METATYPE(cTapTempoSoftSetting)
Q_DECLARE_METATYPE(cAMMSoftSetting)
Q_DECLARE_METATYPE(cPAFLClearSoftSetting)
Q_DECLARE_METATYPE(cCustomMIDISoftSetting)
