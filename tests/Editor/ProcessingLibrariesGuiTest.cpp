// The processing pages' library pop-ups in an offline run in a real X server, reached as a user
// reaches them: the Processing tab, the page's tab, then its "Library" button, each pressed by a real
// click. On each page (gate, compressor, PEQ and preamp model of an input, the graphic EQ of a mix,
// the PEQ of an FX return) a library is stored under a name typed on the pop-up's keyboard, lands in
// the user library file of the run's data folder, is recalled into the engine's object after the
// page changed it, is overwritten and recalled again, and is deleted, each question answered as the
// user would. The name checks (empty, too long, memory full, an existing name) show their warnings
// and questions.
// With OSTRAND_PAGE_SHOTS=<folder> each pop-up is saved there like the tour's pages.
#include "Common/Misc/FileLocations.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/GateIntermediate.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQBandDrivers.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// The engine's gate and compressor intermediates: their thresholds.
constexpr UWORD kGateThreshold = 0x1001;
constexpr UWORD kCompThreshold = 0x1000;
// The channel selector's preamp model mode of the selected input.
constexpr UWORD kPreampModelMode = 0x100F;

ULONG GateValue(cChannel* channel, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(channel->GetGateIntermediateName()));
    return gate != nullptr ? gate->GetValue(parameter) : 0xFFFFFFFF;
}

ULONG CompValue(cChannel* channel, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const comp =
        dynamic_cast<cCompressorIntermediate*>(nVXBoxTest::FindLocal(channel->GetCompIntermediateName()));
    return comp != nullptr ? comp->GetValue(parameter) : 0xFFFFFFFF;
}

cLibraryManagerClient* Client()
{
    return cUIManagerHolder::Instance()->libraryManager();
}

bool HoldsLocal(const QString& name, nLibrary::eType type)
{
    cLibraryManagerClient* const client = Client();
    return client != nullptr && client->GetLibraryData(sLibraryKey(name, nLibrary::LOCAL_LIBRARIES, type)) != nullptr;
}

