/*
 * Pairs a scene action with a touch screen on top of the base data. Reading from a message or an
 * image goes through shared helpers, and the protected field methods define the layout. Qt sees
 * mode and screen as read-only ints, while C++ callers get the enum types.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Stores, adds, updates or steps through scenes on one touch screen; version 1 has no screen.
// A plain value, copied freely; used on its owner's thread.
class cSceneControlSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int mode READ GetModeProperty)
    Q_PROPERTY(int screen READ GetScreenProperty)

public:
    static constexpr UBYTE SCENE_CONTROL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE SCENE_CONTROL_SOFT_SETTING_VERSION_2 = 2;
    static constexpr UBYTE CURRENT_VERSION = SCENE_CONTROL_SOFT_SETTING_VERSION_2;
    // These numbers travel as one byte in WriteFields and come back by a plain cast in ReadFields,
    // so renumbering would change the meaning of stored settings; PREVIOUS_SCENE_MODE, for one, is
    // written as 4.
    enum eSceneControlMode : UBYTE
    {
        STORE_SCENE_MODE = 0,
        NEW_SCENE_MODE = 1,
        UPDATE_SCENE_MODE = 2,
        NEXT_SCENE_MODE = 3,
        PREVIOUS_SCENE_MODE = 4,
    };
    Q_ENUM(eSceneControlMode)

    cSceneControlSoftSetting() = default;
    cSceneControlSoftSetting(const cSceneControlSoftSetting&) = default;
    cSceneControlSoftSetting& operator=(const cSceneControlSoftSetting&) = default;
    cSceneControlSoftSetting(eSceneControlMode mode, nTouchScreen::ePosition screen, eRGBLEDColours colour);

    // Ownership of the new object passes to the caller.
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

    // Zero is STORE_SCENE_MODE, so a blank setting starts as a store action.
    eSceneControlMode mMode = eSceneControlMode(0);
    nTouchScreen::ePosition mScreen = nTouchScreen::ePosition(0);

private:
    int GetModeProperty() const { return int(mMode); }
    int GetScreenProperty() const { return int(mScreen); }
};

Q_DECLARE_METATYPE(cSceneControlSoftSetting)
