#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace plunge::test {

// A component that writes "<tag>.<Hook>" into a shared log, with optional actions to run inside
// a hook, so tests can pin the order of hooks and what a hook may do.
class HookLog : public Component {
public:
    HookLog(std::vector<std::string>& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}

    std::function<void(HookLog&)> onAwake;
    std::function<void(HookLog&)> onStart;
    std::function<void(HookLog&)> onUpdate;

    const std::string& Tag() const { return _tag; }

protected:
    void Awake() override {
        Write("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override {
        Write("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { _log->push_back(_tag + "." + hook); }

    std::vector<std::string>* _log;
    std::string _tag;
};

}  // namespace plunge::test
