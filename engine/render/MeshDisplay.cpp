/*
 * Turns a mesh and its materials into queue items for one camera at a time. Collect measures the
 * mesh's depth, then takes one of two paths: Bake and Emit hand over shaded screen vertices, while
 * CollectForGpu and Order hand over an index order with matrices. Both paths first look for a kept
 * result and rebuild it only when its recorded inputs differ. SortVisible does the culling and
 * sorting for both, leaving its answer in tris_ and screen_, which Bake and Order must read before
 * the next call overwrites them.
 */
#include "engine/render/MeshDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shading.h"

namespace engine {

// Replaces slot 0 alone; further slots keep their materials. Clearing the flag makes the next
// ownMaterial() clone again, so edits don't reach the material just given.
void MeshDisplay::SetMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    private_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    private_[0] = false;
  }
}

// private_ must stay as long as materials_, since the own-material methods index both with one i.
void MeshDisplay::SetMaterials(std::vector<MaterialPtr> ms) {
  materials_ = std::move(ms);
  private_.assign(materials_.size(), false);
}

// Puts the clone into the slot itself, so the changed pointer also makes StillValid reject results
// baked with the shared material. An empty list gains one slot first, and a null slot gets a fresh
// material because there is nothing to clone.
Material* MeshDisplay::ownMaterial() {
  if (materials_.empty()) SetMaterial(Material::Create("Default"));
  if (!private_[0]) {
    materials_[0] = materials_[0] ? materials_[0]->Clone() : Material::Create("Default");
    private_[0] = true;
  }
  return materials_[0].get();
}

// Slots are cloned one by one, so a material given in two slots ends up as two separate copies.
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

namespace {

// A mirroring transform flips the winding on screen.
bool IsMirroring(const Mat4& l2w) {
  // The sign of the triple product of the transformed axes is the sign of the determinant. With a
  // scale of (−1, 1, 1), Cross(ax, ay) is (0, 0, −1) and its dot with az is −1, so it mirrors.
  const Vec3 ax = l2w.ApplyToVector({1, 0, 0}), ay = l2w.ApplyToVector({0, 1, 0}), az = l2w.ApplyToVector({0, 0, 1});
  return Dot(Cross(ax, ay), az) < 0;
}

// Everything of an affine matrix but its translation.
bool SameLinear(const Mat4& a, const Mat4& b) {
  // The first index of m is the column, and column 3 holds the translation, so x, y and z of that
  // column are left out. The comparison is exact: the slightest turn or scale counts as a change.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 4; ++r)
      if (a.m[c][r] != b.m[c][r]) return false;
  return a.m[3][3] == b.m[3][3];
}

}  // namespace

void MeshDisplay::Collect(RenderQueue& queue) {
  if (!mesh_ || mesh_->positions.empty() || materials_.empty()) return;
  const Mesh& mesh = *mesh_;
  const Mat4& l2w = transform().localToWorld();
  const Mat4 m = queue.worldToScreen() * l2w;

  // Bounds take a pass over the mesh, so they are measured again only for another mesh or version.
  // SetMesh nulls centreMesh_, so a new mesh at a freed one's address is not taken for the old
  // one.
  if (centreMesh_ != &mesh || centreVersion_ != mesh.version()) {
    boundsMin_ = mesh.boundsMin();
    boundsMax_ = mesh.boundsMax();
    centre_ = (boundsMin_ + boundsMax_) * 0.5f;
    centreMesh_ = &mesh;
    centreVersion_ = mesh.version();
  }
  // The centre alone decides: when it is out of range the whole mesh is skipped, even if some of
  // its vertices are in range.
  const float depth = m.ApplyToPoint(centre_).z;
  if (!queue.InDepthRange(depth)) return;
  if (queue.drawsMeshes()) {
    CollectForGpu(queue, m, l2w, depth);
    return;
  }

  const void* camera = &queue.camera();
  const Vec3 view = queue.viewForward();
  Baked* b = nullptr;
  for (Baked& k : baked_)
    if (k.camera == camera) b = &k;
  // Shifting is enough because a translation adds the same amount to every vertex's depth, leaving
  // the order alone, and Shade receives a normal and a view but no position. If the x translation
  // was 100 when baked and is 130 now, dx is 30.
  if (b && StillValid(*b, m, l2w, view)) {
    // Moved at most: the same triangles in the same order, shifted on the screen.
    Emit(queue, *b, depth, m.m[3][0] - b->toScreen.m[3][0], m.m[3][1] - b->toScreen.m[3][1]);
    return;
  }
  if (!b) {
    // A few cameras at most draw one mesh; past that the oldest slot is reused.
    constexpr std::size_t kSlots = 4;
    if (baked_.size() < kSlots) baked_.emplace_back();
    else nextBaked_ = (nextBaked_ + 1) % kSlots;
    b = baked_.size() < kSlots ? &baked_.back() : &baked_[nextBaked_];
    b->camera = camera;
  }
  Bake(*b, m, l2w, view);
  Emit(queue, *b, depth, 0, 0);
}

