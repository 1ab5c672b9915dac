#pragma once

#include <future>
#include <memory>
#include <unordered_map>
#include <utility>

#include <QtCore/QCache>
#include <QtCore/QMutex>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>

namespace Quorvex {

// Images of the scene that items of one kind share, keyed by everything an
// image is made from: items of one size and look render theirs once. Scene
// graph updates may run on a render thread, one per window, so the cache is
// locked; images are handed out as implicitly shared copies, so an entry may
// be dropped while a texture still holds it. A change of theme changes the
// colours and with them the keys; the old entries age out.
// Key needs operator== and a qHash overload.
template <class Key> class ImageCache {
public:
    static ImageCache& Instance()
    {
        // Never deleted: a window may still render while static objects are torn down.
        static ImageCache* const cache = new ImageCache();
        return *cache;
    }

    template <class Render> QImage Get(const Key& key, const Render& render)
    {
        std::shared_future<QImage> pending;
        {
            const QMutexLocker lock(&mutex);
            if (const QImage* found = images.object(key)) {
                return *found;
            }
            if (const auto it = rendering.find(key); it != rendering.end()) {
                pending = it->second;
            }
        }
        if (pending.valid()) {
            return pending.get();
        }
        // Rendered unlocked, so that another window's update never waits on this one.
        QImage image = render();
        const QMutexLocker lock(&mutex);
        Insert(key, image);
        return image;
    }

    // The image when it is cached or being rendered (then waited for); a
    // null image otherwise, without rendering one.
    QImage Find(const Key& key)
    {
        std::shared_future<QImage> pending;
        {
            const QMutexLocker lock(&mutex);
            if (const QImage* found = images.object(key)) {
                return *found;
            }
            const auto it = rendering.find(key);
            if (it == rendering.end()) {
                return {};
            }
            pending = it->second;
        }
        return pending.get();
    }

    // Starts rendering an image in the background, unless it is cached or on
    // its way: it is rendered while the rest of the page is still being
    // created, and the first frame only picks it up.
    template <class Render> void Prefetch(const Key& key, Render render)
    {
        auto promise = std::make_shared<std::promise<QImage>>();
        {
            const QMutexLocker lock(&mutex);
            if (images.contains(key) || rendering.count(key) != 0) {
                return;
            }
            rendering.emplace(key, promise->get_future().share());
        }
        QThreadPool::globalInstance()->start([this, key, promise, render = std::move(render)] {
            QImage image = render();
            {
                const QMutexLocker lock(&mutex);
                Insert(key, image);
                rendering.erase(key);
            }
            promise->set_value(std::move(image));
        });
    }

private:
    // In KiB: room for the images of a few pages.
    static constexpr qsizetype CapacityKiB = 32 * 1024;

    struct KeyHash {
        size_t operator()(const Key& key) const { return qHash(key); }
    };

    ImageCache()
        : images(CapacityKiB)
    {
    }

    // With the lock held.
    void Insert(const Key& key, const QImage& image)
    {
        images.insert(key, new QImage(image), static_cast<qsizetype>(image.sizeInBytes() / 1024 + 1));
    }

    QMutex mutex;
    QCache<Key, QImage> images;
    // Images being rendered in the background, for whoever needs one before it is done.
    std::unordered_map<Key, std::shared_future<QImage>, KeyHash> rendering;
};

} // namespace Quorvex
