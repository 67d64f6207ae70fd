#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/World.h"

#include <string>
#include <vector>

namespace plunge::test {

// Writes "<name>.<event>:<other object>" for every physics event its object receives.
class EventRecorder : public Component, public PhysicsListener {
public:
    EventRecorder(std::vector<std::string>& log, std::string name) : _log(&log), _name(std::move(name)) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const Collision& collision) override { Write("contact", *collision.collider); }

private:
    void Write(const char* event, Collider& other) { _log->push_back(_name + "." + event + ":" + other.GetGameObject().name); }

    std::vector<std::string>* _log;
    std::string _name;
};

// A booted world with physics and helpers for small scenes. Fixed step 0.02 s, 1/60 s frames.
class PhysicsFixture {
public:
    PhysicsFixture() { world.Boot(); }

    GameObject& Object(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
        GameObject& object = world.GetScene().CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }
    // A static box (no body).
    GameObject& StaticBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject& object = Object(name, position);
        object.AddComponent<BoxCollider>(size).SetTrigger(trigger);
        return object;
    }
    // A 10 x 1 x 10 floor whose top is at y = 0.
    GameObject& Floor() { return StaticBox("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}); }
    GameObject& BoxBody(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject& object = Object(name, position);
        object.AddComponent<BoxCollider>(size);
        object.AddComponent<Rigidbody>();
        return object;
    }
    GameObject& SphereBody(const std::string& name, glm::vec3 position, float radius) {
        GameObject& object = Object(name, position);
        object.AddComponent<SphereCollider>(radius);
        object.AddComponent<Rigidbody>();
        return object;
    }
    void Record(GameObject& object) { object.AddComponent<EventRecorder>(log, object.name); }

    std::vector<std::string> log;  // outlives the world, whose teardown may still write
    World world;
    PhysicsWorld physics{world};
};

}  // namespace plunge::test
