// The window as a player meets it, run under a virtual X display with Mesa's software renderer:
// a screenshot of the level shows the rules panel, the coins and the client at the counter with
// his face; the sun casts shadows on the desk; a recorded session of drags, taps and a click
// scans and judges that client and the count is saved; a window turned upright lays the screen
// out again; and a window that cannot be had (no display, no OpenGL 3.3, a window shrunk to one
// pixel) never stops the game.
//
// Each case runs the real `checkpoint` program. This test program itself runs under xvfb-run
// (see tests/CMakeLists.txt), so the game it starts finds the display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A screenshot, and counts of its pixels by colour over a region.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const fs::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // The share (0 to 1) of the pixels in [x0, x1) x [y0, y1) (y down) that `match`.
    double Share(int x0, int y0, int x1, int y1,
                 const std::function<bool(int r, int g, int b)>& match) const {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                hits += match(p[0], p[1], p[2]) ? 1 : 0;
            }
        return all ? static_cast<double>(hits) / all : 0;
    }
};

// The share (0 to 1) of the pixels in [x0, x1) x [y0, y1) that differ clearly between two
// pictures of the same size.
double Changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const size_t at = (static_cast<size_t>(y) * a.width + x) * 3;
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.rgb[at + c] - b.rgb[at + c]) > 40) {
                    ++changed;
                    break;
                }
        }
    return all ? static_cast<double>(changed) / all : 0;
}