// Pointers are compared as well as versions, since two objects can share a version number. The
// size test must come before the loop, which indexes b.materials by this display's slots.
bool MeshDisplay::StillValid(const Baked& b, const Mat4& toScreen, const Mat4& toWorld,
                             Vec3 view) const {
  if (b.mesh != mesh_ || b.meshVersion != mesh_->version() || b.lightVersion != Shading::lightVersion() ||
      !(b.view == view) || b.subMeshOrder != subMeshOrder_ || b.materials.size() != materials_.size())
    return false;
  for (std::size_t i = 0; i < materials_.size(); ++i)
    if (b.materials[i] != materials_[i] || (materials_[i] && b.materialVersions[i] != materials_[i]->version()))
      return false;
  return SameLinear(b.toScreen, toScreen) && SameLinear(b.toWorld, toWorld);
}

void MeshDisplay::Emit(RenderQueue& queue, const Baked& b, float depth, float dx, float dy) const {
  for (const Baked::Run& run : b.runs) {
    // Not null here: SortVisible drops sub-meshes whose material is null, so no run exists for
    // them. The clamp gives sub-mesh 5 of a display with two materials material 1.
    const Material& mat = *materials_[std::min<std::size_t>(static_cast<std::size_t>(run.sub), materials_.size() - 1)];
    auto span = queue.Add(*this, depth, static_cast<int>(run.vertexCount), static_cast<int>(run.indexCount),
                          mat.texture().get(), mat.blend());
    const DrawVertex* from = b.vertices.data() + run.firstVertex;
    if (dx == 0 && dy == 0) {
      std::copy_n(from, run.vertexCount, span.vertices);
    } else {
      for (std::uint32_t i = 0; i < run.vertexCount; ++i) {
        DrawVertex v = from[i];
        v.x += dx;
        v.y += dy;
        span.vertices[i] = v;
      }
    }
    // Indices count from their run's first vertex, so they are copied unchanged wherever the queue
    // places the vertices.
    std::copy_n(b.indices.data() + run.firstIndex, run.indexCount, span.indices);
  }
}

