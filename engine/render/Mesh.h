#pragma once
// Triangle geometry in its node's space: per-vertex positions, normals, texture coordinates
// and colours (baked gradients; multiplied by the material colour and the lighting), and one
// index list per sub-mesh (a mesh display draws sub-mesh i with its material i).
//
// Front faces: Cross(b − a, c − a) of a triangle (a, b, c) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuCopies.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // may be empty: ComputeNormals
  std::vector<Vec2> uvs;       // may be empty
  std::vector<Color> colors;   // may be empty (white)
  std::vector<std::vector<std::uint32_t>> subMeshes;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  int triangleCount() const;

  // Adds a vertex and returns its index.
  std::uint32_t AddVertex(Vec3 p, Vec3 n = {}, Vec2 uv = {}, Color c = Color::White());
  void AddTriangle(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Appends another mesh transformed by `m` (normals by its rotation), its sub-mesh k going to
  // sub-mesh `firstSubMesh + k`.
  void Append(const Mesh& other, const Mat4& m = {}, int firstSubMesh = 0);

  // Smooth normals from the faces (area weighted).
  void ComputeNormals();
  // Multiplies every vertex colour by `c`.
  void Tint(const Color& c);
  // Axis-aligned bounds in the mesh's space.
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
  Vec3 boundsCenter() const { return (boundsMin() + boundsMax()) * 0.5f; }

  // Bumps through MarkChanged: mesh displays keep what they drew until it moves, so code that
  // edits the vectors above of a mesh already drawn calls MarkChanged after the edit.
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }
  // A process-unique number (a copy gets its own); backends key their GPU copies on it.
  std::uint64_t id() const { return id_.value(); }

 private:
  std::string name_;
  GpuId id_;
  std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
