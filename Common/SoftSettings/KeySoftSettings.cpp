/*
 * Implements the settings that soft keys can carry, as subclasses that share one pattern of
 * copying, comparing, writing and reading. WriteFields puts out the base data, then, in most
 * classes, a version, then the class's own fields; ReadFields must take them back in exactly that
 * order. The same pair serves messages and stored images, and the reader or writer tells which it
 * is where the two differ. A refused version ends the read before the class's own fields are
 * touched, so they keep their earlier values. Where a class is tied to one function code, that
 * code is checked last.
 */
#include "Common/SoftSettings/KeySoftSettings.h"

#include "JVNet/Core/Trace.h"

namespace
{
// The two texts differ only in the blanks before the equals sign; each class passes the one its
// trace is to show.
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
constexpr const char* kOneBlank = "Version number mismatch, Version = %d";
// A count, so the highest scene number accepted without a trace is 499.
constexpr UWORD kNumberOfScenes = 500;
// An inclusive limit, unlike the scene count: 3 passes and 4 is traced.
constexpr UBYTE kHighestAMMNumber = 3;
// Where the version would be, the custom MIDI image holds its own code.
constexpr UBYTE kCustomMIDIImageMark = 13;

// A flag read as any byte other than 0.
bool NonZero(cSoftSettingReader& reader)
{
    return reader.Byte() != 0;
}
} // namespace

// ---- keys without fields of their own

cUnusedSoftSetting::cUnusedSoftSetting(eRGBLEDColours colour) : cSoftSetting(nSoftKey::NO_FUNCTION, colour) {}

// Copies through a base pointer without the caller knowing the class. A subclass needs its own
// override, or its copy would lose the fields it adds. The caller must delete the result.
cSoftSetting* cUnusedSoftSetting::CreateNewCopy() const
{
    return new cUnusedSoftSetting(*this);
}

void cUnusedSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cUnusedSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // From a message it takes any code as read; an image of another code is traced.
    if (ReadClassVersion(reader, UNUSED_SOFT_SETTING_VERSION_1, kTwoBlanks) && reader.IsImage())
    {
        CheckFunction(nSoftKey::NO_FUNCTION);
    }
}

cLEDOnlySoftSetting::cLEDOnlySoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : cSoftSetting(function, colour)
{
}

cSoftSetting* cLEDOnlySoftSetting::CreateNewCopy() const
{
    return new cLEDOnlySoftSetting(*this);
}

void cLEDOnlySoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    // Nothing follows the base data, not even a version, so ReadFields must stop there too or it
    // would take a byte this method did not write.
    WriteBaseData(writer);
}

void cLEDOnlySoftSetting::ReadFields(cSoftSettingReader& reader)
{
    // The constructor lets the caller choose the function code, so there is no single code to
    // check the read one against.
    ReadBaseData(reader);
}

cSoloInPlaceSoftSetting::cSoloInPlaceSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : cSoftSetting(function, colour)
{
}

cSoftSetting* cSoloInPlaceSoftSetting::CreateNewCopy() const
{
    return new cSoloInPlaceSoftSetting(*this);
}

void cSoloInPlaceSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cSoloInPlaceSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SOLO_IN_PLACE_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        // Reached only once the version is accepted, so a refused version does not lead to a check
        // of the code as well.
        CheckFunction(nSoftKey::SOLO_IN_PLACE_FUNCTION);
    }
}

cSpillsSoftSetting::cSpillsSoftSetting(eRGBLEDColours colour) : cSoftSetting(nSoftKey::SPILL_ACTIVE_FUNCTION, colour)
{
}

cSoftSetting* cSpillsSoftSetting::CreateNewCopy() const
{
    return new cSpillsSoftSetting(*this);
}

void cSpillsSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cSpillsSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SPILLS_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        CheckFunction(nSoftKey::SPILL_ACTIVE_FUNCTION);
    }
}

cMeterPeakHoldResetSoftSetting::cMeterPeakHoldResetSoftSetting(eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET, colour)
{
}

cSoftSetting* cMeterPeakHoldResetSoftSetting::CreateNewCopy() const
{
    return new cMeterPeakHoldResetSoftSetting(*this);
}

void cMeterPeakHoldResetSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cMeterPeakHoldResetSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, METER_PEAK_RESET_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        CheckFunction(nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET);
    }
}

cIPCtlrLCDViewSoftSetting::cIPCtlrLCDViewSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour)
    : cSoftSetting(function, colour)
{
}

cSoftSetting* cIPCtlrLCDViewSoftSetting::CreateNewCopy() const
{
    return new cIPCtlrLCDViewSoftSetting(*this);
}

void cIPCtlrLCDViewSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cIPCtlrLCDViewSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // No field follows, so the result is not needed, but the call still has to match the version
    // step in WriteFields.
    ReadClassVersion(reader, LCD_VIEW_SOFT_SETTING_VERSION_1, kTwoBlanks);
}

// ---- one or two fields

cIPCtlrLayerSoftSetting::cIPCtlrLayerSoftSetting(nSoftKey::eFunction function, UBYTE layerIndex,
                                                 eRGBLEDColours colour)
    : cSoftSetting(function, colour), mLayerIndex(layerIndex)
{
}

cSoftSetting* cIPCtlrLayerSoftSetting::CreateNewCopy() const
{
    return new cIPCtlrLayerSoftSetting(*this);
}

bool cIPCtlrLayerSoftSetting::operator==(const cSoftSetting& other) const
{
    // Another class gives null, and the && chain stops before same is used. The base comparison
    // must stay in the chain, as this method replaces it for the whole object.
    const auto* same = dynamic_cast<const cIPCtlrLayerSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mLayerIndex == same->mLayerIndex;
}

void cIPCtlrLayerSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mLayerIndex);
}

void cIPCtlrLayerSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // The layer byte is taken only after the version is accepted; otherwise the old layer stays.
    if (ReadClassVersion(reader, LAYER_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mLayerIndex = reader.Byte();
    }
}

cSurfacePAFLNumberSoftSetting::cSurfacePAFLNumberSoftSetting(UBYTE paflNumber, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION, colour), mPAFLNumber(paflNumber)
{
}

cSoftSetting* cSurfacePAFLNumberSoftSetting::CreateNewCopy() const
{
    return new cSurfacePAFLNumberSoftSetting(*this);
}

bool cSurfacePAFLNumberSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSurfacePAFLNumberSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mPAFLNumber == same->mPAFLNumber;
}

void cSurfacePAFLNumberSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
}

void cSurfacePAFLNumberSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SURFACE_PAFL_NUMBER_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mPAFLNumber = reader.Byte();
        // Comes after the field is stored, and nothing here depends on its outcome, so a code that
        // does not match leaves the number just read in place.
        CheckFunction(nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION);
    }
}

cSceneGoSoftSetting::cSceneGoSoftSetting(bool autoIncrement, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SCENE_GO_FUNCTION, colour), mAutoIncrement(autoIncrement)
{
}

cSoftSetting* cSceneGoSoftSetting::CreateNewCopy() const
{
    return new cSceneGoSoftSetting(*this);
}

bool cSceneGoSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSceneGoSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mAutoIncrement == same->mAutoIncrement;
}

void cSceneGoSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Bool(mAutoIncrement);
}

void cSceneGoSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SCENE_GO_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // Any byte but 0 counts as set, so 2 reads as true although WriteFields writes a Bool.
        mAutoIncrement = NonZero(reader);
        CheckFunction(nSoftKey::SCENE_GO_FUNCTION);
    }
}

cSceneRecallSoftSetting::cSceneRecallSoftSetting(UWORD sceneNumber, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SCENE_RECALL_FUNCTION, colour), mSceneNumber(sceneNumber)
{
    // Traces but does not refuse: scene 500 is reported and still stored, so a constructed setting
    // may hold a number beyond the limit.
    if (sceneNumber >= kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("Scene exceeds maximum");
    }
}

cSoftSetting* cSceneRecallSoftSetting::CreateNewCopy() const
{
    // Goes through the checking constructor instead of the copy constructor, so copying a setting
    // whose scene is out of range traces once more.
    return new cSceneRecallSoftSetting(mSceneNumber, mLEDColour);
}

bool cSceneRecallSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSceneRecallSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mSceneNumber == same->mSceneNumber;
}

void cSceneRecallSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    // Needs a word, since scene numbers run to 499 and a byte ends at 255. ReadFields must take a
    // word too.
    writer.Word(mSceneNumber);
}

void cSceneRecallSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SCENE_RECALL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mSceneNumber = reader.Word();
        CheckFunction(nSoftKey::SCENE_RECALL_FUNCTION);
    }
}

// ---- older versions

cSceneControlSoftSetting::cSceneControlSoftSetting(eSceneControlMode mode, nTouchScreen::ePosition screen,
                                                   eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SCENE_CONTROL_FUNCTION, colour), mMode(mode), mScreen(screen)
{
}

cSoftSetting* cSceneControlSoftSetting::CreateNewCopy() const
{
    return new cSceneControlSoftSetting(*this);
}

bool cSceneControlSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSceneControlSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mMode == same->mMode && mScreen == same->mScreen;
}

void cSceneControlSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    // The mode and the screen are both written whatever version was read before, so
    // CURRENT_VERSION must name a layout that holds both. A setting read from version 1 is thus
    // written back in the current form.
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mMode));
    writer.Byte(UBYTE(mScreen));
}

void cSceneControlSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // No version byte is taken from an image, which is read in the current layout; a message
    // carries its version after the base data. The byte is read here directly because two versions
    // are accepted and the version decides below how many fields follow.
    const UBYTE version = reader.IsImage() ? CURRENT_VERSION : reader.Byte();
    // Tested before the version is judged, so a message that ended too early is not traced as a
    // version mismatch. Mode and screen stay as they were.
    if (reader.IsShort())
    {
        return;
    }
    // The layout of an unknown version is not known, so no field is read from it.
    if (version != SCENE_CONTROL_SOFT_SETTING_VERSION_1 && version != SCENE_CONTROL_SOFT_SETTING_VERSION_2)
    {
        DEBUG_ERR_TRACE(kTwoBlanks, int(version));
        return;
    }
    // The mode byte is common to both versions. For version 1 it is also the last byte read:
    // taking a screen byte as well would run past the fields of that version.
    mMode = eSceneControlMode(reader.Byte());
    // Version 1 knew only the right-hand screen.
    mScreen = version == SCENE_CONTROL_SOFT_SETTING_VERSION_1 ? nTouchScreen::Right
                                                               : nTouchScreen::ePosition(reader.Byte());
    CheckFunction(nSoftKey::SCENE_CONTROL_FUNCTION);
}

cTalkbackSoftSetting::cTalkbackSoftSetting(UBYTE groupNumber, bool latching, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::TALKBACK_GROUP_FUNCTION, colour), mGroupNumber(groupNumber), mLatching(latching)
{
}

cSoftSetting* cTalkbackSoftSetting::CreateNewCopy() const
{
    return new cTalkbackSoftSetting(*this);
}

bool cTalkbackSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cTalkbackSoftSetting*>(&other);
    // The latch flag counts too, so two keys for the same group are unequal if one latches and the
    // other does not.
    return same != nullptr && cSoftSetting::operator==(other) && mGroupNumber == same->mGroupNumber &&
           mLatching == same->mLatching;
}

void cTalkbackSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mGroupNumber);
    writer.Bool(mLatching);
}

void cTalkbackSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // As for the scene control key, an image is read in the current layout and a message names its
    // version.
    const UBYTE version = reader.IsImage() ? CURRENT_VERSION : reader.Byte();
    if (reader.IsShort())
    {
        return;
    }
    // Both versions are listed by hand; a new one must be added here as well as in the field reads
    // below, or its messages are refused.
    if (version != TALKBACK_SOFT_SETTING_VERSION_1 && version != TALKBACK_SOFT_SETTING_VERSION_2)
    {
        DEBUG_ERR_TRACE(kTwoBlanks, int(version));
        return;
    }
    // For group 3, version 1 takes this one byte and gives group 3, latching; version 2 takes a
    // second byte for the latch.
    mGroupNumber = reader.Byte();
    // Version 1 keys always latched.
    mLatching = version == TALKBACK_SOFT_SETTING_VERSION_1 ? true : reader.Bool();
    CheckFunction(nSoftKey::TALKBACK_GROUP_FUNCTION);
}

// ---- three fields

