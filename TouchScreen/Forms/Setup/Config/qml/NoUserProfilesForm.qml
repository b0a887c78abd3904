import QtQuick 2.15
import QtQuick.Controls 2.15

// The Config tab's "User Profiles" page while the editor runs offline: the profiles are a console's,
// so the page holds only its title and reads no back end.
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
}
