// ThemedPane: a transparent, unpadded pane whose palette follows the colour
// theme, so Qt's plain controls inside it (text fields, combo boxes, check
// boxes, tool tips) read well in light and dark themes. The main view puts
// the page host inside one; a view shown on its own can do the same.
//   default content   what to show (one child fills the pane when anchored)
import QtQuick
import QtQuick.Controls
import Quorvex

Pane {
    id: root

    function tint(c, a) {
        return Qt.rgba(c.r, c.g, c.b, a)
    }
    readonly property color surface: Theme.IsDark
        ? Qt.rgba(Theme.CardBackgroundBrush.ColorAt(0).r, Theme.CardBackgroundBrush.ColorAt(0).g,
                  Theme.CardBackgroundBrush.ColorAt(0).b, 1)
        : "#FFFFFF"

    padding: 0
    background: null

    palette.window: Theme.WindowBackgroundBrush
    palette.windowText: Theme.TextPrimaryBrush
    palette.base: surface
    palette.alternateBase: tint(Theme.TextPrimaryBrush, 0.04)
    palette.text: Theme.TextPrimaryBrush
    palette.placeholderText: Theme.TextMutedBrush
    palette.button: tint(Theme.TextPrimaryBrush, 0.06)
    palette.buttonText: Theme.TextPrimaryBrush
    palette.brightText: "#FFFFFF"
    palette.highlight: Theme.AccentBrush
    palette.highlightedText: "#FFFFFF"
    palette.light: tint(Theme.TextPrimaryBrush, 0.08)
    palette.midlight: tint(Theme.TextPrimaryBrush, 0.14)
    palette.mid: tint(Theme.TextPrimaryBrush, 0.28)
    palette.dark: Theme.TextSecondaryBrush
    palette.shadow: tint("#000000", 0.4)
    palette.link: Theme.AccentBrush
    palette.toolTipBase: Theme.IsDark ? "#1E293B" : "#0F172A"
    palette.toolTipText: "#F8FAFC"
}
