// The bridge between the browser page and the window model: input lines, JSON of the
// controls, the picture's bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "simcore/form.h"
#include "simcore/journal.h"
#include "simcore/mending_surface.h"
#include "simcore/recording.h"
#include "simweb/bridge.h"

namespace simweb {
namespace {

class BridgeTest : public ::testing::Test {
protected:
    PictureSurface picture;
    simcore::MendingSurface mending{picture};
    simcore::TestPlatform platform;
    simcore::WindowModel form{mending, platform};
};

// The window with a journal that notes what its runs write, after the first
// picture and the first network's Ok, as the page starts.
class JournalBridgeTest : public BridgeTest {
protected:
    void SetUp() override {
        form.OnControlWatched = [this](const simcore::Control& c, simcore::ControlProperty what) {
            journal.Watch(c, what);
        };
        form.Paint();
        ASSERT_TRUE(ApplyInput(form, "click\nOk1"));
    }
    simcore::MeasurementJournal journal{form};
};

TEST(JsonString, EscapesQuotesBackslashesAndControlsAndKeepsUtf8) {
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("\"abc\" — не число"), "\"\\\"abc\\\" — не число\"");
    EXPECT_EQ(JsonString("a\\b\tc\nd\x01"), "\"a\\\\b\\u0009c\\u000ad\\u0001\"");
}

TEST_F(BridgeTest, InputLinesReachTheControlsTheyName) {
    const struct {
        const char* line;
        bool known;
    } cases[] = {
        {"", false},
        {"jump\nOk1", false},
        {"click\nNoSuch", false},
        {"click\nRn", false},         // an edit box is no button
        {"type\nOk1\nx", false},      // a button has no text to type
        {"type\nVybSeti\nx", false},  // nor a label
        {"free\nx\n510", false},
        {"free\n-1\n510", false},
        {"free\n377", false},
        {"type\nRn\n12,5", true},
        {"type\nRaa\n", true},
        {"type\nLka\n1\n2", true},  // everything after the name is the text
        {"free\n100\n100", true},   // on the picture: nothing happens
    };
    for (const auto& c : cases) EXPECT_EQ(ApplyInput(form, c.line), c.known) << c.line;
    EXPECT_EQ(form.Rn.text, "12,5");
    EXPECT_EQ(form.Raa.text, "");
    EXPECT_EQ(form.Lka.text, "1\n2");
    EXPECT_TRUE(form.TyS.visible) << "a click on the picture confirms nothing";
}

TEST_F(BridgeTest, AClickOnTheFreeStripOrOnOkConfirmsTheNetwork) {
    form.Paint();
    ASSERT_TRUE(ApplyInput(form, "type\nTyS\nTNC"));
    ASSERT_TRUE(ApplyInput(form, "free\n752\n10"));  // the strip right of the picture
    EXPECT_FALSE(form.TyS.visible);
    EXPECT_TRUE(form.IspTNC.visible);
    ASSERT_TRUE(ApplyInput(form, "click\nOk1"));  // hidden now: nothing
    ASSERT_TRUE(ApplyInput(form, "free\n377\n510"));
    EXPECT_TRUE(form.IspTNC.visible);
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNC"));  // experiment 1, with its pauses
    EXPECT_EQ(platform.pausedMs, 11000);
}

TEST_F(BridgeTest, ControlJsonCarriesWhatThePageNeeds) {
    const std::string u1 = ControlJson(form, form.U1);
    EXPECT_NE(u1.find("\"name\":\"U1\",\"kind\":\"edit\",\"left\":696,\"top\":24,\"width\":25"),
              std::string::npos)
        << u1;
    EXPECT_NE(u1.find("\"unit\":\"В\",\"shown\":\"0\""), std::string::npos) << u1;
    const std::string shown = "4e-7";
    EXPECT_NE(ControlJson(form, form.U1, &shown).find("\"shown\":\"4e-7\""), std::string::npos);

    const std::string ok = ControlJson(form, form.OkTNS);
    EXPECT_NE(ok.find("\"list\":\"IspTNS\""), std::string::npos) << ok;
    EXPECT_NE(ok.find("\"tab\":"), std::string::npos) << ok;
    EXPECT_EQ(ok.find("\"unit\""), std::string::npos) << ok;
    EXPECT_NE(ControlJson(form, form.TyS).find("\"choice\":1"), std::string::npos);
    EXPECT_EQ(ControlJson(form, form.Q).find("\"tab\""), std::string::npos);

    form.SetColour(form.Uki, simcore::Colour::Yellow);
    EXPECT_NE(ControlJson(form, form.Uki)
                  .find("\"background\":\"rgb(255,255,0)\",\"colourName\":\"clYellow\""),
              std::string::npos);
    EXPECT_EQ(ControlJson(form, form.Q).find("\"background\""), std::string::npos);
}

// A platform that calls back at every pause of a run (keys pressed during it).
struct KeyedPlatform : simcore::TestPlatform {
    void Pause(int milliseconds) override {
        TestPlatform::Pause(milliseconds);
        if (OnPause) OnPause();
    }
    std::function<void()> OnPause;
};

TEST(RunKey, TheClocksKeysActDuringARunOnly) {
    PictureSurface picture;
    simcore::MendingSurface mending{picture};
    KeyedPlatform platform;
    simcore::WindowModel form{mending, platform};
    simcore::RunClock clock;
    form.Paint();
    // Before a run (and after it) no key is the clock's: Space presses a button then.
    for (const char* code : {"Space", "BracketRight", "BracketLeft", "Period"})
        EXPECT_FALSE(RunKey(form, clock, code)) << code;
    EXPECT_EQ(clock.State(), "");

    struct Press {
        const char* code;
        bool known;
        const char* state;  // the clock's state after it
    };
    const std::vector<Press> presses = {
        {"BracketRight", true, "2×"}, {"BracketRight", true, "4×"}, {"BracketRight", true, "4×"},
        {"Space", true, "4×, пауза"}, {"KeyA", false, "4×, пауза"}, {"Space", true, "4×"},
        {"BracketLeft", true, "2×"},  {"Period", true, "2×"},       {"Enter", false, "2×"},
    };
    std::vector<std::string> states;
    std::size_t next = 0;
    platform.OnPause = [&] {
        if (next >= presses.size()) return;
        const Press& p = presses[next++];
        EXPECT_EQ(RunKey(form, clock, p.code), p.known) << p.code;
        states.push_back(clock.State());
    };
    ASSERT_TRUE(ApplyInput(form, "click\nOk1"));
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));  // experiment 1: 13 pauses
    ASSERT_EQ(next, presses.size());
    for (std::size_t i = 0; i < presses.size(); ++i) EXPECT_EQ(states[i], presses[i].state) << i;
    EXPECT_FALSE(RunKey(form, clock, "Space"));
    EXPECT_EQ(clock.State(), "2×");
}

