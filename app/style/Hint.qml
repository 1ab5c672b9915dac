// Hint: explanatory text under a heading or a field: 13, TextMutedBrush,
// wrapping (give it a width, e.g. Layout.fillWidth: true).
//   text   (as in Text)
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Text {
    font.pixelSize: Units.fontSizeBody
    color: Theme.TextMutedBrush
    wrapMode: Text.Wrap
}
