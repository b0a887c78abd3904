// The insert page in the editor's window in a real X server, reached as a user reaches it: an
// offline run, an input selected, the left screen's Processing tab, then "Ins A". The hosted insert
// form patches the input's insert A to an FX unit (its controls take the page), then to a dynamics
// unit (the dynamics insert form covers the page and the page's "Wistro Options" button opens the
// options pop-up over the form's picture, inside the page), whose library part stores a dynamics
// library that shows in its list, and whose "Insert" switch takes the insert out at the engine, where
// a peer over TCP sees it and puts it in again. In each mode the page below the form, where its
// taller holder is drawn, shows the page's colour.
#include "Common/Misc/FileLocations.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/DynamicsSetupOptionsPopup.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingTabs.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/InsertTargetChoice.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Editor/WidgetTextChecks.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/InsertNetObject.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

// The program the engine's dynamics unit runs; -1 without the unit.
int UnitType(int unit)
{
    cSyscallMessagesPollLocker pollLock;
    char name[64];
    std::snprintf(name, sizeof(name), "%sDynamics Unit %02d", cUIManagerHolder::GetStageBoxPrefix().c_str(), unit + 1);
    const auto* const engine = dynamic_cast<cDynamicsUnit*>(nVXBoxTest::FindLocal(name));
    return engine != nullptr ? int(engine->GetType()) : -1;
}

bool Sent(cChannel* channel)
{
    const cAudioSendPoint* const send = channel->GetInsertSendPoint(cChannel::INSERT_A);
    const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    return first != nullptr && !cInsertForm::IsInvalidTarget(first);
}

class cEditorInsertPageTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Page(const char* name) const
    {
        QQuickItem* const form = Named(mScreen, "processingForm");
        return form != nullptr ? Named(form, QString::fromLatin1(name)) : nullptr;
    }
    // The user's way to a unit: the kind in the send list, the list closed, the unit's number.
    void Choose(cInsertForm* form, eSourceSelection kind, int unit)
    {
        EXPECT_TRUE(ChooseInsertTarget(form, kind, unit));
    }
    bool PressApply(cInsertForm* form)
    {
        cSwitchWidget* const apply = form->Ui().mApplyButton;
        if (!WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }))
        {
            return false;
        }
        QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
        return true;
    }
    bool Drawn(QImage& region)
    {
        return WaitUntil([&] {
            QImage frame;
            QQuickItem* const page = Page("InsertForm");
            if (!Frame(frame) || page == nullptr)
            {
                return false;
            }
            const QRectF area = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
            const qreal ratio = frame.devicePixelRatio();
            region = frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
            return nImageContent::DistinctColours(region) > 8;
        });
    }

    // A finger's tap at the middle of a shown item, delivered where it lands in the window.
    bool Tap(QQuickItem* item)
    {
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
        {
            return false;
        }
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(&Window(), at);
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }

    // A tap once the item is shown and a frame has laid it out where it is drawn.
    bool TapDrawn(QQuickItem* item)
    {
        QImage frame;
        return WaitUntil([&] { return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0; }) &&
               Frame(frame) && Tap(item);
    }
    // Input 3's insert A patched to dynamics unit unit + 1 by the page, as in the case above, and the
    // page's "Wistro Options" pressed: the options pop-up open.
    QObject* OpenDynamicsOptions(int unit)
    {
        cUserInterfaceDialog* left = nullptr;
        RunOfflineToTheLeftScreen(left, mScreen);
        if (::testing::Test::HasFatalFailure())
        {
            return nullptr;
        }
        mInput = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(2));
        EXPECT_NE(mInput, nullptr);
        left->RequestChannelChange(mInput);
        if (!WaitUntil([&] { return mInput != nullptr && left->GetSelectedChannel() == mInput; }) ||
            !TapDrawn(Named(Named(mScreen, "westPanel"), "tab0")) ||
            !WaitUntil([&] { return Page("processingTab2") != nullptr && Page("processingTab2")->isVisible(); }) ||
            !TapDrawn(Page("processingTab2")) ||
            !WaitUntil([&] { return Page("InsertForm") != nullptr && Page("InsertForm")->isVisible(); }))
        {
            ADD_FAILURE() << "no insert page";
            return nullptr;
        }
        mForm = left->GetProcessingFormBackend()->GetInsertAFormBackend()->GetInsertForm();
        if (!WaitUntil([&] { return mForm != nullptr && mForm->GetChannel() == mInput && mForm->isVisible(); }))
        {
            ADD_FAILURE() << "the insert form shows another channel";
            return nullptr;
        }
        Choose(mForm, SOURCE_SELECTION_WISTRO, unit);
        if (!PressApply(mForm) || !WaitUntil([&] { return mForm->GetDynamicsLibraryPanelCanShow(); }))
        {
            ADD_FAILURE() << "the input is not patched to the dynamics unit";
            return nullptr;
        }
        QQuickItem* const button = Named(mScreen, "dynamicsOptionsButton");
        QObject* const popup = Object(Window(), "dynamicsSetupOptionsPopup");
        if (!WaitUntil([&] { return button != nullptr && button->isVisible(); }) || !Tap(button) ||
            !WaitUntil([&] { return popup != nullptr && popup->property("opened").toBool(); }))
        {
            ADD_FAILURE() << "\"Wistro Options\" opens no pop-up";
            return nullptr;
        }
        return popup;
    }
    // "Store New" pressed, the name typed on the keyboard it opens and "Apply" pressed. The editor's
    // widget takes the keyboard as a user's click on its window gives it; the keys go to the window
    // it draws into, which hands them to the focused field.
    ::testing::AssertionResult StoreNew(QObject* popup, const QString& name)
    {
        QQuickItem* const overlay = Window().quickWindow()->contentItem();
        QObject* const keyboard = popup->property("keyboardPopup").value<QObject*>();
        Window().activateWindow();
        Window().setFocus(Qt::MouseFocusReason);
        if (!TapDrawn(Named(overlay, "Dynamics Options Popup Store New Button")) ||
            !WaitUntil([&] { return keyboard->property("opened").toBool(); }))
        {
            return ::testing::AssertionFailure() << "\"Store New\" opens no keyboard";
        }
        QQuickItem* const field = Named(overlay, "dynamicsOptionsKeyboardField");
        if (field == nullptr || !WaitUntil([&] { return field->hasActiveFocus(); }))
        {
            return ::testing::AssertionFailure() << "the keyboard takes no keys";
        }
        for (const QChar character : name)
        {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(Window().quickWindow(), &press);
            QCoreApplication::sendEvent(Window().quickWindow(), &release);
        }
        if (!WaitUntil([&] { return field->property("text").toString() == name; }))
        {
            return ::testing::AssertionFailure() << "the field holds \"" << field->property("text").toString().toStdString()
                                                 << "\"";
        }
        if (!TapDrawn(Named(overlay, "dynamicsOptionsKeyboardApply")) ||
            !WaitUntil([&] { return !keyboard->property("opened").toBool(); }))
        {
            return ::testing::AssertionFailure() << "the keyboard stays open after \"Apply\"";
        }
        return ::testing::AssertionSuccess();
    }
    // The rows of the pop-up's library list that name the library.
    std::vector<QQuickItem*> Rows(const QString& name)
    {
        std::vector<QQuickItem*> rows;
        QQuickItem* const list = Named(Window().quickWindow()->contentItem(), "dynamicsOptionsLibraryList");
        if (list != nullptr)
        {
            nEditorWindowItems::Collect(
                list,
                [&](QQuickItem* item) {
                    return item->objectName() == QLatin1String("dynamicsOptionsLibraryRow") && item->isVisible() &&
                           item->property("libraryName").toString() == name;
                },
                rows);
        }
        return rows;
    }

    // What the screen shows where the page's view draws the form's holder below the form (the
    // holder is taller than the form): the page's own colour, every pixel of it.
    ::testing::AssertionResult PageColourBelowTheForm(cInsertForm* form)
    {
        cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
        const auto* const placeholder = qobject_cast<cWidgetPlaceHolder*>(Named(mScreen, "insertFormPlaceHolder"));
        if (manager == nullptr || placeholder == nullptr)
        {
            return ::testing::AssertionFailure() << "no placeholder for the insert form";
        }
        const nTouchScreen::ePosition side = placeholder->GetPosition();
        const auto key = cLegacyWidgetManager::eLegacyWidgetID(placeholder->GetWidgetID());
        QWidget* const holder = manager->GetWidget(side, key);
        if (holder == nullptr || !holder->isAncestorOf(form))
        {
            return ::testing::AssertionFailure() << "the placeholder does not host the form";
        }
        const QSize laidOut = manager->GetLaidOutSize(side, key);
        const int formBottom = form->mapTo(holder, QPoint(0, form->height())).y();
        if (formBottom >= laidOut.height())
        {
            return ::testing::AssertionFailure() << "the form fills its holder: nothing below it to judge";
        }
        const QRectF band(manager->MapFromWidget(side, key, QPointF(0, formBottom)),
                          manager->MapFromWidget(side, key, QPointF(laidOut.width(), laidOut.height())));
        // From two pixels below the form, where the scaled drawing blends its edge into the band, out to
        // the edges of the view the holder is drawn in, where the drawing ends within a pixel.
        QWidget* const view = manager->GetShownWidget(side, key);
        const QRect judged = band.toAlignedRect().adjusted(0, 2, 0, 0) & (view != nullptr ? view->geometry() : QRect());
        if (judged.height() < 4)
        {
            return ::testing::AssertionFailure() << "a band of " << band.height() << " px";
        }
        const QColor colour = Page("InsertForm")->property("color").value<QColor>();
        const QImage frame = nEditorWindowItems::OnScreen(Window());
        if (frame.isNull())
        {
            return ::testing::AssertionFailure() << "no picture of the window";
        }
        const qreal ratio = frame.devicePixelRatio();
        int wrong = 0;
        QColor first;
        QRect where;
        for (int y = judged.top(); y <= judged.bottom(); ++y)
        {
            for (int x = judged.left(); x <= judged.right(); ++x)
            {
                const QColor shown = frame.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
                if (std::abs(shown.red() - colour.red()) > 2 || std::abs(shown.green() - colour.green()) > 2 ||
                    std::abs(shown.blue() - colour.blue()) > 2)
                {
                    first = wrong++ == 0 ? shown : first;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        if (wrong != 0)
        {
            frame.save(EditorTestFolder() + "/insert-below-the-form.png");
            return ::testing::AssertionFailure() << wrong << " pixels of " << judged.width() * judged.height()
                                                 << " below the form are not the page's " << qPrintable(colour.name())
                                                 << ", first " << qPrintable(first.name()) << ", in "
                                                 << qPrintable(nPageChecks::Rect(QRectF(judged))) << ", at "
                                                 << qPrintable(nPageChecks::Rect(QRectF(where)));
        }
        return ::testing::AssertionSuccess();
    }
    // The open options pop-up drawn inside the page below its strip, its library panel still at the
    // size of its layout.
    ::testing::AssertionResult OptionsInsideThePage(QObject* popup)
    {
        auto* const content = popup->property("contentItem").value<QQuickItem*>();
        QQuickItem* const panel = Named(Window().quickWindow()->contentItem(), "dynamicsOptionsLibraryPanel");
        if (content == nullptr || content->parentItem() == nullptr || panel == nullptr)
        {
            return ::testing::AssertionFailure() << "no pop-up drawn";
        }
        const QRectF page = nPageChecks::SceneRect(Page("InsertForm")).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QRectF drawn = nPageChecks::SceneRect(content->parentItem());
        if (!page.contains(drawn))
        {
            return ::testing::AssertionFailure() << "the pop-up at " << qPrintable(nPageChecks::Rect(drawn))
                                                 << " lies outside the page " << qPrintable(nPageChecks::Rect(page));
        }
        if (panel->width() != 700 || panel->height() != 492)
        {
            return ::testing::AssertionFailure() << "the library panel is laid out at " << panel->width() << " x "
                                                 << panel->height();
        }
        // The frame is the library panel with its spacings round it, and holds the title.
        const qreal spacings = popup->property("minorSpacing").toReal() + popup->property("majorSpacing").toReal();
        if (popup->property("height").toReal() != panel->height() + 2 * spacings)
        {
            return ::testing::AssertionFailure() << "the pop-up is " << popup->property("height").toReal()
                                                 << " high for a library panel of " << panel->height();
        }
        QQuickItem* const title = Named(content, "dynamicsOptionsTitle");
        const QRectF inside = drawn.adjusted(-0.5, -0.5, 0.5, 0.5);
        if (title == nullptr || !inside.contains(nPageChecks::SceneRect(title)) ||
            !inside.contains(nPageChecks::SceneRect(panel)))
        {
            return ::testing::AssertionFailure() << "the title or the library panel lies outside the pop-up at "
                                                 << qPrintable(nPageChecks::Rect(drawn));
        }
        return ::testing::AssertionSuccess();
    }
    // The share of an item's drawn pixels in the green of a lit green style's face and rim; -1 before
    // a frame shows it.
    double GreenShare(const QQuickItem* item)
    {
        QImage frame;
        if (item == nullptr || !Frame(frame))
        {
            return -1;
        }
        const QRectF area = nPageChecks::SceneRect(item);
        const qreal ratio = frame.devicePixelRatio();
        const QImage region = frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
        if (region.width() < 1 || region.height() < 1)
        {
            return -1;
        }
        int green = 0;
        for (int y = 0; y < region.height(); ++y)
        {
            for (int x = 0; x < region.width(); ++x)
            {
                const QColor pixel = region.pixelColor(x, y);
                green += pixel.green() >= pixel.red() + 30 && pixel.green() >= pixel.blue() + 30 ? 1 : 0;
            }
        }
        return double(green) / (region.width() * region.height());
    }

    QQuickItem* mScreen = nullptr;
    cChannel* mInput = nullptr;
    cInsertForm* mForm = nullptr;
};

TEST_F(cEditorInsertPageTest, InsAPatchesTheInputToAnFXUnitThenToADynamicsUnit)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input =
        cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(2));
    ASSERT_NE(input, nullptr);
    left->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));
    ASSERT_TRUE(Click(Named(mScreen, "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Page("processingTab2") != nullptr; }));
    QQuickItem* const tab = Page("processingTab2");
    ASSERT_EQ(tab->property("text").toString(), QStringLiteral("Ins A"));
    ASSERT_TRUE(Click(tab));
    ASSERT_TRUE(WaitUntil([&] { return Page("InsertForm") != nullptr && Page("InsertForm")->isVisible(); }));

    // The page's back end finds the hosted form, which follows the selection and is shown.
    cInsertFormBackend* const backend = left->GetProcessingFormBackend()->GetInsertAFormBackend();
    ASSERT_NE(backend, nullptr);
    cInsertForm* const form = backend->GetInsertForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Page("InsertForm")->property("insertForm").value<QObject*>(), form);
    // The screen's processing page is given the two insert forms themselves, not their holders.
    QQuickItem* const processing = Named(mScreen, "processingPage");
    ASSERT_NE(processing, nullptr);
    EXPECT_EQ(processing->property("insertAForm").value<QObject*>(), static_cast<QObject*>(form));
    const auto* const insertB = qobject_cast<cInsertForm*>(processing->property("insertBForm").value<QObject*>());
    ASSERT_NE(insertB, nullptr);
    EXPECT_EQ(insertB->GetInsertPoint(), cChannel::INSERT_B);
    ASSERT_TRUE(WaitUntil([&] { return form->GetChannel() == input && form->isVisible(); }));
    EXPECT_EQ(form->GetInsertPoint(), cChannel::INSERT_A);
    QImage patching;
    ASSERT_TRUE(Drawn(patching));
    patching.save(EditorTestFolder() + "/insert-a-patching.png");
    // Every shown label's text lies whole in its box: the panel headings are drawn whole.
    EXPECT_EQ(form->Ui().mSendLabel->GetText(), QStringLiteral("Send"));
    EXPECT_EQ(form->Ui().mReturnLabel->GetText(), QStringLiteral("Return"));
    QStringList faults;
    nWidgetTextChecks::CheckTexts(form, faults);
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    EXPECT_TRUE(WaitUntil([&] { return PageColourBelowTheForm(form); })) << PageColourBelowTheForm(form).message();
    Keep(QStringLiteral("insert-page-a-patching.png"));

    // To FX unit 4: its controls take the page.
    Choose(form, SOURCE_SELECTION_RACK_FX, 3);
    ASSERT_TRUE(PressApply(form));
    ASSERT_TRUE(WaitUntil([&] { return Sent(input) && form->GetShownFXUnit() != nullptr; }));
    EXPECT_EQ(form->GetShownFXUnit()->GetFXUnitNumber(), 3);
    ASSERT_TRUE(WaitUntil([&] { return form->GetFXControlUnit(3) != nullptr && form->GetFXControlUnit(3)->isVisible(); }));
    EXPECT_FALSE(form->Ui().mSendPanel->isVisible());
    QImage fx;
    ASSERT_TRUE(WaitUntil([&] { return Drawn(fx) && fx != patching; }));
    fx.save(EditorTestFolder() + "/insert-a-fx.png");
    EXPECT_TRUE(WaitUntil([&] { return PageColourBelowTheForm(form); })) << PageColourBelowTheForm(form).message();
    Keep(QStringLiteral("insert-page-a-fx-4.png"));
    {
        // The control panel's texts, the lit "In" switch's among them, stand off their faces.
        QStringList faults;
        nWidgetTextChecks::CheckContrast(form->Ui().mControlPanel, faults);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
    EXPECT_FALSE(Named(mScreen, "dynamicsOptionsButton")->isVisible());

    // Back to the patching panels by Unassign, then to dynamics unit 7.
    form->ActionPopupResult(form->GetUnassignPopup(), POSITIVE_ACTION);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(input) && form->Ui().mSendPanel->isVisible(); }));
    Choose(form, SOURCE_SELECTION_WISTRO, 6);
    ASSERT_TRUE(PressApply(form));
    ASSERT_TRUE(WaitUntil([&] { return form->GetDynamicsLibraryPanelCanShow(); }));
    cDynamicsInsertForm* const dynamics = form->dynamicsInsertForm();
    ASSERT_NE(dynamics, nullptr);
    ASSERT_NE(dynamics->GetSlotForm(6), nullptr);
    EXPECT_TRUE(dynamics->isVisible());
    EXPECT_FALSE(form->Ui().mControlPanel->isVisible());
    EXPECT_EQ(dynamics->dynamicsOptionsPopup()->dynamicsUnitDescription(), QStringLiteral("Wistro: 7"));
    // The dynamics form covers the insert form, which is shorter than its holder.
    ASSERT_TRUE(WaitUntil([&] { return dynamics->zezovuControlForm() != nullptr && dynamics->zezovuControlForm()->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return PageColourBelowTheForm(form); })) << PageColourBelowTheForm(form).message();
    Keep(QStringLiteral("insert-page-a-dynamics-7.png"));

    // The page's button opens the options pop-up over the form's picture.
    QQuickItem* const button = Named(mScreen, "dynamicsOptionsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return button->isVisible(); }));
    ASSERT_TRUE(Click(button));
    QObject* const popup = Object(Window(), "dynamicsSetupOptionsPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(popup->property("dynamicsSetupOptionsPopupBackend").value<QObject*>(), dynamics->dynamicsOptionsPopup());
    EXPECT_TRUE(WaitUntil([&] { return OptionsInsideThePage(popup); })) << OptionsInsideThePage(popup).message();
    // The library part follows the current user's library permission through the back end.
    cUIUserProfileManager* const users = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(popup->property("havePermission").toBool());
    users->SetCurrentUserPermission(nPermissions::LIBRARY, false);
    EXPECT_TRUE(WaitUntil([&] { return !popup->property("havePermission").toBool(); }));
    users->SetCurrentUserPermission(nPermissions::LIBRARY, true);
    EXPECT_TRUE(WaitUntil([&] { return popup->property("havePermission").toBool(); }));
    EXPECT_TRUE(Named(mScreen, "insertFormPlaceHolder")->property("suppress").toBool());
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); })) << "the widget makes way for the pop-up";
    QImage options;
    ASSERT_TRUE(Drawn(options));
    options.save(EditorTestFolder() + "/insert-a-dynamics-options.png");
    Keep(QStringLiteral("insert-page-a-dynamics-options.png"));
    // "Store New" applied with no name: the warning, its icon painted by the graphics factory, which
    // paints only at a size asked for.
    QQuickItem* const overlay = Window().quickWindow()->contentItem();
    QObject* const keyboard = popup->property("keyboardPopup").value<QObject*>();
    QObject* const message = popup->property("messagePopup").value<QObject*>();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(Tap(Named(overlay, "Dynamics Options Popup Store New Button")));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->property("opened").toBool(); }));
    ASSERT_TRUE(Tap(Named(overlay, "dynamicsOptionsKeyboardApply")));
    ASSERT_TRUE(WaitUntil([&] { return message->property("opened").toBool(); })) << "no warning for an empty name";
    EXPECT_EQ(message->property("title").toString(), QStringLiteral("Empty Name"));
    QQuickItem* const warning = Named(overlay, "dynamicsOptionsMessageIcon");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return warning->property("status").toInt() == 1; })) // Image.Ready
        << warning->property("source").toString().toStdString();
    EXPECT_GT(warning->property("paintedWidth").toReal(), 0.0);
    ASSERT_TRUE(Tap(Named(overlay, "dynamicsOptionsMessageYes")));
    ASSERT_TRUE(WaitUntil([&] { return !message->property("opened").toBool(); }));
    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(WaitUntil([&] { return form->isVisible(); }));

    // Leaves the input unpatched.
    form->ActionPopupResult(form->GetUnassignPopup(), POSITIVE_ACTION);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(input); }));
}

