#include "diver/DivingBoard.h"

#include "core/SomeUtils.h"
#include "diver/LaunchVolume.h"
#include "engine/animation/Animator.h"
#include "engine/physics/HingeJoint.h"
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
    if (_rungDown) SetDamper(_swingDamper);
    _rungDown = false;
    _springing = false;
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
    _springing = true;
    _stillSteps = 0;
    _springSteps = 0;
}

// Left to ring, the board would swing for seconds and stay awake through the whole flight,
// stepped and solved for nothing: once the diver is thrown its spring is damped hard, and once
// it has settled its segments sleep.
void DivingBoard::FixedUpdate() {
    if (!_springing) return;
    // A diver still on the board (held, or thrown too weakly to leave) gets the whole spring.
    const bool thrown = _launchVolume.Get() == nullptr || !_launchVolume->Occupied();
    if (++_springSteps >= kThrowSteps && thrown && !_rungDown) {
        _swingDamper = SetDamper(kRingDownDamper);
        _rungDown = true;
    }
    if (!_rungDown) return;
    bool still = true;
    for (const Handle<Rigidbody>& handle : _rigidbodys) {
        const Rigidbody* body = handle.Get();
        if (body == nullptr) continue;
        if (glm::length(body->Velocity()) > kRestSpeed || glm::length(body->AngularVelocity()) > kRestSpin) still = false;
    }
    _stillSteps = still ? _stillSteps + 1 : 0;
    if (_stillSteps < kRestSteps) return;
    for (const Handle<Rigidbody>& handle : _rigidbodys) {
        if (Rigidbody* body = handle.Get()) body->Sleep();
    }
    _springing = false;
}

float DivingBoard::SetDamper(float damper) {
    float previous = damper;
    for (const Handle<Rigidbody>& handle : _rigidbodys) {
        HingeJoint* joint = handle.Get() != nullptr ? handle.Get()->GetGameObject().GetComponent<HingeJoint>() : nullptr;
        if (joint == nullptr) continue;
        JointSpring spring = joint->Spring();
        previous = spring.damper;
        spring.damper = damper;
        joint->SetSpring(spring);
    }
    return previous;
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
    _launchVolume = HandleOf(parts.launchVolume);
}

void DivingBoard::RemapReferences(const CloneMap& map) {
    _animator = HandleOf(map.Map(_animator.Get()));
    for (Handle<Rigidbody>& body : _rigidbodys) body = HandleOf(map.Map(body.Get()));
    _meter = HandleOf(map.Map(_meter.Get()));
    _launchVolume = HandleOf(map.Map(_launchVolume.Get()));
}

}  // namespace plunge
