#pragma once

namespace plunge {

// Local: particles ride along with the system's object. World: once emitted they stay where
// the world puts them, whatever the object does.
enum class ParticleSimulationSpace { Local, World };

}  // namespace plunge
