#pragma once
// Draws a mesh with one material per sub-mesh (the last material serves any further
// sub-meshes). Lit materials are shaded per vertex on the CPU from the node's world transform;
// back faces are dropped unless the material is double-sided; the remaining triangles are
// sorted back to front among themselves, and the whole mesh sorts among other displays by the
// view depth of its bounds' centre.
//
// What that gives (the shaded screen vertices in drawing order) is kept per camera and drawn
// again as long as nothing it depends on moved: the mesh's version, the materials' versions,
// the light, the camera's view and the node's transform. A transform that only moved (the same
// rotation and scale on screen) keeps the order and the shading and shifts the vertices.
//
// A backend that moves and lights meshes itself (the GPU's, RenderQueue::drawsMeshes) gets the
// mesh as it is instead, with its visible triangles in the order to draw them, kept per camera
// while the mesh, the sides drawn, the sub-mesh order and the node's rotation and scale on screen
// stay: for a mesh of plain colours (untextured, alpha blending) one draw per sub-mesh,
// unsorted (the backend's depth test sorts them), otherwise back to front. Moving, recolouring or lighting it anew costs nothing on the
// CPU; turning it, one pass over its triangles (and a sort when it is not opaque).
//
// Shared materials and private copies: baseMaterial()/baseMaterials() are the materials as
// given (possibly used by many displays); ownMaterial()/ownMaterials() replace them, on first use,
// with private copies of this display, so edits through them touch this display alone.
#include <memory>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuCopies.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshDisplay : public Display {
 public:
  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    centreMesh_ = nullptr;
  }

  MaterialPtr baseMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetMaterial(MaterialPtr m);
  const std::vector<MaterialPtr>& baseMaterials() const { return materials_; }
  void SetMaterials(std::vector<MaterialPtr> ms);
  // The first material as this display's private copy (made on first call).
  Material* ownMaterial();
  // Every material as a private copy.
  const std::vector<MaterialPtr>& ownMaterials();
  // Whether material slot i is a private copy made by this display.
  bool HasOwnMaterial(int i) const;

  // Draws whole sub-meshes in this order (each sorted back to front within itself) instead of
  // sorting every triangle together: for pieces with insides, such as a pipe whose inner wall
  // must never show through its body. Empty: sort all triangles together.
  void SetSubMeshOrder(std::vector<int> order) { subMeshOrder_ = std::move(order); }
  const std::vector<int>& subMeshOrder() const { return subMeshOrder_; }

  void Collect(RenderQueue& queue) override;

 private:
  // The drawn result for one camera, and what it was made from.
  struct Baked {
    const void* camera = nullptr;
    MeshPtr mesh;  // held, so its address and version cannot come back as another's
    std::uint64_t meshVersion = 0;
    std::vector<MaterialPtr> materials;
    std::vector<std::uint64_t> materialVersions;
    std::vector<int> subMeshOrder;
    std::uint64_t lightVersion = 0;
    Mat4 toScreen, toWorld;
    Vec3 view;
    struct Run {
      int sub;
      std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<Run> runs;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // relative to their run's first vertex
  };
  bool StillValid(const Baked& b, const Mat4& toScreen, const Mat4& toWorld, Vec3 view) const;
  void Bake(Baked& b, const Mat4& toScreen, const Mat4& toWorld, Vec3 view);
  void Emit(RenderQueue& queue, const Baked& b, float depth, float dx, float dy) const;

  // The visible triangles' order for one camera, for a backend that draws the mesh itself.
  struct Ordered {
    const void* camera = nullptr;
    MeshPtr mesh;
    std::uint64_t meshVersion = 0;
    std::vector<std::uint8_t> sides;  // per material: how it is drawn (SidesOf)
    std::vector<int> subMeshOrder;
    Mat4 toScreen, toWorld, normalToWorld;
    GpuId id;
    std::uint64_t version = 0;  // moves with every new order
    std::vector<std::uint32_t> order;
    bool depthTested = false;  // plain colours: one run per sub-mesh (MeshDraw::depthTested)
    bool seeThrough = false;   // and some not opaque (MeshDraw::seeThrough)
    struct Run {
      int sub;
      std::uint32_t firstIndex, indexCount;
      float targetArea, uvArea;
    };
    std::vector<Run> runs;
    std::vector<MeshDraw> draws;  // this frame's, one per run
  };
  void CollectForGpu(RenderQueue& queue, const Mat4& toScreen, const Mat4& toWorld, float depth);
  void Order(Ordered& o, const Mat4& toScreen, const Mat4& toWorld);
  // Fills tris_ with the triangles facing the camera (screen_ holds their vertices on the
  // screen) in sub-mesh order, and within that back to front `byDepth`, else by sub-mesh.
  void SortVisible(const Mat4& toScreen, const Mat4& toWorld, bool byDepth);
  // Where sub-mesh `sub` comes in the sub-mesh order (0 for all without one).
  int RankOf(int sub) const;

  std::vector<int> subMeshOrder_;
  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;
  std::vector<bool> private_;
  std::vector<Baked> baked_;  // one per camera that drew it lately
  std::size_t nextBaked_ = 0;
  std::vector<std::unique_ptr<Ordered>> ordered_;  // one per camera that drew it lately
  std::size_t nextOrdered_ = 0;
  // The mesh's bounds and their centre, for the mesh and version they were measured on.
  Vec3 centre_, boundsMin_, boundsMax_;
  const Mesh* centreMesh_ = nullptr;
  std::uint64_t centreVersion_ = 0;
  // Scratch for baking.
  struct Tri {
    int rank;
    float depth;
    std::uint32_t a, b, c;
    int sub;
  };
  std::vector<Tri> tris_;
  std::vector<Vec3> screen_;
  std::vector<Vec3> worldNormals_;
  std::vector<std::int32_t> remap_;
};

}  // namespace engine