// The user library file of the run's data folder holds a record of that type and name.
bool FileHolds(const QString& name, nLibrary::eType type)
{
    QFile file(cFileLocations::UserLibraryFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    return text.contains(QStringLiteral("[%1]\n%2\n").arg(sLibraryKey::GetTypeAlias(type, false), name));
}

// The first mix of the offline show with a graphic EQ.
cChannel* MixWithGEQ()
{
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    for (cChannel* const channel : channels->GetAllMixOutputChannels())
    {
        if (channel != nullptr && channel->HasGEQ() && channel->IsVisible())
        {
            return channel;
        }
    }
    return nullptr;
}

class cProcessingLibrariesTest : public nPageTour::cPageTour
{
protected:
    cProcessingFormBackend* Processing() const { return Dialog()->GetProcessingFormBackend(); }

    // Laid out: a pop-up's rows and columns place their items when the window next synchronises its
    // scene, so a press computed before that lands where the items are not yet drawn.
    bool LaidOut()
    {
        QSignalSpy synchronised(Window().quickWindow(), &QQuickWindow::afterSynchronizing);
        Window().quickWindow()->update();
        return WaitUntil([&] { return synchronised.count() > 0; });
    }
    // The shown item of that name below the page area, waited for: the channel's and the FX
    // return's PEQ pages both stand in the form, one of them hidden.
    QQuickItem* AwaitShown(const char* name)
    {
        QQuickItem* shown = nullptr;
        WaitUntil([&] {
            std::vector<QQuickItem*> found;
            nEditorWindowItems::Collect(
                mArea,
                [&](QQuickItem* item) {
                    return item->objectName() == QLatin1String(name) && nPageChecks::Shown(item) && item->isEnabled();
                },
                found);
            shown = found.empty() ? nullptr : found.front();
            return shown != nullptr;
        });
        return shown;
    }
    // A pop-up of the window by its object name, and the item its content hangs below.
    QObject* Popup(const QString& name) { return Window().rootObject()->findChild<QObject*>(name); }
    static QQuickItem* PopupItem(QObject* popup)
    {
        auto* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return content != nullptr ? content->parentItem() : nullptr;
    }
    static bool Opened(QObject* popup) { return popup != nullptr && popup->property("opened").toBool(); }
    // Open and laid out centred over its parent, so that a press lands where its items are drawn.
    static bool Placed(QObject* popup)
    {
        auto* const parent = popup != nullptr ? popup->property("parent").value<QQuickItem*>() : nullptr;
        if (!Opened(popup) || parent == nullptr || popup->property("width").toReal() <= 0)
        {
            return false;
        }
        const qreal x = (parent->width() - popup->property("width").toReal()) / 2;
        const qreal y = (parent->height() - popup->property("height").toReal()) / 2;
        return qAbs(popup->property("x").toReal() - x) < 1 && qAbs(popup->property("y").toReal() - y) < 1;
    }
    // The library pop-up of the page whose items' names begin with prefix.
    QObject* Library(const char* prefix)
    {
        for (QObject* object : Window().rootObject()->findChildren<QObject*>(QStringLiteral("LibraryPopup")))
        {
            if (object->property("namePrefix").toString() == QLatin1String(prefix))
            {
                return object;
            }
        }
        return Popup(QStringLiteral("channelLibraryPopup"));
    }
    QQuickItem* InLibrary(const char* prefix, const QString& what)
    {
        return Named(PopupItem(Library(prefix)), QString::fromLatin1(prefix) + QLatin1Char(' ') + what);
    }
    ::testing::AssertionResult Press(const char* prefix, const QString& what)
    {
        QQuickItem* item = nullptr;
        WaitUntil([&] {
            item = InLibrary(prefix, what);
            return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0;
        });
        return TouchInPopup(item);
    }

    // The editor offline on the left screen and Processing pressed: the channel the start chose.
    void OpenProcessing()
    {
        RunOfflineToProcessing();
        ASSERT_FALSE(HasFatalFailure());
        mInput = Dialog()->GetSelectedChannel();
        ASSERT_NE(mInput, nullptr);
        ASSERT_TRUE(mInput->isInput());
        ASSERT_TRUE(WaitUntil([&] { return Processing() != nullptr && Processing()->GetChannel() == mInput; }));
    }
    // The processing tab of that shown name pressed and its page made.
    ::testing::AssertionResult ProcessingTab(const char* name, const char* page)
    {
        QQuickItem* const tab = AwaitTab(name);
        if (tab == nullptr)
        {
            return ::testing::AssertionFailure() << "no processing tab " << name;
        }
        const ::testing::AssertionResult touched = Touch(tab);
        if (!touched)
        {
            return touched;
        }
        Chosen(tab, kTabChosenMilliseconds);
        if (AwaitShown(page) == nullptr)
        {
            return ::testing::AssertionFailure() << "tab " << name << " shows no " << page;
        }
        if (!BuilderSettled())
        {
            return ::testing::AssertionFailure() << "the page's links are not made";
        }
        return ::testing::AssertionSuccess();
    }
    // The page's library button pressed: its pop-up open, its title the type's.
    ::testing::AssertionResult OpenLibrary(const char* button, const char* prefix, nLibrary::eType type)
    {
        ::testing::AssertionResult touched = Touch(AwaitShown(button));
        if (!touched)
        {
            return touched << " (" << button << ")";
        }
        if (!WaitUntil([&] { return Opened(Library(prefix)); }))
        {
            return ::testing::AssertionFailure() << button << " opens no library pop-up";
        }
        Settle();
        QQuickItem* const title = InLibrary(prefix, QStringLiteral("Title"));
        if (title == nullptr || title->property("text").toString() != cLibraryPopupBackend::TitleForType(type))
        {
            return ::testing::AssertionFailure() << "the pop-up's title is not the type's";
        }
        return ::testing::AssertionSuccess();
    }
    // "Store New" pressed and the text typed on the pop-up's keyboard by its keys; Apply pressed.
    ::testing::AssertionResult StoreNew(const char* prefix, const QString& name)
    {
        ::testing::AssertionResult pressed = Press(prefix, QStringLiteral("Store New Button"));
        if (!pressed)
        {
            return pressed;
        }
        QObject* const keyboard = Popup(QString::fromLatin1(prefix) + QStringLiteral(" Keyboard"));
        if (!WaitUntil([&] { return Placed(keyboard); }))
        {
            return ::testing::AssertionFailure() << "\"Store New\" opens no keyboard";
        }
        if (!LaidOut())
        {
            return ::testing::AssertionFailure() << "the keyboard is not laid out";
        }
        QQuickItem* const keys = PopupItem(keyboard);
        for (const QChar character : name)
        {
            ::testing::AssertionResult typed =
                TouchInPopup(Named(keys, QStringLiteral("Key_%1").arg(int(character.unicode()))));
            if (!typed)
            {
                return typed << " (key " << QString(character).toStdString() << ", keyboard "
                             << (Opened(keyboard) ? "open" : "closed") << ", typed \""
                             << Named(keys, QStringLiteral("Keyboard Text"))->property("text").toString().toStdString()
                             << "\")";
            }
        }
        pressed = TouchInPopup(Named(keys, QStringLiteral("Apply")));
        if (pressed && !WaitUntil([&] { return !Opened(keyboard); }))
        {
            return ::testing::AssertionFailure() << "the keyboard stays open after \"Apply\"";
        }
        return pressed;
    }
    // The message the pop-up shows: its title and text, then the answer pressed.
    ::testing::AssertionResult Answer(const char* prefix, const QString& title, const QString& text,
                                      const char* answer)
    {
        QObject* const message = Popup(QString::fromLatin1(prefix) + QStringLiteral(" Message"));
        if (!WaitUntil([&] { return Placed(message); }))
        {
            return ::testing::AssertionFailure() << "no message for \"" << title.toStdString() << "\"";
        }
        if (!LaidOut())
        {
            return ::testing::AssertionFailure() << "the message is not laid out";
        }
        QQuickItem* const box = PopupItem(message);
        const QString shownTitle = Named(box, QStringLiteral("popupMessageTitle"))->property("text").toString();
        const QString shownText = Named(box, QStringLiteral("popupMessageText"))->property("text").toString();
        if (shownTitle != title || shownText != text)
        {
            return ::testing::AssertionFailure() << "the message reads \"" << shownTitle.toStdString() << "\" / \""
                                                 << shownText.toStdString() << "\"";
        }
        QQuickItem* button = nullptr;
        for (const char* name : {"popupMessagePositive", "popupMessageNegative"})
        {
            QQuickItem* const each = Named(box, QString::fromLatin1(name));
            if (each != nullptr && each->isVisible() && each->property("text").toString() == QLatin1String(answer))
            {
                button = each;
            }
        }
        const ::testing::AssertionResult pressed = TouchInPopup(button);
        if (pressed && !WaitUntil([&] { return !Opened(message); }))
        {
            return ::testing::AssertionFailure() << "the message stays open";
        }
        return pressed;
    }
    // The library of that name picked in the pop-up's list.
    ::testing::AssertionResult Pick(const char* prefix, const QString& name)
    {
        return Press(prefix, name);
    }

    cChannel* mInput = nullptr;
};

// A page that offers libraries: its tab, page and button, its pop-up's names, the library type, and
// a value of the engine's object the page sets and reads back (where the engine's intermediate
// keeps it, read there too).
struct sLibraryPage
{
    const char* mTab;
    const char* mPage;
    const char* mButton;
    const char* mPrefix;
    nLibrary::eType mType;
    // The channel the page is shown for; null for the input the start selected.
    cChannel* mChannel;
    std::function<void(int)> mSet;
    std::function<int()> mGet;
    std::array<int, 3> mValues;
    std::function<bool(int)> mEngineHolds;
    // Or the page's driver and the channel selector's parameter it is linked to, watched by a
    // driver of the test's own: the engine's value of the selected channel.
    std::function<cQtSignalSlotContinuousControllerDriver*()> mSelectorDriver;
    UWORD mSelectorParameter;
    // The selector's parameter is a switch's: watched by a switch.
    bool mSwitch;
};

TEST_F(cProcessingLibrariesTest, EachPagesLibraryStoresRecallsOverwritesAndDeletesTheChannelsSettings)
{
    OpenProcessing();
    ASSERT_FALSE(HasFatalFailure());
    cChannel* const input = mInput;
    cChannel* const mix = MixWithGEQ();
    ASSERT_NE(mix, nullptr);
    cChannel* const fxReturn = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(FX_RETURN_CHANNEL, 0);
    ASSERT_NE(fxReturn, nullptr);
    const auto gateThreshold = [this] { return Processing()->GetGateFormBackend()->GetGraphBackend()->GetThresholdDriver(); };
    const auto compThreshold = [this] {
        return Processing()->GetCompressorFormBackend()->GetCompManualBackend()->GetThresholdDriver();
    };
    const auto peqGain = [this] { return Processing()->GetPEQFormBackend()->GetBands()->at(1)->GetGainDriver(); };
    const auto fxPEQGain = [this] {
        return Processing()->GetFXUnitPEQFormBackend()->GetBands()->at(1)->GetGainDriver();
    };
    const auto geqFader = [this] { return Processing()->GetGEQFormBackend()->GetGEQBackend()->faderDrivers()->at(3); };
    const auto modelType = [this] { return Processing()->GetPreampFormBackend()->GetPreampModelTypeDriver(); };
    const sLibraryPage pages[] = {
        {"Gate", "GateForm", "Gate Library Button", "Gate Library", nLibrary::TYPE_GATE, nullptr,
         [=](int v) { gateThreshold()->setNetworkValue(v); }, [=] { return gateThreshold()->GetNetworkValue(); },
         {0x8000 - 10 * 256, 0x8000 - 20 * 256, 0x8000 - 30 * 256},
         [=](int v) { return GateValue(input, kGateThreshold) == ULONG(v); }, nullptr, 0, false},
        {"Comp", "CompressorForm", "Comp Library Button", "Comp Library", nLibrary::TYPE_COMP, nullptr,
         [=](int v) { compThreshold()->setNetworkValue(v); }, [=] { return compThreshold()->GetNetworkValue(); },
         {0x8000 - 10 * 256, 0x8000 - 20 * 256, 0x8000 - 30 * 256},
         [=](int v) { return CompValue(input, kCompThreshold) == ULONG(UWORD(v - 0x8000)); }, nullptr, 0,
         false},
        {"PEQ", "PEQForm", "PEQ Library Button", "PEQ Library", nLibrary::TYPE_CHANNEL_PEQ, nullptr,
         [=](int v) { peqGain()->setNetworkValue(v); }, [=] { return peqGain()->GetNetworkValue(); },
         {0x8000 + 3 * 256, 0x8000 - 6 * 256, 0x8000 + 9 * 256}, nullptr, peqGain, cPEQFormBackend::kBands[1].mGain,
         false},
        {"Preamp", "preampForm", "Preamp Model Library Button", "Preamp Model Library", nLibrary::TYPE_PREAMP_MODEL,
         nullptr, [=](int v) { modelType()->setValue(v); }, [=] { return modelType()->GetIntegerValue(); }, {1, 2, 0},
         nullptr, nullptr, kPreampModelMode, true},
        {"NEQ", "GEQForm", "GEQ Library Button", "GEQ Library", nLibrary::TYPE_GEQ, mix,
         [=](int v) { geqFader()->setNetworkValue(v); }, [=] { return geqFader()->GetNetworkValue(); },
         {0x8000 + 3 * 256, 0x8000 - 6 * 256, 0x8000 + 9 * 256}, nullptr, geqFader,
         cGEQFormBackend::kFirstFader + 3, false},
        {"PEQ", "PEQForm", "PEQ Library Button", "FX PEQ Library", nLibrary::TYPE_FX_UNIT_PEQ, fxReturn,
         [=](int v) { fxPEQGain()->setNetworkValue(v); }, [=] { return fxPEQGain()->GetNetworkValue(); },
         {0x8000 + 3 * 256, 0x8000 - 6 * 256, 0x8000 + 9 * 256}, nullptr, fxPEQGain, cPEQFormBackend::kBands[1].mGain,
         false},
    };
    for (const sLibraryPage& p : pages)
    {
        SCOPED_TRACE(p.mPrefix);
        if (p.mChannel != nullptr)
        {
            // The channel selected as its strip's select key selects it.
            Dialog()->RequestChannelChange(p.mChannel);
            ASSERT_TRUE(WaitUntil([&] { return Processing()->GetChannel() == p.mChannel; }));
            Settle();
        }
        ASSERT_TRUE(ProcessingTab(p.mTab, p.mPage));
        // The engine's value of the selected channel, through the screen's channel selector.
        std::unique_ptr<cQtSignalSlotContinuousControllerDriver> watcher;
        std::unique_ptr<cQtIntegerSwitchDriver> switchWatcher;
        const std::string selector = nProcessingPage::SelectorName(*Processing());
        if (p.mSelectorDriver)
        {
            cQtSignalSlotContinuousControllerDriver* const driver = p.mSelectorDriver();
            watcher = std::make_unique<cQtSignalSlotContinuousControllerDriver>(
                "Watcher Library Page Value", UWORD(driver->GetMinimumValue()), UWORD(driver->GetMaximumValue()),
                false, 1, nullptr);
            watcher->Link(selector.c_str(), p.mSelectorParameter, 0, true);
        }
        else if (p.mSwitch)
        {
            switchWatcher = std::make_unique<cQtIntegerSwitchDriver>(nullptr, "Watcher Library Page Switch", 1, false);
            switchWatcher->Link(selector.c_str(), p.mSelectorParameter, 0, 0, true);
        }
        ASSERT_TRUE(BuilderSettled());
        const auto holds = [&](int v) {
            return WaitUntil([&] {
                return p.mGet() == v && (!p.mEngineHolds || p.mEngineHolds(v)) &&
                       (!watcher || watcher->GetNetworkValue() == v) &&
                       (!switchWatcher || switchWatcher->GetIntegerValue() == v);
            });
        };
        p.mSet(p.mValues[0]);
        ASSERT_TRUE(holds(p.mValues[0])) << "the engine's object took no " << p.mValues[0] << ": " << p.mGet();
        ASSERT_TRUE(OpenLibrary(p.mButton, p.mPrefix, p.mType));
        Judge(QStringList{QStringLiteral("Processing"), QString::fromLatin1(p.mPrefix)},
              PopupItem(Library(p.mPrefix)));

        // Stored under a typed name: in the list, the client and the data folder's user file.
        const QString name = QStringLiteral("ed %1 %2").arg(&p - pages).arg(QString::fromLatin1(p.mTab).toLower());
        ASSERT_TRUE(StoreNew(p.mPrefix, name));
        EXPECT_TRUE(WaitUntil([&] { return HoldsLocal(name, p.mType); }));
        EXPECT_TRUE(WaitUntil([&] { return FileHolds(name, p.mType); })) << cFileLocations::UserLibraryFilePath().toStdString();
        EXPECT_TRUE(WaitUntil([&] { return InLibrary(p.mPrefix, name) != nullptr; }));

        // The page changes the value; the picked library's recall brings the stored one back.
        p.mSet(p.mValues[1]);
        ASSERT_TRUE(holds(p.mValues[1]));
        ASSERT_TRUE(Pick(p.mPrefix, name));
        // A local library's row shows the user icon beside its name.
        QQuickItem* const icon = Named(InLibrary(p.mPrefix, name), QStringLiteral("Location Icon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(WaitUntil([&] {
            return icon->property("source").toString().endsWith(QLatin1String("ICON_USER")) &&
                   icon->property("implicitWidth").toReal() > 0;
        })) << "no icon drawn";
        Judge(QStringList{QStringLiteral("Processing"), QString::fromLatin1(p.mPrefix), QStringLiteral("picked")},
              PopupItem(Library(p.mPrefix)));
        ASSERT_TRUE(Press(p.mPrefix, QStringLiteral("Recall Button")));
        EXPECT_TRUE(holds(p.mValues[0])) << "the recall left " << p.mGet();

        // Overwritten with a third value after its question, then recalled over a change.
        p.mSet(p.mValues[2]);
        ASSERT_TRUE(holds(p.mValues[2]));
        ASSERT_TRUE(Press(p.mPrefix, QStringLiteral("Overwrite Button")));
        ASSERT_TRUE(Answer(p.mPrefix, QStringLiteral("Overwrite Library?"),
                           name + QStringLiteral(" will lose old settings.\nContinue?"), "Yes"));
        p.mSet(p.mValues[1]);
        ASSERT_TRUE(holds(p.mValues[1]));
        ASSERT_TRUE(Press(p.mPrefix, QStringLiteral("Recall Button")));
        EXPECT_TRUE(holds(p.mValues[2])) << "the overwritten library recalled " << p.mGet();

        // Deleted after its question: gone from the list, the client and the file.
        ASSERT_TRUE(Press(p.mPrefix, QStringLiteral("Delete Button")));
        ASSERT_TRUE(Answer(p.mPrefix, QStringLiteral("Delete Library?"),
                           name + QStringLiteral(" will be deleted.\nContinue?"), "Yes"));
        EXPECT_TRUE(WaitUntil([&] { return !HoldsLocal(name, p.mType); }));
        EXPECT_TRUE(WaitUntil([&] { return !FileHolds(name, p.mType); }));
        EXPECT_TRUE(WaitUntil([&] { return InLibrary(p.mPrefix, name) == nullptr; }));
        EXPECT_FALSE(InLibrary(p.mPrefix, QStringLiteral("Overwrite Button"))->isEnabled()) << "nothing picked";

        ASSERT_TRUE(Press(p.mPrefix, QStringLiteral("Close Button")));
        ASSERT_TRUE(WaitUntil([&] { return !Opened(Library(p.mPrefix)); }));
        if (watcher)
        {
            watcher->Link(selector.c_str(), p.mSelectorParameter, 1, true);
        }
        if (switchWatcher)
        {
            switchWatcher->Link(selector.c_str(), p.mSelectorParameter, 1, 0, true);
        }
    }
    Verdicts();
}

