/*
 * Changing and Changed pass the name, a direction flag and a factory lambda to one registry, which
 * looks the name up under a lock and calls the factory only on a miss.
 */
#include "app/viewmodels/PropertyEventArgs.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Quorvex {

namespace {

class ArgsRegistry final {
public:
    // The factory is passed in because the constructor is private: a lambda inside a
    // PropertyEventArgs member may call it, this class and std::make_unique may not.
    const PropertyEventArgs& Get(std::string_view name, bool changing, PropertyEventArgs* (*make)(QString, bool))
    {
        // Held from lookup to insertion, so two threads asking for the same new name cannot both
        // build it.
        const std::lock_guard lock(mutex_);
        auto& table = changing ? changing_ : changed_;
        // The transparent std::less<> compares the string_view directly, so a hit builds no
        // std::string.
        if (auto it = table.find(name); it != table.end()) {
            return *it->second;
        }
        auto made = std::unique_ptr<PropertyEventArgs>(
            make(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), changing));
        auto& stored = table.emplace(std::string(name), std::move(made)).first->second;
        return *stored;
    }

private:
    std::mutex mutex_;
    // Node-based: references handed out stay valid while new names arrive.
    std::map<std::string, std::unique_ptr<PropertyEventArgs>, std::less<>> changing_;
    std::map<std::string, std::unique_ptr<PropertyEventArgs>, std::less<>> changed_;
};

ArgsRegistry& Registry()
{
    static ArgsRegistry registry;
    return registry;
}

} // namespace

const PropertyEventArgs& PropertyEventArgs::Changing(std::string_view propertyName)
{
    return Registry().Get(propertyName, true,
                          [](QString name, bool changing) { return new PropertyEventArgs(std::move(name), changing); });
}

const PropertyEventArgs& PropertyEventArgs::Changed(std::string_view propertyName)
{
    return Registry().Get(propertyName, false,
                          [](QString name, bool changing) { return new PropertyEventArgs(std::move(name), changing); });
}

} // namespace Quorvex
