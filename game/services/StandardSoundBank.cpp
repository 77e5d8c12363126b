#include "game/services/StandardSoundBank.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/ArpeggioTuneGenerator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ChimeGenerator.h"
#include "engine/audio/LayeredGenerator.h"
#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/ToneGenerator.h"

namespace game {

using namespace engine;

namespace {

using Generator = std::shared_ptr<const SoundGenerator>;

constexpr int R = TuneSettings::kRest;
constexpr int H = TuneSettings::kHold;

// Pitches of the notes the effects use, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kB5 = 987.77f, kC6 = 1046.50f, kD6 = 1174.66f,
                kE6 = 1318.51f, kG6 = 1567.98f, kA6 = 1760.00f, kB6 = 1975.53f, kC7 = 2093.00f, kE7 = 2637.02f;

Envelope Shape(float attack, float decay, float sustain = 0.0f, float hold = 0.0f, float release = 0.0f) {
    return Envelope{attack, decay, sustain, hold, release};
}

Generator Tone(Waveform waveform, float fromHz, float toHz, Envelope envelope, float amplitude) {
    return std::make_shared<ToneGenerator>(ToneSettings{waveform, fromHz, toHz, envelope, amplitude});
}

Generator Noise(Envelope envelope, float amplitude, float lowpassHz, float highpassHz) {
    NoiseSettings settings;
    settings.envelope = envelope;
    settings.amplitude = amplitude;
    settings.lowpassHz = lowpassHz;
    settings.highpassHz = highpassHz;
    return std::make_shared<NoiseGenerator>(settings);
}

Generator Chime(std::vector<ChimeNote> notes, float decaySeconds, float amplitude,
                std::vector<ChimePartial> partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.0f, 0.15f, 0.4f}}) {
    ChimeSettings settings;
    settings.notes = std::move(notes);
    settings.partials = std::move(partials);
    settings.decaySeconds = decaySeconds;
    settings.amplitude = amplitude;
    return std::make_shared<ChimeGenerator>(std::move(settings));
}

Generator Layers(std::vector<SoundLayer> layers, float minimumSeconds = 0.0f) {
    return std::make_shared<LayeredGenerator>(std::move(layers), minimumSeconds);
}

// Coins ring brighter than bells: inharmonic upper partials that die fast.
const std::vector<ChimePartial> kCoinPartials{{1.0f, 1.0f, 1.0f}, {2.4f, 0.3f, 0.5f}, {4.1f, 0.15f, 0.3f}};

EventDescription Effect(std::string name, Guid guid, Generator generator, float volume = 1.0f) {
    EventDescription event;
    event.reference = EventReference{guid};
    event.name = std::move(name);
    event.busPath = std::string(StandardSoundBank::kSfxBusPath);
    event.generator = std::move(generator);
    event.volume = volume;
    return event;
}

EventDescription Music(std::string name, Guid guid, TuneSettings tune) {
    EventDescription event;
    event.reference = EventReference{guid};
    event.name = std::move(name);
    event.busPath = std::string(StandardSoundBank::kMusicBusPath);
    event.looping = true;
    event.volume = 0.6f;
    event.fadeOutSeconds = 1.0f;  // music ends on a fade, never a cut
    event.generator = std::make_shared<ArpeggioTuneGenerator>(std::move(tune));
    return event;
}

TuneChord Major(int root) { return TuneChord{root, {0, 4, 7}}; }
TuneChord Minor(int root) { return TuneChord{root, {0, 3, 7}}; }

// Bright, busy park tune: C G Am F, C G F G at 120 beats per minute.
TuneSettings GameplayTune() {
    TuneSettings tune;
    tune.beatsPerMinute = 120.0f;
    tune.chords = {Major(60), Major(55), Minor(57), Major(53), Major(60), Major(55), Major(53), Major(55)};
    tune.arpeggioPattern = {0, 1, 2, 1};
    tune.arpeggioOctave = 0;
    tune.bassOctave = -12;
    tune.melody = {72, H, 76, 79, 84, H, 79, 76,  74, H, 79, H, 83, 81, 79, H,
                   76, H, 81, H, 84, H, 81, 79,  77, H, 81, H, 79, 77, 76, 74,
                   76, 79, 84, H, 79, H, 76, 72, 74, H, 79, 83, 86, H, 83, 79,
                   77, 81, 84, H, 81, H, 77, 76, 79, H, 74, H, 71, H, R, R};
    return tune;
}

// Gentler menu tune: F Dm Bb C twice at 100 beats per minute, softer arpeggio.
TuneSettings MainMenuTune() {
    TuneSettings tune;
    tune.beatsPerMinute = 100.0f;
    tune.chords = {Major(53), Minor(50), Major(58), Major(60), Major(53), Minor(50), Major(58), Major(60)};
    tune.arpeggioPattern = {0, 2, 1, 2};
    tune.arpeggioOctave = 0;
    tune.bassOctave = -12;
    tune.arpeggioWaveform = Waveform::Triangle;
    tune.arpeggioAmplitude = 0.08f;
    tune.tickAmplitude = 0.02f;
    tune.melody = {81, H, H, 79, 77, H, 72, H,  74, H, 77, H, 81, H, 79, 77,
                   82, H, 81, H, 77, H, 74, H,  76, H, 79, H, 84, H, H, R,
                   77, 81, 84, H, 81, H, 77, H, 74, 77, 81, H, 86, H, 84, 81,
                   82, H, 86, H, 84, 82, 81, 79, 76, H, 72, H, 77, H, R, R};
    return tune;
}

