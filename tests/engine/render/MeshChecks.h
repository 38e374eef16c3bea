#pragma once
// A built mesh is well formed: indices in range, unit normals, and faces wound to point the
// way their normals do (so back-face culling keeps the outside).
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace enginetest {

inline void ExpectWellFormed(const engine::Mesh& m, int subMeshes) {
  using engine::Vec3;
  ASSERT_GT(m.triangleCount(), 0);
  EXPECT_EQ(m.subMeshCount(), subMeshes);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  for (const Vec3& n : m.normals) EXPECT_NEAR(n.Length(), 1, 1e-3f);
  int agree = 0, total = 0;
  for (const auto& sub : m.subMeshes)
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
      ASSERT_LT(sub[i], m.positions.size());
      ASSERT_LT(sub[i + 1], m.positions.size());
      ASSERT_LT(sub[i + 2], m.positions.size());
      Vec3 a = m.positions[sub[i]], b = m.positions[sub[i + 1]], c = m.positions[sub[i + 2]];
      Vec3 face = engine::Cross(b - a, c - a);
      if (face.Length() < 1e-9f) continue;
      Vec3 avg = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
      ++total;
      if (engine::Dot(face, avg) > 0) ++agree;
    }
  EXPECT_EQ(agree, total);
}

}  // namespace enginetest
