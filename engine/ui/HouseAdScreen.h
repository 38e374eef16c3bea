#pragma once
// Drives one house advert on screen: counts its seconds down in real time (adverts play while
// the game is paused), fills the countdown ring, shows the close button when the advert may be
// closed and reports once how it ended. Interstitial and app-open adverts can be closed when
// the countdown has run out; rewarded ones can be closed at any time, but only one watched to
// the end reports true. The page (HouseAdPage) builds the view; HouseAdOverlay wires it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/AdKind.h"

namespace engine {

class Button;
class Image;
class Node;
class Text;

class HouseAdScreen : public Component {
 public:
  struct View {
    Ref<Image> ring;          // radial fill: the share of the advert still to run
    Ref<Text> seconds;        // the number in the ring
    Ref<Node> countdown;      // the ring and its number
    Ref<Button> close;
    Ref<Text> status;         // the line at the bottom
    // The status line's words for the whole seconds still to run (0 once the advert may be
    // closed, or a rewarded one has been watched to the end).
    std::function<std::string(int secondsLeft)> statusText;
  };

  void Setup(AdKind kind, double seconds, View view, std::function<void(bool)> onClosed);

  AdKind kind() const { return kind_; }
  double secondsLeft() const { return left_; }
  bool watchedToEnd() const { return left_ <= 0; }
  bool canClose() const;
  // What the close button does: ends the advert (true only when watched to the end for a
  // rewarded one); false when it may not be closed yet.
  bool Close();
  // Ends the advert now, whatever the countdown says (another advert takes its place).
  void Dismiss();
  bool closed() const { return closed_; }

  // Moves the clock on (Update does it with the real delta).
  void Advance(double seconds);

 protected:
  void Update() override;

 private:
  void Refresh();
  void End();

  AdKind kind_ = AdKind::Interstitial;
  double total_ = 5, left_ = 5;
  View view_;
  std::function<void(bool)> onClosed_;
  bool closed_ = false;
  int shownSeconds_ = -1;
};

}  // namespace engine
