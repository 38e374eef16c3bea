/*
 * Shows the levels as a scrolling grid of frames, finished ones with picture and title, the others
 * as a silhouette with a number. Refresh creates missing frames, marks their texts as out of date
 * and scrolls to the first unfinished level. Update then calls PaintNear, which fills and paints
 * only the rows near the view and makes a limited number of new pictures per call. Sprites are
 * kept in a cache that the large single-picture view shares with the grid.
 */
#include "game/home/GalleryPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/GridLayout.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/home/LevelPictures.h"
#include "game/home/LevelTitles.h"
#include "game/home/Sharing.h"
#include "game/i18n/Localization.h"
#include "game/level/LevelOutcomes.h"
#include "game/leveldata/LevelAssets.h"
#include "game/shell/ChallengeRun.h"

namespace loom {

using namespace engine;

bool GalleryPanel::IsFinished(int level) {
  // Levels below the player's current one count as finished without a record. Later ones need a
  // recorded day or a full solve in either challenge section.
  if (level < GlobalValues::Level()) return true;
  if (LevelOutcomes::WovenOn(level)) return true;
  for (ChallengeSection s : {ChallengeSection::Extreme, ChallengeSection::NightMare})
    if (ChallengeRun::SolvedFraction(s, level) >= 1) return true;
  return false;
}

std::string GalleryPanel::DateText(int level) {
  const auto day = LevelOutcomes::WovenOn(level);
  // Empty when no day is recorded, which can happen for a finished level too; callers hide the
  // date then. The pattern itself is translated, so the order of day and month can follow the
  // language.
  return day ? day->Format(Localization::Translate("dd/MM/yyyy")) : std::string();
}

// An unfinished level gets only its number, so its title is not given away. A finished level
// without a title falls back to its level number in words.
GalleryPanel::FrameContent GalleryPanel::ContentOf(int level, const LevelTitles& titles) {
  FrameContent c;
  c.level = level;
  c.finished = IsFinished(level);
  if (c.finished) {
    c.title = titles.Translated(level);
    if (c.title.empty()) c.title = Localization::Translate("Level {0}", {level});
    c.date = DateText(level);
  } else {
    c.number = std::to_string(level);
  }
  return c;
}

void GalleryPanel::Created() { instance = this; }

void GalleryPanel::Destroyed() {
  // A newer panel may already have taken the slot, and the old one's end must not clear it.
  if (instance == this) instance = nullptr;
}

void GalleryPanel::Enabled() { Refresh(); }

void GalleryPanel::Update() { PaintNear(paintsPerFrame); }

void GalleryPanel::Refresh() {
  const int total = std::max(GlobalValues::totalLevels, 0);
  // Frames are only ever added, with the level always index + 1. If the total shrinks, the surplus
  // frames are hidden below and not removed.
  while (makeFrame && static_cast<int>(frames.size()) < total)
    frames.push_back(makeFrame(static_cast<int>(frames.size()) + 1));
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].node) frames[i].node->SetShown(static_cast<int>(i) < total);
  // Placed now, so the frontier is brought into view where it will stand.
  if (content)
    if (auto* grid = content->node()->Get<GridLayout>()) grid->Rebuild();
  for (Frame& f : frames) f.filled = false;  // the progress or the language may have changed
  // Forces the next PaintNear to do its work even if the visible rows are the same as before.
  pending_ = true;
  ClosePicture();
  // The frontier: the first level to come, else the last.
  int focus = total;
  for (int level = 1; level <= total; ++level)
    if (!IsFinished(level)) {
      focus = level;
      break;
    }
  if (scroll && focus >= 1 && focus <= static_cast<int>(frames.size()) && frames[focus - 1].node)
    scroll->BringToCentre(*frames[focus - 1].node->Get<BoxTransform>());
  // A budget of 0 fills the texts and places cached pictures at once, while new pictures wait for
  // Update.
  PaintNear(0);
}

std::pair<int, int> GalleryPanel::NearRows() {
  float top = 0, height = cellHeight * 4;
  if (content) top = content->anchoredPosition().y;
  if (scroll && scroll->viewport() && scroll->viewport()->size().y > 0)
    height = scroll->viewport()->size().y;
  // With a pitch of 200, pad 20, margin 100, top 500 and height 800, first is floor(380 / 200) = 1
  // and last is floor(1380 / 200) = 6. The last row may lie past the end of the grid; PaintNear
  // stops at the total.
  const int first = static_cast<int>(std::floor((top - margin - pad) / pitch));
  const int last = static_cast<int>(std::floor((top + height + margin - pad) / pitch));
  return {std::max(first, 0), last};
}

