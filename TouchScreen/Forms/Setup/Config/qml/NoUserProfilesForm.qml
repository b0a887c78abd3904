import QtQuick 2.15
import QtQuick.Controls 2.15

// The Config tab's "User Profiles" page while the editor runs offline: the profiles are a console's,
// so the page holds its title and says so and reads no back end.
Rectangle {
    objectName: "noUserProfilesForm"
    color: "#1c2228"
    border.color: "#3a4450"

    Label {
        objectName: "noUserProfilesTitle"
        x: 16
        y: 12
        text: "User Profiles"
        color: "#ffffff"
        font.pixelSize: 22
    }

    Label {
        objectName: "noUserProfilesNote"
        x: 16
        y: 56
        width: parent.width - 32
        wrapMode: Text.WordWrap
        text: "The user profiles are the console's: connect to a console to see and change them."
        color: "#d0d8e0"
        font.pixelSize: 16
    }
}
