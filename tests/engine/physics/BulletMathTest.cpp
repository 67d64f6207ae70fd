#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>

namespace plunge::test {
namespace {

// libbullet's own calls reach the executable's maths functions (third_party/musl), not the C
// library's: a hinge's angle is atan2f inside libBulletDynamics, asked for an input where glibc's
// and musl's answers differ in the last bit.
TEST(BulletMath, BulletsOwnCallsGetMuslsAnswer) {
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, nullptr));
    btHingeConstraint hinge(body, btTransform::getIdentity());
    // The angle is atan2f of B's second basis column against A's x and y axes.
    btTransform turned = btTransform::getIdentity();
    volatile float y = -0x1.16ab0cp+0f;
    volatile float x = 0x1.49424p+1f;
    turned.getBasis()[0][1] = y;
    turned.getBasis()[1][1] = x;
    const float angle = hinge.getHingeAngle(btTransform::getIdentity(), turned);
    const float musl = -0x1.99ee7ep-2f;  // glibc gives -0x1.99ee7cp-2
    EXPECT_EQ(std::memcmp(&angle, &musl, sizeof angle), 0) << angle;
}

}  // namespace
}  // namespace plunge::test
