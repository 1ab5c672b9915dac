// PageTitle: a page's heading: 28, bold, TextPrimaryBrush.
//   text   (as in Text)
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Text {
    font.pixelSize: Units.fontSizePageTitle
    font.weight: Font.Bold
    color: Theme.TextPrimaryBrush
    elide: Text.ElideRight
}
