#pragma once

// Where a page's content starts, as the page tests and the journeys measure
// it: whatever shows under the header must not push the content down.

#include <QtCore/QPointF>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvex::Testing {

// The top (in the window) of the first shown item after the page's header
// among its siblings; fails the test when nothing shows there.
inline double ContentTop(const QQuickItem* header)
{
    if (header == nullptr || header->parentItem() == nullptr) {
        return -1;
    }
    const auto siblings = header->parentItem()->childItems();
    for (auto at = std::find(siblings.begin(), siblings.end(), header) + 1; at < siblings.end(); ++at) {
        if ((*at)->isVisible() && (*at)->height() > 0) {
            return (*at)->mapToScene(QPointF(0, 0)).y();
        }
    }
    ADD_FAILURE() << "nothing under the header";
    return -1;
}

} // namespace Quorvex::Testing