// Records the inputs before any early return, so a result without visible triangles is also kept
// and reused rather than worked out again each frame.
void MeshDisplay::Bake(Baked& out, const Mat4& m, const Mat4& l2w, Vec3 view) {
  const Mesh& mesh = *mesh_;
  const int nv = mesh.vertexCount();
  out.mesh = mesh_;
  out.meshVersion = mesh.version();
  out.materials = materials_;
  out.materialVersions.resize(materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i)
    out.materialVersions[i] = materials_[i] ? materials_[i]->version() : 0;
  out.subMeshOrder = subMeshOrder_;
  out.lightVersion = Shading::lightVersion();
  out.toScreen = m;
  out.toWorld = l2w;
  out.view = view;
  out.runs.clear();
  out.vertices.clear();
  out.indices.clear();

  SortVisible(m, l2w, true);
  if (tris_.empty()) return;
  // Normals to the world through the inverse transpose (non-uniform scales stay right).
  const bool hasNormals = static_cast<int>(mesh.normals.size()) == nv;
  worldNormals_.resize(static_cast<std::size_t>(nv));
  if (hasNormals) {
    // Reading m[0][0], m[0][1], m[0][2] along a column of the inverse applies its transpose. For a
    // scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), about (0.45, 0.89, 0) once
    // normalised.
    Mat4 inv = l2w.Inverse();
    for (int i = 0; i < nv; ++i) {
      Vec3 n = mesh.normals[i];
      worldNormals_[i] = Vec3{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                              inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                              inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z}
                             .Normalized();
    }
  }

  // An array whose length differs from the vertex count is ignored as a whole, so the lookups by
  // vertex below stay within bounds.
  const bool hasUv = static_cast<int>(mesh.uvs.size()) == nv;
  const bool hasColor = static_cast<int>(mesh.colors.size()) == nv;
  // States of an entry within a run: −1 not met, 0 or more numbered but not written, −2 or less
  // written. Every entry must be back at −1 when a run starts.
  remap_.assign(static_cast<std::size_t>(nv), -1);

  // Runs of consecutive triangles with one material become one item each, all at the mesh's
  // depth, so they stay together and in order.
  std::size_t start = 0;
  // Runs break where the sub-mesh changes, so triangles of sub-meshes 0, 0, 1, 0 give three runs.
  // Merging the two runs of 0 would break the back-to-front order.
  while (start < tris_.size()) {
    const int sub = tris_[start].sub;
    std::size_t end = start + 1;
    while (end < tris_.size() && tris_[end].sub == sub) ++end;
    const Material& mat = *materials_[std::min<std::size_t>(sub, materials_.size() - 1)];

    // Vertices of this run.
    int count = 0;
    // Numbers vertices by first use, so count is known before the buffers grow. Triangles (7, 3,
    // 9) and (9, 3, 5) number 7, 3, 9, 5 as 0 to 3 and give the indices 0, 1, 2, 2, 1, 3.
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c})
        if (remap_[v] < 0) remap_[v] = count++;
    Baked::Run run{sub, static_cast<std::uint32_t>(out.vertices.size()), static_cast<std::uint32_t>(count),
                   static_cast<std::uint32_t>(out.indices.size()), static_cast<std::uint32_t>((end - start) * 3)};
    out.runs.push_back(run);
    out.vertices.resize(out.vertices.size() + run.vertexCount);
    out.indices.resize(out.indices.size() + run.indexCount);
    // Taken after both resizes, which may move the storage.
    DrawVertex* vertices = out.vertices.data() + run.firstVertex;
    std::uint32_t* indices = out.indices.data() + run.firstIndex;
    const Color matColor = mat.color();
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c}) {
        if (remap_[v] < 0) continue;
        DrawVertex& o = vertices[remap_[v]];
        const Vec3& p = screen_[v];
        Color base = hasColor ? matColor * mesh.colors[v] : matColor;
        // Without normals there is nothing to light, so the base colour is used as it is.
        Color c = hasNormals ? Shading::Shade(mat, base, worldNormals_[v], view) : base;
        Vec2 uv = hasUv ? mesh.uvs[v] : Vec2{};
        o = {p.x, p.y, uv.x, uv.y, Color32::From(c)};
        // Written: mark with a value below −1 so it is not written twice, keeping the index.
        remap_[v] = -2 - remap_[v];
      }
    std::size_t k = 0;
    // Undoes the mark: number 3 was stored as −5, and −2 − (−5) is 3 again.
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c})
        indices[k++] = static_cast<std::uint32_t>(-2 - remap_[v]);
    // Resets only the entries this run touched. A vertex used by two runs is therefore written
    // once in each, as its colour and its index depend on the run.
    for (std::size_t t = start; t < end; ++t)
      for (std::uint32_t v : {tris_[t].a, tris_[t].b, tris_[t].c}) remap_[v] = -1;
    start = end;
  }
}

// With the order {2, 0}, sub-mesh 2 ranks 0, sub-mesh 0 ranks 1, and all others share rank 2. If a
// number is listed twice, its first place counts.
int MeshDisplay::RankOf(int sub) const {
  if (subMeshOrder_.empty()) return 0;
  auto it = std::find(subMeshOrder_.begin(), subMeshOrder_.end(), sub);
  return static_cast<int>(it - subMeshOrder_.begin());  // past the listed ones: last
}

