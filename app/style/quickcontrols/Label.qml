// The client's label: TextPrimaryBrush, links in the accent.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvex.Style as Q

T.Label {
    color: Q.Theme.TextPrimaryBrush
    linkColor: Q.Theme.AccentBrush
}
