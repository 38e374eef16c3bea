// The frame-time record: a row per frame of the frame loop, the caller's notes and the scene
// loads in the frame they happen in, CSV quoting, and a file that cannot be written.
#include "engine/app/FrameTimes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppLoop.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

// Notes two events in frame 1 and loads a scene in frame 2.
class Events : public Component {
 public:
  void Update() override {
    if (Time::frames() == 2) {
      FrameTimes::Note("merge, big");
      FrameTimes::Note("stage change");
    }
    if (Time::frames() == 3) Scenes::Load("Next");
  }
};

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::filesystem::path TempFile(const char* name) {
  return std::filesystem::path(::testing::TempDir()) / name;
}

}  // namespace

TEST(FrameTimes, WritesARowPerFrameWithItsNotesAndScenes) {
  ASSERT_TRUE(Graphics::OpenOffscreen({108, 192, 1}));
  Graphics::Install();
  Scenes::Register("Next", [] { Node::Create("Fresh"); });
  Node::Create("Events")->Add<Events>();
  const auto file = TempFile("frames.csv");
  ASSERT_TRUE(FrameTimes::Open(file));
  FrameTimes::Note("before the loop");  // not a frame: dropped
  EXPECT_EQ(AppLoop::Run({}, 4), 4);
  FrameTimes::Close();
  EXPECT_FALSE(FrameTimes::recording());

  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "frame,cpu_us,what");
  const std::vector<std::string> whats = {"", "\"merge, big; stage change\"", "scene load Next", ""};
  for (std::size_t f = 0; f < whats.size(); ++f) {
    std::istringstream row(lines[f + 1]);
    std::string frame, cpu;
    std::getline(row, frame, ',');
    std::getline(row, cpu, ',');
    std::string what((std::istreambuf_iterator<char>(row)), {});
    EXPECT_EQ(frame, std::to_string(f));
    EXPECT_FALSE(cpu.empty());
    EXPECT_GE(std::stod(cpu), 0) << lines[f + 1];
    EXPECT_EQ(what, whats[f]) << "frame " << f;
  }
}

TEST(FrameTimes, AFileThatCannotBeWrittenIsNamed) {
  LogCapture log;
  const auto file = TempFile("no-such-folder") / "frames.csv";
  EXPECT_FALSE(FrameTimes::Open(file));
  EXPECT_FALSE(FrameTimes::recording());
  EXPECT_TRUE(log.Contains("frame times: cannot write " + file.string(), LogLevel::Error));
  FrameTimes::Note("ignored");  // no record: nothing happens
}
