// The MIDI strip page beside a real strip MIDI controller of the surface in the same registry (its
// storage in a temporary folder) and the holder's MIDI strips: the rows and their net objects, the
// settings and local flags carried both ways byte for byte, the relink to another strip, the
// selection of other kinds, and the settings refused: short, from an object it is not linked to,
// of no bytes or too many.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "Surface/Core/Strips/StripMIDIController.h"
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripFormBackend.h"
#include "tests/TouchScreen/Forms/Processing/ProcessingPageFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
using namespace nProcessingPageTest;
typedef cMIDIStripFormBackend tPage;
typedef cStripMIDIController tStrip;

// Row by row: the strip's message and, for a key, its local flag (-1 none).
struct sRowOnStrip
{
    const char* mName;
    const char* mNetObject;
    UBYTE mMessage;
    int mKey;
};
const sRowOnStrip kRows[] = {
    {"Fader", "Le Fader Midi Strip UI Object", 0, -1},
    {"Gain Rotary", "Le Rotary Gain Midi Strip UI Object", 1, -1},
    {"Pan Rotary", "Le Rotary Pan Midi Strip UI Object", 2, -1},
    {"Sends Rotary", "Le Rotary Sends Midi Strip UI Object", 3, -1},
    {"Custom 1 Rotary", "Le Rotary Custom 3 Midi Strip UI Object", 4, -1},
    {"Custom 2 Rotary", "Le Rotary Custom 4 Midi Strip UI Object", 5, -1},
    {"Custom 3 Rotary", "Le Rotary Custom 5 Midi Strip UI Object", 6, -1},
    {"Mute Switch", "Le Switch Mute Midi Strip UI Object", tStrip::MUTE_MESSAGE, tStrip::MUTE_KEY},
    {"Mix Switch", "Le Switch Mix Midi Strip UI Object", tStrip::MIX_MESSAGE, tStrip::MIX_KEY},
    {"PAFL Switch", "Le Switch PAFL Midi Strip UI Object", tStrip::PAFL_MESSAGE, tStrip::PAFL_KEY},
};

QByteArray Setting(const sCustomMIDIMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.mBytes), message.mLength);
}

class cMIDIStripFormBackendTest : public cProcessingPageFixture
{
protected:
    void SetUp() override
    {
        cProcessingPageFixture::SetUp();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 8192, false, true);
        cSyscallMessagesPollLocker pollLock;
        for (const UBYTE number : {UBYTE(2), UBYTE(5)})
        {
            char name[64];
            snprintf(name, sizeof(name), tStrip::kNameFormat, number + 1);
            mStrips.push_back(std::make_unique<tStrip>(name, "", sChannelStripKey{::MIDI_CHANNEL, number}, nullptr,
                                                       sStripEngine(nullptr), *mStorage));
        }
    }
    void TearDown() override
    {
        if (mPage != nullptr)
        {
            mPage->DestroyDrivers();
            mPage.reset();
        }
        ASSERT_TRUE(BuilderSettled());
        {
            cSyscallMessagesPollLocker pollLock;
            mStrips.clear();
        }
        mStorage.reset();
        cProcessingPageFixture::TearDown();
    }
    void Make()
    {
        mPage = std::make_unique<tPage>(mLeft.mData, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    cMIDIStripNetObject* Row(int row) const { return mPage->GetFields()->at(row); }
    cChannel* Strip(UBYTE number) const { return Channel(::MIDI_CHANNEL, number); }
    tStrip& Controller(int index) { return *mStrips[index]; }
    // The controller's message and flag as the strip holds them, read under the lock.
    QByteArray StripSetting(int index, UBYTE message)
    {
        cSyscallMessagesPollLocker pollLock;
        return Setting(Controller(index).GetMessage(message));
    }
    bool StripLocal(int index, UBYTE key)
    {
        cSyscallMessagesPollLocker pollLock;
        return Controller(index).GetLocal(key);
    }
    // The controller's handle, for messages that claim to come from it.
    UWORD Handle(int index)
    {
        cSyscallMessagesPollLocker pollLock;
        return Controller(index).GetHandle();
    }
    bool SendSetting(cMIDIStripNetObject* row, const QByteArray& data, UWORD source)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        return SendFromNowhere(row->GetName(), cMIDIStripNetObject::kSettingMethod, message, source);
    }

    sScreen mLeft{nTouchScreen::Left};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::unique_ptr<tStrip>> mStrips;
    std::unique_ptr<tPage> mPage;
};

TEST_F(cMIDIStripFormBackendTest, TheRowsAreNamedInTableOrder)
{
    Make();
    EXPECT_EQ(mPage->objectName(), QStringLiteral("MIDIStripForm"));
    ASSERT_EQ(mPage->GetFields()->count(), 10);
    for (int row = 0; row < 10; ++row)
    {
        EXPECT_EQ(Row(row)->GetRowName().toStdString(), kRows[row].mName);
        EXPECT_STREQ(Row(row)->GetName(), kRows[row].mNetObject);
        EXPECT_FALSE(Row(row)->GetHasLocalSwitch()) << "nothing linked yet";
        EXPECT_EQ(Row(row)->GetMIDIStringBytes()->count(), 0);
    }
    EXPECT_EQ(mPage->GetChannel(), nullptr);
}