bool Sky(int r, int g, int b) {  // the sky behind everything: blue, paler towards the horizon
    return b > 170 && b > r + 40 && g > r && b > g;
}
bool Gold(int r, int g, int b) { return r > 200 && g > 150 && b < 120; }
bool White(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
bool Dark(int r, int g, int b) { return r < 90 && g < 90 && b < 90; }
// The yard's far wall through the haze: a pale red, redder than the grey floor and the blue sky.
bool Brick(int r, int g, int b) { return r > 110 && r > g + 10 && r > b + 10; }
bool AlarmRed(int r, int g, int b) { return r > 200 && g < 120 && b < 120; }
// A light text as a panel behind another shows it: grey.
bool Grey(int r, int g, int b) {
    return std::abs(r - g) < 14 && std::abs(g - b) < 14 && r > 105 && r < 200;
}
bool Skin(int r, int g, int b) { return r > g && g > b && r - b > 40 && r >= 90; }
bool EyeWhite(int r, int g, int b) {  // pale and grey, even in the shade of the brows
    return r > 130 && std::abs(r - g) < 25 && std::abs(r - b) < 25;
}
// The guard's booth: its green frame, the header of the window he looks out of.
bool BoothGreen(int r, int g, int b) { return g > r + 15 && g > b + 8; }
// A stamp's green, bright on the desk.
bool StampGreen(int r, int g, int b) { return g > r + 50 && g > b + 50; }
// Wood in the sun or shade, brown and not too dark.
bool Wood(int r, int g, int b) { return r > g && g > b && r - b > 30 && r < 200; }
// A barrier stripe's red, and its white in the shade (grey).
bool StripeRed(int r, int g, int b) { return r > 120 && r > g + 60 && r > b + 60; }
bool ShadedWhite(int r, int g, int b) {
    return r > 130 && std::abs(r - g) < 15 && std::abs(g - b) < 15;
}
// Glass in the shade: a pale blue grey, darker than the sky.
bool Glass(int r, int g, int b) { return r < 140 && g > r + 15 && b > 140 && b < 200; }
// Wood in the shade: the desk's brown at two thirds of its brightness in the sun.
bool ShadedWood(int r, int g, int b) { return r >= 60 && r < 95 && r > g && g > b; }

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("checkpoint-window-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~WindowTest() override { fs::remove_all(dir); }

    // Runs `checkpoint --data-dir DIR ARGS` with `env` before it; returns the exit status.
    int Checkpoint(const std::string& args, const std::string& env = "") {
        const std::string command = env + " " + CHECKPOINT_BINARY + " --data-dir '" +
                                    (dir / "data").string() + "' " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = ReadAll(dir / "out");
        err = ReadAll(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The level's last frame after `seconds` of play with `input` recorded (and `options`
    // before the command).
    Picture LevelAfter(double seconds, const std::string& input, const std::string& options = "") {
        std::ofstream(dir / "input.jsonl") << input;
        const std::string file = (dir / "shot.png").string();
        std::ostringstream args;
        args << options << " run --scene GamePlay --seconds " << seconds << " --mute --input '"
             << (dir / "input.jsonl").string() << "' --screenshot '" << file << "'";
        EXPECT_EQ(Checkpoint(args.str()), 0) << err;
        Picture picture;
        EXPECT_TRUE(picture.Load(file));
        return picture;
    }

    fs::path dir;
    std::string out, err;
};

TEST_F(WindowTest, TheLevelShowsTheRulesPanelTheCoinsAndTheClientAtTheCounter) {
    // The first client of the tutorial reaches the counter after about ten seconds.
    ASSERT_EQ(Checkpoint("--seed 3 run --scene GamePlay --seconds 13 --screenshot '" +
                         (dir / "level.png").string() + "'"),
              0)
        << err;
    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "level.png"));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // The rules strip on the left, dark so its rows read, with the "No Weapon" rule on it in
    // plain words ("MUST NOT carry a weapon").
    EXPECT_GT(shot.Share(30, 200, 215, 330, Dark), 0.9);
    EXPECT_GT(shot.Share(125, 155, 215, 173, White), 0.05);
    // The coin balance in gold in the bar at the top right.
    EXPECT_GT(shot.Share(1140, 30, 1195, 70, Gold), 0.1);
    // The header of the booth's window frames the top of the view, under the level's bar.
    EXPECT_GT(shot.Share(300, 104, 1000, 132, BoothGreen), 0.9);
    // The client stands at the counter where the sky would show behind his head, above the
    // shop fronts across the street...
    EXPECT_LT(shot.Share(615, 255, 665, 272, Sky), 0.1);
    // ...while beside him the sky is open.
    EXPECT_GT(shot.Share(900, 150, 1000, 260, Sky), 0.9);
    // His head has a face: skin, with the whites of his eyes showing under his glasses.
    EXPECT_GT(shot.Share(595, 285, 685, 335, Skin), 0.3);
    EXPECT_GT(shot.Share(595, 285, 685, 335, EyeWhite), 0.02);
}

TEST_F(WindowTest, TheSunCastsShadowsOnTheDesk) {
    // The guard looks down at his desk while the first client of the tutorial waits.
    const std::string session = CHECKPOINT_WINDOW_TESTS "/look_down_session.jsonl";
    ASSERT_EQ(Checkpoint("--seed 3 run --scene GamePlay --seconds 13.5 --input '" + session +
                         "' --screenshot '" + (dir / "desk.png").string() + "'"),
              0)
        << err;
    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "desk.png"));
    // The desk top in the sun, its planks at most darkened along their seams...
    EXPECT_LT(shot.Share(850, 430, 1010, 470, ShadedWood), 0.05);
    // ...and below it the shadow the guard's bare hand casts on it.
    EXPECT_GT(shot.Share(800, 485, 870, 510, ShadedWood), 0.6);
}

TEST_F(WindowTest, TheDeskToolsAreShapedLikeWhatTheyAre) {
    // The guard looks down at his desk, as in the shadows' case.
    const Picture shot =
        LevelAfter(13.5, ReadAll(CHECKPOINT_WINDOW_TESTS "/look_down_session.jsonl"), "--seed 3");
    // The accept stamp stands on the desk: the green knob on top, the wooden neck under it,
    // the green block under that: not a box.
    EXPECT_GT(shot.Share(808, 296, 852, 326, StampGreen), 0.8);
    EXPECT_GT(shot.Share(815, 336, 830, 348, Wood), 0.8);
    EXPECT_LT(shot.Share(815, 336, 830, 348, StampGreen), 0.1);
    EXPECT_GT(shot.Share(778, 352, 856, 384, StampGreen), 0.8);
}

