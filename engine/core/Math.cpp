/*
 * Composes and inverts the placements objects are laid out with, multiplying out the 3×3 part by
 * hand and deriving the translation from it.
 */
#include "engine/core/Math.hpp"

namespace engine {

// The child's map acts first, so its translation passes through this whole map: under a parent at
// x 10 with scale 2, a child at x 3 lands at 16.
Affine Affine::then(const Affine& c) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] =
                m[i * 3] * c.m[j] + m[i * 3 + 1] * c.m[3 + j] + m[i * 3 + 2] * c.m[6 + j];
    r.t = apply(c.t);
    return r;
}

Affine Affine::inverse() const {
    const float* a = m;
    float det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
                a[2] * (a[3] * a[7] - a[4] * a[6]);
    Affine r;
    if (det == 0.0f) return r;  // a zero scale has no inverse; identity keeps callers sane
    float inv = 1.0f / det;
    r.m[0] = (a[4] * a[8] - a[5] * a[7]) * inv;
    r.m[1] = (a[2] * a[7] - a[1] * a[8]) * inv;
    r.m[2] = (a[1] * a[5] - a[2] * a[4]) * inv;
    r.m[3] = (a[5] * a[6] - a[3] * a[8]) * inv;
    r.m[4] = (a[0] * a[8] - a[2] * a[6]) * inv;
    r.m[5] = (a[2] * a[3] - a[0] * a[5]) * inv;
    r.m[6] = (a[3] * a[7] - a[4] * a[6]) * inv;
    r.m[7] = (a[1] * a[6] - a[0] * a[7]) * inv;
    r.m[8] = (a[0] * a[4] - a[1] * a[3]) * inv;
    // Undoing Mv + t gives M⁻¹v − M⁻¹t, so this needs the finished linear part: scale 2 with t.x
    // 10 gives −5.
    Vec3 t2 = r.applyLinear(t);
    r.t = {-t2.x, -t2.y, -t2.z};
    return r;
}

}  // namespace engine
