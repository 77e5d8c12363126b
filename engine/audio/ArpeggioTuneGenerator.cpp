/*
 * Synthesizes a looping chiptune-like piece sample by sample from a table of chords and step
 * patterns. The generator repairs its settings once and derives the step length and duration; each
 * voice it creates then keeps its own clock, oscillators and noise state. Render turns the clock
 * into a step index, calls Trigger when that index changes to start notes, and mixes three
 * decaying lines with a noise tick. One chord lasts one bar, so the chord list alone sets the
 * number of bars.
 */
#include "engine/audio/ArpeggioTuneGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

// A note-on rises to full over this time from wherever its line was, so note changes do not click.
constexpr float kAttackSeconds = 0.004f;

// One monophonic line of the band: an oscillator and a gain that rises on a note-on, then decays.
struct Line {
    Oscillator oscillator;
    float frequency = 0.0f;  // Hz; 0 before the first note
    float gain = 0.0f;
    float attackLeft = 0.0f;  // seconds of attack still to go
    float attackFrom = 0.0f;  // gain when the attack began
    bool releasing = false;   // a rest: fade the tail out quickly instead of letting it ring

    // Starts the attack from the current gain and leaves the oscillator running, so a repeated
    // note swells back up instead of dropping to zero first.
    void NoteOn(float hz) {
        frequency = hz;
        attackLeft = kAttackSeconds;
        attackFrom = gain;
        releasing = false;
    }

    float Next(float rate, float step, float decayFactor, float releaseFactor) {
        // Silent until the first NoteOn; the oscillator is not advanced either.
        if (frequency <= 0.0f) return 0.0f;
        if (attackLeft > 0.0f && !releasing) {
            attackLeft = std::max(0.0f, attackLeft - step);
            // Linear rise to 1: starting from gain 0.4 with 2 ms of the 4 ms left, the result is
            // 0.4 + 0.6 * 0.5 = 0.7.
            gain = attackFrom + (1.0f - attackFrom) * (1.0f - attackLeft / kAttackSeconds);
        } else {
            gain *= releasing ? releaseFactor : decayFactor;
        }
        return gain * oscillator.Next(frequency, rate);
    }
};

class TuneVoice : public SoundVoice {
public:
    TuneVoice(const TuneSettings& settings, double stepSeconds, double duration)
        : settings_(settings), stepSeconds_(stepSeconds), duration_(duration) {
        melody_.oscillator.waveform = settings.melodyWaveform;
        arpeggio_.oscillator.waveform = settings.arpeggioWaveform;
        bass_.oscillator.waveform = Waveform::Sine;
    }

    int Render(float* mono, int frames, float rate) override {
        // Tune seconds per output frame. A rate of 2 doubles it, so the clock, attacks and decays
        // all run twice as fast.
        const float step = rate / static_cast<float>(kAudioSampleRate);
        // Per-frame multiplier that brings the gain down to about 37% after melodyDecaySeconds;
        // the factors below work the same way, with 15 ms for the tick and 30 ms for a rest.
        const float melodyDecay = std::exp(-step / settings_.melodyDecaySeconds);
        const float arpeggioDecay = std::exp(-step / settings_.arpeggioDecaySeconds);
        const float bassDecay = std::exp(-step / settings_.bassDecaySeconds);
        const float tickDecay = std::exp(-step / 0.015f);
        const float releaseFactor = std::exp(-step / 0.03f);
        for (int i = 0; i < frames; ++i) {
            // A count below frames tells the caller the tune has ended; the rest of the buffer is
            // left unwritten.
            if (seconds_ >= duration_) return i;
            int stepIndex = static_cast<int>(seconds_ / stepSeconds_);
            if (stepIndex != currentStep_) Trigger(stepIndex);
            float sample = settings_.melodyAmplitude * melody_.Next(rate, step, melodyDecay, releaseFactor) +
                           settings_.arpeggioAmplitude * arpeggio_.Next(rate, step, arpeggioDecay, releaseFactor) +
                           settings_.bassAmplitude * bass_.Next(rate, step, bassDecay, releaseFactor);
            // Below this level the tick is skipped and the noise state stands still; at rate 1
            // that is about 0.14 s after a trigger.
            if (tickGain_ > 1e-4f) {
                // Xorshift noise. The state must never be zero, since zero would only produce zero
                // again, hence the non-zero seed.
                noise_ ^= noise_ << 13;
                noise_ ^= noise_ >> 17;
                noise_ ^= noise_ << 5;
                // Maps the 32-bit state to -1..1; half the range gives 0.
                float white = static_cast<float>(noise_) * (2.0f / 4294967296.0f) - 1.0f;
                sample += settings_.tickAmplitude * tickGain_ * white;
                tickGain_ *= tickDecay;
            }
            mono[i] = sample;
            seconds_ += step;
        }
        return frames;
    }

