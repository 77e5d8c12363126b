#pragma once

#include <SDL.h>

#include <memory>

#include "FrontendTestWindow.h"
#include "frontend/SdlInput.h"

// The hidden window with the window's own input on it: events pushed onto SDL's queue reach the
// engine through SdlInput, as a player's presses do.
class SdlInputWindowTest : public FrontendTestWindow {
public:
    void SetUp() override {
        FrontendTestWindow::SetUp();
        if (IsSkipped()) return;
        input = std::make_unique<frontend::SdlInput>(window->sdl());
        input->SetOverlay(&renderer->overlays());
    }
    void TearDown() override {
        input.reset();
        FrontendTestWindow::TearDown();
    }

    // Hands the window's input every SDL event queued so far.
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->Handle(e);
        input->EndOfEvents();
    }
    // The SDL events of one frame, then the frame.
    void PumpAndStep() {
        Pump();
        Frame();
    }

    std::unique_ptr<frontend::SdlInput> input;
};
