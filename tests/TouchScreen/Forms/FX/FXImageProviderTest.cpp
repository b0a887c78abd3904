// The FX image provider called as Qt's loading thread calls it: from another thread while the GUI
// thread reads the same catalogues, each answer a copy of the cached logo at its own size; an id of
// another form traced and answered with a null image, the returned size left alone.
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "TouchScreen/Forms/QMLFXImageProvider.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
TEST(cQMLFXImageProviderTest, AnswersFromAnotherThreadWithTheCataloguesImages)
{
    cQMLFXImageProvider provider;
    struct sCase
    {
        const char* mId;
        QImage mExpected;
    };
    const sCase cases[] = {
        {"FX_BUTTON_LOGO_OFF UnitType: **9**", cFXImages::Current().GetFXUnitLogo(FX_UNIT_DE_ESSER)},
        {"FX_BUTTON_LOGO_OFF UnitType: ****", cFXImages::Current().GetFXUnitLogo(FX_UNIT_EMPTY_RACK)},
        {"FX_BUTTON_LOGO_OFF UnitType: **13**", cFXImages::Current().GetFXUnitLogo(FX_UNIT_DYNAMIC_EQ4)},
        {"WISTRO_LOGO", cDynamicsImages::Instance().GetWistroLogo()},
    };
    EXPECT_NE(cases[0].mExpected, cases[1].mExpected);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mId);
        ASSERT_FALSE(c.mExpected.isNull());
        QImage answer;
        QSize size(-1, -1);
        std::thread loader([&] { answer = provider.requestImage(QString::fromLatin1(c.mId), &size, QSize(7, 7)); });
        // The GUI thread's forms read the catalogues meanwhile.
        for (int i = 0; i < 100; ++i)
        {
            EXPECT_FALSE(cFXImages::Current().GetFXUnitBorder().isNull());
        }
        loader.join();
        EXPECT_EQ(answer, c.mExpected);
        EXPECT_EQ(size, c.mExpected.size());
    }
    WidgetTestErrors().Take();
}

TEST(cQMLFXImageProviderTest, TheProviderAndTheFormsShareOneCopyOfTheFixedPictures)
{
    cQMLFXImageProvider provider;
    cFXImages& screens = cFXImages::Current();
    for (int type = 0; type < cFXImages::kNumberOfLogos; ++type)
    {
        SCOPED_TRACE(type);
        QSize size;
        const QImage answer =
            provider.requestImage(QStringLiteral("FX_BUTTON_LOGO_OFF**%1**").arg(type), &size, QSize());
        const QImage catalogued = screens.GetFXUnitLogo(eFXUnitType(type));
        ASSERT_FALSE(catalogued.isNull());
        EXPECT_EQ(answer.constBits(), catalogued.constBits()) << "decoded twice";
    }
    // A catalogue made while others live, and one made after every one has gone, show the same.
    const QImage border = screens.GetFXUnitBorder();
    {
        const cFXImages another;
        EXPECT_EQ(another.GetFXUnitBorder().constBits(), border.constBits());
        EXPECT_EQ(another.GetFXUnitButtonOn().constBits(), screens.GetFXUnitButtonOn().constBits());
        EXPECT_EQ(another.GetFXUnitIcon_23_Echo().constBits(), screens.GetFXUnitIcon_23_Echo().constBits());
    }
    const QImage decoded(QStringLiteral(":/FXImages/Null/FX_Border.png"));
    // Kept premultiplied, as it is drawn.
    EXPECT_EQ(border, decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(border.size(), QSize(cFXImages::kBorderWidth, cFXImages::kBorderHeight));
}

TEST(cQMLFXImageProviderTest, AnotherIdIsTracedAndGivesANullImage)
{
    cQMLFXImageProvider provider;
    WidgetTestErrors().Take();
    QSize size(3, 4);
    EXPECT_TRUE(provider.requestImage(QStringLiteral("wistro_logo"), &size, QSize()).isNull());
    EXPECT_EQ(size, QSize(3, 4));
    EXPECT_NE(WidgetTestErrors().Take().find("Unhandled style in cQMLFXImageProvider"), std::string::npos);
    // An unknown effect is the empty rack's logo, traced by the catalogue.
    EXPECT_EQ(provider.requestImage(QStringLiteral("FX_BUTTON_LOGO_OFF UnitType: **40**"), &size, QSize()),
              cFXImages::Current().GetFXUnitLogo(FX_UNIT_EMPTY_RACK));
    EXPECT_NE(WidgetTestErrors().Take().find("Unandled EFXUnitType: 40"), std::string::npos);
}
} // namespace