// Needs a mesh and at least one material, which Collect checks; the clamp to materials_.size() - 1
// would wrap around on an empty list.
void MeshDisplay::SortVisible(const Mat4& m, const Mat4& l2w, bool byDepth) {
  const Mesh& mesh = *mesh_;
  const int nv = mesh.vertexCount();
  screen_.resize(static_cast<std::size_t>(nv));
  for (int i = 0; i < nv; ++i) screen_[i] = m.ApplyToPoint(mesh.positions[i]);
  const bool mirrored = IsMirroring(l2w);

  // Visible triangles with their depth.
  tris_.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const int rank = RankOf(s);
    const Material* mat = materials_[std::min<std::size_t>(s, materials_.size() - 1)].get();
    if (!mat || mat->color().a <= 0) continue;
    const auto& idx = mesh.subMeshes[static_cast<std::size_t>(s)];
    // Leftover indices that make no full triangle are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
      // Tested before screen_ is read, so an index beyond the vertices drops its triangle instead
      // of reading out of bounds.
      if (a >= static_cast<std::uint32_t>(nv) || b >= static_cast<std::uint32_t>(nv) ||
          c >= static_cast<std::uint32_t>(nv))
        continue;
      const Vec3 &pa = screen_[a], &pb = screen_[b], &pc = screen_[c];
      // For a (0, 0), b (0, 1), c (1, 0), clockwise with y up, cross is −1 and the triangle stays;
      // under a mirroring transform it would go. Triangles seen edge-on give 0 and are dropped
      // either way.
      if (!mat->doubleSided()) {
        // Front faces wind clockwise on a y-up screen (their normal points at the viewer).
        float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (mirrored ? cross <= 0 : cross >= 0) continue;
      }
      tris_.push_back({rank, (pa.z + pb.z + pc.z) * (1.0f / 3.0f), a, b, c, s});
    }
  }
  // Rank outweighs depth: a rank 0 triangle at depth 5 comes before a rank 1 triangle at depth 9.
  // Being stable, the sort leaves equal depths in the mesh's own order.
  if (byDepth) {
    std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) {
      if (x.rank != y.rank) return x.rank < y.rank;
      return x.depth > y.depth;
    });
  } else if (!subMeshOrder_.empty()) {  // without an order they came by sub-mesh already
    // Sub-meshes missing from the order share one rank; stability keeps each one's triangles
    // together, so Order still makes one run of each.
    std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.rank < y.rank; });
  }
}

namespace {
// The inverse transpose of a transform's linear part, for normals (non-uniform scales too).
Mat4 NormalMatrix(const Mat4& l2w) {
  const Mat4 inv = l2w.Inverse();
  Mat4 n;
  // Swapping the indices transposes the 3 × 3 part. The result is not normalised, so transformed
  // normals can have any length.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) n.m[c][r] = inv.m[r][c];
  return n;
}
// What decides a material's triangles' order: none drawn (0), front faces (1) or both (2),
// plus 4 when a depth test can sort them (a plain colour over what is behind: no texture, alpha
// blending) and 8 when that colour is not opaque.
constexpr std::uint8_t kDepthSorted = 4, kSeeThrough = 8;
// Folds into one byte just what affects the order, so recolouring an opaque material leaves it
// valid. Opaque, one-sided and plain gives 1 + 4 = 5; half transparent, double-sided and plain
// gives 2 + 4 + 8 = 14; textured and one-sided gives 1.
std::uint8_t SidesOf(const Material* mat) {
  if (!mat || mat->color().a <= 0) return 0;
  const bool plain = mat->blend() == BlendMode::Alpha && !mat->texture();
  return static_cast<std::uint8_t>((mat->doubleSided() ? 2 : 1) | (plain ? kDepthSorted : 0) |
                                   (plain && mat->color().a < 1 ? kSeeThrough : 0));
}
}  // namespace