// Opening tune under the intro video: G Em C D, G Em Am D at 110 beats per minute.
TuneSettings IntroTune() {
    TuneSettings tune;
    tune.beatsPerMinute = 110.0f;
    tune.chords = {Major(55), Minor(52), Major(60), Major(62), Major(55), Minor(52), Minor(57), Major(62)};
    tune.arpeggioPattern = {0, 1, 2, 3};
    tune.arpeggioOctave = 0;
    tune.bassOctave = -12;
    tune.arpeggioAmplitude = 0.04f;
    tune.melody = {79, H, 83, H, 86, H, 83, H,  88, H, 86, H, 83, H, 79, H,
                   76, H, 79, H, 84, H, 83, 81, 81, H, H, H, 78, H, 74, H,
                   79, 83, 86, H, 91, H, 86, H, 88, H, 83, H, 79, H, 76, H,
                   81, H, 84, H, 83, H, 81, H, 78, H, 74, H, 79, H, R, R};
    return tune;
}

}  // namespace

SoundBank StandardSoundBank::Build() {
    SoundBank bank{std::string(kBankName)};
    bank.AddBus(std::string(kMusicBusPath));
    bank.AddBus(std::string(kSfxBusPath));

    // A slap of filtered noise over a falling thump.
    bank.AddEvent(Effect("punch", {0x9B9B1325u, 0xD1A6E55Eu, 0xC55A45F8u, 0x566BF9D7u},
                         Layers({{Noise(Shape(0.001f, 0.09f), 0.5f, 1800.0f, 0.0f)},
                                 {Tone(Waveform::Sine, 160.0f, 55.0f, Shape(0.002f, 0.14f), 0.6f)}})));
    // A deep falling sine with a bright click on top.
    bank.AddEvent(Effect("kick", {0x4243ED52u, 0xCF0C26EFu, 0x265BEDA9u, 0x5D96CF7Fu},
                         Layers({{Tone(Waveform::Sine, 140.0f, 42.0f, Shape(0.001f, 0.3f), 0.7f)},
                                 {Noise(Shape(0.0005f, 0.012f), 0.25f, 0.0f, 2000.0f)}})));
    bank.AddEvent(Music("gameplayBGM", {0xB7DECC0Cu, 0xC1D77CFFu, 0xDD70E34Du, 0x5E6A0A2Eu}, GameplayTune()));
    bank.AddEvent(Music("mainMenuBGM", {0x55AC0ECDu, 0x04635137u, 0x3B4A3EE2u, 0xB37523A5u}, MainMenuTune()));
    // A short tick and blip, the sound of a press.
    bank.AddEvent(Effect("button", {0xAD915A36u, 0x4DE45321u, 0xE6BA3AD7u, 0x9823BEB1u},
                         Layers({{Noise(Shape(0.0005f, 0.015f), 0.3f, 0.0f, 1500.0f)},
                                 {Tone(Waveform::Triangle, 1200.0f, 1100.0f, Shape(0.001f, 0.04f), 0.25f)}})));
    // Three rising bell notes.
    bank.AddEvent(Effect("upgrade", {0x1FCFB980u, 0xDD4EABBDu, 0x0CC8AF11u, 0x683447C1u},
                         Chime({{0.0f, kC5}, {0.07f, kG5}, {0.14f, kC6}}, 0.22f, 0.28f)));
    // Popups open on an upward sweep and close on the same sweep down.
    bank.AddEvent(Effect("popupOn", {0x5BAE2D26u, 0xBFB637DDu, 0x4CA87FC2u, 0xAED09B82u},
                         Tone(Waveform::Triangle, 380.0f, 880.0f, Shape(0.005f, 0.13f), 0.35f)));
    bank.AddEvent(Effect("popupOff", {0x9A0B2361u, 0x158D003Du, 0x2E825CE1u, 0x1FF13534u},
                         Tone(Waveform::Triangle, 880.0f, 380.0f, Shape(0.005f, 0.13f), 0.35f)));
    // Two quick coin notes with a glint of high noise.
    bank.AddEvent(Effect("cashMoneyIdle", {0x07F0CBD4u, 0x33F5F288u, 0x53A2F2B6u, 0x00D9F4ADu},
                         Layers({{Chime({{0.0f, kB5, 0.8f}, {0.075f, kE6, 1.0f}}, 0.18f, 0.3f, kCoinPartials)},
                                 {Noise(Shape(0.001f, 0.06f), 0.08f, 0.0f, 5000.0f)}})));
    // A cascade of coins landing on a major chord.
    bank.AddEvent(Effect("cashLuckyWheel", {0x3C234038u, 0x4CC34636u, 0x4D14CF1Au, 0xD330A549u},
                         Layers({{Chime({{0.0f, kE6}, {0.06f, kG6}, {0.12f, kB6}, {0.18f, kE7, 0.7f}}, 0.15f, 0.22f,
                                        kCoinPartials)},
                                 {Chime({{0.3f, kC6}, {0.3f, kE6, 0.8f}, {0.3f, kG6, 0.6f}}, 0.4f, 0.18f)},
                                 {Noise(Shape(0.002f, 0.25f), 0.05f, 0.0f, 6000.0f)}})));
    // A four-note fanfare ending on a held interval, over a soft whoosh.
    bank.AddEvent(Effect("newArea", {0x6A423CF9u, 0x668DC8F4u, 0x35C9A8C4u, 0xD1784030u},
                         Layers({{Chime({{0.0f, kC5}, {0.1f, kE5}, {0.2f, kG5}, {0.3f, kC6}, {0.45f, kC6}, {0.45f, kE6, 0.7f}},
                                        0.45f, 0.2f)},
                                 {Noise(Shape(0.15f, 0.3f), 0.1f, 3000.0f, 300.0f)}})));
    // One tick of the wheel, padded so the loop ticks about eleven times a second.
    EventDescription spin = Effect("spinLoop", {0xF94855D0u, 0x765890E0u, 0x9F2E9EA4u, 0xAF5D8BB0u},
                                   Layers({{Noise(Shape(0.0005f, 0.01f), 0.35f, 0.0f, 1000.0f)},
                                           {Tone(Waveform::Sine, 2100.0f, 1900.0f, Shape(0.0005f, 0.02f), 0.15f)}},
                                          0.09f));
    spin.looping = true;
    spin.parameters.push_back({std::string(kSpeedParameter), 0.25f, 4.0f, 1.0f, ParameterTarget::Pitch});
    bank.AddEvent(std::move(spin));
    // A five-note climb with a rising sweep behind it.
    bank.AddEvent(Effect("levelUp", {0xBAECDE5Bu, 0xA9DFDEC6u, 0x5FD8E665u, 0x699F071Au},
                         Layers({{Chime({{0.0f, kG5}, {0.08f, kC6}, {0.16f, kE6}, {0.24f, kG6}, {0.32f, kC7}}, 0.3f, 0.22f)},
                                 {Tone(Waveform::Triangle, 400.0f, 1600.0f, Shape(0.01f, 0.34f), 0.1f)}})));
    // Two soft high bells: something is ready.
    bank.AddEvent(Effect("levelUpNotice", {0xEF7D9967u, 0xF82D5644u, 0xD6FAD8DBu, 0xFDFB462Fu},
                         Chime({{0.0f, kE6}, {0.12f, kA6}}, 0.35f, 0.25f, {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 0.5f}})));
    // A whoosh that lands on two bell notes: something was built.
    bank.AddEvent(Effect("decorNotice", {0x3F20134Cu, 0xDB18BD76u, 0xB5FA5B0Cu, 0x0E46C215u},
                         Layers({{Noise(Shape(0.12f, 0.2f), 0.15f, 3000.0f, 300.0f)},
                                 {Chime({{0.15f, kG5}, {0.25f, kD6}}, 0.3f, 0.25f)}})));
    // Air rushing past as the camera travels.
    bank.AddEvent(Effect("switchArea", {0xF1F0742Au, 0xBF416C30u, 0x9248B974u, 0x422ACAB5u},
                         Noise(Shape(0.15f, 0.25f), 0.3f, 2500.0f, 250.0f)));
    bank.AddEvent(Music("introBGM", {0x5ED08D6Bu, 0x476354B6u, 0x6088155Fu, 0x3A7CFB36u}, IntroTune()));

    // Four seconds of murmur that loops without a seam: flat envelope, slow swell.
    NoiseSettings murmur;
    murmur.envelope = Shape(0.0f, 0.0f, 1.0f, 4.0f);
    murmur.amplitude = 0.4f;
    murmur.lowpassHz = 500.0f;
    murmur.highpassHz = 120.0f;
    murmur.tremoloHz = 0.75f;  // three swells per pass, so the loop point falls on a whole cycle
    murmur.tremoloDepth = 0.35f;
    EventDescription ambience = Effect(std::string(kAmbienceEventName),
                                       {0xD57DCAFDu, 0x37C990FAu, 0x88C279D9u, 0x26AD41EFu},
                                       std::make_shared<NoiseGenerator>(murmur));
    ambience.looping = true;
    ambience.fadeOutSeconds = 0.5f;
    ambience.parameters.push_back({std::string(kCrowdParameter), 0.0f, 1.0f, 1.0f, ParameterTarget::Volume});
    bank.AddEvent(std::move(ambience));
    return bank;
}

AudioResult StandardSoundBank::Load(AudioSystem& system) { return Build().Load(system); }

}  // namespace game