TEST_F(cMIDIStripFormBackendTest, SettingsAndLocalFlagsTravelBothWaysByteForByte)
{
    Make();
    ASSERT_NE(Strip(2), nullptr);
    QSignalSpy changes(mPage.get(), &tPage::channelChanged);
    mPage->ChangeChannel(Strip(2));
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(changes.count(), 1);
    for (int row = 0; row < 10; ++row)
    {
        const sRowOnStrip& r = kRows[row];
        EXPECT_TRUE(WaitUntil([&] { return Row(row)->GetBytes() == StripSetting(0, r.mMessage); }))
            << r.mName << ": " << Row(row)->GetBytes().toHex().toStdString() << " not "
            << StripSetting(0, r.mMessage).toHex().toStdString();
        // Only the keys' rows show the switch, once linked.
        EXPECT_EQ(Row(row)->GetHasLocalSwitch(), r.mKey >= 0) << r.mName;
    }
    // From the page: the parts 90, 3C and <VAR> on the PAFL row reach the strip's PAFL message.
    cMIDIStripNetObject* const pafl = Row(9);
    pafl->GetMIDIStringBytes()->clear();
    pafl->GetMIDIStringBytes()->appendList({0x90, 0x3C, 0xFF});
    pafl->midiSettingsChanged();
    EXPECT_TRUE(WaitUntil([&] { return StripSetting(0, tStrip::PAFL_MESSAGE) == QByteArray("\x90\x3C\xFF", 3); }))
        << StripSetting(0, tStrip::PAFL_MESSAGE).toHex().toStdString();
    EXPECT_NE(StripSetting(0, tStrip::MIX_MESSAGE), QByteArray("\x90\x3C\xFF", 3)) << "the mix key's own";
    // Each key's local flag, set on the page, reaches its own key of the strip and no other.
    for (const int row : {7, 8, 9})
    {
        const int key = kRows[row].mKey;
        Row(row)->setIsLocal(true);
        EXPECT_TRUE(WaitUntil([&] { return StripLocal(0, UBYTE(key)); })) << kRows[row].mName;
        Row(row)->setIsLocal(false);
        EXPECT_TRUE(WaitUntil([&] { return !StripLocal(0, UBYTE(key)); })) << kRows[row].mName;
    }
    // From the strip, as another screen would set it: the fader's message and the mute key's flag.
    cJVNetMessage fader;
    fader.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>("\x02\xB0\x07"), 3);
    ASSERT_TRUE(SendFromNowhere(Controller(0).GetName(), tStrip::M_FIRST_SETTING, fader));
    EXPECT_TRUE(WaitUntil([&] { return Row(0)->GetBytes() == QByteArray("\xB0\x07", 2); }))
        << Row(0)->GetBytes().toHex().toStdString();
    QSignalSpy local(Row(7), &cMIDIStripNetObject::isLocalChanged);
    ASSERT_TRUE(SendFromNowhere(Controller(0).GetName(), tStrip::M_FIRST_LOCAL + tStrip::MUTE_KEY, QByteArray(1, 1)));
    EXPECT_TRUE(WaitUntil([&] { return Row(7)->GetIsLocal(); }));
    EXPECT_EQ(local.count(), 1);
}

TEST_F(cMIDIStripFormBackendTest, AnotherStripRelinksAndOtherKindsKeepTheLast)
{
    Make();
    mPage->ChangeChannel(Strip(2));
    ASSERT_TRUE(BuilderSettled());
    const UWORD first = Subscribers(Controller(0).GetName(), tStrip::M_FIRST_SETTING);
    const UWORD second = Subscribers(Controller(1).GetName(), tStrip::M_FIRST_SETTING);
    // Strip 6 differs from strip 3 in its defaults; one strip's value is not the other's.
    cJVNetMessage fader;
    fader.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>("\x03\xE0\x01\xFF"), 4);
    ASSERT_TRUE(SendFromNowhere(Controller(1).GetName(), tStrip::M_FIRST_SETTING, fader));
    mPage->ChangeChannel(Strip(5));
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(mPage->GetChannel(), Strip(5));
    EXPECT_EQ(Subscribers(Controller(0).GetName(), tStrip::M_FIRST_SETTING), first - 1);
    EXPECT_EQ(Subscribers(Controller(1).GetName(), tStrip::M_FIRST_SETTING), second + 1);
    EXPECT_TRUE(WaitUntil([&] { return Row(0)->GetBytes() == QByteArray("\xE0\x01\xFF", 3); }))
        << Row(0)->GetBytes().toHex().toStdString();
    // An input, a DCA or nothing leaves the page on strip 6, linked as it was.
    for (cChannel* other : {Input(1), Channel(DCA_CHANNEL, 0), static_cast<cChannel*>(nullptr)})
    {
        mPage->ChangeChannel(other);
        EXPECT_EQ(mPage->GetChannel(), Strip(5));
    }
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(Subscribers(Controller(1).GetName(), tStrip::M_FIRST_SETTING), second + 1);
}

