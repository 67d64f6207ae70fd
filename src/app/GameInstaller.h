#pragma once

namespace plunge {

class Container;
class World;

// The scene installer: binds the five plain services, each as its class, its interfaces and a
// single instance, in the order GameManager, GameSettings, ResourceManager, DataManager,
// PlayOptions, then GameManager's links to the scene and the hub above core. Binds the World too
// when nobody has, since GameManager records into its trace.
class GameInstaller {
public:
    struct Settings {};

    static void InstallBindings(Container& container, World& world);
};

}  // namespace plunge
