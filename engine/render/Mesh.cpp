/*
 * Builds and edits triangle geometry held in parallel per-vertex arrays and per-sub-mesh index
 * lists. AddVertex hands out the indices that AddTriangle stores, and Append and ComputeNormals
 * walk those lists in threes. Append, ComputeNormals and Tint bump the version themselves; after
 * AddVertex, AddTriangle or direct edits the caller does so through MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

int Mesh::triangleCount() const {
  std::size_t n = 0;
  for (auto& s : subMeshes) n += s.size() / 3;
  return static_cast<int>(n);
}

std::uint32_t Mesh::AddVertex(Vec3 p, Vec3 n, Vec2 uv, Color c) {
  // Keep the optional arrays in step once any of them is in use.
  positions.push_back(p);
  // Pads an array that was left empty or short, so the new entry lands at the new vertex's index.
  // With three positions already and no normals, this makes three zero normals before the fourth
  // is pushed.
  normals.resize(positions.size() - 1);
  normals.push_back(n);
  uvs.resize(positions.size() - 1);
  uvs.push_back(uv);
  colors.resize(positions.size() - 1, Color::White());
  colors.push_back(c);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  if (subMesh < 0) return;
  // Lists in between are created empty, so asking for sub-mesh 2 on an empty mesh yields three
  // lists.
  if (static_cast<int>(subMeshes.size()) <= subMesh) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
  auto& s = subMeshes[static_cast<std::size_t>(subMesh)];
  s.push_back(a);
  s.push_back(b);
  s.push_back(c);
}

void Mesh::Append(const Mesh& other, const Mat4& m, int firstSubMesh) {
  // Taken before any vertex is added, so source index 2 becomes base + 2 here.
  const auto base = static_cast<std::uint32_t>(positions.size());
  // Normals go through the inverse transpose so non-uniform scales keep them perpendicular.
  Mat4 inv = m.Inverse();
  for (int i = 0; i < other.vertexCount(); ++i) {
    Vec3 n = i < static_cast<int>(other.normals.size()) ? other.normals[i] : Vec3{};
    Vec3 tn{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
            inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
            inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
    AddVertex(m.ApplyToPoint(other.positions[i]), tn.Normalized(),
              i < static_cast<int>(other.uvs.size()) ? other.uvs[i] : Vec2{},
              i < static_cast<int>(other.colors.size()) ? other.colors[i] : Color::White());
  }
  for (int k = 0; k < other.subMeshCount(); ++k) {
    const auto& src = other.subMeshes[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i + 2 < src.size(); i += 3)
      AddTriangle(firstSubMesh + k, base + src[i], base + src[i + 1], base + src[i + 2]);
  }
  MarkChanged();
}

void Mesh::ComputeNormals() {
  normals.assign(positions.size(), Vec3{});
  for (auto& s : subMeshes)
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      Vec3 a = positions[s[i]], b = positions[s[i + 1]], c = positions[s[i + 2]];
      // The cross product's length is twice the triangle's area, so leaving it unnormalised lets
      // larger faces weigh more in the sums of shared vertices.
      Vec3 n = Cross(b - a, c - a);
      normals[s[i]] += n;
      normals[s[i + 1]] += n;
      normals[s[i + 2]] += n;
    }
  for (auto& n : normals) n = n.Normalized();
  MarkChanged();
}

void Mesh::Tint(const Color& c) {
  colors.resize(positions.size(), Color::White());
  for (auto& v : colors) v = v * c;
  MarkChanged();
}

Vec3 Mesh::boundsMin() const {
  if (positions.empty()) return {};
  Vec3 r = positions[0];
  for (auto& p : positions) r = {std::min(r.x, p.x), std::min(r.y, p.y), std::min(r.z, p.z)};
  return r;
}

Vec3 Mesh::boundsMax() const {
  if (positions.empty()) return {};
  Vec3 r = positions[0];
  for (auto& p : positions) r = {std::max(r.x, p.x), std::max(r.y, p.y), std::max(r.z, p.z)};
  return r;
}

}  // namespace engine
