// The processing screen's graphic EQ, insert and MIDI strip pages in the editor's window in a real
// X server, reached as a user reaches them: an offline run, a channel selected, the left screen's
// Processing tab, then a mix's "NEQ" tab, an input's "Ins A" and "Ins B" tabs and a MIDI strip's
// "MIDI Strip" tab. Each page is bound to its back end and drawn; the graphic EQ's "12 Band Mix PEQ"
// type swaps its view.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/StageBox/GraphicEQType.h"
#include "TouchScreen/Forms/Processing/GEQ/GEQFormBackend.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "TouchScreen/Forms/Processing/MIDI/MIDIStripFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>

namespace
{
using nEditorWindowItems::Named;

// Reads the holder without a null check, so call it only once the offline run is up. The number is
// narrowed to UBYTE, so it must lie in 0 to 255. Callers test the result for null.
cChannel* Channel(eChannelStripType type, int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

// The first mix of the offline show with a graphic EQ.
cChannel* MixWithGEQ()
{
    // The order of this list decides which mix the test uses: groups first, then auxes, matrices
    // and the main channels. A hidden mix is passed over even if it has a graphic EQ, and numbers
    // 16 and up are not tried.
    for (const eChannelStripType type : {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL,
                                         STEREO_AUX_CHANNEL, MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL, MAIN_CHANNEL})
    {
        for (int number = 0; number < 16; ++number)
        {
            cChannel* const channel = Channel(type, number);
            if (channel != nullptr && channel->HasGEQ() && channel->IsVisible())
            {
                return channel;
            }
        }
    }
    // The test asserts on this null, so a show without such a mix fails with its own message.
    return nullptr;
}

// The item's part of a grabbed frame. Item geometry is in logical units and QImage::copy works in
// pixels, hence the scaling by the frame's ratio: at ratio 2 an item at (100, 50) of 200 by 80 is
// cut out at (200, 100), 400 by 160.
QImage Region(const QImage& frame, QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

// Items are looked up by name under mScreen at each call and not kept, so a page that is loaded
// late or replaced is still found. mScreen has to be set before any of the helpers run.
class cGEQInsertMIDIPagesTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Form() const { return Named(mScreen, "processingForm"); }
    QQuickItem* Page(const char* name) const
    {
        QQuickItem* const form = Form();
        return form != nullptr ? Named(form, QString::fromLatin1(name)) : nullptr;
    }
    // Grabs frames until the page shows more than the given number of distinct colours, so 1
    // rejects a flat page and 8 asks for at least nine. On success region holds the very image
    // that passed.
    bool Drawn(const char* pageName, QImage& region, int colours)
    {
        QImage frame;
        return WaitUntil([&] {
            if (!Frame(frame))
            {
                return false;
            }
            QQuickItem* const page = Page(pageName);
            // A page not laid out yet has to be refused here: for a rectangle of no width and
            // height QImage::copy returns the whole frame, and the colours of other items would
            // satisfy the check.
            if (page == nullptr || page->width() <= 0 || page->height() <= 0)
            {
                return false;
            }
            region = Region(frame, page);
            return nImageContent::DistinctColours(region) > colours;
        });
    }
    // Tab 5, for example, is looked up as "processingTab5". The label is compared before the
    // click, so a tab with another text is reported and not touched. True means the named page
    // exists and is visible.
    bool OpenTab(int tabId, const char* text, const char* pageName)
    {
        QQuickItem* const tab = Page(QStringLiteral("processingTab%1").arg(tabId).toLatin1().constData());
        if (tab == nullptr || tab->property("text").toString() != QLatin1String(text) || !Click(tab))
        {
            ADD_FAILURE() << "no tab " << text;
            return false;
        }
        return WaitUntil([&] {
            QQuickItem* const page = Page(pageName);
            return page != nullptr && page->isVisible();
        });
    }
    // The request goes to the dialog, but the wait is on the processing back end, since the pages
    // read their channel from there.
    bool Select(cUserInterfaceDialog* dialog, cProcessingFormBackend* backend, cChannel* channel)
    {
        dialog->RequestChannelChange(channel);
        return WaitUntil([&] { return backend->GetChannel() == channel; });
    }
    QQuickItem* mScreen = nullptr;
};

TEST_F(cGEQInsertMIDIPagesTest, TheNEQInsertAndMIDIStripTabsShowTheirPagesOnTheirBackEnds)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    // A fatal assertion inside a helper returns from the helper only; without this the test would
    // go on with a null dialog and screen.
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    cChannel* const mix = MixWithGEQ();
    cChannel* const midi = Channel(MIDI_CHANNEL, 1);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(mix, nullptr) << "no mix with a graphic EQ offline";
    ASSERT_NE(midi, nullptr);
    // Select cannot serve here, as the processing back end is only fetched after the form is
    // there.
    left->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));
    ASSERT_TRUE(Click(Named(mScreen, "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Form() != nullptr; }));
    cProcessingFormBackend* const backend = left->GetProcessingFormBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == input; }));
    // The form's own engine compiles the files below, so they see the same imports and registered
    // types. Nothing is instantiated, only the compile status is checked.
    QQmlEngine* const engine = qmlEngine(Form());
    ASSERT_NE(engine, nullptr);
    for (const char* file : {"GEQ/GEQForm", "GEQ/NEQ12OptionsPopup", "Insert/InsertForm", "MIDI/MIDIStripForm"})
    {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Forms/Processing/%1.qml").arg(file)));
        EXPECT_EQ(component.status(), QQmlComponent::Ready) << file << ": " << component.errorString().toStdString();
    }

    // The input's insert tabs: the hosted form's page, each point's back end following the selection.
    const struct
    {
        int mTabId;
        const char* mText;
        // A getter and not a pointer, so the back end is asked for after its tab has been opened.
        std::function<cInsertFormBackend*()> mBackend;
        cChannel::eInsertPoint mPoint;
    } inserts[] = {
        {2, "Ins A", [&] { return backend->GetInsertAFormBackend(); }, cChannel::INSERT_A},
        {7, "Ins B", [&] { return backend->GetInsertBFormBackend(); }, cChannel::INSERT_B},
    };
    for (const auto& t : inserts)
    {
        SCOPED_TRACE(t.mText);
        ASSERT_TRUE(OpenTab(t.mTabId, t.mText, "InsertForm"));
        cInsertFormBackend* const insert = t.mBackend();
        ASSERT_NE(insert, nullptr);
        EXPECT_EQ(insert->GetInsertPoint(), t.mPoint);
        EXPECT_EQ(insert->GetChannel(), input);
        // Both insert tabs use the same page name, so after "Ins A" the wait in OpenTab may be met
        // by the page still showing. The widgetID, 2 for A and 3 for B, tells that the page has
        // switched.
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const page = Page("InsertForm");
            return page != nullptr && page->property("widgetID").toInt() == (t.mPoint == cChannel::INSERT_A ? 2 : 3);
        }));
        QImage drawn;
        ASSERT_TRUE(Drawn("InsertForm", drawn, 1));
        // "Ins A" becomes processing-ins-a.png.
        drawn.save(EditorTestFolder() + "/processing-" + QString::fromLatin1(t.mText).toLower().replace(' ', '-') +
                   ".png");
    }

    // A mix's "NEQ" tab: the graphic EQ page, its faders, then the 12-band view by the type.
    ASSERT_TRUE(Select(left, backend, mix));
    ASSERT_TRUE(OpenTab(5, "NEQ", "GEQForm"));
    cGEQFormBackend* const geq = backend->GetGEQFormBackend();
    ASSERT_NE(geq, nullptr);
    EXPECT_EQ(geq->GetChannel(), mix);
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Page("GEQForm");
        return page != nullptr && page->property("backend").value<QObject*>() == geq;
    }));
    // Set explicitly, so the fader view is expected whatever type the mix started with.
    geq->GetGEQTypeDriver()->setValue(nGEQ::GEQ_CONST_Q);
    EXPECT_TRUE(WaitUntil([&] { return Page("GEQ Fader View") != nullptr && Page("GEQ Fader View")->isVisible(); }));
    QImage faders;
    ASSERT_TRUE(Drawn("GEQForm", faders, 8));
    faders.save(EditorTestFolder() + "/processing-neq-faders.png");
    geq->GetGEQTypeDriver()->setValue(nGEQ::GEQ_EXT_PEQ);
    EXPECT_TRUE(WaitUntil([&] {
        return Page("NEQ12 View") != nullptr && Page("NEQ12 View")->isVisible() && !Page("GEQ Fader View")->isVisible();
    }));
    QImage bands;
    // The view's visible flag can change before the next frame is drawn. Requiring an image unlike
    // the faders' keeps a stale frame from passing as the 12-band view.
    ASSERT_TRUE(WaitUntil([&] { return Drawn("GEQForm", bands, 8) && bands != faders; }));
    bands.save(EditorTestFolder() + "/processing-neq-12-band.png");
    // The in button shows the bypass: true is out.
    geq->GetInOutSwitchDriver()->setValue(true);
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const button = Page("GEQ In Button");
        return button != nullptr && button->property("text").toString() == QLatin1String("Out");
    }));

    // A MIDI strip's only tab: a row per control, "Local" on the keys' rows.
    ASSERT_TRUE(Select(left, backend, midi));
    ASSERT_TRUE(OpenTab(9, "MIDI Strip", "MIDIStripForm"));
    cMIDIStripFormBackend* const strip = backend->GetMIDIFormBackend();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetChannel(), midi);
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Page("MIDIStripForm");
        return page != nullptr && page->property("backend").value<QObject*>() == strip;
    }));
    // Waiting for the last row lets the loop look up the rows without waits of their own.
    EXPECT_TRUE(WaitUntil([&] { return Page("field 9") != nullptr; }));
    for (int row = 0; row < 10; ++row)
    {
        QQuickItem* const field = Page(QStringLiteral("field %1").arg(row).toLatin1().constData());
        ASSERT_NE(field, nullptr) << row;
        // Searched within the row, because each row has a button of this name. It must show on
        // rows 7 to 9 and stay hidden on 0 to 6.
        QQuickItem* const local = Named(field, QStringLiteral("localButton"));
        ASSERT_NE(local, nullptr) << row;
        EXPECT_TRUE(WaitUntil([&] { return local->isVisible() == (row >= 7); })) << row;
    }
    QImage midiDrawn;
    ASSERT_TRUE(Drawn("MIDIStripForm", midiDrawn, 8));
    midiDrawn.save(EditorTestFolder() + "/processing-midi-strip.png");
}
} // namespace
