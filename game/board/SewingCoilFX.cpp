/*
 * Builds and drives a thread spool that winds, idles and unwinds. Create assembles a hidden root
 * with the animated spool and a colour symbol as its children. Init must run before the first
 * animation, because it finds the animator as well as applying the colour and symbol. Winding and
 * Unwinding then set the speed and fire a trigger. The wood material and the clips are function
 * statics shared by every spool, so changing one at run time affects them all.
 */
#include "game/board/SewingCoilFX.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshDisplay.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/BoardHost.h"
#include "game/board/GameMeshes.h"

namespace loom {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Vec3;

namespace {

// Built once: the spool's wooden core and its clips are the same for every spool. A honey
// wood, darker than the lightest threads, so a white or cream roll stands out from its spool.
engine::MaterialPtr WoodMaterial() {
  static engine::MaterialPtr wood = [] {
    auto m = engine::Material::Create("spool.wood", engine::Color::Hex(0xC8965E));
    m->SetSpecular(0.2f, 16);
    return m;
  }();
  return wood;
}

engine::ClipPtr IdleClip() {
  static engine::ClipPtr clip = [] {
    AnimationClip c("Idle", 0.5f, AnimationClip::Playback::Loop);
    c.Track("", AnimProperty::Scale).Key(0, Vec3::One());
    return std::make_shared<const AnimationClip>(std::move(c));
  }();
  return clip;
}

// The thread arrives: a quick half turn while the spool swells and settles.
engine::ClipPtr WindingClip() {
  static engine::ClipPtr clip = [] {
    AnimationClip c("Winding", 0.5f);
    c.Track("", AnimProperty::Rotation).Key(0, Vec3{0, 0, 0}).Eased(0.5f, Vec3{0, 180, 0},
                                                                     engine::Ease::OutCubic);
    // Ends at scale one, the size IdleClip holds, so the change to Idle makes no jump in size.
    c.Track("", AnimProperty::Scale)
        .Key(0, Vec3{0.85f, 0.85f, 0.85f})
        .Eased(0.2f, Vec3{1.12f, 1.12f, 1.12f}, engine::Ease::OutQuad)
        .Eased(0.5f, Vec3::One(), engine::Ease::OutBack);
    return std::make_shared<const AnimationClip>(std::move(c));
  }();
  return clip;
}

// The thread is sewn off: a steady backwards spin with a slight wobble, for as long as the
// spool is kept.
engine::ClipPtr UnwindingClip() {
  static engine::ClipPtr clip = [] {
    AnimationClip c("Unwinding", 0.6f, AnimationClip::Playback::Loop);
    // A turn of -360 degrees looks the same as 0, and the scale also ends where it began, so the
    // loop shows no seam.
    c.Track("", AnimProperty::Rotation).Key(0, Vec3{0, 0, 0}).Key(0.6f, Vec3{0, -360, 0});
    c.Track("", AnimProperty::Scale)
        .Key(0, Vec3::One())
        .Key(0.3f, Vec3{1.06f, 0.96f, 1.06f})
        .Key(0.6f, Vec3::One());
    return std::make_shared<const AnimationClip>(std::move(c));
  }();
  return clip;
}

}  // namespace

SewingCoilFX* SewingCoilFX::Create(engine::Node* parent, std::string name) {
  engine::Node* node = engine::Node::Create(std::move(name), parent);
  node->SetShown(false);
  engine::Node* spool = engine::Node::Create("Spool", node);
  auto* mesh = spool->Add<engine::MeshDisplay>();
  mesh->SetMesh(GameMeshes::Spool(1));
  // The order follows the mesh's sub-meshes, thread first and spool second. The thread material is
  // a placeholder until Init sets the colour's own.
  mesh->SetMaterials({engine::Material::Create("spool.thread"), WoodMaterial()});
  auto* anim = spool->Add<engine::Animator>();
  anim->AddState("Idle", IdleClip());
  anim->AddState("Winding", WindingClip());
  anim->AddState("Unwinding", UnwindingClip());
  anim->AddTransition("", "Winding", "Winding");
  anim->AddTransition("", "Unwinding", "Unwinding");
  // Winding plays once and needs a way back to Idle; Unwinding loops and has none.
  anim->AddEndTransition("Winding", "Idle");
  auto* fx = node->Add<SewingCoilFX>();
  fx->meshes.emplace_back(mesh);
  fx->symbol = ColourSymbolMark::Create(node, "SpoolSymbol", kSymbolHeight, kSymbolUnits);
  return fx;
}

// Prepares the spool for a colour, first clearing any scale or rotation left on the root. An id
// outside the table, or no table yet, logs a warning and leaves the previous materials in place.
void SewingCoilFX::Init(int ID) {
  id = ID;
  transform().SetLocalScale(Vec3::One());
  transform().SetRotation(engine::Quat{});
  if (activeMaterials && ID >= 0 && ID < static_cast<int>(activeMaterials->size())) {
    const engine::MaterialPtr& material = (*activeMaterials)[static_cast<std::size_t>(ID)];
    for (auto& mesh : meshes)
      if (mesh) mesh->SetMaterial(material);
  } else {
    engine::Log::Warning("SewingCoilFX: no open-coil material for colour " + std::to_string(ID));
  }
  // Relies on the spool being the first child, so Create must add it before the symbol.
  if (!animator && node()->childCount() > 0)
    animator = node()->child(0)->Get<engine::Animator>();
  if (symbol) symbol->SetItem(BoardHost::instance ? BoardHost::instance->PaletteItem(ID) : -1);
}

// Does nothing while no animator is known. The speed is set before the trigger, so the new state
// starts at the requested pace.
void SewingCoilFX::Play(float speed, const char* trigger) {
  if (!animator) return;
  animator->SetSpeed(speed);
  animator->Fire(trigger);
}

void SewingCoilFX::Unwinding(float speed) { Play(speed, "Unwinding"); }
void SewingCoilFX::Winding(float speed) { Play(speed, "Winding"); }

// Ends tweens on the root when the spool is disabled, so they cannot go on changing it into its
// next use.
void SewingCoilFX::Disabled() { engine::KillTweens(&transform()); }

}  // namespace loom
