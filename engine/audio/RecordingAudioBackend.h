#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FrameClock.h"

namespace engine {

// One start or stop seen by the recording backend.
struct RecordedAudioEvent {
    enum class Kind { Started, Stopped };

    Kind kind = Kind::Started;
    EventReference event;
    std::string name;
    std::string busPath;
    double timeSeconds = 0.0;  // mixer time
    glm::vec3 position{0.0f};  // metres
};

// The tests' ear: clocked like the null backend, it keeps every event start and stop and the
// loudness of what was mixed.
class RecordingAudioBackend : public AudioBackend {
public:
    int FramesToRender(double realDeltaSeconds) override { return clock_.FramesFor(realDeltaSeconds); }
    void Submit(const float* interleaved, int frames) override;
    void OnEventStarted(const AudioEventNotice& notice) override;
    void OnEventStopped(const AudioEventNotice& notice) override;

    const std::vector<RecordedAudioEvent>& Events() const { return events_; }
    int Count(RecordedAudioEvent::Kind kind, std::string_view name) const;

    // Loudness of every sample submitted since the last ResetLevels, both channels together.
    float Peak() const { return peak_; }
    float Rms() const;
    std::int64_t FramesReceived() const { return frames_; }
    void ResetLevels();
    void ClearEvents() { events_.clear(); }

    FrameClock& Clock() { return clock_; }

private:
    void Record(RecordedAudioEvent::Kind kind, const AudioEventNotice& notice);

    FrameClock clock_;
    std::vector<RecordedAudioEvent> events_;
    float peak_ = 0.0f;
    double sumOfSquares_ = 0.0;
    std::int64_t frames_ = 0;
};

}  // namespace engine
