#pragma once

#include <optional>

namespace engine::sweep {

// Double precision throughout: the roots below subtract nearly equal squares
// when a mover starts right against a surface.
struct V3 {
  double x = 0, y = 0, z = 0;

  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  friend V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
  friend V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
  friend double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  friend V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
};

// The first fraction of a motion at which a point comes within a radius of
// a shape, and the direction from the shape to the point there (not
// normalised; zero only where the point lies on the shape itself). A point
// already within reach at the start meets it at 0.
struct Meet {
  double t = 0;
  V3 normal;
};

// The point o + t·d, t in [0, 1], against the set of points within `radius`
// of: a segment a–b (a == b: a ball); a box of half extents `half` centred at
// the origin of the axes it is given in; the parallelogram c + αA + βB,
// α and β in [-1, 1].
std::optional<Meet> PointSegment(V3 o, V3 d, V3 a, V3 b, double radius);
std::optional<Meet> PointBox(V3 o, V3 d, V3 half, double radius);
std::optional<Meet> PointParallelogram(V3 o, V3 d, V3 c, V3 A, V3 B, double radius);

// PointSegment for the upright segment from (x, lo, z) to (x, hi, z), lo <=
// hi: the same arithmetic without the terms the segment's zero x and z make
// nothing of, so the same results, for the crowd's capsules against one
// another, at a fraction of the cost.
std::optional<Meet> PointPost(V3 o, V3 d, double x, double z, double lo, double hi, double radius);

// An upright capsule (centre o, its axis running `halfAxis` up and down, the
// vertical axis of the frame the arguments are in given as `up`) swept along
// d against a box of half extents `half` at the origin, rounded by `radius`
// in all (the capsule's own radius included). Exact for every turn of the
// box: the box stretched along a box axis when the capsule's axis is one,
// otherwise its ends and its edges met one by one.
std::optional<Meet> CapsuleBox(V3 o, V3 d, V3 up, double halfAxis, V3 half, double radius);

// The nearest points `near1` on p1–q1 and `near2` on p2–q2, and their distance.
double SegmentSegment(V3 p1, V3 q1, V3 p2, V3 q2, V3& near1, V3& near2);

}  // namespace engine::sweep
