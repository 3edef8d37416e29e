/*
 * Simulates Rigidbody and Collider components with Bullet and carries poses both ways between it
 * and the scene's transforms. PhysicsStep first applies what game code changed, then runs one
 * Bullet step, writes the moved bodies back to their transforms and lists their contacts. Lengths
 * are multiplied by settings.worldScale on the way into Bullet and divided by it on the way out.
 * The pose last written is remembered per body, and a difference from it is how a move by game
 * code is noticed. So PoseForDrawing, which sets in-between poses, must be followed by
 * PoseAfterDrawing before the next step.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

// ---------------------------------------------------------------- conversions

namespace {
btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q)
{
    return Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized();
}

Vector3 Abs(const Vector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet's damping is the fraction of speed lost per second; ours is a rate, e^(-rate * t).
btScalar DampingFor(float perSecond)
{
    // Bullet multiplies a speed by (1 - damping)^t, which with this value is e^(-rate * t). A rate
    // of 0.5 gives about 0.39; a negative rate counts as 0.
    return 1 - std::exp(-std::max(0.0f, perSecond));
}

// Bullet's default margin (0.04) would round off small boxes; keep it a fraction of the box.
btScalar MarginFor(const btVector3& half)
{
    // A smallest half extent of 0.1 gives 0.02; from 0.2 up the margin stays at 0.04.
    return std::min<btScalar>(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()}));
}

bool SameScale(const Vector3& a, const Vector3& b)
{
    return a == b;
}

// A steady pull must not keep a resting body awake for ever: wake a sleeper, but leave the
// sleep countdown of an awake body running.
void WakeIfSleeping(btRigidBody& rigid)
{
    if (!rigid.isActive()) rigid.activate();
}
} // namespace

// ---------------------------------------------------------------- world state

struct PhysicsBody {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    // What Bullet collides: the one centred box itself when that is all the body has (Bullet
    // sweeps only convex shapes, so continuous detection needs it), the compound otherwise.
    btCollisionShape* shape = nullptr;
    // Owns the boxes that the compound points to, as a compound shape doesn't own its children;
    // BuildShape replaces them as a whole.
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btRigidBody> rigid;
    // The object's scale when the shape was built; a different one makes the next step build it
    // again.
    Vector3 builtScale;
    btScalar smallestHalfExtent = 0; // physics units; 0 without a box
    bool shapeDirty = false;
    bool inWorld = false;
    // The local pose this world last wrote to the transform; any other value was set by game code.
    Vector3 writtenLocalPosition;
    Quaternion writtenLocalRotation;
    // Interpolated bodies: the world pose before and after the last step (stepped: both known).
    Vector3 stepFromPosition, stepToPosition;
    Quaternion stepFromRotation, stepToRotation;
    bool stepped = false;
    bool posedForDrawing = false; // the transform shows a drawn pose, to be put back
};

namespace {
struct FixedCollider {
    Collider* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Vector3 builtScale;
    Vector3 lastPosition;
    Quaternion lastRotation;
};

// Bullet's default pools hold 4096 contact manifolds and collision algorithms (4 MiB) for worlds
// of thousands of bodies; a die, a camera body and the walls touch a handful at a time. Past
// the pool Bullet takes memory from the heap, so nothing is ever refused.
btDefaultCollisionConstructionInfo SmallPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}
} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Holds plain pointers to the members above it, so it must be declared after them and be
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Freed before the world, being declared after it, so the destructor takes the objects out of
    // the world first.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<FixedCollider> fixed;
    bool warnedPlaneOnBody = false;
};

PhysicsWorld::PhysicsWorld(Settings s) : settings(s), impl(std::make_unique<Impl>())
{
    // Written as a negation so that NaN is replaced as well.
    if (!(settings.worldScale > 0)) {
        Log::Warning("Physics world scale must be above 0; 1 is used");
        settings.worldScale = 1;
    }
    SetGravity(settings.gravity);
    SetDeactivationTime(settings.deactivationTime);
}

PhysicsWorld::~PhysicsWorld()
{
    // Bodies normally leave with their components; let any left behind know the world is gone.
    for (auto& b : impl->bodies) {
        if (b->inWorld) impl->world.removeRigidBody(b->rigid.get());
        b->owner->body = nullptr;
        b->owner->world = nullptr;
    }
    for (auto& f : impl->fixed) {
        impl->world.removeCollisionObject(f.object.get());
        f.owner->fixedIn = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current()
{
    Engine* engine = Engine::current();
    return engine ? engine->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g)
{
    settings.gravity = g;
    impl->world.setGravity(ToBt(g * settings.worldScale));
}

void PhysicsWorld::SetDeactivationTime(float seconds)
{
    settings.deactivationTime = std::max(0.0f, seconds);
    // Bullet keeps this one setting for all worlds; 0 there would mean "never sleep".
    gDeactivationTime = std::max(1e-4f, settings.deactivationTime);
}

size_t PhysicsWorld::bodyCount() const
{
    return impl->bodies.size();
}
size_t PhysicsWorld::fixedColliderCount() const
{
    return impl->fixed.size();
}

// ---------------------------------------------------------------- body shapes and settings

namespace {
std::vector<Collider*> CollidersOn(const GameObject& obj)
{
    std::vector<Collider*> all, on;
    obj.GetComponents<Collider>(all);
    for (auto* c : all)
        if (c->isActiveAndEnabled() && !c->isDestroyPending()) on.push_back(c);
    return on;
}

btTransform PoseOf(const Transform& t, float scale)
{
    return btTransform(ToBt(t.rotation()), ToBt(t.position() * scale));
}
} // namespace

// Just marks the body, so several changes between steps cost one rebuild, made in PhysicsStep.
void PhysicsWorld::ShapeChanged(PhysicsBody& body)
{
    body.shapeDirty = true;
}

// Rebuilds the body's compound from the colliders on its object, scaled as the object is now.
static void BuildShape(PhysicsBody& body, float worldScale, bool& warnedPlane)
{
    // The new shapes are built aside while the rigid body still uses the old ones. The caller must
    // run SettingsChanged afterwards, since inertia and sweeping depend on the result.
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    const Transform& t = body.owner->transform();
    Vector3 scale = t.lossyScale();
    body.smallestHalfExtent = 0;
    for (Collider* c : CollidersOn(body.owner->gameObject())) {
        ColliderShape s = c->shape();
        if (s.kind == ColliderShape::Kind::Plane) {
            if (!warnedPlane)
                Log::Warning("A plane collider can't move with a body; it is ignored there");
            warnedPlane = true;
            continue;
        }
        // Sizes take the scale without its sign, while the centre below keeps it, so a mirrored
        // object mirrors the offset. A half extent of 0.5 at scale 2 and world scale 10 gives 10.
        btVector3 half = ToBt(Vector3::Scale(Abs(s.halfExtents), Abs(scale)) * worldScale);
        half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(MarginFor(half));
        btTransform local(btQuaternion::getIdentity(),
                          ToBt(Vector3::Scale(s.center, scale) * worldScale));
        compound->addChildShape(local, box.get());
        btScalar smallest = std::min({half.x(), half.y(), half.z()});
        body.smallestHalfExtent =
            body.smallestHalfExtent == 0 ? smallest : std::min(body.smallestHalfExtent, smallest);
        parts.push_back(std::move(box));
    }
    body.builtScale = scale;
    body.shapeDirty = false;
    if (parts.empty()) {
        // A body without colliders moves but touches nothing.
        parts.push_back(std::make_unique<btEmptyShape>());
        body.shape = parts.front().get();
    } else if (parts.size() == 1 && compound->getChildTransform(0).getOrigin().isZero()) {
        body.shape = parts.front().get();
    } else {
        body.shape = compound.get();
    }
    // The rigid body takes the new shape before the moves below free the old compound and parts.
    if (body.rigid) body.rigid->setCollisionShape(body.shape);
    body.compound = std::move(compound);
    body.parts = std::move(parts);
}

// The first collider's surface stands for the whole body.
static PhysicsMaterial MaterialOf(const Rigidbody& owner)
{
    auto colliders = CollidersOn(owner.gameObject());
    return colliders.empty() ? PhysicsMaterial{} : colliders.front()->material();
}

// Passes the component's settings to Bullet. The body is out of the world meanwhile, because
// Bullet picks the collision group, the gravity and the list of moving bodies when a body is
// added. Needs a built shape.
void PhysicsWorld::SettingsChanged(PhysicsBody& body)
{
    Rigidbody& rb = *body.owner;
    btRigidBody& rigid = *body.rigid;
    const float s = settings.worldScale;
    const bool wasKinematic = rigid.isKinematicObject();
    if (body.inWorld) impl->world.removeRigidBody(&rigid);

    if (rb.isKinematic()) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 means immovable to Bullet: contacts don't push the body, while it still pushes
        // others.
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet works out a kinematic body's speed from its change of pose in each step, and
        // skips sleeping bodies there.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        // That speed is measured from the interpolation transform, so it must start at the present
        // pose or the first step would see a false jump.
        if (!wasKinematic) rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // The compound is asked because body.shape may be the empty shape, which can't give an
        // inertia. The fallback is mass * (1 + 1) / 12 = mass / 6 for a unit cube, times s * s:
        // mass 3 at world scale 2 gives 2.
        if (body.compound->getNumChildShapes() > 0)
            body.shape->calculateLocalInertia(rb.mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) *
                      (rb.mass() * s * s / 6); // a unit cube's, for a body without shape
        rigid.setMassProps(rb.mass(), inertia);
        if (wasKinematic) {
            // Leaving kinematic: start at rest where the transform put the body.
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rigid.clearForces();
        }
        // Forced, since setActivationState doesn't leave DISABLE_DEACTIVATION. It also means that
        // a settings change wakes a sleeping body.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    // Bullet keeps the world-space inertia from its last update, so new mass properties need it
    // worked out again.
    rigid.updateInertiaTensor();
    rigid.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
    // The linear threshold is a length per second and is scaled; the angular one has no length in
    // it and is not.
    rigid.setSleepingThresholds(rb.sleepLinearThreshold() * s, rb.sleepAngularThreshold());
    // A factor of 0 stops later pushes from turning the body; the line below takes away the spin
    // it already has.
    rigid.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    if (rb.freezeRotation()) rigid.setAngularVelocity(btVector3(0, 0, 0));

    bool sweep = rb.collisionDetectionMode() == CollisionDetectionMode::Continuous &&
                 body.smallestHalfExtent > 0;
    // 0 switches sweeping off. With a smallest half extent of 0.5, a step that moves the body more
    // than 0.5 is swept with a sphere of radius 0.4, which fits inside the box.
    rigid.setCcdMotionThreshold(sweep ? body.smallestHalfExtent : 0);
    rigid.setCcdSweptSphereRadius(sweep ? body.smallestHalfExtent * 0.8f : 0);

    PhysicsMaterial m = MaterialOf(rb);
    rigid.setFriction(m.friction);
    rigid.setRestitution(m.bounciness);

    // Comes last, because adding works out the body's weight from the mass set above.
    impl->world.addRigidBody(&rigid);
    body.inWorld = true;
}

// ---------------------------------------------------------------- adding and removing bodies

PhysicsBody* PhysicsWorld::AddBody(Rigidbody& owner)
{
    auto body = std::make_unique<PhysicsBody>();
    body->owner = &owner;
    BuildShape(*body, settings.worldScale, impl->warnedPlaneOnBody);
    btRigidBody::btRigidBodyConstructionInfo info(owner.mass(), nullptr, body->shape);
    body->rigid = std::make_unique<btRigidBody>(info);
    body->rigid->setUserPointer(&owner);
    btTransform pose = PoseOf(owner.transform(), settings.worldScale);
    // The pose goes in before SettingsChanged adds the body to the world, and the local pose is
    // noted so that the first step doesn't take it for a move by game code.
    body->rigid->setCenterOfMassTransform(pose);
    body->writtenLocalPosition = owner.transform().localPosition();
    body->writtenLocalRotation = owner.transform().localRotation();
    SettingsChanged(*body);
    body->rigid->setInterpolationWorldTransform(pose);
    impl->bodies.push_back(std::move(body));
    return impl->bodies.back().get();
}

// Frees the body, so the caller must let go of its pointer. One that isn't in the list is ignored.
void PhysicsWorld::RemoveBody(PhysicsBody* body)
{
    auto it = std::find_if(impl->bodies.begin(), impl->bodies.end(),
                           [&](auto& b) { return b.get() == body; });
    if (it == impl->bodies.end()) return;
    if ((*it)->inWorld) impl->world.removeRigidBody((*it)->rigid.get());
    impl->bodies.erase(it);
}

// ---------------------------------------------------------------- motion

Vector3 PhysicsWorld::Velocity(const PhysicsBody& b) const
{
    // Bullet keeps a speed for a moved kinematic body, but callers are told zero.
    if (b.rigid->isKinematicObject()) return {};
    return FromBt(b.rigid->getLinearVelocity()) / settings.worldScale;
}

void PhysicsWorld::SetVelocity(PhysicsBody& b, const Vector3& v)
{
    if (b.rigid->isKinematicObject()) return;
    b.rigid->setLinearVelocity(ToBt(v * settings.worldScale));
    // Setting zero doesn't wake a sleeper.
    if (v.sqrMagnitude() > 0) b.rigid->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const PhysicsBody& b) const
{
    if (b.rigid->isKinematicObject()) return {};
    return FromBt(b.rigid->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(PhysicsBody& b, const Vector3& w)
{
    // With rotation frozen, the angular factor would not stop a spin that is set directly.
    if (b.rigid->isKinematicObject() || b.owner->freezeRotation()) return;
    b.rigid->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) b.rigid->activate(true);
}

void PhysicsWorld::AddForce(PhysicsBody& b, const Vector3& force)
{
    if (b.rigid->isKinematicObject()) return;
    // Mass isn't scaled, so at world scale 10 a force of 3 on mass 1 becomes 30 and gives 3 world
    // units per second squared.
    b.rigid->applyCentralForce(ToBt(force * settings.worldScale));
    WakeIfSleeping(*b.rigid);
}

void PhysicsWorld::AddTorque(PhysicsBody& b, const Vector3& torque)
{
    if (b.rigid->isKinematicObject()) return;
    // Inertia grows with the square of the length scale, so torque does too.
    b.rigid->applyTorque(ToBt(torque * (settings.worldScale * settings.worldScale)));
    WakeIfSleeping(*b.rigid);
}

bool PhysicsWorld::IsSleeping(const PhysicsBody& b) const
{
    return b.rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(PhysicsBody& b)
{
    if (!b.rigid->isKinematicObject()) b.rigid->activate(true);
}

void PhysicsWorld::Sleep(PhysicsBody& b)
{
    if (b.rigid->isKinematicObject()) return;
    // Cleared first, so a body that wakes later starts at rest rather than with its old speed.
    b.rigid->setLinearVelocity(btVector3(0, 0, 0));
    b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    b.rigid->setActivationState(ISLAND_SLEEPING);
}

// ---------------------------------------------------------------- fixed colliders

static void BuildFixed(FixedCollider& f, float worldScale)
{
    const Transform& t = f.owner->transform();
    ColliderShape s = f.owner->shape();
    Vector3 scale = t.lossyScale();
    if (s.kind == ColliderShape::Kind::Plane) {
        Vector3 n = s.normal.normalized();
        // A normal of length zero becomes up. The constant 0 below puts the plane through the
        // object's origin; FixedPose turns and moves it from there.
        if (n.sqrMagnitude() == 0) n = Vector3::up();
        f.shape = std::make_unique<btStaticPlaneShape>(ToBt(n), 0);
    } else {
        btVector3 half = ToBt(Vector3::Scale(Abs(s.halfExtents), Abs(scale)) * worldScale);
        half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(MarginFor(half));
        f.shape = std::move(box);
    }
    f.builtScale = scale;
    // The old shape is freed by the assignments above, so the object must be given the new one
    // before Bullet looks at it again.
    f.object->setCollisionShape(f.shape.get());
    f.object->setFriction(f.owner->material().friction);
    f.object->setRestitution(f.owner->material().bounciness);
}

static btTransform FixedPose(const FixedCollider& f, float worldScale)
{
    const Transform& t = f.owner->transform();
    Quaternion rot = t.rotation();
    ColliderShape s = f.owner->shape();
    // A box's offset is built into the pose, as its shape is centred; a plane's centre is unused.
    Vector3 center = s.kind == ColliderShape::Kind::Box
                         ? rot * Vector3::Scale(s.center, t.lossyScale())
                         : Vector3{};
    return btTransform(ToBt(rot), ToBt((t.position() + center) * worldScale));
}

void PhysicsWorld::AddFixed(Collider& collider)
{
    FixedCollider f;
    f.owner = &collider;
    f.object = std::make_unique<btCollisionObject>();
    f.object->setUserPointer(&collider);
    BuildFixed(f, settings.worldScale);
    f.object->setWorldTransform(FixedPose(f, settings.worldScale));
    f.lastPosition = collider.transform().position();
    f.lastRotation = collider.transform().rotation();
    // The mask leaves out the static group, so fixed colliders aren't tested against each other or
    // against kinematic bodies, which Bullet adds to that group too.
    impl->world.addCollisionObject(f.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    collider.fixedIn = this;
    impl->fixed.push_back(std::move(f));
}

void PhysicsWorld::RemoveFixed(Collider& collider)
{
    auto it = std::find_if(impl->fixed.begin(), impl->fixed.end(),
                           [&](auto& f) { return f.owner == &collider; });
    if (it == impl->fixed.end()) return;
    impl->world.removeCollisionObject(it->object.get());
    impl->fixed.erase(it);
    collider.fixedIn = nullptr;
}

void PhysicsWorld::FixedShapeChanged(Collider& collider)
{
    collider.shapeDirty = true;
}

// ---------------------------------------------------------------- the step

FrameNeed PhysicsWorld::NextFrameNeed() const
{
    // Below this a body shows no motion at all (world units or radians per second).
    constexpr btScalar STILL = 1e-5f;
    for (const auto& b : impl->bodies) {
        const btRigidBody& rigid = *b->rigid;
        if (!b->inWorld || rigid.isStaticOrKinematicObject() || !rigid.isActive()) continue;
        if (rigid.getLinearVelocity().length2() > STILL * STILL ||
            rigid.getAngularVelocity().length2() > STILL * STILL)
            return FrameNeed::Now;
    }
    return FrameNeed::Rest;
}

void PhysicsWorld::PhysicsStepStarting()
{
    // Before FixedUpdate: a move game code makes in the step (a camera following the die) is
    // part of the step's motion.
    for (auto& b : impl->bodies) {
        if (!b->owner->interpolates()) continue;
        const Transform& t = b->owner->transform();
        b->stepFromPosition = t.position();
        b->stepFromRotation = t.rotation();
    }
}

// Poses a body between its last two step poses: from x = 1 to x = 2, a fraction of 0.25 draws it
// at 1.25. The flag set here has PoseAfterDrawing restore the pose the step wrote.
void PhysicsWorld::PoseForDrawing(float stepFraction)
{
    for (auto& b : impl->bodies) {
        Transform& t = b->owner->transform();
        // Moved by game code since the step, or not moved by it: drawn where it is.
        if (!b->stepped || !b->owner->interpolates() || b->rigid->isKinematicObject() ||
            t.localPosition() != b->writtenLocalPosition ||
            !(t.localRotation() == b->writtenLocalRotation) ||
            (b->stepFromPosition == b->stepToPosition && b->stepFromRotation == b->stepToRotation))
            continue;
        b->posedForDrawing = true;
        t.SetPosition(Vector3::Lerp(b->stepFromPosition, b->stepToPosition, stepFraction));
        t.SetRotation(Quaternion::Slerp(b->stepFromRotation, b->stepToRotation, stepFraction));
    }
}

// Puts back the local values the step wrote, so that the next step doesn't take the drawn pose for
// a move by game code and make the body jump there. Clearing the flag makes a second call do
// nothing.
void PhysicsWorld::PoseAfterDrawing()
{
    for (auto& b : impl->bodies)
        if (std::exchange(b->posedForDrawing, false))
            b->owner->transform().RestoreLocalPose(b->writtenLocalPosition,
                                                   b->writtenLocalRotation);
}

void PhysicsWorld::PhysicsStep(float stepSeconds)
{
    const float s = settings.worldScale;

    // Bodies take what game code changed since the last step
    for (auto& b : impl->bodies) {
        Rigidbody& rb = *b->owner;
        Transform& t = rb.transform();
        if (b->shapeDirty || !SameScale(b->builtScale, t.lossyScale())) {
            BuildShape(*b, s, impl->warnedPlaneOnBody);
            SettingsChanged(*b);
        }
        // A requested move is taken once and put into the transform first, so the code below
        // treats it like a move of the transform itself.
        if (rb.movePosition) t.SetPosition(*std::exchange(rb.movePosition, std::nullopt));
        if (rb.moveRotation) t.SetRotation(*std::exchange(rb.moveRotation, std::nullopt));
        btRigidBody& rigid = *b->rigid;
        if (rigid.isKinematicObject()) {
            // Set without touching the interpolation transform, so Bullet sees the distance from
            // the last pose as speed and pushes what is in the way.
            rigid.setWorldTransform(PoseOf(t, s));
        } else if (t.localPosition() != b->writtenLocalPosition ||
                   !(t.localRotation() == b->writtenLocalRotation)) {
            // Moved by game code: the body jumps there, keeping its velocities.
            rigid.setCenterOfMassTransform(PoseOf(t, s));
            rigid.activate(true);
        }
    }

    // Fixed colliders follow their transforms
    for (auto& f : impl->fixed) {
        const Transform& t = f.owner->transform();
        if (f.owner->shapeDirty || !SameScale(f.builtScale, t.lossyScale())) {
            f.owner->shapeDirty = false;
            BuildFixed(f, s);
        }
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (p != f.lastPosition || !(q == f.lastRotation)) {
            f.object->setWorldTransform(FixedPose(f, s));
            f.lastPosition = p;
            f.lastRotation = q;
        }
    }

    // One step of exactly the step length; Bullet clears the forces after it
    impl->world.stepSimulation(stepSeconds, 0, stepSeconds);
    ++steps;

    // Transforms follow the dynamic bodies
    for (auto& b : impl->bodies) {
        btRigidBody& rigid = *b->rigid;
        b->stepped = false;
        if (rigid.isKinematicObject()) continue;
        Transform& t = b->owner->transform();
        // A sleeping body's transform is left alone while its position is still what was written.
        if (rigid.getActivationState() != ISLAND_SLEEPING ||
            t.localPosition() != b->writtenLocalPosition) {
            const btTransform& pose = rigid.getWorldTransform();
            t.SetPosition(FromBt(pose.getOrigin()) / s);
            t.SetRotation(FromBt(pose.getRotation()));
        }
        // Read back from the transform, not taken from Bullet, so that rounding on the way through
        // doesn't look like a move by game code at the next step.
        b->writtenLocalPosition = t.localPosition();
        b->writtenLocalRotation = t.localRotation();
        if (b->owner->interpolates()) {
            b->stepToPosition = t.position();
            b->stepToRotation = t.rotation();
            b->stepped = true;
        }
    }

    // Bodies learn what they touched
    ReportContacts();
}

namespace {
GameObject* ObjectOf(const btCollisionObject* object)
{
    // The pointer's real type follows from the kind of object: AddBody stores a Rigidbody,
    // AddFixed a Collider.
    void* owner = object->getUserPointer();
    if (!owner) return nullptr;
    if (btRigidBody::upcast(object)) return &static_cast<Rigidbody*>(owner)->gameObject();
    return &static_cast<Collider*>(owner)->gameObject();
}

Rigidbody* BodyOf(const btCollisionObject* object)
{
    return btRigidBody::upcast(object) ? static_cast<Rigidbody*>(object->getUserPointer())
                                       : nullptr;
}
} // namespace

void PhysicsWorld::ReportContacts()
{
    // Cleared for every body, sleeping ones too, so a contact is kept until the next step and no
    // longer.
    for (auto& b : impl->bodies)
        b->owner->lastContacts.clear();
    const float s = settings.worldScale;
    btDispatcher& dispatcher = impl->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        // The push of a touch is what all its points pushed together.
        float impulse = 0;
        btVector3 point(0, 0, 0);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            impulse += p.getAppliedImpulse();
            point += p.getPositionWorldOnB();
        }
        // The mean of the points, so x = 1 and x = 3 give 2, turned back into world units.
        Vector3 at = FromBt(point / static_cast<btScalar>(manifold->getNumContacts())) / s;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* c = manifold->getBody1();
        // Both sides may be bodies, and then each gets an entry naming the other. An impulse is
        // mass times speed and just the speed is scaled: mass 1 stopped from 2 units per second at
        // world scale 10 shows 20 in Bullet and is reported as 2.
        if (Rigidbody* body = BodyOf(a))
            body->lastContacts.push_back({ObjectOf(c), impulse / s, at});
        if (Rigidbody* body = BodyOf(c))
            body->lastContacts.push_back({ObjectOf(a), impulse / s, at});
    }
}
