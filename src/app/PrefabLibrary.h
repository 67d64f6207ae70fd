#pragma once

#include "app/SettingsFile.h"
#include "core/ResourceManager.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace plunge {

class Prefab;
class Scene;

// The stored assets by name: the scene builder registers each prefab it makes, and the
// settings file picks them by name for ResourceManager::Settings.
class PrefabLibrary {
public:
    PrefabLibrary();
    ~PrefabLibrary();

    // A new, empty prefab registered as `name` (replacing one of that name).
    Prefab& Create(Scene& scene, const std::string& name);
    // A prefab built elsewhere, registered as `name` (replacing one of that name).
    Prefab& Add(const std::string& name, Prefab prefab);
    const Prefab* Find(std::string_view name) const;

    // The record for `names`; throws a DataFileError naming the first field whose prefab is
    // not registered.
    ResourceManager::Settings Resolve(const SettingsFile::ResourceNames& names) const;

private:
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> _prefabs;
};

}  // namespace plunge
