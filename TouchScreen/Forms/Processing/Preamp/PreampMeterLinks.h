#pragma once

// A left and right meter of the preamp page linked to the metering repeater
// at two parameters that follow the channel: the links of a side are removed
// and made again only when its parameter changes (0 is no link). Owned by a
// panel back end, GUI thread; the meters' net objects are made and dropped
// under the message-poll lock by the drivers themselves.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include <string>

class QObject;
class cChannel;

class cPreampMeterLinks
{
public:
    // The meter drivers' construction values.
    static constexpr GAIN kBottom = GAIN(-0x3000);
    static constexpr GAIN kTop = 0;
    static constexpr GAIN kAttackStep = 0x7FFF;
    static constexpr GAIN kDecayStep = GAIN(-0x300);

    static cQtSignalSlotMeterDriver* MakeMeter(QObject* parent, const char* name);
    // "%sMetering Repeater" with the stage box's prefix.
    static std::string RepeaterName();

    cPreampMeterLinks(cQtSignalSlotMeterDriver* left, cQtSignalSlotMeterDriver* right) : mLeft(left), mRight(right) {}

    // The post-model meter points of an input and its right-hand side; 0 for other channels.
    void Follow(cChannel* channel);
    // Re-points each side whose parameter differs.
    void Update(UWORD left, UWORD right);
    void DestroyDrivers();

    cQtSignalSlotMeterDriver* GetLeft() const { return mLeft; }
    cQtSignalSlotMeterDriver* GetRight() const { return mRight; }
    UWORD GetLeftParameter() const { return mLeftParameter; }
    UWORD GetRightParameter() const { return mRightParameter; }

private:
    static void Repoint(cQtSignalSlotMeterDriver* meter, UWORD& stored, UWORD parameter);

    cQtSignalSlotMeterDriver* const mLeft;
    cQtSignalSlotMeterDriver* const mRight;
    UWORD mLeftParameter = 0;
    UWORD mRightParameter = 0;
    bool mDestroyed = false;
};
