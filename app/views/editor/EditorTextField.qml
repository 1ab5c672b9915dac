pragma ComponentBehavior: Bound
// EditorTextField: a one-line text box of the profile editor, filling its
// place in the layout.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

TextField {
    font.pixelSize: 13
    Layout.fillWidth: true
}
