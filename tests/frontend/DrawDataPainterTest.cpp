/*
 * Checks that regrouping a draw list into fewer draws leaves the picture unchanged. Rects builds
 * small ImGui lists by hand and turns the planned batches into a string, so each grouping rule can
 * be compared without a window. The window test then runs the game, lets the painter and ImGui's
 * own renderer draw the same data, and compares the pixels read back. Last it sets the painter's
 * draw count against the number of times the data switches between fills and textures.
 */
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <string>
#include <vector>

#include "GameWindowTest.h"
#include "frontend/DrawDataPainter.h"
#include "frontend/GlHeaders.h"

namespace {

using Batch = frontend::DrawDataPainter::Batch;

const ImVec2 kWhite{0.5f, 0.5f};  // where this test's atlas keeps its white pixel

// A draw list of rectangles, each either a plain fill (at the white pixel) or a textured one.
class Rects {
public:
    // The shared data belongs to the current ImGui context, so the context has to exist before the
    // list. Members are initialised in the order they are declared, so context_ must stay above
    // list_.
    Rects() : context_(ImGui::CreateContext()), list_(ImGui::GetDrawListSharedData()) {
        // Gives the list its first, empty draw command, which the clip and texture pushes below
        // write into.
        list_._ResetForNewFrame();
        list_.PushClipRect(ImVec2(0, 0), ImVec2(1000, 1000));
        // A made-up id: these cases only plan, and nothing is drawn with it.
        list_.PushTextureID(reinterpret_cast<ImTextureID>(7));
    }
    ~Rects() { ImGui::DestroyContext(context_); }
    Rects(const Rects&) = delete;
    Rects& operator=(const Rects&) = delete;

    // 'F' fills, 'T' texture; returns the rectangle's number.
    int Add(char kind, float x1, float y1, float x2, float y2) {
        // Two triangles over four corners; the reserved numbers must match what PrimRectUV writes.
        list_.PrimReserve(6, 4);
        // The planner is not told the kind. It has only the texture coordinates to go by, so a
        // fill has all four corners on the white pixel and a textured rectangle stays away from
        // it.
        const ImVec2 uvA = kind == 'F' ? kWhite : ImVec2(0.1f, 0.1f);
        const ImVec2 uvB = kind == 'F' ? kWhite : ImVec2(0.2f, 0.2f);
        list_.PrimRectUV(ImVec2(x1, y1), ImVec2(x2, y2), uvA, uvB, IM_COL32(200, 100, 50, 255));
        return count_++;
    }
    // A changed clip rectangle starts a new draw command, while the rectangle numbers run on.
    void Clip(float x1, float y1, float x2, float y2) { list_.PushClipRect(ImVec2(x1, y1), ImVec2(x2, y2)); }

    // The plan as text: one group a draw, "F:0,2 T:1,3" (kind, then its rectangles in order).
    std::string Plan() const {
        std::vector<unsigned> indices;
        std::vector<Batch> batches;
        frontend::DrawDataPainter::Plan(list_, kWhite, indices, batches);
        std::string out;
        for (const Batch& b : batches) {
            if (!out.empty()) out += ' ';
            out += b.textured ? "T:" : "F:";
            // Steps over one rectangle, six indices, at a time, which relies on both its triangles
            // staying together in the draw. Any of its indices gives the number: 8 to 11 divided
            // by 4 are all 2.
            for (unsigned i = 0; i < b.count; i += 6) {
                if (i > 0) out += ',';
                out += std::to_string(indices[b.first + i] / 4);  // 4 vertices a rectangle
            }
        }
        return out;
    }

private:
    ImGuiContext* context_;
    ImDrawList list_;
    int count_ = 0;
};

}  // namespace