TEST_F(WindowTest, TurnedToTheBankTheGuardSeesTheBarrierRaisedByItsOpenDoors) {
    // He turns to his right while the first client of the tutorial waits.
    const Picture shot = LevelAfter(
        13, "{\"t\": 11, \"kind\": \"drag\", \"x\": 360, \"y\": 360, \"dx\": 600, \"dy\": 0}\n",
        "--seed 3");
    // The barrier's arm raised against the sky, striped red and white...
    EXPECT_GT(shot.Share(790, 60, 880, 400, StripeRed), 0.05);
    EXPECT_GT(shot.Share(790, 60, 880, 400, ShadedWhite), 0.04);
    // ...beside the bank's doors: a glass door slid open and the dark doorway.
    EXPECT_GT(shot.Share(945, 200, 990, 500, Glass), 0.8);
    EXPECT_GT(shot.Share(1020, 250, 1100, 500, Dark), 0.9);
}

// The buttons the trace says were clicked, in order.
std::vector<std::string> Clicks(const std::string& trace) {
    std::istringstream lines(trace);
    std::vector<std::string> clicks;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"event\":\"click\"") == std::string::npos) continue;
        const auto at = line.find("\"button\":\"");
        const auto from = line.rfind('/', line.find('"', at + 10));
        clicks.push_back(line.substr(from + 1, line.find('"', from) - from - 1));
    }
    return clicks;
}

TEST_F(WindowTest, ARecordedSessionScansAndStampsTheClientAndTheJudgementIsSaved) {
    const std::string session = CHECKPOINT_WINDOW_TESTS "/stamp_session.jsonl";
    const std::string trace = (dir / "trace.jsonl").string();
    ASSERT_EQ(Checkpoint("--seed 3 --trace '" + trace +
                         "' run --scene GamePlay --seconds 22 --input '" + session + "'"),
              0)
        << err;
    EXPECT_NE(out.find("\"scene\":\"GamePlay\""), std::string::npos) << out;
    EXPECT_EQ(Clicks(ReadAll(trace)),
              (std::vector<std::string>{"grabBtn", "throwBtn", "grabBtn", "useBtn"}));
    ASSERT_EQ(Checkpoint("prefs get PeopleChecked"), 0) << err;
    EXPECT_EQ(out, "{\"pref\":\"PeopleChecked\",\"type\":\"int\",\"value\":1}\n");
}

// The level fails about 35 s in (see the session); the run goes on ten seconds more, time a busy
// machine may take out of the game's clock.
TEST_F(WindowTest, WhenTheShiftIsOverTheFailPanelStandsAloneWithoutTheReviveOffer) {
    const std::string session = CHECKPOINT_WINDOW_TESTS "/knocked_out_session.jsonl";
    const std::string trace = (dir / "trace.jsonl").string();
    const std::string file = (dir / "over.png").string();
    ASSERT_EQ(Checkpoint("--seed 3 --trace '" + trace +
                         "' run --scene GamePlay --seconds 45 --mute --input '" + session +
                         "' --screenshot '" + file + "'"),
              0)
        << err;
    ASSERT_NE(ReadAll(trace).find("\"event\":\"level_fail\""), std::string::npos)
        << "the guard was not knocked out, or the countdown did not run out";
    Picture shot;
    ASSERT_TRUE(shot.Load(file));
    EXPECT_GT(shot.Share(470, 255, 810, 305, AlarmRed), 0.2) << "SHIFT OVER";
    // Where the revive offer's countdown and the words on its REVIVE and GIVE UP buttons would
    // show, whether drawn over the fail panel (white) or through it (grey).
    const auto lit = [](int r, int g, int b) { return White(r, g, b) || Grey(r, g, b); };
    EXPECT_LT(shot.Share(605, 295, 675, 370, lit), 0.05) << "the countdown";
    EXPECT_LT(shot.Share(700, 495, 850, 520, lit), 0.05) << "REVIVE";
    EXPECT_LT(shot.Share(450, 495, 570, 520, lit), 0.05) << "GIVE UP";
}

