/*
 * Folds submitted blocks into running level totals and appends event notices to a list, so tests
 * can query both afterwards. Samples themselves are not kept, and levels and events are reset
 * separately.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace engine {

void RecordingAudioBackend::Submit(const float* interleaved, int frames) {
    for (int i = 0; i < frames * kAudioChannels; ++i) {
        float sample = interleaved[i];
        peak_ = std::fmax(peak_, std::fabs(sample));
        // Widened to double before squaring, so small samples still count in a long running sum.
        sumOfSquares_ += static_cast<double>(sample) * sample;
    }
    frames_ += frames;
}

void RecordingAudioBackend::OnEventStarted(const AudioEventNotice& notice) {
    Record(RecordedAudioEvent::Kind::Started, notice);
}

void RecordingAudioBackend::OnEventStopped(const AudioEventNotice& notice) {
    Record(RecordedAudioEvent::Kind::Stopped, notice);
}

void RecordingAudioBackend::Record(RecordedAudioEvent::Kind kind, const AudioEventNotice& notice) {
    // Copies the texts so the record does not depend on the notice's lifetime; the values must
    // follow the field order of RecordedAudioEvent.
    events_.push_back({kind, notice.event, std::string(notice.name), std::string(notice.busPath),
                       notice.timeSeconds, notice.position});
}

int RecordingAudioBackend::Count(RecordedAudioEvent::Kind kind, std::string_view name) const {
    int count = 0;
    for (const RecordedAudioEvent& event : events_)
        if (event.kind == kind && event.name == name) ++count;
    return count;
}

float RecordingAudioBackend::Rms() const {
    // Avoids dividing zero by zero before anything is submitted.
    if (frames_ == 0) return 0.0f;
    // frames_ counts stereo pairs or wider frames, hence the channel factor: two channels held at
    // 0.5 and 0 give sqrt(0.125), about 0.35.
    return static_cast<float>(std::sqrt(sumOfSquares_ / static_cast<double>(frames_ * kAudioChannels)));
}

void RecordingAudioBackend::ResetLevels() {
    peak_ = 0.0f;
    sumOfSquares_ = 0.0;
    frames_ = 0;
}

}  // namespace engine
