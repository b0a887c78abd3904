import QtQuick 2.15
import QtTest 1.15

// Images on "image://fximages/...": each comes at its own size whatever size is asked, an effect id
// without a number is the empty rack's, and an id the provider does not know gives no image.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: imageComponent
        Image {
            asynchronous: true
            cache: false
        }
    }

    TestCase {
        name: "FXImages"
        when: windowShown

        function make(source, askedWidth, askedHeight) {
            var properties = { "source": source }
            if (askedWidth > 0)
                properties.sourceSize = Qt.size(askedWidth, askedHeight)
            var image = createTemporaryObject(imageComponent, root, properties)
            verify(image !== null)
            tryVerify(function () { return image.status !== Image.Loading }, 5000)
            return image
        }

        function test_logoComesAtItsOwnSize_data() {
            return [
                { tag: "effect 9", source: "image://fximages/FX_BUTTON_LOGO_OFF UnitType: **9**", w: 0, h: 0, iw: 80, ih: 46 },
                { tag: "effect 9 asked smaller", source: "image://fximages/FX_BUTTON_LOGO_OFF UnitType: **9**", w: 30, h: 10, iw: 80, ih: 46 },
                { tag: "effect 21 asked larger", source: "image://fximages/FX_BUTTON_LOGO_OFF UnitType: **21**", w: 600, h: 200, iw: 80, ih: 46 },
                { tag: "empty number", source: "image://fximages/FX_BUTTON_LOGO_OFF UnitType: ****", w: 0, h: 0, iw: 80, ih: 46 },
                { tag: "unknown effect", source: "image://fximages/FX_BUTTON_LOGO_OFF UnitType: **99**", w: 0, h: 0, iw: 80, ih: 46 },
                { tag: "dynamics", source: "image://fximages/WISTRO_LOGO", w: 0, h: 0, iw: 160, ih: 48 },
                { tag: "dynamics asked smaller", source: "image://fximages/WISTRO_LOGO", w: 16, h: 5, iw: 160, ih: 48 },
            ]
        }

        function test_logoComesAtItsOwnSize(data) {
            var image = make(data.source, data.w, data.h)
            compare(image.status, Image.Ready)
            compare(image.implicitWidth, data.iw)
            compare(image.implicitHeight, data.ih)
        }

        function test_unhandledIdGivesNoImage_data() {
            return [
                { tag: "lower case", source: "image://fximages/wistro_logo" },
                { tag: "other style", source: "image://fximages/FX_BUTTON_LOGO_ON UnitType: **3**" },
            ]
        }

        function test_unhandledIdGivesNoImage(data) {
            var image = make(data.source, 0, 0)
            compare(image.status, Image.Error)
            compare(image.implicitWidth, 0)
        }

        function test_logosOfTwoEffectsDiffer() {
            var nine = make("image://fximages/FX_BUTTON_LOGO_OFF UnitType: **9**", 0, 0)
            var zero = make("image://fximages/FX_BUTTON_LOGO_OFF UnitType: **0**", 0, 0)
            var empty = make("image://fximages/FX_BUTTON_LOGO_OFF UnitType: ****", 0, 0)
            // Side by side: a grab is of the window's pixels.
            zero.y = 50
            empty.y = 100
            var nineShot = grabImage(nine)
            var zeroShot = grabImage(zero)
            var emptyShot = grabImage(empty)
            // The plates are tinted by type; the empty number is type 0.
            verify(!Qt.colorEqual(nineShot.pixel(60, 10), zeroShot.pixel(60, 10)))
            verify(Qt.colorEqual(emptyShot.pixel(60, 10), zeroShot.pixel(60, 10)))
        }
    }
}