// A dynamics library stored through the options pop-up offline: the name typed on its keyboard and
// applied, the library is kept by the library client and in the user library file of the run's
// data folder and its row shows in the pop-up's list; picked and recalled it brings the unit's
// program back on the engine, and it is deleted after its question; after another input's selection
// and this one's again the pop-up still stores from the unit.
TEST_F(cEditorInsertPageTest, ADynamicsLibraryStoredFromTheOptionsPopupShowsItsRow)
{
    constexpr int kUnit = 6;
    QObject* const popup = OpenDynamicsOptions(kUnit);
    if (popup == nullptr)
    {
        return;
    }
    cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
    ASSERT_NE(client, nullptr);
    const QString name = QStringLiteral("ed wistro");
    const sLibraryKey key(name, nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_DYNAMICS);
    ASSERT_EQ(client->GetLibraryData(key), nullptr);

    QQuickItem* const overlay = Window().quickWindow()->contentItem();
    ASSERT_TRUE(StoreNew(popup, name));
    EXPECT_TRUE(WaitUntil([&] { return client->GetLibraryData(key) != nullptr; })) << "the client holds no library";
    EXPECT_TRUE(WaitUntil([&] {
        QFile file(cFileLocations::UserLibraryFilePath());
        return file.open(QIODevice::ReadOnly | QIODevice::Text) &&
               QString::fromUtf8(file.readAll()).contains(QStringLiteral("[%1]\n%2\n").arg(
                   sLibraryKey::GetTypeAlias(nLibrary::TYPE_DYNAMICS, false), name));
    })) << "the user library file holds no library";
    ASSERT_TRUE(WaitUntil([&] { return Rows(name).size() == 1; })) << Rows(name).size() << " rows";
    // A local library's row shows the user icon, painted, beside its name.
    QQuickItem* const icon = Named(Rows(name).front(), "dynamicsOptionsLocationIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->property("source").toString().endsWith(QLatin1String("ICON_USER")));
    EXPECT_TRUE(WaitUntil([&] { return icon->property("status").toInt() == 1 && icon->property("paintedWidth").toReal() > 0; }))
        << "status " << icon->property("status").toInt();
    // The pop-up as the page checks judge a pop-up: its texts whole and everything inside its page.
    {
        auto* const content = popup->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr);
        QStringList faults;
        const QRectF page = nPageChecks::SceneRect(Page("InsertForm"));
        nPageChecks::CheckTexts(content->parentItem(), page, faults);
        nPageChecks::CheckContent(content->parentItem(), page, faults);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
    QImage shot;
    ASSERT_TRUE(Drawn(shot));
    shot.save(EditorTestFolder() + "/insert-a-dynamics-library-stored.png");
    if (!qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS"))
    {
        shot.save(qEnvironmentVariable("OSTRAND_PAGE_SHOTS") + "/insert-a-dynamics-library-stored.png");
    }

    // The unit's program switched by the pop-up's own switch, then the library picked and recalled:
    // the engine's unit takes the stored program again.
    const int stored = UnitType(kUnit);
    ASSERT_GE(stored, 0);
    ASSERT_TRUE(TapDrawn(Named(overlay, "Dynamics Options Popup Enable MBD3 Button")));
    ASSERT_TRUE(WaitUntil([&] { return UnitType(kUnit) >= 0 && UnitType(kUnit) != stored; }))
        << "the switch left the unit's program " << UnitType(kUnit);
    ASSERT_TRUE(TapDrawn(Rows(name).front()));
    ASSERT_TRUE(WaitUntil([&] { return popup->property("selected").value<QObject*>() != nullptr; }));
    ASSERT_TRUE(TapDrawn(Named(overlay, "Dynamics Options Popup Recall Button")));
    EXPECT_TRUE(WaitUntil([&] { return UnitType(kUnit) == stored; }))
        << "the recall left the unit's program " << UnitType(kUnit) << ", stored " << stored;

    // Deleted after its question: the row goes with the library.
    QObject* const message = popup->property("messagePopup").value<QObject*>();
    ASSERT_TRUE(TapDrawn(Named(overlay, "Dynamics Options Popup Delete Button")));
    ASSERT_TRUE(WaitUntil([&] { return message->property("opened").toBool(); }));
    EXPECT_EQ(message->property("text").toString(), name + QStringLiteral(" will be deleted.\nContinue?"));
    ASSERT_TRUE(TapDrawn(Named(overlay, "dynamicsOptionsMessageYes")));
    EXPECT_TRUE(WaitUntil([&] { return client->GetLibraryData(key) == nullptr && Rows(name).empty(); }));
    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(WaitUntil([&] { return mForm->isVisible(); }));

    // Another input selected and this one again, as their strips' select keys would: the pop-up
    // still stores from the unit at the input's insert A.
    cUserInterfaceDialog* const left = cApplication::Instance()->GetLeftUserInterfaceDialog();
    cChannel* const other = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(4));
    ASSERT_NE(other, nullptr);
    left->RequestChannelChange(other);
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetChannel() == other; }));
    left->RequestChannelChange(mInput);
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetChannel() == mInput && mForm->GetDynamicsLibraryPanelCanShow(); }));
    QQuickItem* const button = Named(mScreen, "dynamicsOptionsButton");
    ASSERT_TRUE(TapDrawn(button));
    ASSERT_TRUE(WaitUntil([&] { return popup->property("opened").toBool(); }));
    const QString again = QStringLiteral("ed wistro 2");
    ASSERT_TRUE(StoreNew(popup, again));
    EXPECT_TRUE(WaitUntil([&] { return Rows(again).size() == 1; })) << Rows(again).size() << " rows";
    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(WaitUntil([&] { return mForm->isVisible(); }));
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), POSITIVE_ACTION);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(mInput); }));
}

