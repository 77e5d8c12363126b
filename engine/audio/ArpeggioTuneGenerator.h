#pragma once

#include <array>
#include <vector>

#include "engine/audio/SoundGenerator.h"
#include "engine/audio/Waveform.h"

namespace engine {

// One bar's harmony: a root and the intervals of its three chord tones, in semitones.
struct TuneChord {
    int rootNote = 60;                     // MIDI note; 60 is middle C
    std::array<int, 3> intervals{0, 4, 7};  // major triad by default
};

// A small band in code: a melody line, an arpeggio over each bar's chord, a bass note on every beat
// and a soft off-beat tick. One pass is all bars; a looping event plays it again seamlessly.
struct TuneSettings {
    float beatsPerMinute = 120.0f;
    int stepsPerBeat = 2;  // 2 = the grid is eighth notes
    int beatsPerBar = 4;
    std::vector<TuneChord> chords;          // one per bar; the number of chords is the number of bars
    std::vector<int> arpeggioPattern{0, 1, 2, 1};  // chord tone per step; 3..5 are tones an octave up
    std::vector<int> melody;  // MIDI note per step; kRest silences, kHold keeps the last note ringing
    int arpeggioOctave = 12;  // semitones added to the chord for the arpeggio
    int bassOctave = -24;     // semitones added to the root for the bass

    Waveform melodyWaveform = Waveform::Triangle;
    Waveform arpeggioWaveform = Waveform::Square;
    float melodyAmplitude = 0.22f;
    float arpeggioAmplitude = 0.05f;
    float bassAmplitude = 0.25f;
    float tickAmplitude = 0.03f;     // off-beat noise tick; 0 = none
    float melodyDecaySeconds = 0.35f;  // time constants of the exponential note decays
    float arpeggioDecaySeconds = 0.08f;
    float bassDecaySeconds = 0.3f;

    static constexpr int kRest = 0;
    static constexpr int kHold = -1;
};

class ArpeggioTuneGenerator : public SoundGenerator {
public:
    explicit ArpeggioTuneGenerator(TuneSettings settings);

    std::unique_ptr<SoundVoice> CreateVoice() const override;
    double Duration() const override;
    double StepSeconds() const;
    const TuneSettings& Settings() const { return settings_; }

private:
    TuneSettings settings_;
};

}  // namespace engine
