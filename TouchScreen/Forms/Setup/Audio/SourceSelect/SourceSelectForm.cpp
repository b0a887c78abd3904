/*
 * Builds the source selector page and keeps its parts on one current selector. The strips in the
 * upper tabs are dragged onto the slots of the drop widget, which sends requests to the manager;
 * the manager's signals then refresh the slots, strips and output text. SourceSelectorChanged is
 * where the current selector moves, and it passes the new number to each part. The widgets exist
 * only after Build, which runs in the constructor or when the form first gets a holder.
 * Configuration changes replace the strip pages but keep the rest.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/Tab.h"
#include "QtGUIComponents/Widgets/TabGroup.h"
#include "QtGUIComponents/Widgets/TabLinkedWidget.h"
#include "QtGUIComponents/Widgets/TabPane.h"
#include "QtGUIComponents/Widgets/TabWidget.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/WidgetStyles.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectChannelStripDragSource.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropReceiver.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectListWidgetPainter.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectNameLevelPopup.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectPopup.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectStripDragSourcesFrame.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QPainter>

#include <cmath>

namespace
{
// A static object, because the fade drivers are given its address. In this format a raw value of
// 384 is 384 / 256 = 1.5 seconds.
const cJVCCFormat& FadeFormat()
{
    // The fade times are seconds in 8.8 fixed point.
    static const cJVCCFormat format(cJVCCFormat::TIME_8_DOT_8_SECONDS, cJVCCFormat::ONE_DECIMAL_PLACE);
    return format;
}

QRect Scaled(int x, int y, int width, int height)
{
    const double s = cScreenScaling::GetScalingFactor();
    // Each value is cut to a whole pixel on its own: at scale 1.5, an x of 15 becomes 22, not
    // 22.5.
    return QRect(int(x * s), int(y * s), int(width * s), int(height * s));
}

// Falls back to the plain white style when the touch screen's font manager does not exist. The tab
// styles below read their fonts once, so they keep whichever font this returned at that time.
const sFontStyle& TabFont(cTouchScreenFontManager::eStyle style)
{
    if (const cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance())
    {
        return fonts->GetStyle(style);
    }
    return cFontManager::Instance()->mStyle12White;
}

// Each made on first use and kept, as the other shared tab styles.
const sTabWidgetStyle* LeftEdgeStyle()
{
    if (cTabWidgetStyles::mLeftEdgeTabWidgetStyle == nullptr)
    {
        cTabWidgetStyles::mLeftEdgeTabWidgetStyle = new sTabWidgetStyle(
            QStringLiteral("LEFT_EDGE"), QStringLiteral("NORMAL_TAB"), QStringLiteral("NORMAL_TAB"),
            TabFont(cTouchScreenFontManager::TAB_INACTIVE), TabFont(cTouchScreenFontManager::TAB_ACTIVE),
            TabFont(cTouchScreenFontManager::TAB_HIGHLIGHTED), 0, 6, 0, 0, sTabWidgetStyle::kVertical,
            QStringLiteral("FAKE_QML_STYLE"), 5);
    }
    return cTabWidgetStyles::mLeftEdgeTabWidgetStyle;
}

const sTabWidgetStyle* FreeFixedWidthStyle()
{
    if (cTabWidgetStyles::mFreeFixedWidthTabWidgetStyle == nullptr)
    {
        // The scale is divided out and multiplied back in, so the width stays near 70 pixels at
        // any scale. At 1.5, 70 / 1.5 is cut to 46, and 46 * 1.5 gives 69.
        const double s = cScreenScaling::GetScalingFactor();
        cTabWidgetStyles::mFreeFixedWidthTabWidgetStyle = new sTabWidgetStyle(
            QStringLiteral("FREE"), QStringLiteral("NORMAL_TAB"), QStringLiteral("NORMAL_TAB"),
            TabFont(cTouchScreenFontManager::TAB_INACTIVE), TabFont(cTouchScreenFontManager::TAB_ACTIVE),
            TabFont(cTouchScreenFontManager::TAB_HIGHLIGHTED), UWORD(s * int(70 / s)), 6, 3, 0,
            sTabWidgetStyle::kHorizontal, QStringLiteral("TRANSPARENT"), 0);
    }
    return cTabWidgetStyles::mFreeFixedWidthTabWidgetStyle;
}

// The factor is 1/32, rounded up: 0 channels need no page, 32 need one and 33 need two. It must
// agree with NUMBER_OF_ELEMENTS_PER_PAGE, by which CreateFrames cuts its slices; otherwise
// channels are left out or a slice comes out empty.
int PagesFor(int count)
{
    return int(std::ceil(count * 0.03125));
}

// A label's fixed value widget.
cValueWidget* MakeFade(QWidget* parent)
{
    const double s = cScreenScaling::GetScalingFactor();
    auto* const widget = new cValueWidget(cFontManager::Instance()->mStyle12White, QSize(int(117 * s), int(58 * s)),
                                          {}, cValueWidgetBase::TEXT_ONLY, parent);
    widget->setFixedSize(int(117 * s), int(58 * s));
    return widget;
}
} // namespace

cSourceSelectForm::cSourceSelectForm(const cControlData& controlData, cFormBase* parent, eBuild build)
    : cFormBase(controlData, parent)
{
    // The page that hosts the form over the QML scene.
    Q_INIT_RESOURCE(sourceselect);
    resize(SOURCE_SELECT_FORM_WIDTH, SOURCE_SELECT_FORM_HEIGHT);
    setObjectName(QStringLiteral("SourceSelectForm"));
    setProperty("helpName", QStringLiteral("SourceSelect"));
    setFocusPolicy(Qt::ClickFocus);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // May stay null. The form then still builds, with empty slots, strips that cannot be dragged
    // and "Unavailable" as its output text.
    mManager = holder != nullptr ? holder->GetSourceSelectorManager() : nullptr;
    mCurrentSelector = 0;
    // Otherwise the form stays an empty shell until SetFormHolder builds it, and the widget
    // pointers must not be used before then.
    if (build == kBuiltNow)
    {
        Build();
    }
}

// Must run once only; it does not test mBuilt itself, so its callers do. CreateUI comes first
// because the pop-up, the blockers and the configuration handlers all rely on the widgets it
// makes.
void cSourceSelectForm::Build()
{
    mBuilt = true;
    CreateUI();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cSourceSelectForm::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cSourceSelectForm::InputConfigurationChanged);
    }
    mNameLevelPopup = new cSourceSelectNameLevelPopup(mManager, mCurrentSelector, *this, this);
    mNameLevelPopup->hide();
    mNameLevelPopup->SetFormBaseAtFirstNeed(this);
    // The selector list is not among these, so it gets no permission blocker, unlike the sources,
    // slots, output and fades.
    for (QWidget* const widget : {static_cast<QWidget*>(mSourceTabs), static_cast<QWidget*>(mDestinationPanel),
                                  static_cast<QWidget*>(mOutputComponent), static_cast<QWidget*>(mFadeInComponent),
                                  static_cast<QWidget*>(mFadeOutComponent)})
    {
        mBlockers.append(new cPermissionBlockingWidget(widget, this, nPermissions::SOURCE_SELECTOR));
    }
    // Selects the row for the selector the parts were already built with. If the list signals
    // this, SourceSelectorChanged returns early because the index is the current one.
    mSelectorList->SetCurrentIndex(mCurrentSelector);
}

cSourceSelectForm::~cSourceSelectForm()
{
    // The drop widget's receivers leave the framework before either goes.
    delete mDropWidget;
    mDropWidget = nullptr;
    // Null when the form goes without ever having been built. The deletes around this test accept
    // null and need no check.
    if (mSelectorList != nullptr)
    {
        mSelectorList->RemoveAndDeleteAllItems();
    }
    // The drivers are deleted here while the fade widgets they drive still exist; those go later,
    // with the form's other children.
    delete mFadeInDriver;
    delete mFadeOutDriver;
}

QList<cChannel*> cSourceSelectForm::GetVisibleInputs() const
{
    QList<cChannel*> list;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (channels != nullptr)
    {
        for (cChannel* const channel : channels->GetVisibleInputChannels())
        {
            // Null entries are dropped here because CreateFrames uses each channel without a test.
            if (channel != nullptr)
            {
                list.append(channel);
            }
        }
    }
    return list;
}

QList<cChannel*> cSourceSelectForm::GetMixOutputChannels() const
{
    QList<cChannel*> list;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    // No channel manager means an empty list, from which CreateFrames makes a tab group without
    // pages.
    if (channels == nullptr)
    {
        return list;
    }
    struct sNotMatrix
    {
        bool operator()(const cChannel* channel) const { return !channel->IsMatrix(); }
    };
    // The manager's list already leaves out the FX sends; the filter then removes the matrix
    // channels. The filter is local and serves only to read the rows into the list.
    const ListModelHelper<cChannel> mixes = channels->GetVisibleMixOutputChannelsWithoutFXSends();
    cSimpleFilterModelObjectImpl<cChannel, sNotMatrix> filter(nullptr, 256);
    filter.setSourceModel(mixes.GetModel());
    for (int row = 0; row < filter.rowCount(); ++row)
    {
        if (cChannel* const channel = filter.getItem(row))
        {
            list.append(channel);
        }
    }
    return list;
}

// The order matters. The frames need the tabs, their boxes and the framework; ShowOutputText needs
// the output switch; LinkFades needs both fade drivers; and the drop widget needs the framework
// and the destination panel.
void cSourceSelectForm::CreateUI()
{
    const double s = cScreenScaling::GetScalingFactor();
    const cFontManager* const fonts = cFontManager::Instance();
    const sFontStyle& font = fonts->mStyle12White;

    mSourcesPanel = new cTrelonStyledPanel(this);
    mSourcesPanel->setObjectName(QStringLiteral("SrcsPanel"));
    mSourcesPanel->setGeometry(Scaled(12, 12, 1136, 412));
    mSourcesPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    mSourcesPanel->SetFont(font);
    mSourcesPanel->SetTitle(tr("Channels"), UBYTE(30 * s), Qt::Horizontal, Qt::AlignCenter);

    mSourceTabs = new cTabWidget(this);
    mSourceTabs->setObjectName(QStringLiteral("SourceTabs"));
    mSourceTabs->setGeometry(int(SOURCES_TAB_X * s), int(SOURCES_TAB_Y * s), int(SOURCES_TAB_WIDTH * s),
                             mSourcesPanel->height() - 24);
    mSourceTabs->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0);"));
    // Every container is made under the parent it keeps, before what it holds: a widget moved
    // under a styled parent has its whole tree polished again, and a form's tree is thousands of
    // widgets.
    mSourceTabs->Init(UWORD(60), UWORD(0), LeftEdgeStyle());
    QWidget* const sourcePages = mSourceTabs->GetPane()->GetStack();

    mDestinationPanel = new cTrelonStyledPanel(this);
    mDestinationPanel->setObjectName(QStringLiteral("DestPanel"));
    // QRect's bottom() is the last row inside the rectangle, hence the + 1. At scale 1 the upper
    // panel covers rows 12 to 423, so the lower panels start at 424 + 12 = 436 and are 716 - 412 =
    // 304 high.
    const int lowerTop = mSourcesPanel->geometry().bottom() + 1 + int(12 * s);
    const int lowerHeight = int(716 * s - mSourcesPanel->height());
    mDestinationPanel->setGeometry(int(12 * s), lowerTop, int(824 * s), lowerHeight);
    mDestinationPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    mDestinationPanel->SetFont(font);

    mOutputPanel = new cTrelonStyledPanel(this);
    mOutputPanel->setObjectName(QStringLiteral("OutputPanel"));
    // Fills the width beside the destination panel. At scale 1 it starts at 836 + 12 = 848 and is
    // 1124 - 824 = 300 wide, ending at 1148, level with the sources panel above.
    mOutputPanel->setGeometry(mDestinationPanel->geometry().right() + 1 + int(12 * s), lowerTop,
                              int(1124 * s - mDestinationPanel->width()), lowerHeight);
    mOutputPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));

    mFramework = new cDragAndDropFramework(this);
    // The slot the dragged picture overlaps most takes the drop, wherever the finger is.
    mFramework->mPointerFirst = false;
    mFramework->mEmitMouseSignals = true;
    // The framework reports releases for strips and slots alike; the handler picks out the slots.
    connect(mFramework, &cDragAndDropFramework::DragSourceMouseReleased, this,
            &cSourceSelectForm::DragSourceMouseReleased);

    mInputsWidget = new cTabLinkedWidget(sourcePages);
    mInputsWidget->setObjectName(QStringLiteral("InputsWidget"));
    mInputsWidget->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0);"));
    // A layout made with a widget as its parent installs itself there. CreateFrames reaches it
    // through box->layout(), so both boxes need theirs before the frames are created.
    new QHBoxLayout(mInputsWidget);
    mMixesWidget = new cTabLinkedWidget(sourcePages);
    mMixesWidget->setObjectName(QStringLiteral("MixesWidget"));
    mMixesWidget->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0);"));
    new QVBoxLayout(mMixesWidget);
    CreateInputsFrames();
    CreateMixFrames();
    auto* const sources = new cTabGroup();
    sources->AddTab(QCoreApplication::translate("cSourceSelectForm", "Ip", "Tab label"), mInputsWidget);
    sources->AddTab(QCoreApplication::translate("cSourceSelectForm", "Mix", "Tab label"), mMixesWidget);
    mSourceTabs->AddTabGroup(sources);
    mSourceTabs->ShowTabGroup(sources);

    mSelectorList = new cTrelonListSelectionWidget(*this, nullptr);
    mSelectorList->Init(this, this, font, fonts->mListboxSelectedStyle, fonts->mListboxNormalStyle,
                        fonts->mListboxTouchedStyle, fonts->mStyle12Grey);
    mSelectorList->setFixedSize(int(264 * s), int(45 * s));
    mSelectorComponent = new cLabeledComponent(mOutputPanel);
    mSelectorComponent->Init(QStringLiteral("Choose Source Selector"), font, mSelectorList, 2, ALIGN_TOP);
    mSelectorComponent->setObjectName(QStringLiteral("SourceSelectorLabeledComponent"));
    mSelectorComponent->setGeometry(Scaled(14, 14, 264, 82));
    for (int selector = 0; selector < kNumberOfSelectors; ++selector)
    {
        // Without a manager each row is still made, with a null client, so the list keeps one row
        // per selector and its index stays equal to the selector number.
        mSelectorList->AddItemLater(new cSourceSelectListWidgetPainter(
                                        mManager != nullptr ? mManager->GetSourceSelectorClient(UBYTE(selector))
                                                            : nullptr),
                                    true);
    }
    // Called once after the loop, as the items were added with AddItemLater.
    mSelectorList->UpdateList();
    mSelectorListDriver = new cListboxControlDriverWrapper(
        mSelectorList->GetUserControl(), ApplyPrefix(GetPosition(), "Source Selector List").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    mSelectorList->setObjectName(QStringLiteral("Source Selector List"));
    // Connected after the list is filled. For an index other than the current one the handler uses
    // the drop widget and the name pop-up, which do not exist yet.
    connect(mSelectorList, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cSourceSelectForm::SourceSelectorChanged);

    mOutputSwitch = new cSwitchWidget(nullptr);
    mOutputSwitch->setObjectName(QStringLiteral("OutputSwitch"));
    mOutputSwitch->setFixedSize(int(265 * s), int(44 * s));
    mOutputSwitch->SetMomentary(true);
    ApplySwitchStyle(mOutputSwitch, QStringLiteral("MOMENTARY_DEFAULT"));
    mOutputComponent = new cLabeledComponent(mOutputPanel);
    mOutputComponent->Init(tr("Set Output"), font, mOutputSwitch, 2, ALIGN_TOP);
    mOutputComponent->setObjectName(QStringLiteral("OutputLabeledComponent"));
    mOutputComponent->setGeometry(Scaled(15, 109, 265, 89));

    // The pop-up is made on the first release. The pointer needs no test, since the switch can
    // only be pressed once mBuilt is set.
    connect(mOutputSwitch, &cSwitchWidget::Released, this, [this] { GetOutputPopup()->Display(); });
    if (mManager != nullptr)
    {
        // Reads mCurrentSelector when the signal arrives, so the connections below follow the
        // selection without being made again. They capture this helper by copy because it is a
        // local variable.
        const auto showFor = [this](UBYTE selector) {
            if (selector == mCurrentSelector)
            {
                ShowOutputText();
            }
        };
        connect(mManager, &cSourceSelectorManager::OutputChanged, this,
                [showFor](UBYTE selector, sChannelStripKey) { showFor(selector); });
        connect(mManager, &cSourceSelectorManager::OutputDescriptionChanged, this,
                [showFor](UBYTE selector, QString) { showFor(selector); });
    }
    // Sets the first text; the connections above report later changes only.
    ShowOutputText();

    mFadeIn = MakeFade(nullptr);
    mFadeInComponent = new cLabeledComponent(mOutputPanel);
    mFadeInComponent->Init(tr("Fade In"), font, mFadeIn, 2, ALIGN_TOP);
    mFadeInComponent->setObjectName(QStringLiteral("FadeInLabeledComponent"));
    mFadeInComponent->setGeometry(Scaled(15, 198, 118, 96));
    mFadeOut = MakeFade(nullptr);
    mFadeOutComponent = new cLabeledComponent(mOutputPanel);
    mFadeOutComponent->Init(tr("Fade Out"), font, mFadeOut, 2, ALIGN_TOP);
    mFadeOutComponent->setObjectName(QStringLiteral("FadeOutLabeledComponent"));
    mFadeOutComponent->setGeometry(Scaled(161, 198, 117, 95));
    // The drivers are made with a name and a range but no selector; LinkFades ties them to the
    // current selector's parameters.
    mFadeInDriver = new cUserControlDriverWrapper(&FadeFormat(), mFadeIn,
                                                  ApplyPrefix(GetPosition(), "Source Selector Fade In").Text(), 0,
                                                  kFadeMaximum, false, GetExternalControllerManager(),
                                                  cUserControl::eContinuousControllerType(1));
    mFadeIn->ConnectToValueInterpreter(mFadeInDriver->GetValueInterpreter());
    mFadeOutDriver = new cUserControlDriverWrapper(&FadeFormat(), mFadeOut,
                                                   ApplyPrefix(GetPosition(), "Source Selector Fade Out").Text(), 0,
                                                   kFadeMaximum, false, GetExternalControllerManager(),
                                                   cUserControl::eContinuousControllerType(1));
    mFadeOut->ConnectToValueInterpreter(mFadeOutDriver->GetValueInterpreter());
    // Needs both drivers, so it cannot move up beside the first one.
    LinkFades(0);

    // Reads the current selector's sources as it is made, so the slots need no separate first
    // fill.
    mDropWidget = new cSourceSelectDropWidget(mFramework, mManager, mCurrentSelector, *this, mDestinationPanel);
    mDropWidget->setGeometry(8, 12, mDestinationPanel->width() - 24, mDestinationPanel->height() - 24);
}

// Makes the pop-up on first need and returns the same one afterwards. It gives null before Build,
// as the output switch it connects to does not exist then. The pop-up starts on the selector
// current at that moment; later changes reach it through SourceSelectorChanged.
cSourceSelectPopup* cSourceSelectForm::GetOutputPopup()
{
    if (mOutputPopup == nullptr && mBuilt)
    {
        mOutputPopup = new cSourceSelectPopup(mCurrentSelector, this, *this);
        mOutputPopup->setParent(this);
        mOutputPopup->hide();
        mOutputPopup->setObjectName(QStringLiteral("Source Select Popup"));
        connect(mOutputPopup, &cSourceSelectPopup::SelectedSourceText, mOutputSwitch,
                QOverload<QString>::of(&cSwitchWidget::SetLabelText));
    }
    return mOutputPopup;
}

void cSourceSelectForm::ShowOutputText()
{
    mOutputSwitch->SetLabelText(mManager != nullptr ? mManager->GetOutputDescription(mCurrentSelector)
                                                    : QStringLiteral("Unavailable"));
}

// Works on whichever selector is current when it is called. To move the fades, call it with 255
// while the old selector is still current, change mCurrentSelector, then call it with 0.
void cSourceSelectForm::LinkFades(UBYTE remove)
{
    if (mManager == nullptr)
    {
        return;
    }
    // Held in a variable so that the text behind constData() stays valid for both Link calls.
    const QByteArray object = mManager->GetObjectName(mCurrentSelector).toLatin1();
    // A selector without an object name has nothing to link to, so the drivers are left as they
    // are.
    if (object.isEmpty())
    {
        return;
    }
    mFadeInDriver->Link(object.constData(), kFadeInParameter, remove, true);
    mFadeOutDriver->Link(object.constData(), kFadeOutParameter, remove, true);
}

void cSourceSelectForm::CreateInputsFrames()
{
    CreateFrames(GetVisibleInputs(), false);
}

void cSourceSelectForm::CreateMixFrames()
{
    CreateFrames(GetMixOutputChannels(), true);
}

// Builds or rebuilds the range tabs of one kind, one page per slice of channels. The references
// below bind to the members for mixes or inputs, so storing the new tab widget and pages updates
// the form itself and leaves the other kind alone.
void cSourceSelectForm::CreateFrames(const QList<cChannel*>& channels, bool mixes)
{
    cTabWidget*& rangeTabs = mixes ? mMixRangeTabs : mInputRangeTabs;
    QVector<cSourceSelectStripDragSourcesFrame*>& pages = mixes ? mMixPages : mInputPages;
    if (rangeTabs != nullptr)
    {
        // Its pages go with it; their strips leave the framework at once.
        for (cSourceSelectStripDragSourcesFrame* const page : qAsConst(pages))
        {
            page->Clear();
        }
        // deleteLater waits for the event loop, so the old tabs would otherwise stay visible
        // beside the new ones for a while.
        rangeTabs->hide();
        rangeTabs->deleteLater();
    }
    // Only the pointers go here; the frames are deleted with the old tab widget. Afterwards
    // SourceSelectorChanged cannot reach a page that is about to be deleted.
    pages.clear();
    const int count = PagesFor(channels.size());
    // Made in the box, and each page in the tab widget's stack, before the strips: nothing is moved
    // under a styled parent once it holds them.
    QWidget* const box = mixes ? static_cast<QWidget*>(mMixesWidget) : static_cast<QWidget*>(mInputsWidget);
    rangeTabs = new cTabWidget(box);
    box->layout()->addWidget(rangeTabs);
    rangeTabs->setObjectName(mixes ? QStringLiteral("Mixes") : QStringLiteral("Input"));
    rangeTabs->Init(UWORD(58), UWORD(7), FreeFixedWidthStyle());
    QWidget* const stack = rangeTabs->GetPane()->GetStack();
    auto* const group = new cTabGroup();
    for (int page = 0; page < count; ++page)
    {
        const int first = NUMBER_OF_ELEMENTS_PER_PAGE * page;
        auto* const frame = new cSourceSelectStripDragSourcesFrame(mFramework, 0, 0, stack);
        frame->setObjectName(mixes ? QStringLiteral("Mixes Frame: %1").arg(page)
                                   : QStringLiteral("Inputs Frame %1").arg(page));
        pages.append(frame);
        // A page can come into view through either level of tabs, the outer choice of inputs or
        // mixes and the inner range, so it listens to both.
        connect(mSourceTabs, &cTabWidget::TabChanged, frame, &cStripDragSourcesFrame::TabChanged);
        connect(rangeTabs, &cTabWidget::TabChanged, frame, &cStripDragSourcesFrame::TabChanged);
        const QList<cChannel*> slice = channels.mid(first, NUMBER_OF_ELEMENTS_PER_PAGE);
        QVector<sChannelStripKey> keys;
        keys.reserve(slice.size());
        for (cChannel* const channel : slice)
        {
            keys.append(channel->GetKey());
        }
        // The first input page is the one an opening shows; every other page, and the mixes' box,
        // makes its strips when first shown. Keys, not channels: a new configuration may delete
        // the channels before the page shows.
        auto fill = [this, frame, keys] { RePopulateFrameWithStrips(keys, frame); };
        // Filling one page at once keeps the number of widgets made during building small.
        if (!mixes && page == 0)
        {
            fill();
            frame->adjustSize();
        }
        else
        {
            frame->MakeStripsAtFirstShow(fill);
        }
        // The slice has at least one channel, since the page count is rounded up from the list's
        // size: with 32 to a page, 40 channels give slices of 32 and 8.
        cChannel* const last = slice.last();
        QString label;
        if (mixes)
        {
            // Mixes are labelled by their place in the list, not by channel number. With 32 to a
            // page, 40 mixes give "1-32" and "33-40".
            label = QCoreApplication::translate("cSourceSelectForm", "%1-%2", "Tab label")
                        .arg(channels.indexOf(slice.first()) + 1)
                        .arg(channels.indexOf(last) + 1);
        }
        else
        {
            // Inputs are labelled by channel number, counted from 1. A stereo channel at the end
            // takes in two numbers: if the last one has number 46, the label ends in 46 + 1 + 1 =
            // 48.
            label = QCoreApplication::translate("cSourceSelectForm", "%1-%2", "Tab label")
                        .arg(int(slice.first()->GetChannelNumber()) + 1)
                        .arg(int(last->GetChannelNumber()) + 1 + (last->IsStereo() ? 1 : 0));
        }
        auto* const tab = new cTab(label, frame);
        tab->setObjectName(mixes ? QStringLiteral("Mix Channel Range Tab %1").arg(page)
                                 : QStringLiteral("Input Channel Range Tab %1").arg(page));
        group->AddTab(tab);
    }
    rangeTabs->AddTabGroup(group);
    rangeTabs->SetPaneMargins(0, 0, 0, 0);
    // An empty mix list leaves its group unshown, while the inputs' group is shown even without
    // pages.
    if (!mixes || !channels.isEmpty())
    {
        rangeTabs->ShowTabGroup(group);
    }
}

// Also runs long after CreateFrames, when a page is first shown. It reads mCurrentSelector at that
// time, so a page filled late starts on the right selector although it had no strips when the
// selector changed.
void cSourceSelectForm::RePopulateFrameWithStrips(const QVector<sChannelStripKey>& keys,
                                                  cSourceSelectStripDragSourcesFrame* frame)
{
    // Clearing first lets a frame be filled again without doubling its strips.
    frame->Clear();
    for (int index = 0; index < keys.size(); ++index)
    {
        auto* const strip = new cSourceSelectChannelStripDragSource(mManager, mCurrentSelector, keys[index],
                                                                    MINIMUM_STRIP_ASSIGN_WIDTH, frame);
        strip->setObjectName(QStringLiteral("Channel Strip Drag Source %1").arg(index));
        mFramework->RegisterSource(strip);
        // Strips go left to right and then down. If a row held 16 cells, index 17 would land in
        // row 1, column 1.
        frame->AddStrip(index, strip, index / NUMBER_OF_CELLS_PER_ROW, index % NUMBER_OF_CELLS_PER_ROW);
    }
    // Comes after the strips, as the last page may hold fewer of them than the grid has cells.
    frame->FillRemainingSpace(NUMBER_OF_ROWS, NUMBER_OF_CELLS_PER_ROW);
}

QStringList cSourceSelectForm::GetRangeLabels(bool mixes) const
{
    QStringList labels;
    // Null until the form is built, in which case the list comes back empty.
    const cTabWidget* const tabs = mixes ? mMixRangeTabs : mInputRangeTabs;
    if (tabs != nullptr)
    {
        for (cTabGroup* const group : tabs->GetTabGroups())
        {
            for (cTab* const tab : group->GetTabs())
            {
                labels.append(tab->GetLabel());
            }
        }
    }
    return labels;
}

void cSourceSelectForm::SetFormHolder(cFormHolder* holder)
{
    cFormBase::SetFormHolder(holder);
    if (holder != nullptr && !mBuilt)
    {
        // Has to come before the framework is installed below, because CreateUI makes mFramework.
        // A null holder neither builds nor installs anything.
        Build();
    }
    if (holder != nullptr)
    {
        holder->InstallDragAndDropFramework(mFramework);
    }
}

void cSourceSelectForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor grey(127, 127, 127);
    painter.setPen(QPen(grey, 1));
    painter.setBrush(grey);
    painter.drawRect(rect());
}

void cSourceSelectForm::SourceSelectorChanged(int index)
{
    // Returning on the current index avoids unlinking and relinking the fades for nothing; the
    // range test protects the cast to UBYTE, where 256 would become 0.
    if (index < 0 || index >= kNumberOfSelectors || index == mCurrentSelector)
    {
        return;
    }
    // Must come before mCurrentSelector changes, or the old selector's fades would stay linked.
    LinkFades(255);
    mCurrentSelector = UBYTE(index);
    LinkFades(0);
    // If the pop-up was never opened there is nothing to update; GetOutputPopup gives it the
    // current selector when it makes it.
    if (mOutputPopup != nullptr)
    {
        mOutputPopup->SetCurrentSourceSelector(mCurrentSelector);
    }
    ShowOutputText();
    mDropWidget->SetCurrentSourceSelector(mCurrentSelector);
    // Pages not yet shown are told as well. They have no strips so far and take the selector from
    // the form when they are filled.
    for (cSourceSelectStripDragSourcesFrame* const page : qAsConst(mInputPages))
    {
        page->SetCurrentSourceSelector(mCurrentSelector);
    }
    for (cSourceSelectStripDragSourcesFrame* const page : qAsConst(mMixPages))
    {
        page->SetCurrentSourceSelector(mCurrentSelector);
    }
    mNameLevelPopup->SetCurrentSourceSelector(mCurrentSelector);
}

void cSourceSelectForm::DragSourceMouseReleased(cDragSource* source)
{
    // Strips are drag sources of the same framework, and a release on one of them must not open
    // the pop-up.
    auto* const slot = qobject_cast<cSourceSelectDropReceiver*>(source);
    if (slot == nullptr)
    {
        return;
    }
    mFadeIn->PublicRequestDisconnection();
    mFadeOut->PublicRequestDisconnection();
    // The slot is set before Display so that the pop-up opens on the one that was released.
    mNameLevelPopup->SetSourceToName(slot->GetSlot());
    mNameLevelPopup->Display();
}

void cSourceSelectForm::MixerConfigurationChanged()
{
    // Only the mix pages are rebuilt; the input pages keep their strips. The slots and the name
    // pop-up are refreshed in both handlers, as a source can be of either kind.
    CreateMixFrames();
    ShowOutputText();
    mDropWidget->ConfigChanged();
    mNameLevelPopup->ConfigChanged(true);
}

void cSourceSelectForm::InputConfigurationChanged()
{
    // This fills the first input page again at once, while the others wait until they are shown.
    // The new strips take the current selector, so the selection survives the change.
    CreateInputsFrames();
    ShowOutputText();
    mDropWidget->ConfigChanged();
    mNameLevelPopup->ConfigChanged(true);
}
