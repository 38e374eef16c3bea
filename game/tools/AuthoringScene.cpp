/*
 * Takes the tool's options off the command line and builds one scene in code: a world holding the
 * level's pixel board, and a canvas with cards for the picture, the test bench and the log. Boot
 * hands the options to Register, which stores them for the scene's builder to read when the scene
 * loads. The picture and bench components report back through `changed` callbacks, and these and
 * the tap handlers hold Refs that they check before use. Build keeps an order: the world comes
 * before the bench that draws on it, and the cards come before the first import.
 */
#include "game/tools/AuthoringScene.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/app/AppOptions.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TextNumber.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/scenes/GameAdPage.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/PanelChrome.h"
#include "game/shell/SortOrders.h"
#include "game/tools/AuthoringLog.h"
#include "game/tools/BoardFit.h"
#include "game/tools/ImageData.h"
#include "game/tools/SwipeControll.h"
#include "game/tools/WriteImageData.h"

namespace loom {

using namespace engine;

namespace {

constexpr float kCardWidth = 1000;
constexpr float kMargin = 40;
const Color kInk = Color::Hex(0x3B2170);
const Color kSoftInk = Color::Hex(0x6B5A8E);
const Color kBlankPixel{0.93f, 0.91f, 0.88f, 1};

// The scene's builder is a lambda that captures nothing, so the options wait here between Register
// and each load of the scene.
AuthoringOptions& Current() {
  static AuthoringOptions options;
  return options;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string Hex(const Color& c) {
  // Clamps to 0..1, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written as 80. A
  // colour is nine characters, which leaves room in the buffer.
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
  return text;
}

// Dark or light text, whichever reads on `c`.
Color InkOn(const Color& c) {
  // A weighted brightness in which green counts most. Yellow scores 0.886 and gets dark ink; pure
  // green scores 0.587, just under the limit, and gets white.
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.6f ? kInk : Color::White();
}

Text* Plain(Node* parent, const std::string& name, const std::string& text, float size,
            Color color, Vec2 anchor, Vec2 pos, Vec2 box, TextAlign align = TextAlign::Left,
            FontWeight weight = FontWeight::Bold) {
  Text* t = ui::Label(parent, name, text, size, color, {0, 0}, box, weight);
  // Label is given {0, 0} only to start with; the real anchor, offset and size are set here.
  t->node()->Get<BoxTransform>()->Place(anchor, pos, box, anchor);
  t->SetAlignment(align, TextVerticalAlign::Top);
  return t;
}

SpritePtr PixelSprite() {
  // Made on the first call and shared by all the board's pixels, which differ only in the colour
  // set on their displays. At 32 / 0.94 texels to the unit the square is 0.94 units wide, so
  // neighbours one unit apart show a thin gap.
  static SpritePtr sprite = Sprite::Create(
      Texture::FromImage(ProceduralTextures::RoundedRect(32, 32, 3, ShapeStyle::Solid(Color::White())),
                         "AuthoringPixel"),
      32 / 0.94f, {0.5f, 0.5f}, {}, "AuthoringPixel");
  return sprite;
}

// The world: a backdrop, and the bench's pixel board on a plate, panned by swipes.
struct World {
  Node* holder = nullptr;
  Node* board = nullptr;
  Node* baseParent = nullptr;
};

World BuildWorld(const LevelAssets* level) {
  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kPrimaryTag);
  camNode->transform().SetPosition({0, 0, -10});
  Camera* cam = camNode->Add<Camera>();
  cam->SetSize(10);
  cam->SetClearColor(Color::Hex(0xE9DDFB));

  World w;
  // The stored height wins when it is positive; otherwise the rows follow from the pixel count, so
  // 1024 pixels with no height give 32. The floor of 1 keeps the plate and the fit from having no
  // rows when the level has no pixels.
  const int rows = level ? std::max(1, level->texture_Height > 0 ? level->texture_Height
                                                                 : static_cast<int>(level->texture_Data.size()) / 32)
                         : 32;
  w.holder = Node::Create("BoardHolder");
  // Two nodes keep two movements apart: BoardFit works on the holder, while swipes and the centre
  // button move the board inside it.
  w.board = Node::Create("Board", w.holder);
  w.board->Add<SwipeControll>();
  Node* plate = Node::Create("Plate", w.board);
  plate->transform().SetLocalPosition({0, 0, 0.1f});
  auto* plateSprite = plate->Add<SpriteDisplay>();
  ShapeStyle plateStyle = ShapeStyle::Gradient(Color::Hex(0xFFF8EC), Color::Hex(0xFFE6C7));
  plateStyle.outline = 6;
  plateStyle.outlineColor = Color::Hex(0xE7A56A);
  plateSprite->SetSprite(Sprite::Create(Texture::FromImage(ProceduralTextures::RoundedRect(128, 128, 18, plateStyle), "AuthoringPlate"),
                                        40, {0.5f, 0.5f}, {24, 24, 24, 24}));
  plateSprite->SetScaling(SpriteScaling::NineSlice);
  // One unit of border on each side of the pixels.
  plateSprite->SetSize({32 + 2.f, rows + 2.f});
  plateSprite->SetDrawLayer(1);

  w.baseParent = Node::Create("BaseParent", w.board);
  const int count = level ? static_cast<int>(level->texture_Data.size()) : 0;
  for (int p = 0; p < count; ++p) {
    Node* px = Node::Create("Pixel", w.baseParent);
    // Pixels run left to right from the top row, centred on the board. With 32 rows, pixel 0 is at
    // (-15.5, 15.5) and pixel 33, column 1 of row 1, at (-14.5, 14.5). The division p / 32 must
    // stay in integers, or each pixel would sit a little lower than the one before it.
    px->transform().SetLocalPosition({-15.5f + p % 32, (rows - 1) / 2.f - p / 32, 0});
    auto* sprite = px->Add<SpriteDisplay>();
    sprite->SetSprite(PixelSprite());
    sprite->SetColor(kBlankPixel);
    sprite->SetDrawLayer(2);
  }
  auto* fit = w.holder->Add<BoardFit>();
  // The plate's size, not the pixels', so its border is fitted too: 32 rows make 34 by 34.
  fit->contentSize = {34, rows + 2.f};
  return w;
}

// A card as wide as the screen less a margin (the canvas's reference width varies with the
// screen's shape), at `y` from the top or bottom edge given by `anchorY`.
Node* Card(Node* parent, const std::string& name, float anchorY, float y, float height, bool dark = false) {
  Node* card = nullptr;
  if (!dark) {
    card = chrome::BuildCard(parent, name, {0.5f, anchorY}, {0, y}, {kCardWidth, height});
  } else {
    card = ui::Rect(name, parent, {0.5f, anchorY}, {0, y}, {kCardWidth, height});
    ShapeStyle style = ShapeStyle::Gradient(Color::Hex(0x3E2A8C), Color::Hex(0x2C1A66));
    style.outline = 6;
    style.outlineColor = Color::Hex(0xA98BF5);
    ui::NineSliced(card, UiShapes::RoundedRect(40, style))->SetTakesTaps(false);
  }
  auto* rect = card->Get<BoxTransform>();
  // Both looks are built at the fixed kCardWidth and stretched here. With anchors on the left and
  // right edges, the size offset counts from the parent's width: a canvas 1080 wide gives a card
  // of 1000. The position is set again after the anchors have changed.
  rect->SetAnchors({0, anchorY}, {1, anchorY});
  rect->SetSizeOffset({-2 * kMargin, height});
  rect->SetAnchoredPosition({0, y});
  return card;
}

// The picture card: the preview, the palette swatches, the size line, or why it was refused.
void BuildPictureCard(Node* root, ImageData* image) {
  Node* card = Card(root, "PictureCard", 1, -385, 330);
  Node* frame = ui::Rect("PreviewFrame", card, {0, 0.5f}, {165, 0}, {270, 270});
  ui::NineSliced(frame, UiShapes::RoundedRect(20, ShapeStyle::Solid(Color::Hex(0xEDE3D3))))->SetTakesTaps(false);
  Node* icon = ui::Rect("Icon", frame, {0.5f, 0.5f}, {0, 0}, {246, 246});
  Image* iconImage = icon->Add<Image>();
  iconImage->SetKeepAspect(true);
  iconImage->SetTakesTaps(false);
  image->Icon = iconImage;
  Text* waiting = Plain(frame, "PreviewNote", "", 28, kSoftInk, {0.5f, 0.5f}, {0, 20}, {240, 120},
                        TextAlign::Center);
  waiting->SetWrap(true);

  Plain(card, "Heading", "Picture", 42, kInk, {0, 1}, {330, -28}, {300, 56}, TextAlign::Left, FontWeight::Black);
  Text* info = Plain(card, "Info", "", 28, kSoftInk, {0, 1}, {330, -84}, {640, 40});
  info->SetKeepWords(true);
  info->SetShrinkToFit(true, 20);  // one line: the refusal or the swatches stand below it
  Text* refused = Plain(card, "Refused", "", 30, Color::Hex(0xC0303A), {0, 1}, {330, -130}, {640, 170});
  refused->SetWrap(true);
  // Both as wide as the card leaves right of the preview (a notched phone's canvas is narrower).
  for (Text* t : {info, refused}) {
    auto* rect = t->node()->Get<BoxTransform>();
    const Vec2 at = rect->anchoredPosition();
    // The width now follows the card: 330 is kept for the preview and 30 for the right margin, so
    // a card of 1000 still gives 640 and one of 900 gives 540. The position is read before the
    // anchors change and put back afterwards.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetSizeOffset({-330 - 30, rect->sizeOffset().y});
    rect->SetAnchoredPosition(at);
  }
  // Shares its place with the refusal text. The two do not meet, because the callback below clears
  // the swatches on each run and adds new ones only when the refusal is empty.
  Node* swatches = ui::Rect("Swatches", card, {0, 1}, {330, -130}, {640, 190});
  swatches->Get<BoxTransform>()->Place({0, 1}, {330, -130}, {640, 190}, {0, 1});

  Ref<ImageData> data(image);
  Ref<Text> infoRef(info), refusedRef(refused), waitingRef(waiting);
  Ref<Node> swatchesRef(swatches);
  // Set before any import, so the card follows the first one too. The Refs let a call that comes
  // after part of the card is gone return without touching it.
  image->changed = [data, infoRef, refusedRef, waitingRef, swatchesRef] {
    if (!data || !infoRef || !refusedRef || !waitingRef || !swatchesRef) return;
    Node* list = swatchesRef.get();
    // Goes from the last child to the first, so the indexes still to visit stay valid even if a
    // removal shifts the list.
    for (int i = list->childCount() - 1; i >= 0; --i) Destroy(list->child(i));
    // Three states come out of two fields: an error means refused, no error with a width of 0
    // means nothing was imported yet, and no error with a width means taken. Both of the first two
    // leave early, with no swatches.
    const bool taken = data->error.empty() && data->Width > 0;
    refusedRef->SetText(data->error.empty() ? "" : data->error);
    if (!taken) {
      infoRef->SetText(data->error.empty() ? "No picture: loomlight --authoring PICTURE.png" : "Refused");
      waitingRef->SetText(data->error.empty() ? "No picture" : "");
      return;
    }
    infoRef->SetText(FileName(data->pictureName()) + " · " + std::to_string(data->Width) + " × " +
                     std::to_string(data->Height) + " px · " + std::to_string(data->Colors.size()) +
                     (data->Colors.size() == 1 ? " colour" : " colours"));
    // The callback runs again once the preview is up, and that run clears this note.
    waitingRef->SetText(data->previewShown() ? "" : "Preview in 5 s");
    constexpr int kPerRow = 10;
    constexpr float kPitch = 64, kSize = 56;
    for (std::size_t i = 0; i < data->Colors.size(); ++i) {
      const Color c = data->Colors[i];
      const int col = static_cast<int>(i) % kPerRow, row = static_cast<int>(i) / kPerRow;
      // Ten to a row take 9 * 64 + 56 = 632 of the 640 units. Swatch 12 is column 2 of row 1, so
      // its position is x = 28 + 128 = 156 and y = -28 - 64 = -92.
      Node* s = ui::Rect("Swatch" + std::to_string(i), list, {0, 1},
                         {kSize / 2 + col * kPitch, -kSize / 2 - row * kPitch}, {kSize, kSize});
      ShapeStyle style = ShapeStyle::Solid(Color::White());
      style.outline = 3;
      style.outlineColor = Color::Hex(0x8C7A5E);
      ui::NineSliced(s, UiShapes::RoundedRect(12, style), c)->SetTakesTaps(false);
      Text* n = ui::Label(s, "Index", std::to_string(i), 24, InkOn(c), {0, 0}, {kSize, kSize}, FontWeight::Black);
      n->SetAlignment(TextAlign::Center);
    }
  };
  // Run once by hand so the card says there is no picture before anything has been imported.
  image->changed();
}

// The test bench card: its heading and stage line, the rebuilt picture, one button per palette
// entry of the level (hidden until the bench shows it) and the two tool pills.
void BuildBenchCard(Node* root, WriteImageData* bench, Node* board, int levelNumber) {
  Node* card = Card(root, "BenchCard", 0, 575, 480);
  Plain(card, "Heading", "Test bench · Level " + std::to_string(levelNumber), 42, kInk, {0, 1}, {40, -26},
        {700, 56}, TextAlign::Left, FontWeight::Black);
  Text* stage = Plain(card, "StageLine", "", 30, kSoftInk, {0, 1}, {40, -84}, {720, 44});
  Node* thumbFrame = ui::Rect("PictureFrame", card, {1, 1}, {-110, -100}, {150, 150});
  ui::NineSliced(thumbFrame, UiShapes::RoundedRect(16, ShapeStyle::Solid(Color::Hex(0xEDE3D3))))->SetTakesTaps(false);
  Node* thumb = ui::Rect("Picture", thumbFrame, {0.5f, 0.5f}, {0, 0}, {132, 132});
  Image* thumbImage = thumb->Add<Image>();
  thumbImage->SetKeepAspect(true);
  thumbImage->SetTakesTaps(false);
  // Transparent until the rebuild pill sets it to white, so an image with nothing built in it does
  // not show as a blank square over the note.
  thumbImage->SetColor(Color::White().WithAlpha(0));
  bench->picture = thumbImage;
  Text* unbuilt = Plain(thumbFrame, "Note", "Rebuild to see", 24, kSoftInk, {0.5f, 0.5f}, {0, 30}, {130, 80},
                        TextAlign::Center);
  unbuilt->SetWrap(true);
  Ref<Text> unbuiltRef(unbuilt);

  Node* buttons = ui::Rect("Buttons", card, {0.5f, 0.5f}, {-90, -10}, {780, 236});
  bench->Buttons = buttons;
  const int colors = bench->level ? bench->level->ColorCount() : 0;
  // Half the colours rounded up, from 1 to 8 in a row: 5 colours make rows of 3 and 2, and 20 make
  // rows of 8, 8 and 4.
  const int perRow = std::max(1, std::min(8, (colors + 1) / 2));
  // With at most 8 in a row the share is 97.5 or more, so the pitch stays at 96 and the buttons at
  // 84. The division matters only if the row limit is raised: 9 in a row would give about 86.7 and
  // 76.7.
  const float pitch = std::min(96.f, 780.f / perRow);
  const float size = std::min(84.f, pitch - 10);
  ShapeStyle face = ShapeStyle::Gradient(Color::White(), Color::Hex(0xD8D8D8));
  face.outline = 5;
  face.outlineColor = Color::Hex(0x6F6F6F);
  face.gloss = 0.45f;
  face.bevel = 0.6f;
  std::vector<Ref<Text>> counts;
  for (int i = 0; i < colors; ++i) {
    const int row = i / perRow, col = i % perRow;
    // The last row may be shorter and is centred by its own count. For 5 colours the first row
    // sits at -96, 0 and 96, and the second at -48 and 48.
    const int inRow = std::min(perRow, colors - row * perRow);
    const float x = (col - (inRow - 1) / 2.f) * pitch;
    // Rows are 122 apart, which leaves room under each 84-unit button for its count of pixels
    // left.
    Node* b = ui::Rect("Color" + std::to_string(i), buttons, {0.5f, 1}, {x, -size / 2 - row * 122}, {size, size});
    b->Add<Image>()->SetSprite(UiShapes::Circle(static_cast<int>(size), face));
    const Color c = bench->level->texture_Colors[static_cast<std::size_t>(i)];
    Text* n = ui::Label(b, "Index", std::to_string(i), size * 0.42f, InkOn(c), {0, 2}, {size, size}, FontWeight::Black);
    n->SetAlignment(TextAlign::Center);
    Text* left = ui::Label(b, "Left", "", 22, kSoftInk, {0, -size / 2 - 16}, {pitch, 26}, FontWeight::Bold);
    left->SetAlignment(TextAlign::Center);
    counts.emplace_back(left);
    Ref<WriteImageData> benchRef(bench);
    // The index is captured by value, so each button keeps its own palette entry after the loop
    // has moved on.
    chrome::OnTap(b, [benchRef, i] { if (benchRef) benchRef->ColorSelection(i); });
    b->SetShown(false);
  }

  Ref<WriteImageData> benchRef(bench);
  chrome::BuildPill(card, "RebuildPicture", "Rebuild picture", {0.5f, 0}, {-230, 62}, {380, 84},
                    chrome::PillLook::Violet, [benchRef, unbuiltRef] {
                      if (!benchRef) return;
                      // The picture is built first and made visible after, and the note under it
                      // is emptied last.
                      benchRef->createTexture();
                      if (benchRef->picture) benchRef->picture->SetColor(Color::White());
                      if (unbuiltRef) unbuiltRef->SetText("");
                    });
  Ref<Node> boardRef(board);
  chrome::BuildPill(card, "CentreBoard", "Centre board", {0.5f, 0}, {230, 62}, {380, 84},
                    chrome::PillLook::Green, [boardRef] {
                      if (!boardRef) return;
                      // A local position, so zero is the middle of the holder wherever BoardFit
                      // has put it.
                      boardRef->transform().SetLocalPosition({0, 0, 0});
                      if (auto* swipe = boardRef->Get<SwipeControll>())
                        swipe->secondPressPos = swipe->firstPressPos;  // the swipe ends
                    });

  Ref<Text> stageRef(stage);
  // Only stored here, not called, so the stage line and the counts stay empty until its first
  // call.
  bench->changed = [benchRef, stageRef, counts] {
    if (!benchRef || !stageRef) return;
    const WriteImageData& b = *benchRef;
    if (b.completed())
      stageRef->SetText("Image completed · " + std::to_string(b.woven()) + " pixels woven");
    else
      stageRef->SetText("Stage " + std::to_string(b.CurStage) + " of " + std::to_string(b.totalstage) + " · " +
                        std::to_string(b.pixelCount) + " / " + std::to_string(b.TotalStagePixels) + " woven");
    // Stops at the shorter of the two lists, so a bench whose pixel lists are not filled yet
    // leaves the remaining counts as they are.
    for (std::size_t i = 0; i < counts.size() && i < b.PixelsIndex.size(); ++i)
      if (counts[i]) counts[i]->SetText(std::to_string(b.PixelsIndex[i].size()) + " left");
  };
  if (!bench->level) stage->SetText("Level " + std::to_string(levelNumber) + " could not be loaded (see the log)");
}

void BuildLogCard(Node* root) {
  Node* card = Card(root, "LogCard", 0, 170, 300, true);
  Plain(card, "Heading", "Log", 30, Color::Hex(0xD9CCFF), {0, 1}, {36, -18}, {300, 40}, TextAlign::Left,
        FontWeight::Black);
  Text* lines = Plain(card, "Lines", "", 23, Color::Hex(0xF4F0FF), {0, 1}, {36, -58}, {930, 230},
                      TextAlign::Left, FontWeight::Regular);
  // The log component breaks long lines itself at maxColumns; wrapping here as well would add rows
  // that its limit of 7 does not count.
  lines->SetWrap(false);
  auto* log = card->Add<AuthoringLog>();
  log->text = lines;
  log->maxLines = 7;
  log->maxColumns = 76;
}

const PaletteAsset* Palette() {
  // Loaded on the first call and kept for the run. A failed load is kept too: later calls return
  // null without trying again, so callers must check.
  static std::unique_ptr<PaletteAsset> palette = PaletteAsset::LoadResource();
  return palette.get();
}

}  // namespace

std::string AuthoringScene::Usage() {
  return "  --authoring [PICTURE.png] [--level N]\n"
         "                         the level authoring scene: a picture's palette, the weave\n"
         "                         test bench of level N (1), swipe panning (docs/authoring.md)\n";
}

std::optional<AuthoringOptions> AuthoringScene::TakeOptions(std::vector<char*>& args,
                                                           std::vector<std::string>& problems) {
  // Compares the text, since the arguments are pointers and equal words may sit at different
  // addresses.
  auto at = std::find_if(args.begin(), args.end(), [](char* a) { return std::string_view(a) == "--authoring"; });
  if (at == args.end()) return std::nullopt;
  AuthoringOptions o;
  at = args.erase(at);
  // After the erase, `at` is the argument that followed. It is the picture unless it starts with
  // two dashes, so `--authoring --level 3` gives level 3 and no picture.
  if (at != args.end() && !std::string_view(*at).starts_with("--")) {
    o.picture = *at;
    args.erase(at);
  }
  // Reached only when --authoring was there; without it, a --level stays in the list untouched.
  if (auto level = AppOptions::TakeValue(args, "--level", problems)) {
    auto n = NumberFromText<int>(*level);
    // A word, 0 or a negative number is reported, and the level stays at its default of 1.
    if (!n || *n < 1) problems.push_back("--level: expected a level number from 1: " + *level);
    else o.level = *n;
  }
  return o;
}

void AuthoringScene::Build(const AuthoringOptions& options) {
  // The bench keeps a share of the level for as long as it lives; BuildWorld only reads it during
  // the call, so a plain pointer is enough there. A null level still gives a whole scene, with a
  // bare plate and no colour buttons.
  std::shared_ptr<const LevelAssets> level = LevelAssets::Load(options.level);
  if (!level) Log::Error("Level " + std::to_string(options.level) + " could not be loaded: the test bench is empty");
  World world = BuildWorld(level.get());

  Node* root = Node::CreateWith<BoxTransform>("AuthoringCanvas");
  root->Add<Canvas>()->SetDrawOrder(SortOrders::kScene);
  chrome::BuildRibbon(root, "Ribbon", {0.5f, 1}, {0, -88}, {760, 130}, 700, chrome::Finish::Flat,
                      "Level authoring", 64, false);
  Text* subtitle = Plain(root, "Subtitle", (options.picture ? FileName(*options.picture) : std::string("no picture")) +
                                               "  ·  Level " + std::to_string(options.level),
                         34, kInk, {0.5f, 1}, {0, -168}, {1000, 44}, TextAlign::Center);
  (void)subtitle;

  Node* area = ui::Fill("BoardArea", root);
  // The gap between the cards, with 15 units to spare at each end: the bench card's top is at 575
  // + 240 = 815 from the bottom, and the picture card ends at 385 + 165 = 550 from the top. Change
  // these numbers along with the cards' places or heights.
  area->Get<BoxTransform>()->Stretch(40, 830, 40, 565);
  world.holder->Get<BoardFit>()->area = area->Get<BoxTransform>();

  auto* image = Node::Create("ImageData", root)->Add<ImageData>();
  // An imported colour needs both a palette index and a palette item, so the smaller limit holds.
  // With no palette, the component's own default stays.
  if (const PaletteAsset* palette = Palette())
    image->maxColors = std::min<int>(LevelAssets::kMaxColors, static_cast<int>(palette->Items.size()));
  BuildPictureCard(root, image);

  Node* benchNode = Node::Create("TestBench", root);
  auto* bench = benchNode->Add<WriteImageData>();
  // Must be set before BuildBenchCard, which reads the level to make one button per colour.
  bench->level = level;
  bench->BaseParent = world.baseParent;
  if (level) {
    bench->width = LevelAssets::kRowWidth;
    // Whole rows only, counted from the pixels and not from the stored height. With no level,
    // these fields keep the bench's own defaults.
    bench->height = static_cast<int>(level->texture_Data.size()) / LevelAssets::kRowWidth;
    bench->picColors = level->texture_Colors;
  }
  BuildBenchCard(root, bench, world.board, options.level);
  BuildLogCard(root);

  // Comes last, so the colour limit, the picture card's callback and the log on screen are all in
  // place for what the import reports.
  if (options.picture) image->Import(*options.picture);
}

void AuthoringScene::Register(const AuthoringOptions& options) {
  // Stored before the scene can be loaded; a reload builds from the same options again.
  Current() = options;
  Scenes::Register(kName, [] { Build(Current()); });
  // A designer's import, as the scene's picture control would do it: `picture FILE`.
  ScriptRunner::AddCommand("picture", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 1) return "usage: picture FILE.png";
    auto* image = FindFirst<ImageData>();
    if (!image) return "no authoring scene";
    // An empty reply means only that the import was run. Whether the picture was refused is read
    // from the imageError field.
    image->Import(args[0]);
    return "";
  });
  // These fields look their component up on each read and hold no pointer, so they outlive a scene
  // reload. With no such component in the scene they give 0, false or an empty value.
  ScriptRunner::AddField("imageWidth", [] { auto* i = FindFirst<ImageData>(); return i ? i->Width : 0; });
  ScriptRunner::AddField("imageHeight", [] { auto* i = FindFirst<ImageData>(); return i ? i->Height : 0; });
  ScriptRunner::AddField("imageError", [] { auto* i = FindFirst<ImageData>(); return i ? i->error : std::string(); });
  ScriptRunner::AddField("imagePreview", [] { auto* i = FindFirst<ImageData>(); return i && i->previewShown(); });
  // One #rrggbbaa text per palette entry, in palette order, so a position in this list is the
  // index that imageData uses.
  ScriptRunner::AddField("imageColors", [] {
    nlohmann::json list = nlohmann::json::array();
    if (auto* i = FindFirst<ImageData>())
      for (const Color& c : i->Colors) list.push_back(Hex(c));
    return list;
  });
  ScriptRunner::AddField("imageData", [] {
    nlohmann::json list = nlohmann::json::array();
    if (auto* i = FindFirst<ImageData>())
      for (auto b : i->Data) list.push_back(static_cast<int>(b));
    return list;
  });
  ScriptRunner::AddField("benchStage", [] { auto* b = FindFirst<WriteImageData>(); return b ? b->CurStage : 0; });
  ScriptRunner::AddField("benchPixels", [] { auto* b = FindFirst<WriteImageData>(); return b ? b->pixelCount : 0; });
  ScriptRunner::AddField("benchStagePixels", [] {
    auto* b = FindFirst<WriteImageData>();
    return b ? b->TotalStagePixels : 0;
  });
  ScriptRunner::AddField("benchWoven", [] { auto* b = FindFirst<WriteImageData>(); return b ? b->woven() : 0; });
  ScriptRunner::AddField("benchComplete", [] { auto* b = FindFirst<WriteImageData>(); return b && b->completed(); });
  ScriptRunner::AddField("boardPosition", [] {
    Node* board = FindNode("Board");
    // The word keeps a script from taking a missing board for one that rests at zero.
    if (!board) return std::string("none");
    const Vec3 p = board->transform().position();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", p.x, p.y, p.z);
    return std::string(text);
  });
  ScriptRunner::AddField("screenLog", [] { auto* l = FindFirst<AuthoringLog>(); return l ? l->Shown() : std::string(); });
}

void AuthoringScene::Boot(const AuthoringOptions& options) {
  GameAdPage::Install();
  GameBoot::RegisterScenes();
  GameBoot::RegisterScriptHooks();
  // Must come before LoadNow, which finds the scene by the name registered here.
  Register(options);
  Scenes::LoadNow(kName);
}

}  // namespace loom