TEST_F(WindowTest, AKeyPressesItsButtonOnlyWhileTheButtonShows) {
    // Grab shows only while the guard aims at something he can take; pause always shows.
    std::ofstream(dir / "keys.jsonl") << "{\"t\": 0.5, \"kind\": \"key\", \"key\": \"G\"}\n"
                                         "{\"t\": 1.0, \"kind\": \"key\", \"key\": \"Escape\"}\n";
    const std::string trace = (dir / "trace.jsonl").string();
    ASSERT_EQ(Checkpoint("--trace '" + trace + "' run --scene GamePlay --seconds 2 --input '" +
                         (dir / "keys.jsonl").string() + "'"),
              0)
        << err;
    EXPECT_EQ(Clicks(ReadAll(trace)), std::vector<std::string>{"PauseBtn"});
}

TEST_F(WindowTest, AFingerHeldOnTheStickWalksTheGuardAndDoesNotTurnHisView) {
    // The stick's middle is window pixel (140, 580) and its rim 100 pixels out (the screen's
    // 1080 units over the window's 720 pixels). Held pushed to the top for two seconds, it walks
    // the guard out along the queue's rails, while the yard's far wall stays where it stood: the
    // view has not turned (a look up would have lifted it over the wall into the sky).
    const Picture standing = LevelAfter(5, "# nothing touched\n", "--seed 3");
    const Picture walked = LevelAfter(
        5,
        "{\"t\": 1, \"kind\": \"hold\", \"x\": 140, \"y\": 580, \"dx\": 0, \"dy\": -100, "
        "\"seconds\": 2}\n",
        "--seed 3");
    ASSERT_EQ(standing.width, 1280);
    ASSERT_EQ(walked.width, 1280);
    EXPECT_GT(standing.Share(880, 290, 1000, 350, Brick), 0.75);
    EXPECT_GT(walked.Share(880, 290, 1000, 350, Brick), 0.75) << "the view turned";
    // The rail at the bottom left has passed by (the stick and the tutorial's card over it
    // stand still on the screen).
    EXPECT_GT(Changed(standing, walked, 100, 550, 400, 720), 0.06) << "the guard did not move";
}

TEST_F(WindowTest, AWindowTurnedUprightLaysTheScreenOutForIt) {
    std::ofstream(dir / "turn.jsonl") << "{\"t\": 0.5, \"kind\": \"resize\", \"width\": 720, "
                                         "\"height\": 1280}\n";
    ASSERT_EQ(
        Checkpoint("run --scene GamePlay --seconds 3 --input '" + (dir / "turn.jsonl").string() +
                   "' --screenshot '" + (dir / "upright.png").string() + "'"),
        0)
        << err;
    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "upright.png"));
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);
    // The coins follow the top-right corner in to the narrow window...
    EXPECT_GT(shot.Share(580, 97, 635, 137, Gold), 0.1);
    // ...below the band a phone keeps for its notch (100 of the 1080 units across, 67 pixels
    // here), where only the header of the booth's window shows, and the rules board stays on
    // the left.
    EXPECT_EQ(shot.Share(0, 0, 720, 66, Gold), 0);
    EXPECT_GT(shot.Share(0, 0, 720, 66, BoothGreen), 0.95);
    EXPECT_GT(shot.Share(30, 190, 215, 400, Dark), 0.9);
}

TEST_F(WindowTest, NoDisplayOrNoOpenGl33RunsHeadlessAndSaysSoInALine) {
    const struct {
        const char* env;
        const char* says;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY", "no display"},
        {"MESA_GL_VERSION_OVERRIDE=3.0", "OpenGL 3.3 is not available"},
        // A display nobody serves: SDL would settle for drawing off screen, unseen.
        {"env -u WAYLAND_DISPLAY DISPLAY=:4711", "no display answers ($DISPLAY is ':4711')"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Checkpoint("run --scene GamePlay --seconds 1", c.env), 0) << c.env << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        int said = 0;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("running headless") == std::string::npos) continue;
            ++said;
            EXPECT_TRUE(line.ends_with("; running headless")) << line;
        }
        EXPECT_EQ(said, 1) << err;
        EXPECT_EQ(out,
                  "{\"frames\":60,\"scene\":\"GamePlay\",\"seconds\":1.0,\"virtualSeconds\":1.0}\n")
            << c.env;
    }
}