TEST_F(BridgeTest, ReplayRunsTheLastExperimentAgain) {
    form.Paint();
    ASSERT_TRUE(ApplyInput(form, "replay"));  // no run yet: nothing
    EXPECT_EQ(platform.pausedMs, 0);
    ASSERT_TRUE(ApplyInput(form, "click\nOk1"));
    ASSERT_TRUE(ApplyInput(form, "type\nRn\n8"));
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));
    const long long once = platform.pausedMs;
    const std::string uch = form.Upri.text;
    ASSERT_GT(once, 0);
    ASSERT_TRUE(ApplyInput(form, "replay"));
    EXPECT_EQ(platform.pausedMs, 2 * once);
    EXPECT_EQ(form.Upri.text, uch);
}

TEST(PictureSurface, TellsWhenItChangedAndGivesRgbaInTheWindowsColours) {
    PictureSurface picture;
    EXPECT_TRUE(picture.TakeChanged()) << "a new picture is to be shown once";
    EXPECT_FALSE(picture.TakeChanged());
    picture.SetPenColour(simcore::Colour::Red);
    picture.Wire({0, 0}, {3, 0});
    EXPECT_TRUE(picture.TakeChanged());
    const auto& rgba = picture.Rgba();
    ASSERT_EQ(rgba.size(), 755u * 523u * 4u);
    const auto at = [&rgba](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 755 + static_cast<std::size_t>(x)) * 4;
        return std::to_string(rgba[i]) + "," + std::to_string(rgba[i + 1]) + "," +
               std::to_string(rgba[i + 2]) + "," + std::to_string(rgba[i + 3]);
    };
    EXPECT_EQ(at(0, 0), "255,0,0,255");
    EXPECT_EQ(at(2, 0), "255,0,0,255");
    EXPECT_EQ(at(3, 0), "239,239,239,255") << "a wire leaves out its end point";
    EXPECT_EQ(at(754, 522), "239,239,239,255");
}