TEST_F(cMIDIStripFormBackendTest, SettingsThatCannotBeTakenAreRefused)
{
    Make();
    mPage->ChangeChannel(Strip(2));
    ASSERT_TRUE(BuilderSettled());
    cMIDIStripNetObject* const fader = Row(0);
    ASSERT_TRUE(WaitUntil([&] { return fader->GetBytes() == StripSetting(0, 0); }));
    const QByteArray before = fader->GetBytes();
    ASSERT_FALSE(before.isEmpty());
    const UWORD strip = Handle(0);
    struct
    {
        const char* mLabel;
        QByteArray mData;
        UWORD mSource;
        bool mEmpties;
        const char* mTrace;
    } cases[] = {
        {"shorter than its count", QByteArray("\x05\x90\x3C", 3), strip, false, "only 2 after its count"},
        {"from an object not linked", QByteArray("\x01\x90", 2), kNoHandle, false, "not a linked strip"},
        {"empty", QByteArray(), strip, false, "empty MIDI strip message"},
        {"of no bytes", QByteArray(1, 0), strip, true, nullptr},
        {"of 16 bytes", QByteArray(1, 16) + QByteArray(16, 0x11), strip, true, nullptr},
    };
    for (const auto& c : cases)
    {
        // Each starts from the strip's setting.
        fader->GetMIDIStringBytes()->clear();
        fader->GetMIDIStringBytes()->appendList({0x90, 0x3C});
        mLog.Clear();
        ASSERT_TRUE(SendSetting(fader, c.mData, c.mSource)) << c.mLabel;
        if (c.mEmpties)
        {
            EXPECT_TRUE(WaitUntil([&] { return fader->GetMIDIStringBytes()->count() == 0; })) << c.mLabel;
        }
        else
        {
            EXPECT_TRUE(WaitUntil([&] { return mLog.HasErrorContaining(c.mTrace); })) << c.mLabel;
            Settle();
            EXPECT_EQ(fader->GetBytes(), QByteArray("\x90\x3C", 2)) << c.mLabel;
        }
    }
    // Sending caps at the 15 bytes the strip keeps.
    QVariantList twenty;
    for (int i = 0; i < 20; ++i)
    {
        twenty.append(i);
    }
    fader->GetMIDIStringBytes()->clear();
    fader->GetMIDIStringBytes()->appendList(twenty);
    fader->midiSettingsChanged();
    EXPECT_TRUE(WaitUntil([&] { return StripSetting(0, 0).size() == 15; })) << StripSetting(0, 0).size();
    EXPECT_EQ(StripSetting(0, 0), QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E", 15));
}
} // namespace

namespace
{
TEST_F(cMIDIStripFormBackendTest, EditingNeedsTheMIDIStripPermission)
{
    Make();
    mPage->ChangeChannel(Strip(2));
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(mPage->GetHavePermission());
    cMIDIStripNetObject* const pafl = Row(9);
    ASSERT_TRUE(WaitUntil([&] { return pafl->GetHasLocalSwitch(); }));
    const QByteArray before = StripSetting(0, tStrip::PAFL_MESSAGE);
    QSignalSpy permission(mPage.get(), &tPage::havePermissionChanged);

    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::MIDISTRIP_MIDI, false);
    ASSERT_TRUE(WaitUntil([&] { return permission.count() == 1; }));
    EXPECT_FALSE(mPage->GetHavePermission());
    // Neither a setting nor a local flag leaves the page.
    pafl->GetMIDIStringBytes()->clear();
    pafl->GetMIDIStringBytes()->appendList({0x91, 0x40, 0xFF});
    pafl->midiSettingsChanged();
    pafl->setIsLocal(true);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(StripSetting(0, tStrip::PAFL_MESSAGE), before);
    EXPECT_FALSE(StripLocal(0, UBYTE(kRows[9].mKey)));
    // Another permission changes nothing here.
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::DCA_OPTION, false);
    EXPECT_EQ(permission.count(), 1);

    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::MIDISTRIP_MIDI, true);
    ASSERT_TRUE(WaitUntil([&] { return mPage->GetHavePermission(); }));
    pafl->midiSettingsChanged();
    EXPECT_TRUE(WaitUntil([&] { return StripSetting(0, tStrip::PAFL_MESSAGE) == QByteArray("\x91\x40\xFF", 3); }))
        << StripSetting(0, tStrip::PAFL_MESSAGE).toHex().toStdString();
}
} // namespace
