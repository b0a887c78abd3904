#pragma once

// The unit side of one channel screen of an IP controller: the net object
// "IP Controller LCD Screen NN" takes the screen's 13 parameters from the
// mixer's screen manager and calls the drawing operations of its driver. The
// driver makes the net object in its constructor and deletes it in its
// destructor, both under the message-poll lock (or on the syscall thread);
// messages and driver calls arrive on the syscall thread. The bytes come from
// the network: a message too short for its parameter is traced and draws nothing.
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"
#include "JVNet/Core/NetObject.h"

#include <memory>

class cLCDScreenDriverBase;

class cLCDScreenNetObject : public cNetObject
{
public:
    cLCDScreenNetObject(const char* name, cLCDScreenDriverBase* driver);
    ~cLCDScreenNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;

private:
    bool HasData(const cJVNetMessage& message, UWORD length) const;
    // Parameters 4 and 5: false, traced, when the text has no end.
    bool ReadTextOf(const cJVNetMessage& message, std::string& text) const;
    void NorthWidget(const cJVNetMessage& message);
    void SouthWidget(const cJVNetMessage& message);
    // Parameters of one byte: 0, 1, 3, 6 to 8, 10 to 12.
    bool ByteParameter(UWORD parameter, UBYTE value);

    cLCDScreenDriverBase* mDriver;
};

// What draws one screen; the touch screen's controller simulator implements it.
class cLCDScreenDriverBase
{
public:
    explicit cLCDScreenDriverBase(const char* name);
    virtual ~cLCDScreenDriverBase();

    cLCDScreenDriverBase(const cLCDScreenDriverBase&) = delete;
    cLCDScreenDriverBase& operator=(const cLCDScreenDriverBase&) = delete;

    virtual void SetBorderColour(eIPCtlrLCDBacklightColours colour) = 0;
    virtual void SetMixSendColour(eIPCtlrLCDBacklightColours colour) = 0;
    virtual void SetNorthWidgetType(eLCDNorthWidgetType type) = 0;
    virtual void SetNorthButtonImages(eLCDButtonImages off, eLCDButtonImages on) = 0;
    virtual void SetNorthButtonText(const char* text) = 0;
    virtual void SetNorthButtonWidgetState(bool state) = 0;
    virtual void SetNorthTextWidgetText(const char* text) = 0;
    virtual void SetMidAreaText1(const char* text) = 0;
    virtual void SetMidAreaText2(const char* text) = 0;
    virtual void SetEastWidgetType(eLCDEastWidgetType type) = 0;
    virtual void SetEastFaderWidgetValue(UBYTE value) = 0;
    virtual void SetEastMeterWidgetValue(UBYTE value) = 0;
    virtual void SetSouthWidgetType(eLCDSouthWidgetType type) = 0;
    virtual void SetSouthButtonImages(eLCDButtonImages off, eLCDButtonImages on) = 0;
    virtual void SetSouthButtonText(const char* text) = 0;
    virtual void SetSouthButtonWidgetState(bool state) = 0;
    virtual void SetSouthGainWidgetValue(UBYTE value) = 0;
    virtual void SetSouthPanWidgetValue(SBYTE value) = 0;
    virtual void SetSouthTextWidgetTextAlign(eTextHAlign align) = 0;
    virtual void SetSouthTextWidgetText(const char* text) = 0;

    // Unregisters and deletes the net object under the message-poll lock and forgets it, so that no
    // message reaches it while it goes; called off the syscall thread. Harmless to repeat.
    void DestroyDriver();

    cLCDScreenNetObject* GetNetObject() const { return mNetObject.get(); }

private:
    std::unique_ptr<cLCDScreenNetObject> mNetObject;
};
