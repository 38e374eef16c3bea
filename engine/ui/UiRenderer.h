#pragma once
// Turns a canvas's tree into screen triangles: elements in tree order (children over their
// parent, later siblings over earlier ones), colours multiplied by the canvas groups' alpha,
// subtrees under a ClipArea clipped to it. Screen-space particle effects draw at their node's
// place in that order. A nested canvas that overrides sorting is left out:
// it draws as its own layer. Elements whose group alpha is 0 are not drawn.
namespace engine {

class Canvas;
class DrawList;

class UiRenderer {
 public:
  static void DrawCanvas(const Canvas& canvas, DrawList& list);
};

}  // namespace engine
