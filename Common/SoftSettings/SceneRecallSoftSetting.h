/*
 * Declares a setting that adds a scene number to the base data. The number is set by construction,
 * assignment or ReadFields. Qt reads it through an int property, C++ callers as UWORD.
 */
#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Recalls one scene, 0 to 499; a larger number is traced and kept.
// A plain value, copied freely; used on its owner's thread.
class cSceneRecallSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int sceneNumber READ GetSceneNumberProperty)

public:
    static constexpr UBYTE SCENE_RECALL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SCENE_RECALL_SOFT_SETTING_VERSION_1;

    // Gives scene 0, a valid number, so a blank setting cannot be told from one for scene 0 by its
    // number.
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

    UWORD mSceneNumber = 0;

private:
    // Private, yet reachable for Qt, since Q_GADGET makes its generated call code a static member
    // of the class.
    int GetSceneNumberProperty() const { return int(mSceneNumber); }
};

Q_DECLARE_METATYPE(cSceneRecallSoftSetting)