cTapTempoSoftSetting::cTapTempoSoftSetting(bool globalMode, UBYTE fxUnit, bool leftSide, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::TAP_TEMPO_FUNCTION, colour), mGlobalMode(globalMode), mFXUnit(fxUnit),
      mLeftSide(leftSide)
{
}

cSoftSetting* cTapTempoSoftSetting::CreateNewCopy() const
{
    return new cTapTempoSoftSetting(*this);
}

bool cTapTempoSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cTapTempoSoftSetting*>(&other);
    // Compares the three fields whatever the mode, so two settings with mGlobalMode set are still
    // unequal if their FX units are 1 and 2.
    return same != nullptr && cSoftSetting::operator==(other) && mGlobalMode == same->mGlobalMode &&
           mFXUnit == same->mFXUnit && mLeftSide == same->mLeftSide;
}

void cTapTempoSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Bool(mGlobalMode);
    writer.Byte(mFXUnit);
    writer.Bool(mLeftSide);
}

void cTapTempoSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, TAP_TEMPO_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // Flag, unit, flag, as written: swapping two of these reads would put a unit number into a
        // flag without any trace.
        mGlobalMode = reader.Bool();
        mFXUnit = reader.Byte();
        mLeftSide = reader.Bool();
        CheckFunction(nSoftKey::TAP_TEMPO_FUNCTION);
    }
}

cAMMSoftSetting::cAMMSoftSetting(eAMMSoftSettingMode mode, eAMMNumber ammNumber, UBYTE inputNumber,
                                 eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::AMM_FUNCTION, colour), mMode(mode), mAMMNumber(ammNumber), mInputNumber(inputNumber)
{
    // Reports a number above 3 but keeps it, so the object is complete either way.
    if (int(ammNumber) > kHighestAMMNumber)
    {
        DEBUG_ERR_TRACE("AMM number exceeds maximum");
    }
}

cSoftSetting* cAMMSoftSetting::CreateNewCopy() const
{
    // Rebuilt from its fields by the checking constructor, so copying a setting with an AMM number
    // above 3 traces again.
    return new cAMMSoftSetting(mMode, mAMMNumber, mInputNumber, mLEDColour);
}

bool cAMMSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cAMMSoftSetting*>(&other);
    // The modes must match first, because the mode decides which number is compared below. Two
    // global bypass keys for the same AMM are equal even with inputs 3 and 7. In another mode
    // those inputs make them unequal, and a differing AMM number does not.
    if (same == nullptr || !cSoftSetting::operator==(other) || mMode != same->mMode)
    {
        return false;
    }
    // Each mode compares only the number it acts on.
    return mMode != GLOBAL_BYPASS_MODE ? mInputNumber == same->mInputNumber : mAMMNumber == same->mAMMNumber;
}

void cAMMSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    // The three fields are written whatever the mode, including the number that comparison
    // ignores. Two settings that compare equal can therefore give different bytes.
    writer.Byte(UBYTE(mMode));
    writer.Byte(UBYTE(mAMMNumber));
    writer.Byte(mInputNumber);
}

void cAMMSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, AMM_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // The mode and AMM bytes are cast to their enums as read; the limit applied in the
        // constructor is not applied on this path.
        mMode = eAMMSoftSettingMode(reader.Byte());
        mAMMNumber = eAMMNumber(reader.Byte());
        mInputNumber = reader.Byte();
        CheckFunction(nSoftKey::AMM_FUNCTION);
    }
}

cPAFLClearSoftSetting::cPAFLClearSoftSetting(UBYTE paflNumber, bool followSurface, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::PAFL_CLEAR_FUNCTION, colour), mPAFLNumber(paflNumber), mFollowSurface(followSurface)
{
}

cSoftSetting* cPAFLClearSoftSetting::CreateNewCopy() const
{
    return new cPAFLClearSoftSetting(*this);
}

bool cPAFLClearSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cPAFLClearSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mPAFLNumber == same->mPAFLNumber &&
           mFollowSurface == same->mFollowSurface;
}

void cPAFLClearSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
    writer.Bool(mFollowSurface);
}

void cPAFLClearSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, PAFL_CLEAR_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mPAFLNumber = reader.Byte();
        // An image takes any byte but 0 as set, while a message leaves the decision to the
        // reader's own Bool.
        mFollowSurface = reader.IsImage() ? NonZero(reader) : reader.Bool();
        CheckFunction(nSoftKey::PAFL_CLEAR_FUNCTION);
    }
}

