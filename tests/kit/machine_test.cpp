// Mouse support, the keyboard buffer, fades, the view and video modes.
#include <gtest/gtest.h>

#include <functional>

#include "host_api/feed.h"
#include "host_api/plain_transcript.h"
#include "platform/console.h"
#include "platform/detection.h"
#include "platform/drawing.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pictures.h"
#include "platform/video.h"
#include "support/kit_fixture.h"
#include "support/same_pixels.h"

namespace {

using kittest::KitTest;

class MachineModel : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit::DetectMouse();
    kit::EnterMouse();
  }
  static std::array<int, 3> Status() {
    std::int16_t x, y, b;
    kit::GetMouseStatus(x, y, b);
    return {x, y, b};
  }
};

TEST_F(MachineModel, MouseSupportTracksClampsAndStartsAtTheCentre) {
  EXPECT_EQ(Status(), (std::array<int, 3>{319, 239, 0}));
  kit::FeedMouseMotion(700, -5);
  kit::FeedMouseButtons(1 | 4 | 8);
  EXPECT_EQ(Status(), (std::array<int, 3>{639, 0, 5}));  // clamped; only three button bits
  // Hidden, the position still follows the mouse.
  kit::FeedMouseMotion(10, 20);
  EXPECT_EQ(Status(), (std::array<int, 3>{10, 20, 5}));
  // Off, everything reads 0; entering again starts at the centre.
  kit::ExitMouse();
  EXPECT_EQ(Status(), (std::array<int, 3>{0, 0, 0}));
  kit::EnterMouse();
  EXPECT_EQ(Status(), (std::array<int, 3>{319, 239, 5}));
}