TEST_F(WindowTest, AOnePixelWindowKeepsTheGameRunning) {
    ASSERT_EQ(Checkpoint("run --width 1 --height 1 --seconds 2 --fps-report"), 0) << err;
    EXPECT_NE(out.find("\"frameTimes\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"seconds\":2.0"), std::string::npos) << out;
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRunButNotTheGame) {
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);  // nobody ever reads it
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {(dir / "no" / "such.png").string(), "No such file or directory"},
        {"/dev/full", "No space left on device"},  // opens, but every write fails
        {(dir / "fifo.png").string(), "it is a FIFO that nobody is reading"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Checkpoint("run --scene GamePlay --seconds 1 --screenshot '" + c.file + "'"), 1)
            << c.file;
        EXPECT_NE(err.find("cannot write the screenshot '" + c.file + "': " + c.says),
                  std::string::npos)
            << err;
        EXPECT_NE(out.find("\"scene\":\"GamePlay\""), std::string::npos) << out;
    }
}

// ImGui's dark panels: near black, with the scene only faintly through them.
bool Panel(int r, int g, int b) { return r < 45 && g < 45 && b < 60; }

TEST_F(WindowTest, F1ShowsTheDeveloperOverlayAndF1AgainHidesIt) {
    // The overlay's log panel opens at the top of the window, over the open sky of the level.
    const auto panelShare = [&](const std::string& keys) {
        return LevelAfter(2, keys).Share(460, 60, 940, 290, Panel);
    };
    const std::string f1 = "{\"t\": 0.5, \"kind\": \"key\", \"key\": \"F1\"}\n";
    const std::string f1Again = "{\"t\": 1.0, \"kind\": \"key\", \"key\": \"F1\"}\n";
    EXPECT_LT(panelShare("# nothing pressed\n"), 0.2);
    EXPECT_GT(panelShare(f1), 0.8);
    EXPECT_LT(panelShare(f1 + f1Again), 0.2);
}

TEST_F(WindowTest, AMutedRunOpensNoSoundAndPlaysOnClean) {
    ASSERT_EQ(Checkpoint("run --scene GamePlay --seconds 2 --mute"), 0) << err;
    EXPECT_NE(err.find("Sound is muted (--mute)"), std::string::npos) << err;
    EXPECT_EQ(err.find("No sound"), std::string::npos) << err;
    EXPECT_EQ(err.find("rror"), std::string::npos) << err;
    EXPECT_NE(out.find("\"scene\":\"GamePlay\""), std::string::npos) << out;
}

TEST_F(WindowTest, ABadRecordingIsRefusedBeforeTheGameStarts) {
    std::ofstream(dir / "bad.jsonl") << "{\"t\": 1, \"kind\": \"swipe\", \"x\": 1, \"y\": 1}\n";
    EXPECT_EQ(Checkpoint("run --seconds 1 --input '" + (dir / "bad.jsonl").string() + "'"), 2);
    EXPECT_NE(err.find("line 1: \"kind\" must be"), std::string::npos) << err;
    EXPECT_EQ(out, "");
}

}  // namespace

