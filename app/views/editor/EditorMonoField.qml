pragma ComponentBehavior: Bound
// EditorMonoField: a one-line text box of the profile editor in the
// monospace font, for patterns and templates.
import QtQuick
import QtQuick.Layouts
import Quorvex

MonospaceTextField {
    Layout.fillWidth: true
}