TEST_F(MachineModel, ThePointerIsDrawnIntoTheScreenAndTheScreenComesBack) {
  Clear(7);
  const auto before = Block(0, 0, 639, 479);
  kit::ShowMouse();
  // The hot spot is the arrow's tip, in the outline colour; its inside is 15.
  EXPECT_EQ(Pixel(319, 239), 0);
  EXPECT_EQ(Pixel(319, 241), 0);
  EXPECT_EQ(Pixel(320, 242), 15);
  EXPECT_EQ(Pixel(318, 237), 7);   // above and left of the image
  kit::FeedMouseMotion(638, 478);  // partly off the screen
  EXPECT_EQ(Pixel(319, 239), 7);
  EXPECT_EQ(Pixel(638, 478), 0);
  // A flag, not a counter: one ShowMouse undoes any number of HideMouse.
  kit::HideMouse();
  kit::HideMouse();
  kit::HideMouse();
  EXPECT_TRUE(fixtures::SamePixels(Block(0, 0, 639, 479), before, 640));
  kit::ShowMouse();
  EXPECT_TRUE(kit::PointerShown());
  kit::ExitMouse();
  EXPECT_FALSE(kit::PointerShown());
  EXPECT_TRUE(fixtures::SamePixels(Block(0, 0, 639, 479), before, 640));
  // Detecting the mouse resets its driver: mouse support stops and the
  // pointer goes with it.
  kit::EnterMouse();
  kit::ShowMouse();
  ASSERT_TRUE(kit::PointerShown());
  kit::DetectMouse();
  EXPECT_FALSE(kit::PointerShown());
  EXPECT_TRUE(fixtures::SamePixels(Block(0, 0, 639, 479), before, 640));
  EXPECT_EQ(Status(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MachineModel, WithoutADriverThereIsNoPointerAndNoPosition) {
  host.facts.mouse.present = false;
  kit::Attach(host);
  kit::DetectSvgaChip();
  kit::SetGraphicsMode640();
  EXPECT_EQ(kit::DetectMouse(), 0);
  int major = 1, minor = 1, type = 1, irq = 1;
  kit::GetMouseInfo(major, minor, type, irq);
  EXPECT_EQ((std::array<int, 4>{major, minor, type, irq}), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(kit::EnterMouse(), 0);
  kit::ShowMouse();
  kit::FeedMouseMotion(100, 100);
  kit::FeedMouseButtons(1);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(Status(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MachineModel, TheTypeAheadBufferHoldsFifteenKeys) {
  int taken = 0;
  for (int i = 0; i < 20; ++i) taken += kit::FeedKey(static_cast<std::uint8_t>('a' + i), 0) ? 1 : 0;
  EXPECT_EQ(taken, 15);
  EXPECT_EQ(kit::InKey(), "a");
  for (int i = 1; i < 15; ++i) kit::InKey();
  EXPECT_EQ(kit::InKey(), "");
  kit::FeedKey(0, 0x3B);  // F1: a zero byte, then the scan code
  EXPECT_EQ(kit::InKey(), std::string("\0\x3B", 2));
}

TEST_F(MachineModel, FadesStepThroughTheirLevelsTwoRetracesAStep) {
  kit::Palette target{};
  target.fill(40);
  std::vector<std::array<int, 2>> seen;  // entries 0 and 255, red, at each retrace
  struct Recorder : kittest::QuietHost {
    std::function<void()> onRetrace;
    void WaitRetrace() override { onRetrace(); }
  } rec;
  rec.onRetrace = [&] { seen.push_back({kit::ColourTable()[0], kit::ColourTable()[765]}); };
  kit::Attach(rec);
  kit::DetectSvgaChip();
  kit::SetGraphicsMode640();
  kit::FadePalette(target, 0, 255, 100);
  // Levels 100, 200, then the palette itself; each half after its own retrace.
  const std::vector<std::array<int, 2>> in = {{0, 0}, {15, 0}, {15, 15}, {31, 15}, {31, 31}, {40, 31}};
  EXPECT_EQ(seen, in);
  EXPECT_EQ(kit::ColourTable()[765], 40);
  seen.clear();
  kit::FadePalette(target, 0, 255, -100);  // 156, 56, 0
  const std::vector<std::array<int, 2>> out = {{40, 40}, {24, 40}, {24, 24}, {8, 24}, {8, 8}, {0, 8}};
  EXPECT_EQ(seen, out);
  EXPECT_EQ(kit::ColourTable()[765], 0);
  // Speeds outside 1..128 and bad ranges do nothing.
  seen.clear();
  for (const auto& args : {std::array<int, 3>{0, 255, 0}, {0, 255, 129}, {0, 255, -129}, {5, 4, 10}, {0, 256, 10}})
    kit::FadePalette(target, args[0], args[1], args[2]);
  EXPECT_TRUE(seen.empty());
}

TEST_F(MachineModel, ModesSetTheirFactsAndTheView) {
  EXPECT_EQ(kit::SetView(0, 0, 640, 10), 0);
  EXPECT_EQ(kit::SetView(5, 5, 4, 10), 0);
  ASSERT_EQ(kit::SetView(10, 10, 20, 20), 1);
  kit::DrawLine(kit::kPixelSet, 9, 0, 15, 639, 15);
  EXPECT_EQ(Drawn().size(), 11u);
  kit::Palette p{};
  EXPECT_EQ(kit::GetPalette(p, 3, 2), 0);
  EXPECT_EQ(kit::GetPalette(p, 0, 255), 1);
  EXPECT_EQ(p[3 * 15], 63);  // the default colour table: 15 is white

  kit::SetTextMode();
  EXPECT_EQ(kit::GetMaxX(), 0);
  EXPECT_FALSE(kit::DisplayIsGraphics());
  EXPECT_EQ(kit::SetGraphicsMode640(), 1);
  EXPECT_EQ(kit::GetMaxX(), 639);
  EXPECT_EQ(kit::GetMaxY(), 479);
  EXPECT_TRUE(Drawn().empty());  // the new mode starts cleared

  // Without an identified adapter, or with too little memory, the mode is refused.
  for (auto facts : {std::pair{0, 1024}, std::pair{16, 448}}) {
    host.facts.chip = facts.first;
    host.facts.videoMemoryKb = facts.second;
    kit::Attach(host);
    kit::DetectSvgaChip();
    EXPECT_EQ(kit::SetGraphicsMode640(), 0);
    EXPECT_FALSE(kit::DisplayIsGraphics());
  }
}

TEST(Transcript, PlainTextFollowsTheScreenAsPrinted) {
  struct Capture : kittest::QuietHost {
    kit::PlainTranscript t;
    std::string out;
    void Text(const kit::TextEvent& e) noexcept override { t.Apply(e, out); }
  } cap;
  kit::Attach(cap);
  kit::ClearTextScreen();
  kit::PrintAt(2, 5, "two");
  kit::PrintLine("three");
  kit::ClearTextScreen();
  kit::PrintAt(1, 3, "again");
  for (int i = 0; i < 30; ++i) kit::PrintLine("line " + std::to_string(i));  // scrolls
  kit::PrintLine(std::string(100, 'w'));
  std::string expected = "\n    two\nthree\n  again\n";
  for (int i = 0; i < 30; ++i) expected += "line " + std::to_string(i) + "\n";
  expected += std::string(100, 'w') + "\n";
  EXPECT_EQ(cap.out, expected);
  // The screen holds the last 24 lines; the long one wrapped over two rows.
  const auto rows = kit::TextScreenRows();
  EXPECT_EQ(rows[22], std::string(80, 'w'));
  EXPECT_EQ(rows[23].substr(0, 21), std::string(20, 'w') + " ");
  EXPECT_EQ(rows[21].substr(0, 7), "line 29");
  kit::Detach();
}

}  // namespace