    // Lines keep ringing across the seam; only the clock goes back to the first step.
    void Restart() override {
        seconds_ = 0.0;
        // No real step has index -1, so the next frame is certain to trigger step 0, even in a
        // tune of a single step.
        currentStep_ = -1;
    }

private:
    void Trigger(int stepIndex) {
        currentStep_ = stepIndex;
        const int stepsPerBar = std::max(1, settings_.stepsPerBeat * settings_.beatsPerBar);
        // Clamped because rounding in the clock division near the end could give an index one past
        // the last step, and so a bar with no chord.
        const int bar = std::min(stepIndex / stepsPerBar, static_cast<int>(settings_.chords.size()) - 1);
        const int stepInBar = stepIndex % stepsPerBar;
        const TuneChord& chord = settings_.chords[static_cast<std::size_t>(bar)];

        if (!settings_.melody.empty()) {
            // Melody and arpeggio wrap at their own lengths, independent of the bar, so a 6-step
            // pattern shifts against 16-step bars.
            int note = settings_.melody[static_cast<std::size_t>(stepIndex) % settings_.melody.size()];
            if (note > 0) melody_.NoteOn(MidiNoteFrequency(static_cast<float>(note)));
            // A value that is neither a positive note nor kRest does nothing, leaving the previous
            // note to decay.
            if (note == TuneSettings::kRest) melody_.releasing = true;
        }
        if (!settings_.arpeggioPattern.empty()) {
            int tone = settings_.arpeggioPattern[static_cast<std::size_t>(stepIndex) % settings_.arpeggioPattern.size()];
            // Tones count up through the chord's three intervals and then repeat an octave higher:
            // tone 4 is interval 1, raised by 12 semitones.
            int octave = tone / 3;
            int interval = chord.intervals[static_cast<std::size_t>(((tone % 3) + 3) % 3)];
            arpeggio_.NoteOn(MidiNoteFrequency(
                static_cast<float>(chord.rootNote + interval + 12 * octave + settings_.arpeggioOctave)));
        }
        // With 4 steps per beat, steps 0, 4, 8 and 12 play the bass and the ones between play the
        // tick; with 1 step per beat there is no tick.
        const bool onBeat = stepInBar % std::max(1, settings_.stepsPerBeat) == 0;
        if (onBeat) bass_.NoteOn(MidiNoteFrequency(static_cast<float>(chord.rootNote + settings_.bassOctave)));
        else if (settings_.tickAmplitude > 0.0f) tickGain_ = 1.0f;
    }

    // A reference into the generator, which must therefore outlive its voices.
    const TuneSettings& settings_;
    double stepSeconds_;
    double duration_;
    Line melody_;
    Line arpeggio_;
    Line bass_;
    float tickGain_ = 0.0f;
    std::uint32_t noise_ = 0x9E3779B9u;
    int currentStep_ = -1;
    double seconds_ = 0.0;  // double: a few minutes of music stay sample-exact
};

}  // namespace

ArpeggioTuneGenerator::ArpeggioTuneGenerator(TuneSettings settings) : settings_(std::move(settings)) {
    // A tune without harmony or tempo cannot be laid out; fall back to one bar of C at 120.
    if (settings_.chords.empty()) settings_.chords.push_back(TuneChord{});
    // Written as a negation so that NaN is replaced as well as zero and negative tempos.
    if (!(settings_.beatsPerMinute > 0.0f)) settings_.beatsPerMinute = 120.0f;
    // These minimums keep the divisors in StepSeconds, Trigger and the decay factors above zero.
    settings_.stepsPerBeat = std::max(1, settings_.stepsPerBeat);
    settings_.beatsPerBar = std::max(1, settings_.beatsPerBar);
    settings_.melodyDecaySeconds = std::max(settings_.melodyDecaySeconds, 1e-3f);
    settings_.arpeggioDecaySeconds = std::max(settings_.arpeggioDecaySeconds, 1e-3f);
    settings_.bassDecaySeconds = std::max(settings_.bassDecaySeconds, 1e-3f);
}

double ArpeggioTuneGenerator::StepSeconds() const {
    // At 120 beats per minute with 4 steps per beat: 60 / 120 / 4 = 0.125 s.
    return 60.0 / settings_.beatsPerMinute / settings_.stepsPerBeat;
}

double ArpeggioTuneGenerator::Duration() const {
    // With that step, 4 beats per bar and 2 chords, this is 0.125 * 4 * 4 * 2 = 4 s; the melody's
    // length plays no part.
    return StepSeconds() * settings_.stepsPerBeat * settings_.beatsPerBar * static_cast<double>(settings_.chords.size());
}

std::unique_ptr<SoundVoice> ArpeggioTuneGenerator::CreateVoice() const {
    return std::make_unique<TuneVoice>(settings_, StepSeconds(), Duration());
}

}  // namespace engine