namespace {

// A colour far from grey: one of the wheel's sectors, say.
bool Saturated(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 90; }
bool Hue(int r, int g, int b, int wr, int wg, int wb) {
    return std::abs(r - wr) < 40 && std::abs(g - wg) < 40 && std::abs(b - wb) < 40;
}

TEST_F(WindowTest, TheWheelShowsItsSectorsAndTurnsInsideItsPanelHeldEitherWay) {
    // Each press waits for its button to show, however slowly the menu fades in. The wheel
    // turns for seven seconds at the least, so four seconds after the spin it is turning yet,
    // and the dialogue has had six to fly in.
    std::ofstream(dir / "spin.jsonl")
        << "{\"t\": 1.5, \"kind\": \"press\", \"button\": "
           "\"OpenSpinWheelPanel\"}\n"
           "{\"t\": 8, \"kind\": \"press\", \"button\": \"StartSpin\"}\n";
    const struct {
        int width, height;
        int cx, cy, r;  // the wheel on screen, pixels
    } holdings[] = {{1280, 720, 640, 330, 220}, {720, 1280, 360, 620, 220}};
    for (const auto& h : holdings) {
        SCOPED_TRACE(std::to_string(h.width) + "x" + std::to_string(h.height));
        ASSERT_EQ(Checkpoint("run --scene MainMenu --mute --seconds 12 --width " +
                             std::to_string(h.width) + " --height " + std::to_string(h.height) +
                             " --input '" + (dir / "spin.jsonl").string() + "' --screenshot '" +
                             (dir / "wheel.png").string() + "'"),
                  0)
            << err;
        Picture shot;
        ASSERT_TRUE(shot.Load(dir / "wheel.png"));
        // Its six sectors in their own colours: the red and the blue ones at least...
        const auto red = [](int r, int g, int b) { return Hue(r, g, b, 230, 77, 71); };
        const auto blue = [](int r, int g, int b) { return Hue(r, g, b, 71, 140, 235); };
        const int x0 = h.cx - h.r, y0 = h.cy - h.r, x1 = h.cx + h.r, y1 = h.cy + h.r;
        EXPECT_GT(shot.Share(x0, y0, x1, y1, red), 0.04);
        EXPECT_GT(shot.Share(x0, y0, x1, y1, blue), 0.04);
        EXPECT_GT(shot.Share(x0, y0, x1, y1, Saturated), 0.4);
        // ...and nothing of it beyond its panel, however it has turned.
        EXPECT_LT(shot.Share(0, 0, x0 - 120, h.height, red), 0.001);
        EXPECT_LT(shot.Share(0, 0, h.width, y0 - 120, red), 0.001);
    }
}

TEST_F(WindowTest, AnInspectionSaysWhatItFound) {
    // The tutorial's first client (seed 3) hides no weapon: the scanner, taken from the desk
    // and aimed at him, says he is clear.
    std::ofstream(dir / "scan.jsonl")
        << "{\"t\": 11, \"kind\": \"drag\", \"x\": 360, \"y\": 360, \"dx\": 391, \"dy\": 175}\n"
           "{\"t\": 12, \"kind\": \"press\", \"button\": \"grabBtn\"}\n"
           "{\"t\": 13, \"kind\": \"drag\", \"x\": 360, \"y\": 360, \"dx\": -391, \"dy\": -175}\n";
    ASSERT_EQ(Checkpoint("--seed 3 run --scene GamePlay --mute --seconds 15 --input '" +
                         (dir / "scan.jsonl").string() + "' --screenshot '" +
                         (dir / "scan.png").string() + "'"),
              0)
        << err;
    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "scan.png"));
    // The card under the crosshair, its words in green.
    const auto green = [](int r, int g, int b) { return g > 200 && r < 170 && b < 180; };
    EXPECT_GT(shot.Share(480, 510, 800, 550, green), 0.03);
}

}  // namespace

namespace {

TEST_F(WindowTest, TheTutorialCardSaysTheNextStep) {
    // Its words, white on the card over the stick: what to do while the tutorial's first client
    // (seed 3) walks up, and other words ("Look down at the tools on the desk.") once he is at
    // the desk. The card is opaque, so what changes on it is its words.
    const Picture walking = LevelAfter(5, "", "--seed 3");
    const Picture arrived = LevelAfter(13, "", "--seed 3");
    EXPECT_GT(walking.Share(45, 400, 370, 462, White), 0.03);
    EXPECT_GT(arrived.Share(45, 400, 370, 462, White), 0.03);
    EXPECT_GT(Changed(walking, arrived, 45, 400, 370, 462), 0.05);
}

}  // namespace

namespace {

// The crown's gold, in the sun or turned from it; the red of its jewels.
bool CrownGold(int r, int g, int b) { return r > 150 && g > 110 && b < 110 && r > b + 80; }
bool Jewel(int r, int g, int b) { return r > 150 && g < 90 && b < 110; }
// The guard's sleeve: the pale blue of his uniform shirt.
bool Sleeve(int r, int g, int b) { return b > 150 && b > r + 30 && g > r; }

// How many separate runs of columns in [x0, x1) have a pixel that `match`es in [y0, y1).
int ColumnRuns(const Picture& p, int x0, int y0, int x1, int y1,
               const std::function<bool(int r, int g, int b)>& match) {
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x < x1; ++x) {
        const bool hit = p.Share(x, y0, x + 1, y1, match) > 0;
        runs += hit && !inRun ? 1 : 0;
        inRun = hit;
    }
    return runs;
}

