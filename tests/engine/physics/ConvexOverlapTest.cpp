/*
 * Compares ConvexOverlap with a reference verdict from Bullet's GJK solver over 4000 random
 * placements. Gjk gives both the verdict and its distance from flipping, which lets the test skip
 * near-touching cases where rounding could decide. The remaining cases are asked in both argument
 * orders, and a final count makes sure the draw was not one-sided.
 */
#include "engine/physics/bullet/ConvexOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace plunge::test {
namespace {

// GJK alone, as the reference: overlap, and how far the verdict is from flipping.
struct Reference {
    bool overlap;
    btScalar margin;
};
Reference Gjk(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b, const btTransform& placeB) {
    btGjkEpaSolver2::sResults results;
    // The solver measures between the shapes without their margins. When it finds no separation
    // there is no distance to use, so the case counts as overlap with a margin of 1, well above
    // the test's skip limit.
    if (!btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, placeB.getOrigin() - placeA.getOrigin(), results)) {
        return {true, 1.0f};
    }
    // Margins are taken off afterwards: cores 0.30 apart with margins summing to 0.34 give a gap
    // of -0.04, an overlap that is 0.04 from flipping.
    const btScalar gap = results.distance - (a.getMargin() + b.getMargin());
    return {gap < 0.0f, btFabs(gap)};
}

btTransform RandomPlace(std::mt19937& random, float reach) {
    std::uniform_real_distribution<float> offset(-reach, reach);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // The last component lies between 0.5 and 2.5, so the quaternion cannot have zero length when
    // it is normalized.
    btQuaternion turn(unit(random), unit(random), unit(random), unit(random) + 1.5f);
    turn.normalize();
    return btTransform(turn, btVector3(offset(random), offset(random), offset(random)));
}

TEST(ConvexOverlap, AgreesWithGjkForPartsAgainstBoxes) {
    btBoxShape box(btVector3(1.0f, 0.6f, 0.3f));
    btBoxShape bigBox(btVector3(3.0f, 2.0f, 3.0f));
    btSphereShape sphere(0.3f);
    btCapsuleShape capsule(0.15f, 0.5f);
    btBoxShape smallBox(btVector3(0.2f, 0.3f, 0.1f));
    const btConvexShape* volumes[] = {&box, &bigBox};
    const btConvexShape* parts[] = {&sphere, &capsule, &smallBox};
    std::mt19937 random(7);
    int checked = 0, overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const btConvexShape& volume = *volumes[i % 2];
        // Dividing by 2 first makes six consecutive cases cover all pairs of 2 volumes and 3
        // parts; i = 3, for example, is bigBox with the capsule.
        const btConvexShape& part = *parts[(i / 2) % 3];
        const btTransform placeVolume = RandomPlace(random, 1.0f);
        const btTransform placePart = RandomPlace(random, 4.0f);
        const Reference expected = Gjk(part, placePart, volume, placeVolume);
        if (expected.margin < 1e-3f) continue;  // touching: either verdict is fair
        ++checked;
        overlapping += expected.overlap;
        EXPECT_EQ(ConvexOverlap(part, placePart, volume, placeVolume), expected.overlap) << "case " << i;
        EXPECT_EQ(ConvexOverlap(volume, placeVolume, part, placePart), expected.overlap) << "case " << i;
    }
    // The draw covers both verdicts, deep and shallow.
    EXPECT_GT(overlapping, checked / 10);
    // With 3990 cases checked, the overlaps must number more than 399 and fewer than 3591. The
    // lower bound also fails if every case was skipped.
    EXPECT_LT(overlapping, checked * 9 / 10);
}

}  // namespace
}  // namespace plunge::test
