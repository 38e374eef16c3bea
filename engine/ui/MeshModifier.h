#pragma once
// A component that rewrites the geometry of the UI element on its node each time that geometry
// is rebuilt (shadows, outlines, bent text). Modifiers run in component order. A modifier that
// changes its settings calls Graphic::SetVerticesDirty on its element.
namespace engine {

class Graphic;
struct UiMesh;

class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  virtual void ModifyMesh(UiMesh& mesh, const Graphic& graphic) = 0;
};

}  // namespace engine
