/*
 * Turns a mesh into depth-sorted, shaded draw items and keeps track of which materials are this
 * display's own copies. Collect projects the vertices, culls and sorts the triangles, then emits
 * one queue item per run of triangles with the same sub-mesh. materials_ and private_ are parallel
 * and must stay the same length; setting a material clears its flag, so the next ownMaterial call
 * clones again. The scratch vectors are members, so one display's Collect must not run twice at
 * once.
 */
#include "engine/render/MeshDisplay.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shading.h"

namespace engine {

void MeshDisplay::SetMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    private_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    private_[0] = false;
  }
}

void MeshDisplay::SetMaterials(std::vector<MaterialPtr> ms) {
  materials_ = std::move(ms);
  private_.assign(materials_.size(), false);
}

// The result is borrowed: slot 0 holds the reference, and a later SetMaterial drops it. An empty
// list first gets a default material that is not yet flagged private, so it is cloned to "Default
// (Instance)".
Material* MeshDisplay::ownMaterial() {
  if (materials_.empty()) SetMaterial(Material::Create("Default"));
  if (!private_[0]) {
    materials_[0] = materials_[0] ? materials_[0]->Clone() : Material::Create("Default");
    private_[0] = true;
  }
  return materials_[0].get();
}

// Unlike with ownMaterial, an empty list stays empty; null slots are filled with a default.
const std::vector<MaterialPtr>& MeshDisplay::ownMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i)
    if (!private_[i]) {
      materials_[i] = materials_[i] ? materials_[i]->Clone() : Material::Create("Default");
      private_[i] = true;
    }
  return materials_;
}

bool MeshDisplay::HasOwnMaterial(int i) const {
  return i >= 0 && i < static_cast<int>(private_.size()) && private_[static_cast<std::size_t>(i)];
}

void MeshDisplay::Collect(RenderQueue& queue) {
  if (!mesh_ || mesh_->positions.empty() || materials_.empty()) return;
  const Mesh& mesh = *mesh_;
  const int nv = mesh.vertexCount();
  const Mat4& l2w = transform().localToWorld();
  const Mat4 m = queue.worldToScreen() * l2w;

  // One depth stands for the whole mesh, so the mesh is kept or dropped as a unit by its bounds'
  // centre, even when part of it lies across the range's limit.
  const float depth = m.ApplyToPoint(mesh.boundsCenter()).z;
  if (!queue.InDepthRange(depth)) return;

  screen_.resize(static_cast<std::size_t>(nv));
  for (int i = 0; i < nv; ++i) screen_[i] = m.ApplyToPoint(mesh.positions[i]);

  // Normals to the world through the inverse transpose (non-uniform scales stay right).
  const bool hasNormals = static_cast<int>(mesh.normals.size()) == nv;
  worldNormals_.resize(static_cast<std::size_t>(nv));
  if (hasNormals) {
    Mat4 inv = l2w.Inverse();
    for (int i = 0; i < nv; ++i) {
      Vec3 n = mesh.normals[i];
      worldNormals_[i] = Vec3{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                              inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                              inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z}
                             .Normalized();
    }
  }
  // A mirroring transform flips the winding on screen.
  const Vec3 ax = l2w.ApplyToVector({1, 0, 0}), ay = l2w.ApplyToVector({0, 1, 0}),
             az = l2w.ApplyToVector({0, 0, 1});
  // The triple product is negative for an odd number of negated axes, such as scale (−1, 1, 1),
  // and positive again for two.
  const bool mirrored = Dot(Cross(ax, ay), az) < 0;

  // Visible triangles with their depth.
  tris_.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    int rank = 0;
    if (!subMeshOrder_.empty()) {
      auto it = std::find(subMeshOrder_.begin(), subMeshOrder_.end(), s);
      // Sub-meshes missing from the order share the rank after the last listed one: with order {1,
      // 0}, sub-mesh 2 gets rank 2 and is drawn last.
      rank = it == subMeshOrder_.end() ? static_cast<int>(subMeshOrder_.size()) : static_cast<int>(it - subMeshOrder_.begin());
    }
    const Material* mat = materials_[std::min<std::size_t>(s, materials_.size() - 1)].get();
    // Skipping null materials here lets the run loop below dereference its material without a
    // check.
    if (!mat || mat->color().a <= 0) continue;
    const auto& idx = mesh.subMeshes[static_cast<std::size_t>(s)];
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
      if (a >= static_cast<std::uint32_t>(nv) || b >= static_cast<std::uint32_t>(nv) ||
          c >= static_cast<std::uint32_t>(nv))
        continue;
      const Vec3 &pa = screen_[a], &pb = screen_[b], &pc = screen_[c];
      if (!mat->doubleSided()) {
        // Front faces wind clockwise on a y-up screen (their normal points at the viewer).
        float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (mirrored ? cross <= 0 : cross >= 0) continue;
      }
      tris_.push_back({rank, (pa.z + pb.z + pc.z) * (1.0f / 3.0f), a, b, c, s});
    }
  }
  if (tris_.empty()) return;
  // Greater depth is farther away and goes first. The stable sort keeps index order on ties, so
  // triangles of equal depth do not swap between frames.
  std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) {
    if (x.rank != y.rank) return x.rank < y.rank;
    return x.depth > y.depth;
  });

  const Vec3 view = queue.viewForward();
  const bool hasUv = static_cast<int>(mesh.uvs.size()) == nv;
  const bool hasColor = static_cast<int>(mesh.colors.size()) == nv;
  // remap_ maps mesh vertices to slots in the current item: −1 is unseen, 0 or more assigned, −2
  // or less written. Slot 3 becomes −5 once written, and −2 − (−5) gives 3 back.
  remap_.assign(static_cast<std::size_t>(nv), -1);

  // Runs of consecutive triangles with one material become one item each, all at the mesh's
  // depth, so they stay together and in order.
  std::size_t start = 0;
  while (start < tris_.size()) {
    const int sub = tris_[start].sub;
    std::size_t end = start + 1;
    while (end < tris_.size() && tris_[end].sub == sub) ++end;
    const Material& mat = *materials_[std::min<std::size_t>(sub, materials_.size() - 1)];

    // Vertices of this run.
    int count = 0;
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c})
        if (remap_[v] < 0) remap_[v] = count++;
    auto span = queue.Add(*this, depth, count, static_cast<int>((end - start) * 3),
                          mat.texture().get(), mat.blend());
    const Color matColor = mat.color();
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c}) {
        if (remap_[v] < 0) continue;
        DrawVertex& out = span.vertices[remap_[v]];
        const Vec3& p = screen_[v];
        Color base = hasColor ? matColor * mesh.colors[v] : matColor;
        Color c = hasNormals ? Shading::Shade(mat, base, worldNormals_[v], view) : base;
        Vec2 uv = hasUv ? mesh.uvs[v] : Vec2{};
        out = {p.x, p.y, uv.x, uv.y, Color32::From(c)};
        // Written: mark with a value below −1 so it is not written twice, keeping the index.
        remap_[v] = -2 - remap_[v];
      }
    std::size_t k = 0;
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c})
        span.indices[k++] = static_cast<std::uint32_t>(-2 - remap_[v]);
    // Resets only the entries this run touched, since a vertex shared with a later run needs a
    // fresh slot there; refilling the array would cost the full vertex count per run.
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c}) remap_[v] = -1;
    start = end;
  }
}

}  // namespace engine
