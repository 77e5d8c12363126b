#pragma once

#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/SimSession.h"

namespace sim {

// The simulator's script mode: one command a line in, one JSON answer a line out.
//   advance S | advance-game S | tap NAME | touch X Y | drag X1 Y1 X2 Y2 [FRAMES] | pinch DELTA |
//   state | widgets | clock +S | pause | resume | restart [+S] | ads fill on|off |
//   ads close-early on|off | store answer confirm|cancel|fail | quit
// `tap` answers an error when a finger could not press the widget ("not on screen: NAME",
// "covered by NAME"); `pause` stops the frames until `resume`; `ads fill off` also drops the ad
// already loaded; `store answer` answers a dialog already open too.
// Coordinates are reference pixels (1080 × 1920, origin at the bottom-left).
class ScriptRunner {
public:
    explicit ScriptRunner(SimSession& session) : session_(session) {}

    // Runs one command; `quit` is set by the quit command.
    nlohmann::ordered_json Execute(const std::string& line, bool& quit);
    // Reads commands until the input ends or `quit`; returns the process exit code.
    int Run(std::istream& in, std::ostream& out);

private:
    // Presses the named widget at the middle of its part on the screen, through the event
    // system; an error when a finger could not press it (off the screen, covered).
    nlohmann::ordered_json Tap(const std::string& name);
    void DropLoadedAds();
    nlohmann::ordered_json Touch(float x, float y);
    nlohmann::ordered_json Drag(float x1, float y1, float x2, float y2, int frames);
    nlohmann::ordered_json Pinch(float delta);

    SimSession& session_;
};

}  // namespace sim