TEST_F(WindowTest, TheVipsCrownHasPointsAndTheGuardSeesHisOwnHand) {
    // At the counter stands the tutorial's first client (seed 3); the VIP waits behind him, his
    // crown showing over the first client's head.
    const Picture shot = LevelAfter(13, "", "--seed 3");
    ASSERT_EQ(shot.width, 1280);
    // Just under the crown's tips, three points stand apart against the sky (the middle one
    // under the arrow), each with its jewel.
    EXPECT_EQ(ColumnRuns(shot, 600, 209, 680, 214, CrownGold), 3);
    EXPECT_GT(shot.Share(612, 202, 668, 214, Jewel), 0.01);
    // Bare-handed, the guard's hand shows at the bottom right: the back of the hand and its
    // fingers in skin, going back into the cuff of his sleeve.
    EXPECT_GT(shot.Share(705, 560, 800, 600, Skin), 0.8);
    EXPECT_GT(shot.Share(780, 660, 900, 715, Sleeve), 0.8);
}

// Skin in the menu's softer light, a little paler than in the level's sun.
bool Flesh(int r, int g, int b) { return r > g && g > b && r - b > 25 && r > 110; }

TEST_F(WindowTest, TheMenusShowcaseGuardFacesThePlayer) {
    // The menu's camera turns between the chosen guard and the robot every five seconds; 13 s
    // in, it has settled on the guard again, long after the fade-in (a hundred frames, however
    // slowly they come) has cleared. On an upright phone he stands large in the middle of the
    // screen, his face under the greeting.
    ASSERT_EQ(Checkpoint("run --scene MainMenu --mute --seconds 13 --width 720 --height 1280 "
                         "--screenshot '" +
                         (dir / "menu.png").string() + "'"),
              0)
        << err;
    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "menu.png"));
    ASSERT_EQ(shot.width, 720);
    EXPECT_GT(shot.Share(345, 350, 375, 368, Flesh), 0.7) << "his cheeks, nose and mouth";
    EXPECT_GT(shot.Share(343, 340, 377, 350, Dark), 0.05) << "his eyes";
    EXPECT_GT(shot.Share(345, 322, 375, 332, Dark), 0.25) << "his hair";
    const auto shirt = [](int r, int, int b) { return b > r + 40 && b > 90; };
    EXPECT_GT(shot.Share(330, 390, 390, 450, shirt), 0.9) << "his uniform shirt";
}

// Dressed in the wardrobe (the reflective vest, the guard's cap and the trainers), the guard on
// show wears them at once, and again when the menu is opened in a new run on the same data.
TEST_F(WindowTest, TheShowcaseGuardWearsWhatTheWardrobeChose) {
    const auto menuAfter = [&](const std::string& input) {
        const std::string file = (dir / "menu.png").string();
        EXPECT_EQ(Checkpoint("run --scene MainMenu --mute --seconds 13 --width 720 --height 1280 " +
                             input + " --screenshot '" + file + "'"),
                  0)
            << err;
        Picture shot;
        EXPECT_TRUE(shot.Load(file));
        return shot;
    };
    const auto vest = [](int r, int g, int b) { return g > b + 20 && r > b + 15; };
    // White trainers, greyer in the wardrobe's dimmed light, against the warm floor; the black
    // boots are far darker.
    const auto trainers = [](int r, int, int b) { return b >= r && r > 80; };
    const std::string dressing =
        "--input '" CHECKPOINT_WINDOW_TESTS "/../../tools/gallery/menu_wardrobe_dressed.jsonl'";
    for (const std::string& input : {dressing, std::string()}) {
        SCOPED_TRACE(input.empty() ? "the menu opened again" : "dressed in the wardrobe");
        const Picture shot = menuAfter(input);
        ASSERT_EQ(shot.width, 720);
        EXPECT_GT(shot.Share(330, 390, 390, 450, vest), 0.9) << "the vest over his chest";
        EXPECT_GT(shot.Share(330, 631, 350, 637, trainers), 0.5) << "his left trainer";
        EXPECT_GT(shot.Share(370, 631, 390, 637, trainers), 0.5) << "his right trainer";
    }
}

}  // namespace
