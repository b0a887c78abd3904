import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// The calibration page ("Faders"): the back end's state machine shows the texts, the three option
// buttons with their pictures, the fader selector and the next and cancel buttons.
Rectangle {
    id: page
    objectName: "calibrateScreen"
    readonly property string helpTag: "Calibrate"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    property var backend: null
    readonly property int state_: backend !== null ? backend.screenState : CalibrationScreenState.HOME
    readonly property string folder: "qrc:/ProjectGraphics/FaderCal/"
    color: "#1c2228"

    function leftPicture() {
        switch (state_) {
        case CalibrationScreenState.HOME: return "FaderCalib_Page1_Movement.svg"
        case CalibrationScreenState.CHOOSE_BANK: return "FaderCalib_Page2_LeftBank.svg"
        case CalibrationScreenState.CHOOSE_MODE: return "FaderCalib_Page3_All.svg"
        case CalibrationScreenState.EXIT_OPTIONS: return "FaderCalib_Page6_RetryIcon.svg"
        }
        return ""
    }
    function rightPicture() {
        switch (state_) {
        case CalibrationScreenState.HOME: return "FaderCalib_Page1_TouchResponse.svg"
        case CalibrationScreenState.CHOOSE_BANK: return "FaderCalib_Page2_RightBank.svg"
        case CalibrationScreenState.CHOOSE_MODE: return "FaderCalib_Page3_Single.svg"
        case CalibrationScreenState.EXIT_OPTIONS: return "FaderCalib_Page6_FinishIcon.svg"
        }
        return ""
    }
    function otherPicture() {
        if (state_ === CalibrationScreenState.SELECT_FADER || state_ === CalibrationScreenState.TOUCH_CAL_P1)
            return "FaderCalib_Page4_Don%27tTouch.svg"
        if (backend === null || backend.valueSelectedFader >= 12)
            return "FaderCalib_Page4_HoldFader1.svg"
        return "FaderCalib_Page4_HoldFader" + faderSelect.value + ".svg"
    }

    component OptionButton: Column {
        id: option
        property string label
        property string picture
        property bool shown: true
        signal pressed()
        visible: shown
        spacing: 8
        Image {
            objectName: option.label + " Picture"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.backend !== null && page.backend.graphicLeftRightVisible && option.picture !== ""
            source: option.picture !== "" ? page.folder + option.picture : ""
            width: 160; height: 160
            sourceSize: Qt.size(160, 160)
        }
        Button {
            objectName: "Calibrate " + option.label + " Button"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220; height: 56
            text: option.label
            onClicked: option.pressed()
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        color: "#242c34"
        border.color: "#3a4450"
        radius: 4

        Label {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12
            text: "Faders"
            color: "#d0d8e0"
            font.pixelSize: 22
        }

        Column {
            anchors.centerIn: parent
            spacing: 20

            Label {
                objectName: "Calibrate Motor Faders Text"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.backend !== null && page.backend.textMotorFadersVisible
                text: page.backend !== null ? page.backend.textMotorFadersText : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.pixelSize: 22
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30
                OptionButton {
                    readonly property bool calibrate: page.backend !== null && page.backend.buttonMotorFadersCalibrateVisible
                    label: calibrate ? "Calibrate Alignment" : (page.backend !== null ? page.backend.buttonLeftOptionText : "")
                    picture: page.leftPicture()
                    shown: calibrate || (page.backend !== null && page.backend.buttonLeftOptionVisible)
                    onPressed: calibrate ? page.backend.buttonMotorFadersCalibrateTouched() : page.backend.buttonLeftOptionTouched()
                }
                OptionButton {
                    label: "Calibrate Motors"
                    picture: page.state_ === CalibrationScreenState.HOME ? "FaderCalib_Page1_CloseLoopCntrl.svg" : ""
                    shown: page.state_ === CalibrationScreenState.HOME && page.backend !== null
                           && page.backend.buttonMotorFadersPIDCalibrateVisible
                    onPressed: page.backend.buttonMotorFadersPIDCalibrateTouched()
                }
                OptionButton {
                    readonly property bool calibrate: page.backend !== null && page.backend.buttonTouchFadersCalibrateVisible
                    label: calibrate ? "Calibrate Fader Touch" : (page.backend !== null ? page.backend.buttonRightOptionText : "")
                    picture: page.rightPicture()
                    shown: calibrate || (page.backend !== null && page.backend.buttonRightOptionVisible)
                    onPressed: calibrate ? page.backend.buttonTouchFadersCalibrateTouched() : page.backend.buttonRightOptionTouched()
                }
            }

            Image {
                objectName: "Calibrate Other Picture"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.backend !== null && page.backend.graphicOtherVisible
                source: visible ? page.folder + page.otherPicture() : ""
                width: 160; height: 160
                sourceSize: Qt.size(160, 160)
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.backend !== null && page.backend.widgetFaderSelectVisible
                spacing: 6
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Fader"
                    color: "#d0d8e0"
                    font.pixelSize: 18
                }
                SpinBox {
                    id: faderSelect
                    objectName: "Calibrate Fader Select"
                    from: 1; to: 12; value: 1
                    onValueModified: page.backend.setValueSelectedFader(value)
                }
            }

            Dial {
                objectName: "Calibrate Touch Sensitivity"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.backend !== null && page.backend.rotaryTouchSensVisible
                from: 0; to: 40
                value: page.backend !== null ? page.backend.touchSensitivityDriver.networkValue : 0
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30
                Button {
                    objectName: "Calibrate Fader Motors Next Button"
                    visible: page.backend !== null && page.backend.buttonMotorFadersNextVisible
                    width: 160; height: 56
                    text: page.backend !== null ? page.backend.buttonFadersNextText : ""
                    onClicked: page.backend.buttonMotorFadersNextTouched()
                }
                Button {
                    objectName: "Calibrate Fader Touch Next Button"
                    visible: page.backend !== null && page.backend.buttonTouchFadersNextVisible
                    width: 160; height: 56
                    text: page.backend !== null ? page.backend.buttonFadersNextText : ""
                    onClicked: page.backend.buttonTouchFadersNextTouched()
                }
                Button {
                    objectName: "Calibrate Cancel Button"
                    visible: page.backend !== null && page.backend.buttonCancelVisible
                    width: 160; height: 56
                    text: "Cancel"
                    onClicked: page.backend.buttonCancelTouched()
                }
            }

            Label {
                objectName: "Calibrate Touchscreen Text"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.backend !== null && page.backend.textTouchscreenVisible
                text: page.backend !== null ? page.backend.textTouchscreenText : ""
                color: "#d0d8e0"
                font.pixelSize: 18
            }
        }
    }
}