int GalleryPanel::PaintNear(int budget) {
  const std::pair<int, int> rows = NearRows();
  if (rows == lastRows_ && !pending_) return 0;  // nothing moved, nothing waits
  lastRows_ = rows;
  const auto [first, last] = rows;
  const int total = std::min(static_cast<int>(frames.size()), GlobalValues::totalLevels);
  const LevelTitles& titles = LevelTitles::Shipped();
  // Texts first for every near frame (cheap), then pictures nearest the view's middle first.
  std::vector<int> order;
  for (int row = first; row <= last; ++row)
    for (int col = 0; col < columns; ++col) {
      const int i = row * columns + col;
      if (i >= total) break;
      Frame& f = frames[static_cast<std::size_t>(i)];
      if (!f.filled) Fill(f, titles);
      // A frame is queued only if the look it shows differs from the one it needs, so a level won
      // since the last visit changes from silhouette to whole picture.
      if (f.paintedLook != static_cast<int>(f.look)) order.push_back(i);
    }
  // For rows 2 to 5 the middle is 4, so rows 3 and 4, with centres at 3.5 and 4.5, are equally
  // near and come first. The stable sort keeps their frames in level order.
  const float middle = (static_cast<float>(first + last) + 1) / 2;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return std::abs(static_cast<float>(a / columns) + 0.5f - middle) <
           std::abs(static_cast<float>(b / columns) + 0.5f - middle);
  });
  int painted = 0;
  pending_ = false;
  for (int i : order) {
    Frame& f = frames[static_cast<std::size_t>(i)];
    const bool cached = cache_.count(f.level * 2 + static_cast<int>(f.look)) > 0;
    if (!cached && painted >= budget) {
      pending_ = true;  // the rest in the next frames
      // Goes on instead of stopping, because cached pictures further down the list can still be
      // placed without using the budget.
      continue;
    }
    if (f.picture) {
      f.picture->SetSprite(Picture(f.level, f.look));
      f.picture->node()->SetShown(f.picture->sprite() != nullptr);
    }
    // Set even when no sprite could be made. The picture node is hidden then, and the frame is not
    // tried again on every update.
    f.paintedLook = static_cast<int>(f.look);
    if (!cached) ++painted;  // a picture from the cache costs next to nothing
  }
  return painted;
}

void GalleryPanel::Fill(Frame& f, const LevelTitles& titles) {
  const FrameContent c = ContentOf(f.level, titles);
  f.look = c.finished ? PictureLook::Whole : PictureLook::Silhouette;
  if (f.title) {
    f.title->SetText(c.title);
    f.title->node()->SetShown(c.finished);
  }
  if (f.date) {
    f.date->SetText(c.date);
    f.date->node()->SetShown(!c.date.empty());
  }
  if (f.number) f.number->SetText(c.number);
  if (f.numberBadge) f.numberBadge->SetShown(!c.finished);
  f.filled = true;
}

SpritePtr GalleryPanel::Picture(int level, PictureLook look) {
  // The key gives each level two slots, which keeps the looks apart as long as their values are 0
  // and 1. The reference is into the cache, so the sprite made below is stored there.
  SpritePtr& sprite = cache_[level * 2 + static_cast<int>(look)];
  if (!sprite) sprite = LevelPictures::Sprite(level, look);
  return sprite;
}

int GalleryPanel::paintedCount() const {
  int n = 0;
  for (const Frame& f : frames) n += f.paintedLook >= 0;
  return n;
}

void GalleryPanel::OpenPicture(int level) {
  if (level < 1 || level > GlobalValues::totalLevels || !IsFinished(level) || !viewer) return;
  SFXManager::PlayCue(SoundType::Click);
  // ShareViewed reads this to know which level to share; ClosePicture sets it back to 0, which
  // turns sharing off.
  viewedLevel = level;
  if (viewerPicture) viewerPicture->SetSprite(Picture(level, PictureLook::Whole));
  const FrameContent c = ContentOf(level, LevelTitles::Shipped());
  if (viewerTitle) viewerTitle->SetText(c.title);
  if (viewerDate) {
    viewerDate->SetText(c.date.empty() ? std::string() : Localization::Translate("Woven on {0}", {c.date}));
    viewerDate->node()->SetShown(!c.date.empty());
  }
  viewer->SetShown(true);
  // The grid would peek past the view's rounded corners; hidden, it costs nothing to draw.
  if (scroll) scroll->node()->SetShown(false);
}

void GalleryPanel::ClosePicture() {
  if (viewer) viewer->SetShown(false);
  if (scroll) scroll->node()->SetShown(true);
  viewedLevel = 0;
}

void GalleryPanel::ShareViewed() {
  if (viewedLevel <= 0 || !sharing) return;
  // Sharing needs the level's data and not the cached sprite, so it is loaded again here. This
  // method owns it and frees it on return.
  std::unique_ptr<LevelAssets> level = LevelAssets::Load(viewedLevel);
  if (!level) return;  // the loader has said what is wrong
  sharing->ShareLevelPicture(*level);
}

bool GalleryPanel::CallOperation(std::string_view name) {
  if (name == "ClosePicture") ClosePicture();
  else if (name == "ShareViewed") ShareViewed();
  else if (name == "Refresh") Refresh();
  else return false;
  return true;
}

}  // namespace loom
