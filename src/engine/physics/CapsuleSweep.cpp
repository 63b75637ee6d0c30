#include "engine/physics/CapsuleSweep.h"

#include <algorithm>
#include <cmath>

namespace engine::sweep {

namespace {

V3 ClosestOnSegment(V3 p, V3 a, V3 b) {
  const V3 ab = b - a;
  const double abab = Dot(ab, ab);
  const double s = abab > 0 ? std::clamp(Dot(p - a, ab) / abab, 0.0, 1.0) : 0.0;
  return a + ab * s;
}

void KeepEarlier(std::optional<Meet>& best, const std::optional<Meet>& other) {
  if (other && (!best || other->t < best->t)) best = other;
}

// The first root in [0, 1] of |w + t·d|² = r², for a w farther than r.
std::optional<double> PointBall(V3 w, V3 d, double r) {
  const double dd = Dot(d, d);
  const double b = Dot(w, d);
  const double c = Dot(w, w) - r * r;
  if (b >= 0 || dd == 0) return std::nullopt;
  const double disc = b * b - dd * c;
  if (disc < 0) return std::nullopt;
  const double t = (-b - std::sqrt(disc)) / dd;
  if (t > 1) return std::nullopt;
  return std::max(t, 0.0);
}

// The first fraction in [0, 1] at which the point o + t·d comes within the
// radius of the side of the cylinder round a segment a–b (its ends are the
// balls there), from ab·ab, d·d, ab·d, ab·oa, d·oa and oa·oa, oa = o - a.
std::optional<double> PointSide(double abab, double dd, double abd, double aboa, double doa, double oaoa,
                                double radius) {
  if (!(abab > 0 && dd > 0)) return std::nullopt;
  const double k2 = abab * dd - abd * abd;
  const double k1 = abab * doa - aboa * abd;
  const double k0 = abab * oaoa - aboa * aboa - radius * radius * abab;
  if (!(k2 > 1e-12 * abab * dd && k0 > 0 && k1 < 0)) return std::nullopt;
  const double disc = k1 * k1 - k2 * k0;
  if (disc < 0) return std::nullopt;
  const double side = (-k1 - std::sqrt(disc)) / k2;
  const double along = aboa + side * abd;
  if (side <= 1 && along > 0 && along < abab) return std::max(side, 0.0);
  return std::nullopt;
}

V3 Clamp(V3 p, V3 half) {
  return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y), std::clamp(p.z, -half.z, half.z)};
}

}  // namespace

std::optional<Meet> PointSegment(V3 o, V3 d, V3 a, V3 b, double radius) {
  const V3 near = ClosestOnSegment(o, a, b);
  if (Dot(o - near, o - near) <= radius * radius) return Meet{0, o - near};
  std::optional<double> t;
  auto keep = [&t](std::optional<double> other) {
    if (other && (!t || *other < *t)) t = other;
  };
  keep(PointBall(o - a, d, radius));
  keep(PointBall(o - b, d, radius));
  const V3 ab = b - a, oa = o - a;
  keep(PointSide(Dot(ab, ab), Dot(d, d), Dot(ab, d), Dot(ab, oa), Dot(d, oa), Dot(oa, oa), radius));
  if (!t) return std::nullopt;
  const V3 p = o + d * *t;
  return Meet{*t, p - ClosestOnSegment(p, a, b)};
}

std::optional<Meet> PointPost(V3 o, V3 d, double x, double z, double lo, double hi, double radius) {
  const double h = hi - lo, hh = h * h;
  const auto closest = [&](const V3& p) {
    const double s = hh > 0 ? std::clamp((p.y - lo) * h / hh, 0.0, 1.0) : 0.0;
    return V3{x, lo + h * s, z};
  };
  const V3 near = closest(o);
  if (Dot(o - near, o - near) <= radius * radius) return Meet{0, o - near};
  std::optional<double> t;
  auto keep = [&t](std::optional<double> other) {
    if (other && (!t || *other < *t)) t = other;
  };
  const V3 oa{o.x - x, o.y - lo, o.z - z};
  keep(PointBall(oa, d, radius));
  keep(PointBall(V3{o.x - x, o.y - hi, o.z - z}, d, radius));
  keep(PointSide(hh, Dot(d, d), h * d.y, h * oa.y, Dot(d, oa), Dot(oa, oa), radius));
  if (!t) return std::nullopt;
  const V3 p = o + d * *t;
  return Meet{*t, p - closest(p)};
}

