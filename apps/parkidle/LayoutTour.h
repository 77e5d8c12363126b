#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/LayoutAudit.h"

namespace app {

// Walks the game through every screen a player meets (the park at each zone, each upgrade and
// decoration panel, the shop scrolled from top to bottom, the lucky wheel, the ad screen, the
// purchase dialog, the notices, the welcome back, the settings) headless, from a fresh save in
// its own folder, and hands each screen to `visit`.
class LayoutTour {
public:
    struct Options {
        glm::vec2 screen{1080.0f, 1920.0f};  // pixels
        std::string culture = "en-US";
        std::string dataDir;                  // an empty folder of its own
        bool largerText = false;              // the larger-text setting on from the start
    };
    // `screen` names what is shown; the camera places world-space widgets.
    using Visit = std::function<void(const std::string& screen)>;

    static void Run(const Options& options, const Visit& visit);
};

// Which text sizes an audit walks: as built, with the larger-text setting, or both.
enum class AuditTextSizes { Built, Larger, Both };

// Runs the tour in every size and culture the game is audited in, with the text sizes asked for,
// and prints each finding; returns the number of findings.
int AuditLayout(const std::string& workFolder, std::vector<frontend::LayoutFinding>* findings = nullptr,
                AuditTextSizes textSizes = AuditTextSizes::Both);

}  // namespace app
