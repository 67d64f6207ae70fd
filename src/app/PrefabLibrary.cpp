/*
 * Keeps prefabs by name and turns the names in a settings file into pointers to them. Each prefab
 * has its own heap allocation, so its address stays the same while other names are added. Resolve
 * hands out raw pointers that the library still owns: they must not be used after the library is
 * gone or after a prefab they point to is replaced.
 */
#include "app/PrefabLibrary.h"

#include "app/DataFileError.h"
#include "engine/scene/Prefab.h"

namespace plunge {

// Defined here, where Prefab is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete one.
PrefabLibrary::PrefabLibrary() = default;
PrefabLibrary::~PrefabLibrary() = default;

Prefab& PrefabLibrary::Create(Scene& scene, const std::string& name) {
    auto& slot = _prefabs[name];
    // A prefab already held under this name is destroyed by the assignment, so earlier references
    // to it become invalid.
    slot = std::make_unique<Prefab>(scene, name);
    return *slot;
}

Prefab& PrefabLibrary::Add(const std::string& name, Prefab prefab) {
    auto& slot = _prefabs[name];
    slot = std::make_unique<Prefab>(std::move(prefab));
    return *slot;
}

const Prefab* PrefabLibrary::Find(std::string_view name) const {
    auto it = _prefabs.find(name);
    return it == _prefabs.end() ? nullptr : it->second.get();
}

ResourceManager::Settings PrefabLibrary::Resolve(const SettingsFile::ResourceNames& names) const {
    auto pick = [this](const std::string& name, const char* field) {
        const Prefab* prefab = Find(name);
        if (prefab == nullptr) {
            throw DataFileError(std::string(SettingsFile::kFileName) + ": resources." + field + ": expected the name of a built prefab, '" +
                                name + "' is none");
        }
        return prefab;
    };
    ResourceManager::Settings settings;
    settings.divingBoardPrefab = pick(names.divingBoardPrefab, "divingBoardPrefab");
    settings.playerPrefab = pick(names.playerPrefab, "playerPrefab");
    settings.successParticlePrefab = pick(names.successParticlePrefab, "successParticlePrefab");
    settings.jumpParticle = pick(names.jumpParticle, "jumpParticle");
    settings.flipTextPrefab = pick(names.flipTextPrefab, "flipTextPrefab");
    settings.flipImagePrefab = pick(names.flipImagePrefab, "flipImagePrefab");
    settings.gaugeParticle = pick(names.gaugeParticle, "gaugeParticle");
    settings.amazingParticle = pick(names.amazingParticle, "amazingParticle");
    return settings;
}

}  // namespace plunge
