#include "app/shell/MainViewBase.h"

#include <QtQuick/QQuickWindow>

#include "app/services/FileDialogs.h"

namespace Quorvex {

MainViewBase::MainViewBase(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void MainViewBase::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        OnHostAttached(value.window);
    }
}

void MainViewBase::OnHostAttached(QQuickWindow* window)
{
    // Leaving a window is no attachment: the owner stays (it is guarded and
    // becomes none by itself when that window goes away).
    if (window != nullptr) {
        FileDialogs::SetOwner(window);
    }
}

} // namespace Quorvex