// The engine's insert point of an input: its name, and whether it is bypassed.
std::string EngineInsertName(int insert, UBYTE input)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Insert %d, Input Channel %02d", insert, int(input) + 1);
    return name;
}

bool EngineInsertBypassed(int insert, UBYTE input)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const point = dynamic_cast<cInsertNetObject*>(nVXBoxTest::FindLocal(EngineInsertName(insert, input)));
    return point != nullptr && point->IsBypassed();
}

// The options pop-up's "Insert" switch touched takes input 3's insert A out at the engine's insert
// point, which a peer sees, and the switch shows "Out" and the unit's form "Insert Bypassed"; the peer
// puts the insert in again and both follow, and the switch is touched out and in once more.
TEST_F(cEditorInsertPageTest, TheOptionsInsertSwitchTakesTheInsertOutAndFollowsAPeer)
{
    constexpr int kUnit = 6;
    QObject* const popup = OpenDynamicsOptions(kUnit);
    if (popup == nullptr)
    {
        return;
    }
    const std::string engine = EngineInsertName(1, 2);
    QQuickItem* const button = Named(Window().quickWindow()->contentItem(), "Dynamics Options Popup In Button");
    ASSERT_NE(button, nullptr);
    const auto shows = [&](bool in) {
        return button->property("text").toString() == (in ? QStringLiteral("In") : QStringLiteral("Out")) &&
               button->property("checked").toBool() == in;
    };
    ASSERT_TRUE(WaitUntil([&] { return shows(true) && !EngineInsertBypassed(1, 2); }))
        << qPrintable(button->property("text").toString());
    // The unit's own form says so too, once the insert point's switch has reached the unit's client.
    const cZezovuControlForm* const unitForm = mForm->dynamicsInsertForm()->GetSlotForm(kUnit);
    ASSERT_NE(unitForm, nullptr);
    const auto labelled = [&](bool in) {
        return unitForm->GetInsertBypassedLabel()->GetText() == (in ? QString() : QStringLiteral("Insert Bypassed"));
    };
    EXPECT_TRUE(WaitUntil([&] { return labelled(true); })) << qPrintable(unitForm->GetInsertBypassedLabel()->GetText());
    // Lit, the switch draws its style's green face; out, its grey one with no green in it.
    EXPECT_TRUE(WaitUntil([&] { return GreenShare(button) > 0.3; })) << GreenShare(button);
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(engine, {cInsertNetObject::kBypassParameter})) << peer.Dump();

    ASSERT_TRUE(TapDrawn(button));
    EXPECT_TRUE(WaitUntil([&] { return EngineInsertBypassed(1, 2); }));
    EXPECT_TRUE(WaitUntil([&] {
        const QByteArray last = peer.Last(engine, cInsertNetObject::kBypassParameter);
        return !last.isEmpty() && last[0] == 1;
    })) << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return shows(false); })) << qPrintable(button->property("text").toString());
    EXPECT_TRUE(WaitUntil([&] { return labelled(false); })) << qPrintable(unitForm->GetInsertBypassedLabel()->GetText());
    EXPECT_TRUE(WaitUntil([&] {
        const double share = GreenShare(button);
        return share >= 0 && share < 0.02;
    })) << GreenShare(button);

    peer.SendBytes(engine, cInsertNetObject::kBypassParameter, QByteArray(1, '\0'));
    EXPECT_TRUE(WaitUntil([&] { return !EngineInsertBypassed(1, 2); })) << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return shows(true); }))
        << qPrintable(button->property("text").toString()) << " checked " << button->property("checked").toBool();
    EXPECT_TRUE(WaitUntil([&] { return labelled(true); })) << qPrintable(unitForm->GetInsertBypassedLabel()->GetText());
    QImage shot;
    ASSERT_TRUE(Drawn(shot));
    shot.save(EditorTestFolder() + "/insert-a-dynamics-options-insert.png");
    if (!qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS"))
    {
        shot.save(qEnvironmentVariable("OSTRAND_PAGE_SHOTS") + "/insert-a-dynamics-options-insert.png");
    }

    ASSERT_TRUE(TapDrawn(button));
    EXPECT_TRUE(WaitUntil([&] { return EngineInsertBypassed(1, 2) && shows(false); }));
    ASSERT_TRUE(TapDrawn(button));
    EXPECT_TRUE(WaitUntil([&] { return !EngineInsertBypassed(1, 2) && shows(true); }));
    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(WaitUntil([&] { return mForm->isVisible(); }));
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), POSITIVE_ACTION);
    ASSERT_TRUE(WaitUntil([&] { return !Sent(mInput); }));
}

