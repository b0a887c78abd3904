#pragma once

// The live object that carries out one key's soft setting: a net object that
// links itself to the object it acts on, sends when the key is pressed or
// released and lights the key from what it receives. Built by a factory and
// owned by the key's owner, which deletes and rebuilds it when the setting
// changes; created, driven and deleted on the syscall thread (or under the
// message-poll lock). No lock of its own.
#include "Common/SoftControls/SoftLEDCallback.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "JVNet/Core/NetObject.h"

#include <memory>

class cSoftControl : public cNetObject
{
public:
    cSoftControl(const char* name, const cSoftSetting* setting, UWORD index, bool isLED, cSoftLEDCallback* callback);
    cSoftControl(const char* name, UWORD numberOfParameters, const cSoftSetting* setting, UWORD index, bool isLED,
                 cSoftLEDCallback* callback);
    cSoftControl(const char* name, UWORD numberOfParameters, bool tickScan, const cSoftSetting* setting, UWORD index,
                 bool isLED, cSoftLEDCallback* callback);
    // Switches the LED off when this control lit it; derived destructors unregister first.
    ~cSoftControl() override;

    // Asks the system builder for a link; an empty name or parameter 0 makes none. Controls and the
    // controller setting managers link through it.
    static void Link(const char* source, UWORD sourceParameter, const char* destination,
                     UWORD destinationParameter, bool twoWay, bool sync, bool remove = false);

    virtual bool MixerConfigurationDependent() const { return false; }
    virtual bool InputConfigurationDependent() const { return false; }
    virtual void MixerConfigurationChanged() {}
    virtual void InputConfigurationChanged() {}
    virtual void CreateAssignments(UBYTE remove) { mAssignmentsMade = remove == 0; }
    virtual void SwitchStateChangedAction(bool state) { (void)state; }

    void SwitchStateChanged(bool state);
    // Calls the callback only on a change: the colour when on, off otherwise.
    void SetLEDState(bool on);

    bool GetSwitchState() const { return mSwitchState; }
    bool GetLEDState() const { return mLEDState; }
    bool IsLED() const { return mIsLED; }
    UWORD GetControlIndex() const { return mControlIndex; }
    eRGBLEDColours GetLEDColour() const { return mLEDColour; }
    bool GetAssignmentsMade() const { return mAssignmentsMade; }
    const cSoftSetting* GetSetting() const { return mSetting.get(); }

protected:
    // Unregisters once; every derived destructor calls it before the base runs.
    void UnregisterControl();
    // Lights the key from this control's own knowledge, bypassing the on/off rule (static keys).
    void LightWithColour();
    // The colour the next switch-on shows; a lit LED keeps its colour until it goes off and on again.
    void SetLEDColour(eRGBLEDColours colour) { mLEDColour = colour; }

    // Sends on own parameter k to its subscribers.
    void SendBytes(UWORD parameter, const UBYTE* bytes, UWORD count);
    void SendBool(UWORD parameter, bool value);
    void SendByte(UWORD parameter, UBYTE value);
    void SendWord(UWORD parameter, UWORD value);

    // The message's first value; false, with a trace, when the message is too short.
    bool ReadBool(const cJVNetMessage& message, bool& value) const;
    bool ReadByte(const cJVNetMessage& message, UBYTE& value) const;
    bool ReadWord(const cJVNetMessage& message, UWORD& value) const;
    // Traces a constructor handed a setting of another function.
    void CheckFunction(bool served) const;

private:
    bool HasData(const cJVNetMessage& message, UWORD length) const;

    bool mSwitchState = false;
    bool mLEDState = false;
    bool mIsLED;
    UWORD mControlIndex;
    cSoftLEDCallback* mCallback;
    eRGBLEDColours mLEDColour;
    bool mAssignmentsMade = false;
    std::unique_ptr<cSoftSetting> mSetting;
};