// Fills and textured triangles are regrouped into as few draws as their overlaps allow, and
// within a draw they keep ImGui's order; nothing moves past something it overlaps.
TEST(DrawDataPainter, GroupsFillsAndTexturesWithoutChangingWhatCoversWhat) {
    struct Case {
        const char* name;
        void (*build)(Rects&);
        const char* plan;
    };
    const Case cases[] = {
        {"buttons with captions: every fill, then every caption",
         [](Rects& r) {
             r.Add('F', 0, 0, 100, 50);
             r.Add('T', 10, 10, 90, 40);
             r.Add('F', 0, 60, 100, 110);
             r.Add('T', 10, 70, 90, 100);
             r.Add('F', 0, 120, 100, 170);
             r.Add('T', 10, 130, 90, 160);
         },
         "F:0,2,4 T:1,3,5"},
        {"a badge over a caption stays above it",
         [](Rects& r) {
             r.Add('F', 0, 0, 200, 100);
             r.Add('T', 10, 10, 100, 40);
             // Covers x 90 to 110 where the caption ends at 100, so it cannot move back to join
             // rectangle 0.
             r.Add('F', 90, 5, 110, 25);
         },
         "F:0 T:1 F:2"},
        {"a caption under a later fill elsewhere joins the first captions",
         [](Rects& r) {
             r.Add('F', 0, 0, 10, 10);
             r.Add('T', 0, 0, 10, 10);
             r.Add('F', 0, 0, 10, 10);
             // Clear of rectangle 2, so it may be drawn before it and join rectangle 1.
             r.Add('T', 50, 50, 60, 60);
         },
         "F:0 T:1,3 F:2"},
        {"touching edges count as overlapping",
         [](Rects& r) {
             r.Add('T', 0, 0, 10, 10);
             // The two share only the edge x = 10, yet the fill still has to wait for the texture.
             r.Add('F', 10, 0, 20, 10);
         },
         "T:0 F:1"},
        {"a fill that overlaps nothing drawn before goes first",
         [](Rects& r) {
             r.Add('T', 0, 0, 10, 10);
             r.Add('F', 20, 20, 30, 30);
         },
         "F:1 T:0"},
        {"overlapping fills keep their order in one draw",
         [](Rects& r) {
             r.Add('F', 0, 0, 10, 10);
             r.Add('F', 5, 5, 15, 15);
             r.Add('T', 100, 100, 110, 110);
             // Moves back past the distant texture, but stays behind fills 0 and 1, which it
             // overlaps.
             r.Add('F', 2, 2, 8, 8);
         },
         "F:0,1,3 T:2"},
        {"each clip rectangle is planned on its own",
         [](Rects& r) {
             r.Add('F', 0, 0, 10, 10);
             r.Add('T', 0, 0, 10, 10);
             // Without this the second pair, which overlaps nothing in the first, would give F:0,2
             // T:1,3.
             r.Clip(0, 0, 500, 500);
             r.Add('F', 20, 20, 30, 30);
             r.Add('T', 20, 20, 30, 30);
         },
         "F:0 T:1 F:2 T:3"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so its rectangles are numbered from 0.
        Rects rects;
        c.build(rects);
        EXPECT_EQ(rects.Plan(), c.plan) << c.name;
    }
}

// The park screen drawn by the painter and by ImGui's own OpenGL renderer from the same draw
// data: the same pixels, in a handful of draws.
class DrawDataPainterWindowTest : public GameWindowTest {};

TEST_F(DrawDataPainterWindowTest, DrawsTheParkScreenAsImGuiDoesInFewDraws) {
    StartRun();
    // ImGui's draw data stays valid until its next frame begins, so both renderers below can use
    // what this frame left.
    Frame();
    const ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->TotalIdxCount, 3000) << "the park's UI is on screen";
    frontend::DrawDataPainter painter;
    ASSERT_TRUE(painter.ok());

    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<unsigned char> ours(size), imgui(size);
    // Both drawings start from the same clear colour, so a difference can only come from the
    // drawing itself. Reading the pixels waits for the draw to finish.
    auto drawn = [&](auto draw, std::vector<unsigned char>& pixels) {
        glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    };
    drawn([&] { painter.Render(*data, ImGui::GetIO().Fonts->TexUvWhitePixel); }, ours);
    drawn([&] { ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(data)); }, imgui);
    std::size_t differing = 0;
    // Compares red, green and blue; alpha is left out.
    for (std::size_t i = 0; i < size; i += 4)
        if (ours[i] != imgui[i] || ours[i + 1] != imgui[i + 1] || ours[i + 2] != imgui[i + 2]) ++differing;
    EXPECT_EQ(differing, 0u) << "pixels that differ from ImGui's own drawing";

    // One draw a switch between fills and textures, without the regrouping.
    std::vector<unsigned> indices;
    std::vector<frontend::DrawDataPainter::Batch> batches;
    int switches = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        // Each list starts as if after a fill, so a leading fill adds no switch and a leading
        // texture adds one.
        bool last = false;
        for (const ImDrawCmd& cmd : list.CmdBuffer)
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                bool textured = false;
                for (int k = 0; k < 3; ++k) {
                    // Indices count from the command's own vertex offset, so it is added to reach
                    // the vertex in the list's buffer.
                    const ImVec2 uv = list.VtxBuffer[list.IdxBuffer[cmd.IdxOffset + i + k] + cmd.VtxOffset].uv;
                    // One corner away from the white pixel is enough to make the triangle
                    // textured.
                    textured = textured || uv.x != ImGui::GetIO().Fonts->TexUvWhitePixel.x ||
                               uv.y != ImGui::GetIO().Fonts->TexUvWhitePixel.y;
                }
                if (textured != last) ++switches;
                last = textured;
            }
    }
    EXPECT_GT(painter.lastDrawCount(), 1u);
    // Demands more than four times fewer draws than switches: 10 draws need at least 41 switches.
    // The draw count is from the Render call above.
    EXPECT_LT(painter.lastDrawCount() * 4, static_cast<std::size_t>(switches))
        << "draws " << painter.lastDrawCount() << ", switches between fills and textures " << switches;
    Screenshot("draw-data-painter");
}