std::optional<Meet> PointBox(V3 o, V3 d, V3 half, double radius) {
  const V3 near = Clamp(o, half);
  const V3 out = o - near;
  if (Dot(out, out) <= radius * radius) {
    if (Dot(out, out) > 0) return Meet{0, out};
    // Inside the box itself: out through the nearest face.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (half[i] - std::fabs(o[i]) < half[axis] - std::fabs(o[axis])) axis = i;
    V3 n;
    n[axis] = o[axis] < 0 ? -1 : 1;
    return Meet{0, n};
  }
  // Into the box grown by the radius, then, where that entry lies beside an
  // edge or a corner of the box, onto the rounded edges there.
  double enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const double reach = half[i] + radius;
    if (std::fabs(d[i]) < 1e-300) {
      if (std::fabs(o[i]) > reach) return std::nullopt;
      continue;
    }
    double t1 = (-reach - o[i]) / d[i], t2 = (reach - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  const V3 p = o + d * enter;
  int outside = 0;
  V3 corner;
  for (int i = 0; i < 3; ++i) {
    corner[i] = p[i] < 0 ? -half[i] : half[i];
    if (std::fabs(p[i]) > half[i]) ++outside;
  }
  if (outside <= 1) return Meet{enter, p - Clamp(p, half)};
  std::optional<Meet> best;
  for (int k = 0; k < 3; ++k) {
    // The edges along k that touch the region the entry lies in.
    if (outside == 2 && std::fabs(p[k]) > half[k]) continue;
    V3 a = corner, b = corner;
    a[k] = -half[k];
    b[k] = half[k];
    KeepEarlier(best, PointSegment(o, d, a, b, radius));
  }
  return best;
}

std::optional<Meet> PointParallelogram(V3 o, V3 d, V3 c, V3 A, V3 B, double radius) {
  const V3 n = Cross(A, B);
  const double nn = Dot(n, n), AA = Dot(A, A), BB = Dot(B, B), AB = Dot(A, B);
  if (nn <= 1e-12 * AA * BB || AA == 0 || BB == 0) {
    const V3 l = A + B * (AB >= 0 ? 1.0 : -1.0);
    return PointSegment(o, d, c - l, c + l, radius);
  }
  // Where a point lies in the parallelogram's own coordinates.
  const double det = AA * BB - AB * AB;
  auto inside = [&](V3 p) {
    const V3 w = p - c;
    const double wa = Dot(w, A), wb = Dot(w, B);
    const double alpha = (wa * BB - wb * AB) / det, beta = (wb * AA - wa * AB) / det;
    return std::fabs(alpha) <= 1 && std::fabs(beta) <= 1;
  };
  const V3 edges[4][2] = {{c + A - B, c + A + B}, {c - A - B, c - A + B}, {c - A + B, c + A + B},
                          {c - A - B, c + A - B}};
  const double length = std::sqrt(nn);
  const double height = Dot(o - c, n) / length;
  if (std::fabs(height) <= radius && inside(o - n * (height / length))) return Meet{0, n * (height < 0 ? -1.0 : 1.0)};
  std::optional<Meet> best;
  for (const auto& edge : edges) {
    const std::optional<Meet> m = PointSegment(o, d, edge[0], edge[1], radius);
    if (m && m->t == 0) return m;
    KeepEarlier(best, m);
  }
  // Onto one of its two faces, from the side the point starts on.
  const double side = height < 0 ? -1.0 : 1.0;
  const double closing = -Dot(d, n) / length * side;
  if (height != 0 && closing > 0) {
    const double t = (std::fabs(height) - radius) / closing;
    if (t >= 0 && t <= 1 && (!best || t < best->t) && inside(o + d * t)) best = Meet{t, n * side};
  }
  return best;
}

std::optional<Meet> CapsuleBox(V3 o, V3 d, V3 up, double halfAxis, V3 half, double radius) {
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    if (std::fabs(up[i]) > 1e-7 || std::fabs(up[j]) > 1e-7) continue;
    // Along a box axis the capsule's axis only stretches the box.
    V3 stretched = half;
    stretched[k] += halfAxis;
    return PointBox(o, d, stretched, radius);
  }
  if (halfAxis == 0) return PointBox(o, d, half, radius);
  // The capsule first meets the box with one of its ends, or with its side
  // against one of the box's edges (a face alone meets it only where an end
  // or an edge meets it too).
  const V3 axis = up * halfAxis;
  std::optional<Meet> best = PointBox(o + axis, d, half, radius);
  if (best && best->t == 0) return best;
  KeepEarlier(best, PointBox(o - axis, d, half, radius));
  for (int k = 0; k < 3 && !(best && best->t == 0); ++k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    V3 along;
    along[k] = half[k];
    for (int s = 0; s < 4; ++s) {
      V3 mid;
      mid[i] = s & 1 ? half[i] : -half[i];
      mid[j] = s & 2 ? half[j] : -half[j];
      KeepEarlier(best, PointParallelogram(o, d, mid, along, axis, radius));
    }
  }
  return best;
}

double SegmentSegment(V3 p1, V3 q1, V3 p2, V3 q2, V3& near1, V3& near2) {
  const V3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  double s = 0, t = 0;
  if (a <= 1e-300 && e <= 1e-300) {
    // Both are points.
  } else if (a <= 1e-300) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = Dot(d1, r);
    if (e <= 1e-300) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = Dot(d1, d2), denom = a * e - b * b;
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  near1 = p1 + d1 * s;
  near2 = p2 + d2 * t;
  const V3 apart = near1 - near2;
  return std::sqrt(Dot(apart, apart));
}

}  // namespace engine::sweep
