// SectionTitle: the heading of a card: 17, bold, TextPrimaryBrush.
//   text   (as in Text)
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Text {
    font.pixelSize: Units.fontSizeSectionTitle
    font.weight: Font.Bold
    color: Theme.TextPrimaryBrush
    elide: Text.ElideRight
}