TEST_F(cProcessingLibrariesTest, TheNameChecksWarnAndAskAsTheLibraryPopupShould)
{
    OpenProcessing();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ProcessingTab("Gate", "GateForm"));
    const char* const gate = "Gate Library";
    ASSERT_TRUE(OpenLibrary("Gate Library Button", gate, nLibrary::TYPE_GATE));
    cLibraryManagerClient* const client = Client();
    ASSERT_NE(client, nullptr);
    // The keyboard as drawn over the page; its "Close" stores nothing.
    ASSERT_TRUE(Press(gate, QStringLiteral("Store New Button")));
    QObject* const keyboard = Popup(QStringLiteral("Gate Library Keyboard"));
    ASSERT_TRUE(WaitUntil([&] { return Placed(keyboard); }));
    ASSERT_TRUE(LaidOut());
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("Gate"), QStringLiteral("library-keyboard")},
          PopupItem(keyboard));
    ASSERT_TRUE(TouchInPopup(Named(PopupItem(keyboard), QStringLiteral("Close"))));
    ASSERT_TRUE(WaitUntil([&] { return !Opened(keyboard); }));
    QList<sLibraryKey> none;
    client->GetLibraries(none, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE);
    EXPECT_TRUE(none.isEmpty());

    ASSERT_TRUE(StoreNew(gate, QStringLiteral("kept")));
    ASSERT_TRUE(WaitUntil([&] { return HoldsLocal(QStringLiteral("kept"), nLibrary::TYPE_GATE); }));

    QList<sLibraryKey> fillers;
    const struct
    {
        const char* mCase;
        const char* mTyped;
        bool mFull;
        const char* mTitle;
        const char* mText;
        const char* mAnswer;
        const char* mStored;
    } checks[] = {
        {"empty", "", false, "Empty Name", "Please enter a name", "OK", nullptr},
        {"memory full", "one more", true, "Memory Error", "Out of library memory", "OK", nullptr},
        {"an existing name, kept", "kept", false, "Overwrite Library?", "kept will lose old settings.\nContinue?", "No",
         nullptr},
        {"an existing name, overwritten", "kept", false, "Overwrite Library?",
         "kept will lose old settings.\nContinue?", "Yes", nullptr},
        // The keyboard takes 18 characters, the longest name stored; no message.
        {"too long", "abcdefghijklmnopqrs", false, nullptr, nullptr, nullptr, "abcdefghijklmnopqr"},
    };
    for (const auto& c : checks)
    {
        SCOPED_TRACE(c.mCase);
        if (c.mFull)
        {
            QList<sLibraryKey> local;
            client->GetLibraries(local, nLibrary::LOCAL_LIBRARIES);
            for (int index = local.size(); index < cLibraryManagerClient::kMaximumLocalLibraries; ++index)
            {
                fillers << sLibraryKey(QStringLiteral("Filler %1").arg(index), nLibrary::LOCAL_LIBRARIES,
                                       nLibrary::TYPE_DYNAMICS);
                ASSERT_TRUE(client->AddLibrary(
                    new cLibraryData(fillers.last().mName, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_DYNAMICS)));
            }
            ASSERT_FALSE(client->localLibraryMemoryFree());
        }
        QList<sLibraryKey> before;
        client->GetLibraries(before, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE);
        ASSERT_TRUE(StoreNew(gate, QString::fromLatin1(c.mTyped)));
        if (c.mTitle != nullptr)
        {
            ASSERT_TRUE(Answer(gate, QString::fromUtf8(c.mTitle), QString::fromUtf8(c.mText), c.mAnswer));
        }
        if (c.mStored != nullptr)
        {
            EXPECT_TRUE(WaitUntil([&] { return HoldsLocal(QString::fromLatin1(c.mStored), nLibrary::TYPE_GATE); }));
            EXPECT_FALSE(HoldsLocal(QString::fromLatin1(c.mTyped), nLibrary::TYPE_GATE));
        }
        else
        {
            // Nothing new, as the answer's store runs before the message is gone: an overwrite keeps
            // the one library of that name.
            QList<sLibraryKey> after;
            client->GetLibraries(after, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_GATE);
            EXPECT_EQ(after, before);
        }
        for (const sLibraryKey& key : fillers)
        {
            client->DeleteLibrary(key);
        }
        fillers.clear();
        ASSERT_TRUE(WaitUntil([&] { return client->localLibraryMemoryFree(); }));
    }

    // A factory library, where the show has one, can be recalled but neither overwritten nor deleted.
    QList<sLibraryKey> factory;
    client->GetLibraries(factory, nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_GATE);
    if (!factory.isEmpty())
    {
        const QString name = factory.first().mName + QStringLiteral(" (Factory)");
        ASSERT_TRUE(Pick(gate, name));
        EXPECT_TRUE(WaitUntil([&] { return InLibrary(gate, QStringLiteral("Recall Button"))->isEnabled(); }));
        EXPECT_FALSE(InLibrary(gate, QStringLiteral("Overwrite Button"))->isEnabled());
        EXPECT_FALSE(InLibrary(gate, QStringLiteral("Delete Button"))->isEnabled());
    }
    // Without the library permission the pop-up is blocked.
    cUIUserProfileManager* const users = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(users, nullptr);
    users->SetCurrentUserPermission(nPermissions::LIBRARY, false);
    EXPECT_TRUE(WaitUntil([&] { return InLibrary(gate, QStringLiteral("Permission Blocker"))->isVisible(); }));
    users->SetCurrentUserPermission(nPermissions::LIBRARY, true);
    EXPECT_TRUE(WaitUntil([&] { return !InLibrary(gate, QStringLiteral("Permission Blocker"))->isVisible(); }));
    // Blocked, the pop-up still closes by its "Close".
    users->SetCurrentUserPermission(nPermissions::LIBRARY, false);
    ASSERT_TRUE(WaitUntil([&] { return InLibrary(gate, QStringLiteral("Permission Blocker"))->isVisible(); }));
    ASSERT_TRUE(Press(gate, QStringLiteral("Close Button")));
    EXPECT_TRUE(WaitUntil([&] { return !Opened(Library(gate)); })) << "a blocked pop-up stays open";
    users->SetCurrentUserPermission(nPermissions::LIBRARY, true);
    Verdicts();
}
} // namespace