// ---- custom MIDI

cCustomMIDISoftSetting::cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release,
                                               eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::CUSTOM_MIDI_FUNCTION, colour)
{
    // A press string that is too long ends the constructor at once, so both strings stay empty,
    // even if the release string would have fitted.
    if (press.size() > kMaximumMIDIStringLength)
    {
        DEBUG_ERR_TRACE("Press length %d greater max allowed MIDI string length", int(press.size()));
        return;
    }
    mPress = press;
    // Here the press string is already stored: a release string that is too long is dropped and
    // the key keeps its press string.
    if (release.size() > kMaximumMIDIStringLength)
    {
        DEBUG_ERR_TRACE("Release length %d greater max allowed MIDI string length", int(release.size()));
        return;
    }
    mRelease = release;
}

cSoftSetting* cCustomMIDISoftSetting::CreateNewCopy() const
{
    return new cCustomMIDISoftSetting(*this);
}

bool cCustomMIDISoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cCustomMIDISoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mPress == same->mPress &&
           mRelease == same->mRelease;
}

void cCustomMIDISoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    // Written with Byte, not Version, because both forms hold a byte at this place: the mark in an
    // image, the version in a message.
    writer.Byte(writer.IsImage() ? kCustomMIDIImageMark : CURRENT_VERSION);
    // The length goes out as one byte, so kMaximumMIDIStringLength must not exceed 255; a string
    // of 256 bytes would be written with length 0 and the reader would lose its place.
    writer.Byte(UBYTE(mPress.size()));
    writer.Bytes(mPress);
    // An empty release string is written as length 0 with no bytes after it. The length cannot be
    // left out, since ReadFields expects it.
    writer.Byte(UBYTE(mRelease.size()));
    writer.Bytes(mRelease);
}

bool cCustomMIDISoftSetting::ReadString(cSoftSettingReader& reader, std::vector<UBYTE>& string)
{
    // Cleared first, so a refused length leaves an empty string and not the one held before.
    string.clear();
    const UBYTE length = reader.Byte();
    // Checked before the bytes are taken, so a length beyond the limit consumes nothing more than
    // itself.
    if (length > kMaximumMIDIStringLength)
    {
        DEBUG_ERR_TRACE("Length %d greater max allowed MIDI string length", int(length));
        return false;
    }
    string = reader.Bytes(length);
    // A string cut off by the end of the data counts as failed, though whatever Bytes returned
    // stays in it.
    return !reader.IsShort();
}

void cCustomMIDISoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // Read from images too, unlike the version of the scene control and talkback keys, because
    // WriteFields puts its mark here. Skipping it would make the mark the press length.
    const UBYTE version = reader.Byte();
    if (reader.IsShort())
    {
        return;
    }
    // For an image the byte is passed over without a comparison; a message must carry the one
    // known version.
    if (!reader.IsImage() && version != CUSTOM_MIDI_SOFT_SETTING_VERSION_1)
    {
        DEBUG_ERR_TRACE("Invalid Version: %d", int(version));
        return;
    }
    // The release string starts where the press string ends, so it is read only if the press
    // string was read whole; otherwise mRelease keeps its old value. The bytes 2, 0x90, 0x3C, 0
    // give a press string of two bytes and an empty release string.
    if (ReadString(reader, mPress) && ReadString(reader, mRelease))
    {
        CheckFunction(nSoftKey::CUSTOM_MIDI_FUNCTION);
    }
}

QVariantList cCustomMIDISoftSetting::GetPressMIDIStringList() const
{
    QVariantList list;
    for (UBYTE byte : mPress)
    {
        // Stored as int so that the list holds plain numbers from 0 to 255: the byte 0x90 appears
        // as 144.
        list.append(int(byte));
    }
    return list;
}

QVariantList cCustomMIDISoftSetting::GetReleaseMIDIStringList() const
{
    // An empty release string gives an empty list, not a null value, so a user of the list can
    // loop over it without a test.
    QVariantList list;
    for (UBYTE byte : mRelease)
    {
        list.append(int(byte));
    }
    return list;
}
