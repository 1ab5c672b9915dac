// BusyBar: the moving bar of a BusySign, made when the sign first shows; it
// takes the width the sign gives it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

ProgressBar {
    objectName: "busyBar"
    indeterminate: true
}