void MeshDisplay::CollectForGpu(RenderQueue& queue, const Mat4& m, const Mat4& l2w, float depth) {
  const void* camera = &queue.camera();
  Ordered* o = nullptr;
  for (auto& k : ordered_)
    if (k->camera == camera) o = k.get();
  if (!o) {
    constexpr std::size_t kSlots = 4;
    if (ordered_.size() < kSlots) {
      // Held by pointer, so the growth of ordered_ does not move an Ordered whose draws the queue
      // was given.
      ordered_.push_back(std::make_unique<Ordered>());
      o = ordered_.back().get();
    } else {
      nextOrdered_ = (nextOrdered_ + 1) % kSlots;
      o = ordered_[nextOrdered_].get();
      // mesh_ is not null here, so this makes the validity test below fail and the slot is rebuilt
      // for its new camera.
      o->mesh = nullptr;
    }
    o->camera = camera;
  }
  // View, light and colours are absent from the test: they don't change the order, and each draw
  // carries the current view and material anyway.
  bool valid = o->mesh == mesh_ && o->meshVersion == mesh_->version() && o->subMeshOrder == subMeshOrder_ &&
               o->sides.size() == materials_.size() && SameLinear(o->toScreen, m) && SameLinear(o->toWorld, l2w);
  for (std::size_t i = 0; valid && i < materials_.size(); ++i) valid = o->sides[i] == SidesOf(materials_[i].get());
  if (!valid) Order(*o, m, l2w);

  float lo = depth, hi = depth;
  if (o->depthTested) {
    // The bits of k pick the corner: 5 takes the largest x, smallest y and largest z. An affine
    // map has its extreme depths at corners of the box, so eight points bound the whole mesh.
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner{k & 1 ? boundsMax_.x : boundsMin_.x, k & 2 ? boundsMax_.y : boundsMin_.y,
                        k & 4 ? boundsMax_.z : boundsMin_.z};
      const float z = m.ApplyToPoint(corner).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
  }

  // Sized once before the loop, as growing it midway would move draws already passed to AddMesh.
  o->draws.resize(o->runs.size());
  for (std::size_t i = 0; i < o->runs.size(); ++i) {
    const Ordered::Run& run = o->runs[i];
    const Material& mat = *materials_[std::min<std::size_t>(static_cast<std::size_t>(run.sub), materials_.size() - 1)];
    MeshDraw& d = o->draws[i];
    d.mesh = mesh_.get();
    d.material = &mat;
    d.orderId = o->id.value();
    d.orderVersion = o->version;
    // Points into o's own storage, valid until Order next refills it; orderVersion goes up with
    // each refill.
    d.order = o->order.data();
    d.orderSize = static_cast<std::uint32_t>(o->order.size());
    d.firstIndex = run.firstIndex;
    d.indexCount = run.indexCount;
    // The current matrix, not the one the order was made with, so a mesh that only moved is drawn
    // in its new place.
    d.toScreen = m;
    d.normalToWorld = o->normalToWorld;
    d.view = queue.viewForward();
    d.targetArea = run.targetArea;
    d.uvArea = run.uvArea;
    d.depthTested = o->depthTested;
    d.seeThrough = o->seeThrough;
    d.depthLo = lo;
    d.depthHi = hi;
    queue.AddMesh(*this, depth, d, mat.texture().get(), mat.blend());
  }
}

void MeshDisplay::Order(Ordered& o, const Mat4& m, const Mat4& l2w) {
  const Mesh& mesh = *mesh_;
  o.mesh = mesh_;
  o.meshVersion = mesh.version();
  o.subMeshOrder = subMeshOrder_;
  o.sides.resize(materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i) o.sides[i] = SidesOf(materials_[i].get());
  o.toScreen = m;
  o.toWorld = l2w;
  o.normalToWorld = NormalMatrix(l2w);
  ++o.version;
  o.order.clear();
  o.runs.clear();
  // Plain colours throughout: each sub-mesh's visible triangles as one draw, the backend's depth
  // test sorting them; otherwise back to front, as painted.
  o.depthTested = true;
  o.seeThrough = false;
  // Goes by sub-mesh, not by material slot, so a material no sub-mesh uses has no say. One drawn
  // sub-mesh that is textured or blends otherwise puts the whole mesh back to depth sorting;
  // undrawn ones (0) don't count.
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const std::uint8_t sides = SidesOf(materials_[std::min<std::size_t>(static_cast<std::size_t>(sub), materials_.size() - 1)].get());
    if (sides && !(sides & kDepthSorted)) o.depthTested = false;
    if (sides & kSeeThrough) o.seeThrough = true;
  }
  o.seeThrough = o.seeThrough && o.depthTested;
  SortVisible(m, l2w, !o.depthTested);
  const bool hasUv = mesh.uvs.size() == mesh.positions.size();
  std::size_t start = 0;
  while (start < tris_.size()) {
    const int sub = tris_[start].sub;
    Ordered::Run run{sub, static_cast<std::uint32_t>(o.order.size()), 0, 0, 0};
    std::size_t end = start;
    for (; end < tris_.size() && tris_[end].sub == sub; ++end) {
      const Tri& t = tris_[end];
      o.order.insert(o.order.end(), {t.a, t.b, t.c});
      if (o.depthTested) continue;  // untextured
      const Vec3 &a = screen_[t.a], &b = screen_[t.b], &c = screen_[t.c];
      // The cross product is twice the triangle's area, here and for the uvs, so the ratio of the
      // two sums is unaffected. Corners (0, 0), (0, 4), (3, 0) add 12 for an area of 6.
      run.targetArea += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
      if (hasUv) {
        const Vec2 &ua = mesh.uvs[t.a], &ub = mesh.uvs[t.b], &uc = mesh.uvs[t.c];
        run.uvArea += std::fabs((ub.x - ua.x) * (uc.y - ua.y) - (ub.y - ua.y) * (uc.x - ua.x));
      }
    }
    run.indexCount = static_cast<std::uint32_t>((end - start) * 3);
    o.runs.push_back(run);
    start = end;
  }
}

}  // namespace engine
