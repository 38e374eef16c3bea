#pragma once
// The gallery: a frame for every shipped level's picture, in rows under a scroll view. A
// finished level (below the stored level, or won) shows its whole picture, its title and the
// day it was woven (none for wins from before dates were kept); a level to come shows its
// silhouette and its number. Everything comes from the stored progress. Pictures are painted
// only for frames near the view, a few per frame, and kept for the next showing. A tap on a
// finished picture opens it large, with Share (the win's share card).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/level/PicturePainting.h"

namespace loom {

class LevelTitles;
class Sharing;

class GalleryPanel : public engine::Component {
 public:
  static inline GalleryPanel* instance = nullptr;

  // What one frame shows.
  struct FrameContent {
    int level = 0;
    bool finished = false;
    std::string title;   // finished: the translated title, or "Level N" without one
    std::string date;    // finished and dated: the day in the language's form; else ""
    std::string number;  // to come: "12"
  };
  static bool IsFinished(int level);
  static FrameContent ContentOf(int level, const LevelTitles& titles);
  // The day in the current language's numeric form.
  static std::string DateText(int level);

  // One frame's parts; the builder makes them (`makeFrame`), the panel fills them.
  struct Frame {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title, date, number;
    engine::Ref<engine::Node> numberBadge;
    int level = 0;
    bool filled = false;  // its texts (and `look`) are set for the current progress
    PictureLook look = PictureLook::Silhouette;
    int paintedLook = -1;  // the PictureLook its picture shows, -1 none yet
  };
  std::vector<Frame> frames;
  // Makes the frame of `level` (1-based) under `content` at its place in the grid.
  std::function<Frame(int level)> makeFrame;

  // Grid geometry in the content's units: `columns` frames a row, `pitch` between rows'
  // tops, `pad` above the first row; rows within `margin` of the view count as near.
  int columns = 3;
  float pitch = 380, pad = 20, cellHeight = 360, margin = 380;
  int paintsPerFrame = 6;
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<engine::BoxTransform> content;

  // The large view of one finished picture.
  engine::Ref<engine::Node> viewer;
  engine::Ref<engine::Image> viewerPicture;
  engine::Ref<engine::Text> viewerTitle, viewerDate;
  engine::Ref<Sharing> sharing;
  int viewedLevel = 0;

  // Makes the frames for the levels shipped, refills their texts from the progress and
  // brings the frontier (the first level to come, else the last) into view.
  void Refresh();
  // Paints up to `budget` pictures of frames near the view, nearest rows first; returns how
  // many it painted.
  int PaintNear(int budget);
  // The rows [first, last] near the view.
  std::pair<int, int> NearRows();
  void OpenPicture(int level);
  void ClosePicture();
  void ShareViewed();
  int paintedCount() const;
  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Enabled() override;
  void Update() override;
  void Destroyed() override;

 private:
  void Fill(Frame& f, const LevelTitles& titles);
  engine::SpritePtr Picture(int level, PictureLook look);
  std::map<int, engine::SpritePtr> cache_;  // level × 2 + look
  std::pair<int, int> lastRows_{-1, -1};
  bool pending_ = true;  // near frames wait for their texts or pictures
};

}  // namespace loom
