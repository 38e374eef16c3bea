#pragma once
// Draws a mesh with one material per sub-mesh (the last material serves any further
// sub-meshes). Lit materials are shaded per vertex on the CPU every frame from the node's
// current world transform; back faces are dropped unless the material is double-sided; the
// remaining triangles are sorted back to front among themselves, and the whole mesh sorts
// among other displays by the view depth of its bounds' centre.
//
// Shared materials and private copies: baseMaterial()/baseMaterials() are the materials as
// given (possibly used by many displays); ownMaterial()/ownMaterials() replace them, on first use,
// with private copies of this display, so edits through them touch this display alone.
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshDisplay : public Display {
 public:
  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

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
  // sorting every triangle together: for pieces with insides, such as a tube whose inner wall
  // must never show through its body. Empty: sort all triangles together.
  void SetSubMeshOrder(std::vector<int> order) { subMeshOrder_ = std::move(order); }
  const std::vector<int>& subMeshOrder() const { return subMeshOrder_; }

  void Collect(RenderQueue& queue) override;

 private:
  std::vector<int> subMeshOrder_;
  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;
  std::vector<bool> private_;
  // Scratch, reused every frame.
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
