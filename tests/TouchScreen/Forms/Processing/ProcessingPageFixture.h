#pragma once

// The processing pages beside the in-process engine and the UI manager holder: a screen's control
// data, the engine's channel selector of that screen and its metering repeater, and tables of
// controls checked both ways. Values reach the selector as a channel's processing object would
// send them (per-channel parameters), a selection as the surface sends it; what a driver sends is
// read back from the selector's record of the selected channel. Driven from the test's main
// thread, the GUI thread; the engine runs on the syscall thread.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "StageBox/Core/ChannelSelector.h"
#include "StageBox/Core/ChannelSelectorMap.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

namespace nProcessingPageTest
{
// A screen's control data for a test; its record goes with the holder object.
struct sScreen
{
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    sScreen(const sScreen&) = delete;
    sScreen& operator=(const sScreen&) = delete;
    cControlData mData;
};

// One driver as the tables use it: its net object's name, its value, and a write from the page.
struct sDriver
{
    std::string mName;
    std::function<int()> mRead;
    std::function<void(int)> mWrite;
    int mMinimum = 0;
    int mMaximum = 0;
};

inline sDriver Of(cQtSignalSlotContinuousControllerDriver* d)
{
    return {d->netObjectName().toStdString(), [d] { return d->GetNetworkValue(); },
            [d](int v) { d->setNetworkValue(v); }, d->GetMinimumValue(), d->GetMaximumValue()};
}
inline sDriver Of(cQtNonLinearContinuousControllerDriver* d)
{
    const char* const name = d->GetObjectName();
    return {name != nullptr ? name : "", [d] { return d->GetNetworkValue(); }, [d](int v) { d->setNetworkValue(v); },
            d->GetLower(), d->GetUpper()};
}
inline sDriver Of(cQtBooleanSwitchDriver* d)
{
    return {d->netObjectName().toStdString(), [d] { return int(d->GetValue()); }, [d](int v) { d->setValue(v != 0); },
            0, 1};
}
inline sDriver Of(cQtIntegerSwitchDriver* d)
{
    return {d->netObjectName().toStdString(), [d] { return d->GetIntegerValue(); }, [d](int v) { d->setValue(v); }, 0,
            255};
}
inline sDriver Of(cQtListBoxBackendBase* d)
{
    return {"", [d] { return d->GetValue(); }, [d](int v) { d->setValue(UBYTE(v)); }, 0, 255};
}

// A control of the channel selector and the drivers linked to it, with a value for each of two
// channels and one the page writes (kNotWritten: the page does not write it).
constexpr int kNotWritten = -1;
struct sControlRow
{
    const char* mLabel;
    UWORD mControl;
    std::vector<sDriver> mDrivers;
    int mFirst;
    int mSecond;
    int mWritten;
};

class cProcessingPageFixture : public cHolderChannelsFixture
{
protected:
    static constexpr UBYTE kFirstInput = 2;
    static constexpr UBYTE kSecondInput = 5;

    static const char* SelectorName(nTouchScreen::ePosition position)
    {
        return position == nTouchScreen::Right ? "Control Surface Channel Selector 02"
                                               : "Control Surface Channel Selector 01";
    }

