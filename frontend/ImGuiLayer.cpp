/*
 * Sets up an ImGui context used for drawing only and brackets each UI frame. The constructor gets
 * fonts, context, OpenGL backend and painter ready and sets ok_ last, so an early return leaves it
 * false. BeginFrame and EndFrame pair up through inFrame_. Methods that call ImGui select this
 * object's context first, as ImGui works on one current context.
 */
#include "frontend/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/core/Log.h"
#include "frontend/FontBake.h"

namespace frontend {

ImGuiLayer::ImGuiLayer(FontBake* bake) {
    IMGUI_CHECKVERSION();
    if (bake) {
        atlas_ = bake->Take(fonts_);
        if (!atlas_) return;
    }
    // Without a baked atlas this passes null, and ImGui makes an atlas of its own, which is filled
    // below.
    context_ = ImGui::CreateContext(atlas_.get());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!atlas_) {
        fonts_.Load(*io.Fonts);
        if (!io.Fonts->Build()) {
            engine::Log::Error("UI fonts could not be baked");
            return;
        }
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        engine::Log::Error("ImGui's OpenGL renderer could not start");
        return;
    }
    // The font texture now rather than at the first frame, so fontTexture() is known at once.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    // The texture now lives with the driver; the atlas's own copies of its pixels are not read
    // again (glyph positions stay), and at this atlas size they weigh tens of megabytes.
    io.Fonts->ClearTexData();
    painter_ = std::make_unique<DrawDataPainter>();
    if (!painter_->ok()) {
        engine::Log::Warning("UI painter: no shaders; the UI is drawn by ImGui's own OpenGL renderer");
        painter_.reset();
    }
    ok_ = true;
}

ImGuiLayer::~ImGuiLayer() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // A frame begun but not ended is closed first; the backend then shuts down while the context
    // holding its data still exists.
    if (inFrame_) ImGui::EndFrame();
    if (ok_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

ImDrawList& ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui wants a positive time step, so zero or less becomes a sixtieth of a second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
    return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::EndFrame() {
    if (!inFrame_) return;
    ImGui::SetCurrentContext(context_);
    // Called even when ok_ is false, since it also closes the ImGui frame; only the drawing below
    // depends on ok_.
    ImGui::Render();
    inFrame_ = false;
    if (!ok_) return;
    if (painter_)
        painter_->Render(*ImGui::GetDrawData(), ImGui::GetIO().Fonts->TexUvWhitePixel);
    else
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

const ImDrawListSharedData* ImGuiLayer::sharedData() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetDrawListSharedData();
}

void* ImGuiLayer::fontTexture() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().Fonts->TexID;
}

}  // namespace frontend
