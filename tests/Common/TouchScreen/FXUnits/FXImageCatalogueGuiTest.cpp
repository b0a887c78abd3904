// The FX image catalogue over the placeholder pictures: the unit icons by effect type, the button
// faces, the shared border, the empty rack's back panels, the fader knobs, one set pointer for the
// catalogue's life, the echo VU lookup and the composed gated-verb switch.
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <thread>
#include <vector>

namespace
{
// The tests ask the catalogue for a picture or an image set and compare it with the resource file
// it should come from, or with the same composition made here by hand. Images() is the one
// catalogue held by the UI manager holder, so what one test loads is still loaded for the next;
// two tests build a catalogue of their own where that matters. Sharing is proved by comparing
// pixel addresses or set pointers rather than contents. The error log is emptied by reading it, so
// tests take it where they need to tie a trace to a particular call.
class cFXImageCatalogueTest : public cWidgetTest
{
protected:
    cFXImages& Images() { return *cUIManagerHolder::Instance()->GetFXImages(); }
};

// A panel picture's file as the catalogue keeps it: premultiplied where it has an alpha channel.
QImage AsKept(const QImage& file)
{
    // Premultiplying rounds: a channel of 200 at alpha 128 is stored as 100. The expected picture
    // therefore has to go through the same conversion, or translucent pixels and the format itself
    // would differ. A file without alpha stays in the format it was decoded to.
    return file.hasAlphaChannel() ? file.convertToFormat(QImage::Format_ARGB32_Premultiplied) : file;
}

// One lookup and its outcome. The type is a plain int so that values outside the enumeration can
// be listed, and mTraced says whether the lookup must also write an error.
struct sLogoCase
{
    int mType;
    const char* mFile;
    bool mTraced;
};

TEST_F(cFXImageCatalogueTest, EachEffectTypeShowsItsOwnIconAndAnUnknownOneTheEmptyRacksWithATrace)
{
    // The number in a file name is not the effect type: type 1 has icon 02, type 2 has icon 06 and
    // type 21 has icon 27. The mapping has to be listed row by row. The last three rows are the
    // unknown types: 22 is the first value past the known ones, -1 lies below them and 1000 far
    // above.
    const sLogoCase cases[] = {
        {0, "Icon_00_EmptyRack.png", false},       {1, "Icon_02_SMR.png", false},
        {2, "Icon_06_Flange.png", false},          {3, "Icon_07_Chorus.png", false},
        {4, "Icon_08_ADT.png", false},             {5, "Icon_09_SymphonicChorus.png", false},
        {6, "Icon_10_SubHarmonic.png", false},     {7, "Icon_11_GatedVerb.png", false},
        {8, "Icon_12_Phaser.png", false},          {9, "Icon_13_DeEsser.png", false},
        {10, "Icon_14_VocalShifter.png", false},   {11, "Icon_15_PitchDoubler.png", false},
        {12, "Icon_16_RotarySpeaker.png", false},  {13, "Icon_17_DynEQ4.png", false},
        {14, "Icon_18_MultiBD4.png", false},       {15, "Icon_19_MultiBD3.png", false},
        {16, "Icon_20_TransientController.png", false}, {17, "Icon_21_BBDelay.png", false},
        {18, "Icon_22_StereoBeatDelay.png", false}, {19, "Icon_23_Echo.png", false},
        {20, "Icon_24_DimensionChorus.png", false}, {21, "Icon_27_SDRAMTest.png", false},
        {22, "Icon_00_EmptyRack.png", true},       {-1, "Icon_00_EmptyRack.png", true},
        {1000, "Icon_00_EmptyRack.png", true},
    };
    // Drops whatever was logged before, so that the first case is judged on its own trace.
    TakeErrors();
    for (const sLogoCase& c : cases)
    {
        const QImage expected(QStringLiteral(":/FXButtonIcons/ButtonIcons/") + QLatin1String(c.mFile));
        // Without this a wrong path would give a null image here, and a null logo would then
        // compare equal to it.
        ASSERT_FALSE(expected.isNull()) << c.mFile;
        const QImage logo = Images().GetFXUnitLogo(eFXUnitType(c.mType));
        EXPECT_EQ(logo, expected) << c.mType;
        EXPECT_EQ(logo.size(), QSize(cFXImages::kLogoWidth, cFXImages::kLogoHeight)) << c.mType;
        // Read once per case and kept, because reading empties the log and both branches below
        // need the text.
        const std::string errors = TakeErrors();
        if (c.mTraced)
        {
            // The trace ends in the raw number, so for type -1 the text looked for is "Unandled
            // EFXUnitType: -1".
            EXPECT_NE(errors.find("Unandled EFXUnitType: " + std::to_string(c.mType)), std::string::npos)
                << c.mType << ": " << errors;
        }
        else
        {
            EXPECT_EQ(errors, "") << c.mType;
        }
    }
    // Every type's icon differs from every other's.
    for (int a = 0; a < cFXImages::kNumberOfLogos; ++a)
    {
        // Starting at a + 1 compares each pair once and never an icon with itself; for 22 icons
        // that makes 231 comparisons.
        for (int b = a + 1; b < cFXImages::kNumberOfLogos; ++b)
        {
            EXPECT_NE(Images().GetFXUnitLogo(eFXUnitType(a)), Images().GetFXUnitLogo(eFXUnitType(b))) << a << " " << b;
        }
    }
    // The getters named after an icon must agree with the lookup by type. They are checked for the
    // first and the last effect after the empty rack.
    EXPECT_EQ(Images().GetFXUnitIcon_02_SMR(), Images().GetFXUnitLogo(eFXUnitType(1)));
    EXPECT_EQ(Images().GetFXUnitIcon_27_SDRAMTest(), Images().GetFXUnitLogo(eFXUnitType(21)));
}

// A panel's background and the border are drawn whole, scaled, at every paint of a rack: each is
// premultiplied once, kept as such, and draws pixel for pixel as its decoded file does.
TEST_F(cFXImageCatalogueTest, PanelBackgroundsAndTheBorderArePremultipliedOnceAndDrawAsTheirFiles)
{
    // The getter is a std::function because the calls differ: some take an effect type and some
    // take nothing. It is kept as a callable, not as a picture, so that the loop can ask twice.
    struct sCase
    {
        const char* mName;
        std::function<QImage()> mGet;
        QString mFile;
    };
    // Except for the border, the path comes from the catalogue's own constants and path functions.
    // This table therefore tests how a picture is kept and drawn, not which file is chosen.
    const sCase cases[] = {
        {"border", [&] { return Images().GetFXUnitBorder(); }, QStringLiteral(":/FXImages/Null/FX_Border.png")},
        {"empty rack", [&] { return Images().GetNullFXUnitBackground(); },
         QString::fromLatin1(cFXImages::kNullFXUnitBackground)},
        {"front panel", [&] { return Images().GetFXUnitBackground(FX_UNIT_CHORUS); },
         QString::fromLatin1(cFXImages::GetFXUnitBackgroundPath(FX_UNIT_CHORUS))},
        {"back panel", [&] { return Images().GetBackpanelSystemFXBackground(FX_UNIT_SMR); },
         QString::fromLatin1(cFXImages::GetBackpanelPath(FX_UNIT_SMR, false))},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const QImage file(c.mFile);
        ASSERT_FALSE(file.isNull());
        // This copy stays alive through the checks below. While it holds its pixels, a second
        // conversion would have to live at another address, which makes the address comparison
        // conclusive.
        const QImage picture = c.mGet();
        // The premultiplied format is expected only of files with an alpha channel, so the next
        // check would mean nothing for a file without one.
        ASSERT_TRUE(file.hasAlphaChannel());
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
        // constBits reads the address without detaching; the non-const bits() would copy shared
        // pixels first and make the two addresses differ.
        EXPECT_EQ(c.mGet().constBits(), picture.constBits()) << "converted once";
        EXPECT_EQ(picture, AsKept(file));
        // As a rack draws it: scaled down and up, smoothly, over its grey.
        for (const double scale : {0.8, 1.07})
        {
            const QSize size(int(file.width() * scale), int(file.height() * scale));
            // Draws either form of the picture in exactly the same way. The opaque grey underneath
            // makes translucent pixels blend, so a wrongly premultiplied colour would show up in
            // the result.
            const auto draw = [&](const QImage& image) {
                QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
                drawn.fill(QColor(128, 128, 128));
                QPainter painter(&drawn);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                painter.scale(scale, scale);
                // The target is the file's full size in unscaled coordinates; the painter's scale
                // does the resizing. A picture 100 wide thus lands on 80 columns at 0.8 and on 107
                // at 1.07.
                painter.drawImage(QRect(QPoint(0, 0), file.size()), image, image.rect());
                // Painting must be finished before the image is returned, while the painter is
                // still in scope.
                painter.end();
                return drawn;
            };
            EXPECT_TRUE(draw(picture) == draw(file)) << "drawn otherwise than its file at " << scale;
        }
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXImageCatalogueTest, CopiesShareTheirPixelsAndTheEmptyRacksBackPanelsAreItsFrontPicture)
{
    const QImage first = Images().GetFXUnitButtonOn();
    const QImage second = Images().GetFXUnitButtonOn();
    ASSERT_FALSE(first.isNull());
    // QImage copies share one pixel buffer until one is written to, so equal addresses mean that
    // the second call decoded nothing.
    EXPECT_EQ(first.constBits(), second.constBits()) << "one decoded copy";
    EXPECT_EQ(first.size(), QSize(cFXImages::kButtonWidth, cFXImages::kButtonHeight));
    EXPECT_NE(first, Images().GetFXUnitButtonOff());
    EXPECT_EQ(Images().GetFXUnitBorder().size(), QSize(cFXImages::kBorderWidth, cFXImages::kBorderHeight));

    const QImage null = Images().GetNullFXUnitBackground();
    ASSERT_FALSE(null.isNull());
    // The empty rack has no rear pictures of its own. All three back panel getters must return the
    // front picture's very buffer, not an equal copy of it.
    for (const QImage& view : {Images().GetNullBackpanelSystemFXBackground(),
                               Images().GetNullBackpanelInsertFXBackground(),
                               Images().GetNullBackpanelExpandedIOBackground()})
    {
        EXPECT_EQ(view.constBits(), null.constBits());
    }

    const QImage knob = Images().GetPitchDoublerFaderImage();
    const QImage selected = Images().GetPitchDoublerFaderTFTImage();
    EXPECT_EQ(knob.size(), QSize(cFXImages::kFaderKnobWidth, cFXImages::kFaderKnobHeight));
    // The normal and the selected knob have the same size, so swapping one for the other leaves
    // the knob's geometry alone; only the pixels may differ.
    EXPECT_EQ(selected.size(), knob.size());
    EXPECT_NE(knob, selected);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXImageCatalogueTest, EachEffectsNamedBackPanelGettersShowItsRearPictures)
{
    using tGetter = QImage (cFXImages::*)();
    // Rows come in pairs, the system panel and then the insert panel of one effect. The second
    // file usually adds _02 to the first one's name, but Dimension has Rear1 and Rear2, so full
    // paths are listed. A new effect needs both of its rows here.
    const struct
    {
        tGetter mGetter;
        const char* mName;
        const char* mPath;
    } cases[] = {
        {&cFXImages::GetModulatorSymphBackpanelSystemFXBackground, "GetModulatorSymphBackpanelSystemFXBackground", ":/FXIModulator/Modulator/Symph/ModulatorSymph_Rear.png"},
        {&cFXImages::GetModulatorSymphBackpanelInsertFXBackground, "GetModulatorSymphBackpanelInsertFXBackground", ":/FXIModulator/Modulator/Symph/ModulatorSymph_Rear_02.png"},
        {&cFXImages::GetModulatorDoublerBackpanelSystemFXBackground, "GetModulatorDoublerBackpanelSystemFXBackground", ":/FXIModulator/Modulator/Doubler/ADT-Doubler_Rear.png"},
        {&cFXImages::GetModulatorDoublerBackpanelInsertFXBackground, "GetModulatorDoublerBackpanelInsertFXBackground", ":/FXIModulator/Modulator/Doubler/ADT-Doubler_Rear_02.png"},
        {&cFXImages::GetModulatorChorusBackpanelSystemFXBackground, "GetModulatorChorusBackpanelSystemFXBackground", ":/FXIModulator/Modulator/Chorus/ModulatorChorus_Rear.png"},
        {&cFXImages::GetModulatorChorusBackpanelInsertFXBackground, "GetModulatorChorusBackpanelInsertFXBackground", ":/FXIModulator/Modulator/Chorus/ModulatorChorus_Rear_02.png"},
        {&cFXImages::GetModulatorFlangerBackpanelSystemFXBackground, "GetModulatorFlangerBackpanelSystemFXBackground", ":/FXIModulator/Modulator/Flanger/ModulatorFlanger_Rear.png"},
        {&cFXImages::GetModulatorFlangerBackpanelInsertFXBackground, "GetModulatorFlangerBackpanelInsertFXBackground", ":/FXIModulator/Modulator/Flanger/ModulatorFlanger_Rear_02.png"},
        {&cFXImages::GetVUD1BackpanelSystemFXBackground, "GetVUD1BackpanelSystemFXBackground", ":/FXImages/VUD1/SMR_Rear_04.png"},
        {&cFXImages::GetVUD1BackpanelInsertFXBackground, "GetVUD1BackpanelInsertFXBackground", ":/FXImages/VUD1/SMR_Rear_04_02.png"},
        {&cFXImages::GetSubHarmonicBackpanelSystemFXBackground, "GetSubHarmonicBackpanelSystemFXBackground", ":/FXImages/SubHarmonic/SubHarmonic_Rear.png"},
        {&cFXImages::GetSubHarmonicBackpanelInsertFXBackground, "GetSubHarmonicBackpanelInsertFXBackground", ":/FXImages/SubHarmonic/SubHarmonic_Rear_02.png"},
        {&cFXImages::GetGatedVerbBackpanelSystemFXBackground, "GetGatedVerbBackpanelSystemFXBackground", ":/FXImages/GatedVerb/GatedVerb_Rear.png"},
        {&cFXImages::GetGatedVerbBackpanelInsertFXBackground, "GetGatedVerbBackpanelInsertFXBackground", ":/FXImages/GatedVerb/GatedVerb_Rear_02.png"},
        {&cFXImages::GetModulatorPhaserBackpanelSystemFXBackground, "GetModulatorPhaserBackpanelSystemFXBackground", ":/FXIModulator/Modulator/Phaser/ModulatorPhaser_Rear.png"},
        {&cFXImages::GetModulatorPhaserBackpanelInsertFXBackground, "GetModulatorPhaserBackpanelInsertFXBackground", ":/FXIModulator/Modulator/Phaser/ModulatorPhaser_Rear_02.png"},
        {&cFXImages::GetVocalShiftBackpanelSystemFXBackground, "GetVocalShiftBackpanelSystemFXBackground", ":/FXImages/VocalShift/VocalShift_Rear.png"},
        {&cFXImages::GetVocalShiftBackpanelInsertFXBackground, "GetVocalShiftBackpanelInsertFXBackground", ":/FXImages/VocalShift/VocalShift_Rear_02.png"},
        {&cFXImages::GetPitchDoublerBackpanelSystemFXBackground, "GetPitchDoublerBackpanelSystemFXBackground", ":/FXImages/PitchDoubler/PitchDoubler_Rear.png"},
        {&cFXImages::GetPitchDoublerBackpanelInsertFXBackground, "GetPitchDoublerBackpanelInsertFXBackground", ":/FXImages/PitchDoubler/PitchDoubler_Rear_02.png"},
        {&cFXImages::GetRotarySpeakerBackpanelSystemFXBackground, "GetRotarySpeakerBackpanelSystemFXBackground", ":/FXImages/RotarySpeaker/RotarySpeaker_Rear.png"},
        {&cFXImages::GetRotarySpeakerBackpanelInsertFXBackground, "GetRotarySpeakerBackpanelInsertFXBackground", ":/FXImages/RotarySpeaker/RotarySpeaker_Rear_02.png"},
        {&cFXImages::GetDeEsserBackpanelSystemFXBackground, "GetDeEsserBackpanelSystemFXBackground", ":/FXImages/DeEsser/DeEsser_Rear.png"},
        {&cFXImages::GetDeEsserBackpanelInsertFXBackground, "GetDeEsserBackpanelInsertFXBackground", ":/FXImages/DeEsser/DeEsser_Rear_02.png"},
        {&cFXImages::GetMultiBCompThreeBackpanelSystemFXBackground, "GetMultiBCompThreeBackpanelSystemFXBackground", ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompThree_Rear.png"},
        {&cFXImages::GetMultiBCompThreeBackpanelInsertFXBackground, "GetMultiBCompThreeBackpanelInsertFXBackground", ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompThree_Rear_02.png"},
        {&cFXImages::GetMultiBCompFourBackpanelSystemFXBackground, "GetMultiBCompFourBackpanelSystemFXBackground", ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompFour_Rear.png"},
        {&cFXImages::GetMultiBCompFourBackpanelInsertFXBackground, "GetMultiBCompFourBackpanelInsertFXBackground", ":/FXIMBCompDynEQ/MultiBandCompressor/MultiBCompFour_Rear_02.png"},
        {&cFXImages::GetDynamicEQBackpanelSystemFXBackground, "GetDynamicEQBackpanelSystemFXBackground", ":/FXIMBCompDynEQ/DynamicEQ/DynamicEQ_Rear.png"},
        {&cFXImages::GetDynamicEQBackpanelInsertFXBackground, "GetDynamicEQBackpanelInsertFXBackground", ":/FXIMBCompDynEQ/DynamicEQ/DynamicEQ_Rear_02.png"},
        {&cFXImages::GetTransientBackpanelSystemFXBackground, "GetTransientBackpanelSystemFXBackground", ":/FXIDistTrans/TransientDesigner/Transient_Rear.png"},
        {&cFXImages::GetTransientBackpanelInsertFXBackground, "GetTransientBackpanelInsertFXBackground", ":/FXIDistTrans/TransientDesigner/Transient_Rear_02.png"},
        {&cFXImages::GetBeatDelayBackpanelSystemFXBackground, "GetBeatDelayBackpanelSystemFXBackground", ":/FXIEchoAndDelay/BeatDelay/BeatDelay_Rear.png"},
        {&cFXImages::GetBeatDelayBackpanelInsertFXBackground, "GetBeatDelayBackpanelInsertFXBackground", ":/FXIEchoAndDelay/BeatDelay/BeatDelay_Rear_02.png"},
        {&cFXImages::GetBucketBrigadeBackpanelSystemFXBackground, "GetBucketBrigadeBackpanelSystemFXBackground", ":/FXIEchoAndDelay/BucketBrigade/BucketBrigade_Rear.png"},
        {&cFXImages::GetBucketBrigadeBackpanelInsertFXBackground, "GetBucketBrigadeBackpanelInsertFXBackground", ":/FXIEchoAndDelay/BucketBrigade/BucketBrigade_Rear_02.png"},
        {&cFXImages::GetEchoBackpanelSystemFXBackground, "GetEchoBackpanelSystemFXBackground", ":/FXIEchoAndDelay/Echo/Echo_Rear.png"},
        {&cFXImages::GetEchoBackpanelInsertFXBackground, "GetEchoBackpanelInsertFXBackground", ":/FXIEchoAndDelay/Echo/Echo_Rear_02.png"},
        {&cFXImages::GetDimensionBackpanelSystemFXBackground, "GetDimensionBackpanelSystemFXBackground", ":/FXIDimension/Dimension/Rear1.png"},
        {&cFXImages::GetDimensionBackpanelInsertFXBackground, "GetDimensionBackpanelInsertFXBackground", ":/FXIDimension/Dimension/Rear2.png"},
    };
    for (const auto& c : cases)
    {
        // The parentheses around the member pointer expression are required, because a call binds
        // tighter than the .* operator.
        const QImage shown = (Images().*c.mGetter)();
        const QImage file(QString::fromLatin1(c.mPath));
        ASSERT_FALSE(file.isNull()) << c.mPath;
        EXPECT_EQ(shown, AsKept(file)) << c.mName;
        // The first picture is still held in shown, so an equal address from the second call means
        // the same buffer and not a reused one.
        EXPECT_EQ(shown.constBits(), (Images().*c.mGetter)().constBits()) << c.mName << ": loaded once";
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cFXImageCatalogueTest, ASetIsBuiltOnceAndKeptForTheCataloguesLife)
{
    // Sets are handed out as plain pointers, so widgets can go on using one only if later calls
    // neither rebuild nor move it. The checks below compare the pointers themselves.
    cSwitchImages* const gated = Images().GetGatedVerbSwitch();
    ASSERT_NE(gated, nullptr);
    EXPECT_EQ(Images().GetGatedVerbSwitch(), gated);
    EXPECT_EQ(Images().GetEchoVUImages(), Images().GetEchoVUImages());
    EXPECT_EQ(Images().GetModulatorPhaserLED(), Images().GetModulatorPhaserLED());
    // A second catalogue builds sets of its own.
    cFXImages other;
    // Both catalogues are alive here, so different pointers show that the sets belong to each
    // catalogue and are not shared between them.
    EXPECT_NE(other.GetGatedVerbSwitch(), gated);
}

TEST_F(cFXImageCatalogueTest, TheIconsAreLoadedWithTheCatalogueSoTheLoadingThreadOnlyReads)
{
    // Made on this thread; from another thread every icon is there at once and no slot changes.
    const cFXImages images;
    // The two threads write to separate containers, the reader to seen and this thread to here.
    // They share only the const catalogue, so no lock is needed.
    QImage seen[cFXImages::kNumberOfLogos];
    // The thread works on this function's locals by reference, so it must be joined before they
    // go. No ASSERT may stand between here and the join: its early return would destroy a running
    // std::thread, which ends the program.
    std::thread reader([&] {
        for (int type = 0; type < cFXImages::kNumberOfLogos; ++type)
        {
            seen[type] = images.GetFXUnitLogo(eFXUnitType(type));
        }
    });
    std::vector<QImage> here;
    for (int type = 0; type < cFXImages::kNumberOfLogos; ++type)
    {
        here.push_back(images.GetFXUnitLogo(eFXUnitType(type)));
    }
    // Only after the join are the reader's writes to seen visible to this thread and complete.
    reader.join();
    for (int type = 0; type < cFXImages::kNumberOfLogos; ++type)
    {
        EXPECT_FALSE(seen[type].isNull()) << type;
        // Equal addresses show that both threads were given the same decoded pixels; an icon
        // loaded on demand by each thread would have two buffers.
        EXPECT_EQ(seen[type].constBits(), here[size_t(type)].constBits()) << type;
    }
}
TEST_F(cFXImageCatalogueTest, TheEchoVUPicksItsFrameByTheLowestThresholdNotBelowTheValue)
{
    sVUMeterImages* const vu = Images().GetEchoVUImages();
    ASSERT_NE(vu, nullptr);
    // The set must point at the shared table itself, not at a copy of it.
    ASSERT_EQ(vu->mLookup, &ECHO_VU_METER_LOOKUP);
    // The levels sit on both sides of a threshold. 0 gives 47 and 1 gives 48, so threshold 47 is
    // exactly 0 and a value equal to a threshold still belongs to it. In the same way threshold 61
    // is 1536. At the ends the index stays in range: -32768 gives 0 like -32767, and 32767 gives
    // 62 like 1537.
    const struct
    {
        GAIN mLevel;
        int mIndex;
    } cases[] = {{-32768, 0}, {-32767, 0}, {-32766, 1}, {0, 47}, {1, 48}, {1536, 61}, {1537, 62}, {1664, 62},
                 {1665, 62}, {32767, 62}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(int(vu->mLookup->GetMeterIndex(c.mLevel)), c.mIndex) << c.mLevel;
    }
}

TEST_F(cFXImageCatalogueTest, TheGatedVerbSwitchLightsTheLEDOfItsStateOnBothFacesAndDerivesItsDisabledLook)
{
    cSwitchImages* const images = Images().GetGatedVerbSwitch();
    // Three states for three LEDs: the state number is also the index of the lit one.
    ASSERT_EQ(images->GetNumberOfStates(), 3);
    const QString folder = QStringLiteral(":/FXImages/GatedVerb/");
    const QImage on(folder + "GV_LED_ON.png");
    const QImage off(folder + "GV_LED_OFF.png");
    // The LED positions are listed because they are not evenly spaced: the steps down are 29 and
    // then 24 pixels.
    const QPoint leds[3] = {QPoint(39, 5), QPoint(39, 34), QPoint(39, 58)};
    // Builds the expected face by drawing all three LEDs over it, the lit one on and the others
    // off. For lit 1 that is off at y 5, on at 34 and off at 58.
    const auto compose = [&](const char* face, int lit) {
        // The face is converted before it is painted on, so the LEDs blend in the same format that
        // the comparison below uses.
        QImage image = QImage(folder + QLatin1String(face)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        for (int led = 0; led < 3; ++led)
        {
            painter.drawImage(leds[led], led == lit ? on : off);
        }
        return image;
    };
    for (UBYTE state = 0; state < 3; ++state)
    {
        const QImage up = compose("GV_Switch_UP.png", state);
        // Image equality includes the pixel format, so the set's picture is converted as well
        // before it is compared.
        EXPECT_EQ(images->GetUpPixmap(state).convertToFormat(QImage::Format_ARGB32_Premultiplied), up) << int(state);
        EXPECT_EQ(images->GetDownPixmap(state).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  compose("GV_Switch_Down.png", state))
            << int(state);
        // The disabled look is derived here from the set's own up picture. This checks the
        // derivation alone, and the composition is already covered by the comparison above.
        EXPECT_EQ(images->GetDisabledPixmap(state), cProjectUIUtility::CreateDisabledFromUp(images->GetUpPixmap(state)))
            << int(state);
    }
    EXPECT_NE(images->GetUpPixmap(0), images->GetUpPixmap(1));
    EXPECT_EQ(TakeErrors(), "");
}

// Every switch set's disabled look is derived from its up pictures, state by state; only the VUD1
// page switch has a disabled picture of its own.
TEST_F(cFXImageCatalogueTest, EverySwitchSetDerivesItsDisabledLookButThePageSwitchWhichHasItsOwn)
{
    // A new switch set has to be added here by hand to be covered. The VUD1 page switch is left
    // out on purpose: its disabled picture comes from a file, so the check in the loop does not
    // apply to it.
    const struct
    {
        const char* mName;
        cSwitchImages* (cFXImages::*mGetter)();
    } sets[] = {
        {"DynamicEQGreySwitch", &cFXImages::GetDynamicEQGreySwitch},
        {"DynamicEQGreyGreenSwitch", &cFXImages::GetDynamicEQGreyGreenSwitch},
        {"DynamicEQGreyRedSwitch", &cFXImages::GetDynamicEQGreyRedSwitch},
        {"DynamicEQInSwitch", &cFXImages::GetDynamicEQInSwitch},
        {"DynamicEQReleaseSwitch", &cFXImages::GetDynamicEQReleaseSwitch},
        {"DynamicEQAboveBelowSwitch", &cFXImages::GetDynamicEQAboveBelowSwitch},
        {"DimensionOffSwitch", &cFXImages::GetDimensionOffSwitch},
        {"DimensionSwitch1", &cFXImages::GetDimensionSwitch1},
        {"DimensionSwitch2", &cFXImages::GetDimensionSwitch2},
        {"DimensionSwitch3", &cFXImages::GetDimensionSwitch3},
        {"DimensionSwitch4", &cFXImages::GetDimensionSwitch4},
        {"DimensionSwitchE", &cFXImages::GetDimensionSwitchE},
        {"DimensionInsertSendSwitch", &cFXImages::GetDimensionInsertSendSwitch},
        {"ModulatorFlangerSwitch", &cFXImages::GetModulatorFlangerSwitch},
        {"ModulatorPhaserSwitch", &cFXImages::GetModulatorPhaserSwitch},
        {"SubHarmonicSwitch", &cFXImages::GetSubHarmonicSwitch},
        {"RotarySpeakerOnOffSwitch", &cFXImages::GetRotarySpeakerOnOffSwitch},
        {"RotarySpeakerCurrentSwitch", &cFXImages::GetRotarySpeakerCurrentSwitch},
        {"RotarySpeakerThreeStateSwitch", &cFXImages::GetRotarySpeakerThreeStateSwitch},
        {"DeEsserSwitch", &cFXImages::GetDeEsserSwitch},
        {"DeEsserFilterSwitch", &cFXImages::GetDeEsserFilterSwitch},
        {"DeEsserListenSwitch", &cFXImages::GetDeEsserListenSwitch},
        {"ChorusVerticalSwitch", &cFXImages::GetChorusVerticalSwitch},
        {"ChorusHorizontalSwitch", &cFXImages::GetChorusHorizontalSwitch},
        {"DoublerHorizontalSwitch", &cFXImages::GetDoublerHorizontalSwitch},
        {"EchoNoiseSwitch", &cFXImages::GetEchoNoiseSwitch},
        {"BucketBrigadeSquareSwitch", &cFXImages::GetBucketBrigadeSquareSwitch},
        {"BucketBrigadeVerticalTwoSwitch", &cFXImages::GetBucketBrigadeVerticalTwoSwitch},
        {"BucketBrigadeVerticalThreeSwitch", &cFXImages::GetBucketBrigadeVerticalThreeSwitch},
        {"GatedVerbSwitch", &cFXImages::GetGatedVerbSwitch},
        {"MBCGreyGreenMomentrySwitch", &cFXImages::GetMBCGreyGreenMomentrySwitch},
        {"MBCGreyGreenLatchingSwitch", &cFXImages::GetMBCGreyGreenLatchingSwitch},
        {"MBCGreyRedLatchingSwitch", &cFXImages::GetMBCGreyRedLatchingSwitch},
        {"MBCPFLSwitch", &cFXImages::GetMBCPFLSwitch},
        {"MBCInSwitch", &cFXImages::GetMBCInSwitch},
        {"MBCLinkSwitch", &cFXImages::GetMBCLinkSwitch},
        {"MBCRelativeSwitch", &cFXImages::GetMBCRelativeSwitch},
        {"BeatDelayLinkSwitch", &cFXImages::GetBeatDelayLinkSwitch},
        {"BeatDelayScatterSwitch", &cFXImages::GetBeatDelayScatterSwitch},
        {"BeatDelayVerticalSwitch", &cFXImages::GetBeatDelayVerticalSwitch},
        {"TransientGreenSwitch", &cFXImages::GetTransientGreenSwitch},
        {"TransientYellowSwitch", &cFXImages::GetTransientYellowSwitch},
        {"TransientToggleSwitch", &cFXImages::GetTransientToggleSwitch},
        {"VUD1ExpertSwitch", &cFXImages::GetVUD1ExpertSwitch},
        {"PitchDoublerSwitch", &cFXImages::GetPitchDoublerSwitch},
        {"VocalShiftSwitch", &cFXImages::GetVocalShiftSwitch},
    };
    for (const auto& set : sets)
    {
        SCOPED_TRACE(set.mName);
        cSwitchImages* const images = (Images().*set.mGetter)();
        ASSERT_NE(images, nullptr);
        // A set without states would pass unnoticed, as the loop over the states would not run at
        // all.
        ASSERT_GT(images->GetNumberOfStates(), 0);
        for (UBYTE state = 0; state < images->GetNumberOfStates(); ++state)
        {
            const QImage up = images->GetUpPixmap(state);
            // A missing up picture has to stop the test here, since a disabled look derived from
            // nothing would prove nothing.
            ASSERT_FALSE(up.isNull()) << int(state);
            EXPECT_EQ(images->GetDisabledPixmap(state), cProjectUIUtility::CreateDisabledFromUp(up)) << int(state);
            // Guards against a derivation that hands the picture back unchanged, which the line
            // above alone would accept.
            EXPECT_NE(images->GetDisabledPixmap(state), up) << int(state);
        }
    }
    // The exception to the loop above: its disabled look is compared with the file itself, for
    // state 0.
    cSwitchImages* const page = Images().GetVUD1PageSwitch();
    EXPECT_EQ(page->GetDisabledPixmap(0).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              QImage(":/FXImages/VUD1/VUD1PageButtonDisabled_light.png").convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Derived once: no set is given a disabled picture twice.
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