// What the engine's channel mapper patches: the entry of a section.
sAudioSource EngineEntry(cChannelMapper::eSection section, UWORD entry)
{
    sAudioSource source;
    cSyscallMessagesPollLocker pollLock;
    if (auto* const mapper = dynamic_cast<cChannelMapper*>(nVXBoxTest::FindLocal("Channel Mapper")))
    {
        source = mapper->GetSection(section)[entry];
    }
    return source;
}

// The engine's insert point of an input: assigned, and to a unit inside the console.
bool EngineInsertInternal(int insert, UBYTE input)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const point = dynamic_cast<cInsertNetObject*>(nVXBoxTest::FindLocal(EngineInsertName(insert, input)));
    return point != nullptr && point->IsAssigned() && point->IsInternal();
}

// Insert A and B of an input and insert A of a mix, each patched by touch on its insert page to an FX
// unit: the engine's channel mapper feeds the unit from the channel's insert send and returns the
// unit into the channel's insert return, the input's insert point is assigned inside the console, the
// unit names the insert send it is fed from, and Unassign takes the patch out of the engine again.
TEST_F(cEditorInsertPageTest, EachInsertPatchesAnFXUnitInTheEnginesRouting)
{
    struct sCase
    {
        const char* mWhat;
        eChannelStripType mChannelType;
        UBYTE mChannel;
        int mTab;
        cChannel::eInsertPoint mPoint;
        UBYTE mUnit;
        UBYTE mSendType;
        cChannelMapper::eSection mReturns;
        int mEngineInsert; // the input's insert object, 0 for a mix
        const char* mSendName; // the insert send's name on the unit's panel, after the channel's
    };
    const sCase cases[] = {
        {"input 3 insert A", INPUT_CHANNEL, 2, cProcessingTabs::INSERT_A, cChannel::INSERT_A, 3,
         SOURCE_INPUT_INSERT_SEND_1, cChannelMapper::SEC_INSERT_RETURN_1, 1, "Ip A"},
        {"input 5 insert B", INPUT_CHANNEL, 4, cProcessingTabs::INSERT_B, cChannel::INSERT_B, 5,
         SOURCE_INPUT_INSERT_SEND_2, cChannelMapper::SEC_INSERT_RETURN_2, 2, "Ip B"},
        {"mono aux 1 insert A", MONO_AUX_CHANNEL, 0, cProcessingTabs::INSERT_A, cChannel::INSERT_A, 1,
         SOURCE_MONO_AUX_INSERT_SEND, cChannelMapper::SEC_INS_MONO_AUX, 0, "Aux"},
    };
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    for (const sCase& item : cases)
    {
        SCOPED_TRACE(item.mWhat);
        cChannel* const channel =
            cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(item.mChannelType, item.mChannel);
        ASSERT_NE(channel, nullptr);
        left->RequestChannelChange(channel);
        ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == channel; }));
        ASSERT_TRUE(TapDrawn(Named(Named(mScreen, "westPanel"), "tab0")));
        const QString tabName = QStringLiteral("processingTab%1").arg(item.mTab);
        ASSERT_TRUE(WaitUntil([&] { return Page(qPrintable(tabName)) != nullptr && Page(qPrintable(tabName))->isVisible(); }));
        ASSERT_TRUE(TapDrawn(Page(qPrintable(tabName))));
        cInsertFormBackend* const backend = item.mPoint == cChannel::INSERT_A
                                                ? left->GetProcessingFormBackend()->GetInsertAFormBackend()
                                                : left->GetProcessingFormBackend()->GetInsertBFormBackend();
        ASSERT_NE(backend, nullptr);
        cInsertForm* const form = backend->GetInsertForm();
        ASSERT_TRUE(WaitUntil([&] { return form != nullptr && form->GetChannel() == channel && form->isVisible(); }));
        ASSERT_EQ(form->GetInsertPoint(), item.mPoint);

        Choose(form, SOURCE_SELECTION_RACK_FX, item.mUnit);
        ASSERT_TRUE(PressApply(form));
        // The unit's two inputs take the channel's insert send; the channel's return the unit's output.
        const UWORD left2 = UWORD(2 * item.mUnit);
        EXPECT_TRUE(WaitUntil([&] {
            const sAudioSource fed = EngineEntry(cChannelMapper::SEC_RACK, left2);
            const sAudioSource back = EngineEntry(item.mReturns, item.mChannel);
            return fed.mSourceType == item.mSendType && fed.mSourceNumber == item.mChannel &&
                   back.mSourceType == SOURCE_FX_RETURN;
        })) << "rack input " << int(EngineEntry(cChannelMapper::SEC_RACK, left2).mSourceType) << " "
            << EngineEntry(cChannelMapper::SEC_RACK, left2).mSourceNumber << ", return "
            << int(EngineEntry(item.mReturns, item.mChannel).mSourceType) << " "
            << EngineEntry(item.mReturns, item.mChannel).mSourceNumber;
        if (item.mEngineInsert != 0)
        {
            EXPECT_TRUE(WaitUntil([&] { return EngineInsertInternal(item.mEngineInsert, item.mChannel); }));
        }
        ASSERT_TRUE(WaitUntil([&] { return form->GetShownFXUnit() != nullptr; }));
        EXPECT_EQ(form->GetShownFXUnit()->GetFXUnitNumber(), item.mUnit);
        EXPECT_TRUE(WaitUntil([&] { return form->GetFXControlUnit(item.mUnit) != nullptr && form->GetFXControlUnit(item.mUnit)->isVisible(); }));
        Keep(QStringLiteral("insert-page-%1.png").arg(QString::fromLatin1(item.mWhat).replace(QLatin1Char(' '), QLatin1Char('-'))));
        const cAudioReceivePoint* const fed = form->GetShownFXUnit()->GetFirstAudioReceivePoint();
        ASSERT_NE(fed, nullptr);
        EXPECT_TRUE(WaitUntil([&] {
            return fed->GetSendPointsParentBasedName() == channel->GetName() + QStringLiteral(" - ") + item.mSendName;
        })) << qPrintable(fed->GetSendPointsParentBasedName()) << " for " << qPrintable(channel->GetName());

        // Unassigned: neither the unit's input nor the channel's return keeps the patch.
        form->ActionPopupResult(form->GetUnassignPopup(), POSITIVE_ACTION);
        EXPECT_TRUE(WaitUntil([&] {
            const sAudioSource fed = EngineEntry(cChannelMapper::SEC_RACK, left2);
            return !(fed.mSourceType == item.mSendType && fed.mSourceNumber == item.mChannel) &&
                   EngineEntry(item.mReturns, item.mChannel).mSourceType != SOURCE_FX_RETURN;
        })) << "rack input " << int(EngineEntry(cChannelMapper::SEC_RACK, left2).mSourceType) << " "
            << EngineEntry(cChannelMapper::SEC_RACK, left2).mSourceNumber << ", return "
            << int(EngineEntry(item.mReturns, item.mChannel).mSourceType);
        if (item.mEngineInsert != 0)
        {
            EXPECT_TRUE(WaitUntil([&] { return !EngineInsertInternal(item.mEngineInsert, item.mChannel); }));
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
