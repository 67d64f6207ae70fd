#include "diver/DivingBoard.h"

#include "core/SomeUtils.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace plunge {

void DivingBoard::Initialize(Transform& parent, glm::vec3 pos) {
    Transform& transform = GetTransform();
    transform.SetParent(&parent, true);
    transform.SetLocalPosition(pos);
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _animator->SetEnabled(false);
    const int metres = static_cast<int>(std::trunc(transform.Position().y));
    _meter->SetText(std::to_string(metres) + "m");
}

void DivingBoard::StartBend() {
    SetBoardKinematic(true);
    _animator->SetEnabled(true);
    _animator->SetTrigger(kStartBendTrigger);
}

float DivingBoard::GetBendPercent() const {
    return std::clamp(_animator->GetCurrentStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

void DivingBoard::ReleaseBending() {
    const float p = GetBendPercent();
    if (p < kShortBend) {
        // A short press keeps bending a little before the board springs.
        SomeUtils::timer(*this, kShortPressRelease - p, [this] { Release(); });
        return;
    }
    Release();
}

void DivingBoard::Release() {
    SetBoardKinematic(false);
    _animator->SetEnabled(false);
}

void DivingBoard::SetBoardKinematic(bool isActive) {
    // Never a continuous mode on a kinematic body: mode first when freezing, last when releasing.
    for (const Handle<Rigidbody>& handle : _rigidbodys) {
        Rigidbody* body = handle.Get();
        if (body == nullptr) continue;
        if (isActive) {
            body->SetDetectionMode(CollisionDetectionMode::Discrete);
            body->SetKinematic(true);
        } else {
            body->SetKinematic(false);
            body->SetDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        }
    }
}

void DivingBoard::SetParts(const Parts& parts) {
    _animator = HandleOf(parts.animator);
    _rigidbodys.clear();
    for (Rigidbody* body : parts.rigidbodys) _rigidbodys.push_back(HandleOf(body));
    _meter = HandleOf(parts.meter);
}

void DivingBoard::RemapReferences(const CloneMap& map) {
    _animator = HandleOf(map.Map(_animator.Get()));
    for (Handle<Rigidbody>& body : _rigidbodys) body = HandleOf(map.Map(body.Get()));
    _meter = HandleOf(map.Map(_meter.Get()));
}

}  // namespace plunge
