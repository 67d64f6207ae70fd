#include "engine/physics/bullet/ConvexOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace plunge {

bool ConvexOverlap(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b, const btTransform& placeB) {
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = placeB.getOrigin() - placeA.getOrigin();
    // The distance is between the shapes without their margins (a sphere is its centre).
    if (!btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, guess, results)) {
        return results.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return results.distance < a.getMargin() + b.getMargin();
}

}  // namespace plunge
