/*
 * Builds the springboard as a prefab: a row of box segments chained by sprung hinges, the animator
 * that curls them, a trigger box under the tip and a height label. One pose calculation lays out
 * the segments and also gives the bend's first keys, so the animation starts exactly where the
 * bodies rest. The segments begin kinematic; DivingBoard, which gets the parts last, plays the
 * bend and then frees them to spring.
 */
#include "diver/BoardPrefab.h"

#include "diver/DivingBoard.h"
#include "diver/LaunchVolume.h"
#include "diver/PhysicsLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Prefab.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace plunge {

namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kSegmentSize{0.9f, 0.15f, BoardPrefab::kSegmentLength};
constexpr float kSegmentMass = 1.0f;
constexpr JointSpring kSpring{1500.0f, 20.0f, 0.0f};

// Names both the child object and its animation track, which must match for the bend to find the
// segment.
std::string SegmentName(int index) { return "Segment" + std::to_string(index); }

// Segment 0 is the tip, under the standing diver; the clamp lies behind the last.
// With every joint bent by `jointDegrees` the board curls down toward the tip.
struct SegmentPlace {
    glm::vec3 position;
    glm::quat rotation;
};

// Walks from the clamp to the tip, since each segment starts at the hinge where the one behind it
// ends. At 0 degrees the hinges lie at z = -3.55 and -1.55, and the tip ends at 0.45.
std::vector<SegmentPlace> Places(float jointDegrees) {
    const int count = BoardPrefab::kSegmentCount;
    std::vector<SegmentPlace> places(count);
    // The hinge line runs along the top surface, so a centre lies half a thickness, 0.075, below
    // it.
    const glm::vec3 toCentre(0.0f, -kSegmentSize.y * 0.5f, 0.0f);
    glm::vec3 hinge = BoardPrefab::kTipTop + glm::vec3(0.0f, 0.0f, -BoardPrefab::kSegmentLength * static_cast<float>(count));
    for (int i = count - 1; i >= 0; --i) {
        // Bends add up toward the tip: at 12 degrees a joint, segment 1 tilts 12 and segment 0
        // tilts 24, which drops the tip by about 0.42 + 0.81 = 1.23.
        const glm::quat rotation = glm::angleAxis(glm::radians(jointDegrees * static_cast<float>(count - i)), kRight);
        const glm::vec3 along = rotation * glm::vec3(0.0f, 0.0f, BoardPrefab::kSegmentLength);
        places[i] = {hinge + along * 0.5f + rotation * toCentre, rotation};
        hinge += along;
    }
    return places;
}

}  // namespace

std::shared_ptr<const AnimatorController> BoardPrefab::Controller() {
    AnimatorControllerDesc desc;
    desc.parameters = {{DivingBoard::kStartBendTrigger, AnimatorParameterType::Trigger, 0}};
    AnimatorLayerDesc layer;
    layer.name = "Base";
    layer.defaultState = "Rest";
    AnimatorStateDesc rest;
    rest.name = "Rest";
    layer.states.push_back(rest);
    AnimatorStateDesc bend;
    bend.name = "Bend";
    // GetBendPercent reads progress through this length as the power. ReleaseBending subtracts
    // that fraction from a time in seconds, which fits only while kBendTime is 1.
    bend.length = kBendTime;
    const std::vector<SegmentPlace> from = Places(0.0f);
    const std::vector<SegmentPlace> to = Places(kFullBendDegrees / static_cast<float>(kSegmentCount));
    for (int i = 0; i < kSegmentCount; ++i) {
        PoseTrack track;
        track.path = SegmentName(i);
        track.position = {{0.0f, from[i].position}, {kBendTime, to[i].position}};
        track.rotation = {{0.0f, from[i].rotation}, {kBendTime, to[i].rotation}};
        bend.tracks.push_back(std::move(track));
    }
    layer.states.push_back(bend);
    AnimatorTransitionDesc start;
    start.from = "Rest";
    start.to = "Bend";
    start.conditions.push_back({DivingBoard::kStartBendTrigger, AnimatorConditionMode::If, 0});
    layer.transitions.push_back(start);
    desc.layers.push_back(std::move(layer));
    return std::make_shared<const AnimatorController>(desc);
}

void BoardPrefab::Build(Prefab& prefab) {
    GameObject& root = prefab.Root();
    Animator& animator = root.AddComponent<Animator>(Controller());

    std::vector<Rigidbody*> segments;
    const std::vector<SegmentPlace> places = Places(0.0f);
    for (int i = 0; i < kSegmentCount; ++i) {
        GameObject& segment = prefab.AddChild(SegmentName(i));
        segment.SetLayer(PhysicsLayers::kBoard);
        segment.GetTransform().SetLocalPosition(places[i].position);
        Rigidbody& body = segment.AddComponent<Rigidbody>();
        body.SetMass(kSegmentMass);
        // Stays frozen until DivingBoard releases a bend, so the board does not sag beforehand.
        body.SetKinematic(true);
        segment.AddComponent<BoxCollider>(kSegmentSize);
        segments.push_back(&body);
    }
    // Each segment hangs from the one behind it; the last from the clamp.
    for (int i = 0; i < kSegmentCount; ++i) {
        // Needs a second loop: segment i links to i + 1, whose body must already exist.
        HingeJoint& joint = segments[i]->GetGameObject().AddComponent<HingeJoint>();
        joint.SetAxis(kRight);
        joint.SetAnchor(glm::vec3(0.0f, 0.0f, -kSegmentLength * 0.5f));
        joint.SetConnectedBody(i + 1 < kSegmentCount ? segments[i + 1] : nullptr);
        // DivingBoard saves a single damper and later restores it to all the joints, so they must
        // share one spring.
        joint.SetSpring(kSpring);
    }

    GameObject& launch = prefab.AddChild("LaunchVolume");
    launch.SetLayer(PhysicsLayers::kLaunchVolume);
    launch.GetTransform().SetLocalPosition(kLaunchVolumeCenter);
    launch.AddComponent<BoxCollider>(kLaunchVolumeSize).SetTrigger(true);
    LaunchVolume& volume = launch.AddComponent<LaunchVolume>();

    GameObject& meter = prefab.AddChild("Meter");
    meter.GetTransform().SetLocalPosition(kTipTop + glm::vec3(-1.0f, 0.4f, -kSegmentLength * kSegmentCount));
    TextLabel& label = meter.AddComponent<TextLabel>("0m");
    label.SetSize(0.6f);

    DivingBoard& board = root.AddComponent<DivingBoard>();
    board.SetParts({&animator, segments, &label, &volume});
}

}  // namespace plunge
