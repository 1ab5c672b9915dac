pragma ComponentBehavior: Bound
// EditorTextField: a one-line text box of the profile editor, filling its
// place in the layout.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

TextField {
    font.pixelSize: Units.fontSizeBody
    Layout.fillWidth: true
}