    // The selector's per-channel parameter of a control for an input channel (0 when it has none).
    static UWORD PerChannel(UWORD control, UBYTE input, UBYTE type = 0)
    {
        const nChannelSelectorMap::sControl& c = nChannelSelectorMap::ControlOf(control);
        return c.mBase[type] == nChannelSelectorMap::kNoBase ? UWORD(0)
                                                             : UWORD(c.mBase[type] + c.mStride * input + c.mOffset);
    }
    static QByteArray Payload(UWORD control, int value)
    {
        if (nChannelSelectorMap::ControlOf(control).mPayload == nChannelSelectorMap::PAYLOAD_U16)
        {
            return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF));
        }
        return QByteArray(1, char(value));
    }

    // A channel's processing object reports a value.
    bool Report(UWORD control, UBYTE input, int value, nTouchScreen::ePosition position = nTouchScreen::Left)
    {
        return SendFromNowhere(SelectorName(position), PerChannel(control, input), Payload(control, value));
    }
    // The surface of the screen selects an input channel.
    bool SelectInput(UBYTE input, nTouchScreen::ePosition position = nTouchScreen::Left)
    {
        QByteArray select;
        select.append(char(::INPUT_CHANNEL)).append(char(0)).append(char(input));
        if (!SendFromNowhere(SelectorName(position), 0x10DA, select))
        {
            return false;
        }
        // Until the selector has taken it: a value sent before then would be dropped.
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const selector = dynamic_cast<cChannelSelector*>(nVXBoxTest::FindLocal(SelectorName(position)));
            return selector != nullptr && selector->GetSelectedChannelType() == AUDIO_CHANNEL_TYPE_INPUT &&
                   selector->GetSelectedNumber() == input;
        });
    }
    // What the selector holds for an input channel's control.
    UWORD Mirror(UWORD control, UBYTE input, nTouchScreen::ePosition position = nTouchScreen::Left)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const selector = dynamic_cast<cChannelSelector*>(nVXBoxTest::FindLocal(SelectorName(position)));
        return selector != nullptr ? selector->GetMirror(PerChannel(control, input)).mFirst : UWORD(0xDEAD);
    }
    // How many subscribers an engine object's parameter has.
    UWORD Subscribers(const char* object, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const found = nVXBoxTest::FindLocal(object);
        return found != nullptr ? found->GetNumberOfInformListItems(parameter) : UWORD(0xFFFF);
    }

    // Every row both ways: each channel's reported value shows on every driver of the row once the
    // channel is selected, without any new subscription; a page write reaches the selected channel
    // only.
    void CheckControls(const std::vector<sControlRow>& rows, nTouchScreen::ePosition position = nTouchScreen::Left)
    {
        const char* const selector = SelectorName(position);
        for (const sControlRow& row : rows)
        {
            ASSERT_TRUE(Report(row.mControl, kFirstInput, row.mFirst, position)) << row.mLabel;
            ASSERT_TRUE(Report(row.mControl, kSecondInput, row.mSecond, position)) << row.mLabel;
        }
        std::vector<UWORD> subscribers;
        for (const sControlRow& row : rows)
        {
            subscribers.push_back(Subscribers(selector, row.mControl));
            EXPECT_GE(subscribers.back(), row.mDrivers.size()) << row.mLabel;
        }
        for (const UBYTE input : {kFirstInput, kSecondInput, kFirstInput})
        {
            ASSERT_TRUE(SelectInput(input, position));
            for (const sControlRow& row : rows)
            {
                const int expected = input == kFirstInput ? row.mFirst : row.mSecond;
                for (const sDriver& driver : row.mDrivers)
                {
                    EXPECT_TRUE(WaitUntil([&] { return driver.mRead() == expected; }))
                        << row.mLabel << " " << driver.mName << " on input " << int(input) << ": " << driver.mRead()
                        << " not " << expected;
                }
            }
        }
        for (size_t r = 0; r < rows.size(); ++r)
        {
            EXPECT_EQ(Subscribers(selector, rows[r].mControl), subscribers[r]) << rows[r].mLabel << " relinked";
        }
        // The first input is selected: a write reaches it and leaves the other alone.
        for (const sControlRow& row : rows)
        {
            if (row.mWritten == kNotWritten || row.mDrivers.empty())
            {
                continue;
            }
            row.mDrivers.front().mWrite(row.mWritten);
            EXPECT_TRUE(WaitUntil([&] { return Mirror(row.mControl, kFirstInput, position) == row.mWritten; }))
                << row.mLabel << ": " << Mirror(row.mControl, kFirstInput, position) << " not " << row.mWritten;
            EXPECT_EQ(Mirror(row.mControl, kSecondInput, position), row.mSecond) << row.mLabel;
        }
    }

    cChannel* Input(UBYTE number) const { return Channel(INPUT_CHANNEL, number); }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        return mChannels->GetChannel(key);
    }
};
} // namespace nProcessingPageTest
