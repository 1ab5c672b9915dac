// AccentButton: the primary action of a page: AccentBrush background,
// AccentDarkBrush while under the pointer or pressed, white caption and
// icon in every state and theme. With an iconName it is an icon button
// (icon space, gap 8, caption); without one, a plain caption.
//   text, iconName, onClicked: as in IconButton
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

IconButton {
    accent: true
    showIconSlot: iconName.length > 0
}
