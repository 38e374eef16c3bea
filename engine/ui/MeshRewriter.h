#pragma once
// A component that rewrites the geometry of the UI element on its node each time that geometry
// is rebuilt (shadows, outlines, bent text). Modifiers run in component order. A modifier that
// changes its settings calls Graphic::MarkMeshDirty on its element.
namespace engine {

class Graphic;
struct UiMesh;

class MeshRewriter {
 public:
  virtual ~MeshRewriter() = default;
  virtual void RewriteMesh(UiMesh& mesh, const Graphic& graphic) = 0;
};

}  // namespace engine