TEST_F(BridgeTest, ThePlotOfTheLastRunWithItsListOrTheTextInItsPlace) {
    form.Paint();
    const std::string before = PlotJson(form, 0);
    EXPECT_EQ(before,
              "{\"caption\":\"График\",\"chooser\":\"По оси абсцисс:\",\"items\":[],"
              "\"chosen\":0,\"width\":760,\"height\":560,\"message\":\"Проведите опыт: график "
              "строится по введённым в нём значениям.\"}");
    ASSERT_TRUE(ApplyInput(form, "click\nOk1"));
    ASSERT_TRUE(ApplyInput(form, "type\nRaa\n10"));
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));
    struct Case {
        std::size_t chosen;
        const char* title;
        const char* marked;
    };
    const Case cases[] = {
        {0, "\"title\":\"TNS, опыт 1: значения режима к.з. в зависимости от Ra\"",
         ">Ra = 10 Ом</text>"},
        {1, "\"title\":\"TNS, опыт 1: значения режима к.з. в зависимости от Rn\"",
         ">Rn = 4 Ом</text>"},
    };
    for (const Case& c : cases) {
        const std::string json = PlotJson(form, c.chosen);
        EXPECT_NE(json.find("\"items\":[\"Ra\",\"Rn\"],\"chosen\":" + std::to_string(c.chosen)),
                  std::string::npos)
            << json.substr(0, 200);
        EXPECT_NE(json.find(c.title), std::string::npos) << json.substr(0, 300);
        // The SVG whole, its lines ended as JSON writes them.
        EXPECT_NE(
            json.find(",\"svg\":\"<?xml version=\\\"1.0\\\" encoding=\\\"UTF-8\\\"?>\\u000a<svg "),
            std::string::npos);
        EXPECT_NE(json.find(c.marked), std::string::npos) << c.marked;
        EXPECT_EQ(json.substr(json.size() - 14), "</svg>\\u000a\"}");
        EXPECT_EQ(json.find("\"message\""), std::string::npos);
    }
    ASSERT_TRUE(ApplyInput(form, "type\nIspTNS\n4"));
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));
    const std::string none = PlotJson(form, 0);
    EXPECT_NE(none.find("\"items\":[],\"chosen\":0"), std::string::npos) << none;
    EXPECT_NE(none.find("\"message\":\"Значения этого опыта не зависят"), std::string::npos)
        << none;
    EXPECT_EQ(none.find("\"svg\""), std::string::npos);
}

TEST_F(JournalBridgeTest, TheReportTakesTheStudentTheDateAndEachRunsPicturesFromItsRequest) {
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));
    ASSERT_TRUE(ApplyInput(form, "type\nIspTNS\n2"));
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));
    ASSERT_EQ(journal.RunOf(journal.Rows().size() - 1), 2u);
    const std::string html = ReportOf(journal,
                                      "Петров П. П.\nЭС-31\n25.12.2026\n"
                                      "1\tdata:image/png;base64,Rg==\tdata:image/png;base64,RQ==\n"
                                      "x\tdata:a\tdata:b\n"          // no run number
                                      "2\tdata:a\n"                  // one picture
                                      "2\tdata:a\tdata:b\tdata:c\n"  // three
                                      "0\tdata:a\tdata:b\n"          // no run
                                      "2\t\tdata:b");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"ru\">", 0), 0u);
    EXPECT_NE(html.find("Студент: Петров П. П.<br>Группа: ЭС-31<br>Дата: 25.12.2026"),
              std::string::npos);
    EXPECT_NE(html.find("<img src=\"data:image/png;base64,Rg==\" width=\"300\"><br>В момент "
                        "замыкания</td><td><img src=\"data:image/png;base64,RQ==\""),
              std::string::npos);
    std::size_t images = 0;
    for (std::size_t at = html.find("<img"); at != std::string::npos;
         at = html.find("<img", at + 1))
        ++images;
    EXPECT_EQ(images, 2u) << "the other lines give run 2 no pictures";
    // A request of the header alone: no pictures; the journal's rows all the same.
    const std::string bare = ReportOf(journal, "Петров");
    EXPECT_EQ(bare.find("<img"), std::string::npos);
    EXPECT_NE(bare.find("Студент: Петров<br>Группа: <br>Дата: </p>"), std::string::npos);
    EXPECT_NE(bare.find("<h3>Опыт 2. Сеть TNS: 2) "), std::string::npos);
}

TEST_F(JournalBridgeTest, TheJournalsJsonCarriesTheTextItIsKeptIn) {
    ASSERT_TRUE(ApplyInput(form, "click\nOkTNS"));
    const std::string json = JournalJson(journal);
    const std::string kept = journal.Kept();
    EXPECT_EQ(kept.rfind("Журнал измерений 1\t", 0), 0u);
    ASSERT_GE(json.size(), JsonString(kept).size() + 9);
    EXPECT_EQ(json.substr(json.size() - JsonString(kept).size() - 9),
              ",\"kept\":" + JsonString(kept) + "}");
}

}  // namespace
}  // namespace simweb
