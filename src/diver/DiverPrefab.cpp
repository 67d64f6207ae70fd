/*
 * Builds the diver as a prefab: a root with Player, a physical body with its limbs, and separate
 * fire and shadow objects. The limb table ties the halves together, giving each limb's name and
 * joint both to the collider objects and to the animation tracks that turn them. The animator
 * picks a pose from the PlayerState and FlipCount integers and starts in an idle dance. Build
 * creates the parts first and then links PlayerDisplay and Player to each other, since each needs
 * the other to exist.
 */
#include "diver/DiverPrefab.h"

#include "diver/CollisionChecker.h"
#include "diver/PhysicsLayers.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "diver/PlayerFire.h"
#include "diver/RagDollHandler.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace plunge {

namespace {

// The body's origin is its centre; the feet are kFeet below it.
constexpr float kFeet = -0.9f;

// The name serves as both child name and track path, so a limb and its animation cannot drift
// apart.
struct Limb {
    const char* name;
    glm::vec3 joint;  // where the limb hangs from, in the body's space
};
constexpr Limb kArmL{"ArmL", {-0.28f, 0.5f, 0.0f}};
constexpr Limb kArmR{"ArmR", {0.28f, 0.5f, 0.0f}};
constexpr Limb kLegL{"LegL", {-0.12f, -0.05f, 0.0f}};
constexpr Limb kLegR{"LegR", {0.12f, -0.05f, 0.0f}};

// A pose: the limbs' turns about the body's right axis, in degrees (negative swings forward).
struct Pose {
    float arms = 0.0f;
    float legs = 0.0f;
    float spreadArms = 0.0f;  // about the forward axis, outward
};

// The right-hand turn applies first: forward or back about X, then sideways about Z. For a hanging
// limb a negative first angle swings it to +Z, the front, and a positive second angle moves it
// toward +X. That is outward for the right arm only, so callers negate the angle for the left.
glm::quat Swing(float forwardDegrees, float outwardDegrees) {
    return glm::angleAxis(glm::radians(outwardDegrees), glm::vec3(0.0f, 0.0f, 1.0f)) *
           glm::angleAxis(glm::radians(forwardDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

PoseTrack Track(const Limb& limb, const std::vector<std::pair<float, glm::quat>>& keys) {
    PoseTrack track;
    track.path = limb.name;
    // One position key holds the limb at its joint, so poses only ever turn it.
    track.position.push_back({0.0f, limb.joint});
    for (const auto& [time, rotation] : keys) track.rotation.push_back({time, rotation});
    return track;
}

AnimatorStateDesc PoseState(std::string name, const Pose& pose) {
    AnimatorStateDesc state;
    state.name = std::move(name);
    // With a single key per track the pose is constant, whatever the length.
    state.length = 0.2f;
    state.tracks.push_back(Track(kArmL, {{0.0f, Swing(pose.arms, -pose.spreadArms)}}));
    state.tracks.push_back(Track(kArmR, {{0.0f, Swing(pose.arms, pose.spreadArms)}}));
    state.tracks.push_back(Track(kLegL, {{0.0f, Swing(pose.legs, 0.0f)}}));
    state.tracks.push_back(Track(kLegR, {{0.0f, Swing(pose.legs, 0.0f)}}));
    return state;
}

// An idle sway: arms out and back, `tempo` seconds a swing.
AnimatorStateDesc DanceState(int index, float tempo, float spread) {
    AnimatorStateDesc state;
    state.name = "dance_" + std::to_string(index);
    state.length = 2.0f * tempo;
    state.loop = true;
    // The first and last keys match, so the loop closes without a jump. With tempo 0.6 the keys
    // fall at 0, 0.6 and 1.2 seconds. The right arm runs half a cycle apart: it is spread while
    // the left is in, and the reverse.
    const std::vector<std::pair<float, glm::quat>> left{
        {0.0f, Swing(0.0f, -10.0f)}, {tempo, Swing(-20.0f, -spread)}, {2.0f * tempo, Swing(0.0f, -10.0f)}};
    const std::vector<std::pair<float, glm::quat>> right{
        {0.0f, Swing(-20.0f, spread)}, {tempo, Swing(0.0f, 10.0f)}, {2.0f * tempo, Swing(-20.0f, spread)}};
    state.tracks.push_back(Track(kArmL, left));
    state.tracks.push_back(Track(kArmR, right));
    state.tracks.push_back(Track(kLegL, {{0.0f, Swing(0.0f, 0.0f)}}));
    state.tracks.push_back(Track(kLegR, {{0.0f, Swing(0.0f, 0.0f)}}));
    return state;
}

// Compares PlayerState with the enum's numeric value, so code that sets the parameter must write
// the same cast.
AnimatorTransitionDesc OnPlayerState(const char* to, PlayerStates state) {
    AnimatorTransitionDesc transition;
    transition.to = to;
    transition.conditions.push_back({"PlayerState", AnimatorConditionMode::Equals, static_cast<int>(state)});
    return transition;
}

// Returns the checker rather than the object; callers go through GetGameObject to add the
// collider, whose shape differs by part.
CollisionChecker& AddPart(const Prefab& prefab, GameObject& body, const char* name, glm::vec3 position) {
    GameObject& part = prefab.AddChild(name, &body);
    part.SetLayer(PhysicsLayers::kDiverStand);
    part.GetTransform().SetLocalPosition(position);
    return part.AddComponent<CollisionChecker>();
}

// The object sits at the joint and only the collider is shifted down, so turning the object swings
// the whole limb about its shoulder or hip. An arm of 0.65 has its collider centre 0.325 below the
// joint.
void AddLimb(const Prefab& prefab, GameObject& body, const Limb& limb, float radius, float length) {
    CollisionChecker& checker = AddPart(prefab, body, limb.name, limb.joint);
    // The limb hangs down from its joint.
    checker.GetGameObject().AddComponent<CapsuleCollider>(radius, length).SetCenter(glm::vec3(0.0f, -length * 0.5f, 0.0f));
}

ParticleSystem& AddPushDown(const Prefab& prefab, GameObject& body) {
    GameObject& object = prefab.AddChild("PushDown", &body);
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f, kFeet, 0.0f));
    // Turns the local +Z axis to point straight up.
    object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.main.startLifetime = FloatRange(0.3f, 0.6f);
    particles.main.startSpeed = FloatRange(1.0f, 2.0f);
    particles.main.startSize = FloatRange(0.1f, 0.2f);
    particles.main.maxParticles = 64;
    // At 40 a second and at most 0.6 seconds of life, about 24 particles are alive at once, well
    // under the cap of 64.
    particles.emission.rateOverTime = 40.0f;
    particles.shape.radius = 0.3f;
    particles.shape.angle = 60.0f;
    return particles;
}

// Not parented to the body, unlike PushDown, so it does not follow the body by itself. It starts
// inactive, and no flames show until the object is activated.
PlayerFire& AddFire(const Prefab& prefab) {
    GameObject& object = prefab.AddChild("Fire");
    ParticleSystem& flames = object.AddComponent<ParticleSystem>();
    flames.main.startLifetime = FloatRange(0.2f, 0.4f);
    flames.main.startSpeed = FloatRange(0.5f, 1.5f);
    flames.main.startColor = glm::vec4(1.0f, 0.55f, 0.1f, 1.0f);
    flames.main.maxParticles = 128;
    flames.emission.rateOverTime = 120.0f;
    flames.shape.type = ParticleShapeType::Sphere;
    flames.shape.radius = 0.6f;
    flames.additive = true;
    PlayerFire& fire = object.AddComponent<PlayerFire>();
    object.SetActive(false);
    return fire;
}

SpriteRenderer& AddShadow(const Prefab& prefab) {
    GameObject& object = prefab.AddChild("Shadow");
    // Lies flat on the water.
    object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    SpriteRenderer& shadow = object.AddComponent<SpriteRenderer>("shadow");
    // Clear until the flight first lays it on the water: standing, it would hang where the asset
    // left it, under the board.
    shadow.SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    return shadow;
}

}  // namespace

std::shared_ptr<const AnimatorController> DiverPrefab::Controller() {
    AnimatorControllerDesc desc;
    desc.parameters = {{"PlayerState", AnimatorParameterType::Int, 0}, {"FlipCount", AnimatorParameterType::Int, 0}};
    AnimatorLayerDesc layer;
    layer.name = "Base";
    layer.defaultState = "dance_0";
    // The dance states must number kDanceCount, with indices from 0, because PlayerDisplay is
    // given that count.
    layer.states.push_back(DanceState(0, 0.6f, 35.0f));
    layer.states.push_back(DanceState(1, 0.4f, 60.0f));
    layer.states.push_back(DanceState(2, 0.8f, 80.0f));
    layer.states.push_back(PoseState("Crouch", {-40.0f, -35.0f, 10.0f}));
    layer.states.push_back(PoseState("Jump", {-170.0f, 0.0f, 15.0f}));
    // Arms-first: arms straight past the head, legs together.
    layer.states.push_back(PoseState("Dive", {180.0f, 0.0f, 0.0f}));
    // Tucked: knees to the chest, arms round the shins; tighter after two flips in a row.
    layer.states.push_back(PoseState("Roll", {-110.0f, -110.0f, 0.0f}));
    layer.states.push_back(PoseState("RollTight", {-135.0f, -135.0f, 0.0f}));
    layer.transitions.push_back(OnPlayerState("Crouch", PlayerStates::Crouch));
    layer.transitions.push_back(OnPlayerState("Jump", PlayerStates::Jump));
    layer.transitions.push_back(OnPlayerState("Dive", PlayerStates::Dive));
    AnimatorTransitionDesc roll = OnPlayerState("Roll", PlayerStates::Roll);
    // FlipCount is an integer, so Less 2 and Greater 1 split the rolls with no gap or overlap: 0
    // or 1 gives Roll, 2 or more gives RollTight.
    roll.conditions.push_back({"FlipCount", AnimatorConditionMode::Less, 2});
    layer.transitions.push_back(roll);
    AnimatorTransitionDesc tight = OnPlayerState("RollTight", PlayerStates::Roll);
    tight.conditions.push_back({"FlipCount", AnimatorConditionMode::Greater, 1});
    layer.transitions.push_back(tight);
    desc.layers.push_back(std::move(layer));
    return std::make_shared<const AnimatorController>(desc);
}

void DiverPrefab::Build(Prefab& prefab) {
    GameObject& root = prefab.Root();
    Player& player = root.AddComponent<Player>();

    GameObject& body = prefab.AddChild("Body");
    body.SetLayer(PhysicsLayers::kDiverBody);
    Rigidbody& rigidBody = body.AddComponent<Rigidbody>();
    // Contacts may push the body but cannot tip it over or spin it.
    rigidBody.SetConstraints(RigidbodyConstraints::FreezeRotation);
    rigidBody.SetMass(kMass);
    SphereCollider& playerCollider = body.AddComponent<SphereCollider>(0.35f);
    playerCollider.SetCenter(glm::vec3(0.0f, 0.2f, 0.0f));
    // kFeet is negative, so this is a height of 1.8: from the soles at -0.9 up to 0.9 about the
    // body's centre.
    CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>(0.3f, -2.0f * kFeet);
    SphereCollider& foot = body.AddComponent<SphereCollider>(0.15f);
    // Raised by its own radius to y = -0.75, so the sphere's lowest point is level with the soles.
    foot.SetCenter(glm::vec3(0.0f, kFeet + 0.15f, 0.0f));
    Animator& animator = body.AddComponent<Animator>(Controller());

    AddPart(prefab, body, "Head", glm::vec3(0.0f, 0.72f, 0.0f)).GetGameObject().AddComponent<SphereCollider>(0.15f);
    // Spans y from -0.05 to 0.55, so its bottom edge meets the leg joints.
    AddPart(prefab, body, "Torso", glm::vec3(0.0f, 0.25f, 0.0f))
        .GetGameObject()
        .AddComponent<BoxCollider>(glm::vec3(0.42f, 0.6f, 0.24f));
    AddLimb(prefab, body, kArmL, 0.06f, 0.65f);
    AddLimb(prefab, body, kArmR, 0.06f, 0.65f);
    // The legs stop short of the soles, so a body just off the board does not touch it.
    AddLimb(prefab, body, kLegL, 0.08f, 0.78f);
    AddLimb(prefab, body, kLegR, 0.08f, 0.78f);
    RagDollHandler& ragDoll = body.AddComponent<RagDollHandler>();
    ParticleSystem& pushDown = AddPushDown(prefab, body);

    PlayerDisplay& display = body.AddComponent<PlayerDisplay>();
    // The list is positional. playerCollider and foot have the same type, so swapping them would
    // still compile and quietly exchange their roles.
    display.SetParts({&rigidBody, &animator, kDanceCount, &pushDown, &playerCollider, &capsule, &foot, &ragDoll, &player});
    player.SetParts({&display, &AddFire(prefab), &AddShadow(prefab)});
}

}  // namespace plunge
