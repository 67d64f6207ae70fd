#pragma once

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

namespace plunge {

// Whether two placed convex shapes overlap: a bounding-sphere test against a box where that
// settles it, else one GJK distance query; no contact manifold.
bool ConvexOverlap(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b, const btTransform& placeB);

}  // namespace plunge
