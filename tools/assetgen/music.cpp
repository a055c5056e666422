// The background loop: A minor, Am - F - C - G, 16 bars at about 112 beats a minute.
// Every note is mixed into a ring of the loop's length, so what rings past the last
// bar lands at the start: played in a loop, the seam cannot be heard.

#include <cmath>
#include <functional>
#include <memory>

#include "canvas.h"
#include "sounds.h"
#include "synth.h"

namespace assetgen {

namespace {

constexpr int bars = 16;
constexpr int loopFrames = 1515615;  // 34.37 s
// A bar is 94725.9375 frames and a beat 23681.484375, so positions stay fractional until add()
// places a note; rounding the beat here would drift over 64 beats.
constexpr double barFrames = static_cast<double>(loopFrames) / bars;
constexpr double beatFrames = barFrames / 4;

// Note numbers for midiFrequency. tones run from low to high, and arpPart climbs them by index.
struct Chord {
    int bass;
    int tones[3];
};
constexpr Chord progression[4] = {
    {45, {57, 60, 64}},  // Am
    {41, {53, 57, 60}},  // F
    {48, {55, 60, 64}},  // C
    {43, {55, 59, 62}},  // G
};

// Two channel buffers, each one loop long, about 24 MB together. Writing always adds to what is
// there, so parts can be layered one after the other.
class Loop {
  public:
    Loop() : left_(loopFrames, 0.0), right_(loopFrames, 0.0) {}

    // Renders `frames` frames of voice(t) from the beat position `beat` on, with pan
    // -1 (left) to 1 (right). t is the time in seconds since the note began.
    void add(double beat, double seconds, double pan, const std::function<double(double)>& voice) {
        const double start = beat * beatFrames;
        // The first whole frame at or after the start, so t is never negative. Beat 1 starts at
        // 23681.484375: its first frame is 23682, with t = 0.515625 / 44100 s.
        const long first = static_cast<long>(std::ceil(start));
        const long count = static_cast<long>(seconds * musicRate);
        // Constant power: the squared gains sum to 1. Pan 0 gives 0.707 on both sides.
        const double leftGain = std::sqrt(0.5 * (1.0 - pan)),
                     rightGain = std::sqrt(0.5 * (1.0 + pan));
        for (long k = 0; k < count; ++k) {
            // The voice is called once a frame, in rising order. The notes below count on it,
            // because they advance their phase and filters by one sample per call.
            const double value = voice((static_cast<double>(first + k) - start) / musicRate);
            // beat must not be negative, or this remainder would be a negative index.
            const long at = (first + k) % loopFrames;
            left_[at] += value * leftGain;
            right_[at] += value * rightGain;
        }
    }

    // A ping-pong echo, also running round the ring.
    void echo(const Loop& dry, double delayBeats, double feedback) {
        // dry must be another Loop, or the taps would read echoes just written. The dry sound
        // itself is not copied; the caller mixes it in.
        const long delay = std::lround(delayBeats * beatFrames);
        double gain = feedback;
        // With feedback 0.35 the taps sound at 0.35, 0.1225, 0.043 and 0.015; the odd ones swap
        // the channels.
        for (int tap = 1; tap <= 4; ++tap, gain *= feedback) {
            const bool swap = tap % 2 == 1;
            for (long i = 0; i < loopFrames; ++i) {
                // A remainder keeps its sign in C++, so one loop length is added before the second
                // %. With a delay of 17761, frame 0 of tap 1 reads from -17761, which becomes
                // 1497854.
                const long from = ((i - tap * delay) % loopFrames + loopFrames) % loopFrames;
                left_[i] += gain * (swap ? dry.right_[from] : dry.left_[from]);
                right_[i] += gain * (swap ? dry.left_[from] : dry.right_[from]);
            }
        }
    }

    void mixInto(Loop& target, double gain) const {
        for (long i = 0; i < loopFrames; ++i) {
            target.left_[i] += left_[i] * gain;
            target.right_[i] += right_[i] * gain;
        }
    }

    std::vector<double> interleaved() const {
        std::vector<double> out(2 * loopFrames);
        for (long i = 0; i < loopFrames; ++i) {
            out[2 * i] = left_[i];
            out[2 * i + 1] = right_[i];
        }
        return out;
    }

  private:
    std::vector<double> left_, right_;
};

// Rises in a straight line to 1 over attack, falls toward sustain, and falls further once t passes
// length. decay and release are time constants, so the level only approaches 0 and callers render
// extra time: bassNote adds 0.08 s to a release of 0.02, four time constants, which leaves about 2
// %.
double envelope(double t, double attack, double decay, double sustain, double length,
                double release) {
    double level =
        t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    if (t > length) {
        level *= std::exp(-(t - length) / release);
    }
    return level;
}

// Sounds for 85 % of its beats, which leaves a gap before the next note. Phase and filters sit
// behind shared_ptr because the lambda's own captures are const, yet this state has to change from
// call to call.
void bassNote(Loop& loop, double beat, int note, double beats) {
    const double frequency = midiFrequency(note), length = beats * beatFrames / musicRate * 0.85;
    auto phase = std::make_shared<double>(0.0);
    auto filter = std::make_shared<LowPass>();
    auto filter2 = std::make_shared<LowPass>();
    loop.add(beat, length + 0.08, 0.0, [=](double t) {
        const double step = frequency / musicRate;
        *phase = std::fmod(*phase + step, 1.0);
        // The cutoff falls from 1800 Hz toward 300 Hz, so the note starts bright; two filters in a
        // row cut more steeply than one.
        const double cutoff = 300.0 + 1500.0 * std::exp(-t / 0.06);
        const double tone = 0.7 * sawWave(*phase, step) + 0.5 * std::sin(twoPi * *phase);
        return filter2->process(filter->process(tone, cutoff, musicRate), cutoff * 1.5, musicRate) *
               envelope(t, 0.004, 0.12, 0.6, length, 0.02);
    });
}

void arpNote(Loop& loop, double beat, int note, double pan) {
    // A sixteenth lasts 0.134 s and the note 0.094 s of it; the 0.1 s rendered on top overlaps the
    // next note.
    const double frequency = midiFrequency(note), length = beatFrames / 4 / musicRate * 0.7;
    auto phase = std::make_shared<double>(0.0);
    auto filter = std::make_shared<LowPass>();
    loop.add(beat, length + 0.1, pan, [=](double t) {
        const double step = frequency / musicRate;
        *phase = std::fmod(*phase + step, 1.0);
        return filter->process(pulseWave(*phase, step, 0.25), 3800, musicRate) *
               envelope(t, 0.002, 0.05, 0.4, length, 0.025);
    });
}

void padChord(Loop& loop, double beat, const Chord& chord) {
    const double length = barFrames / musicRate;
    for (int voice = 0; voice < 3; ++voice) {
        for (int side = 0; side < 2; ++side) {
            // Each tone is played twice, 0.3 % flat on the left and 0.3 % sharp on the right, so
            // the pair beats slowly and sounds wide.
            const double frequency = midiFrequency(chord.tones[voice]) * (side ? 1.003 : 0.997);
            // Staggered phases keep the six saws from all jumping on the same sample.
            auto phase = std::make_shared<double>(0.25 * voice + 0.5 * side);
            auto filter = std::make_shared<LowPass>();
            loop.add(beat, length + 0.5, side ? 0.7 : -0.7, [=](double t) {
                const double step = frequency / musicRate;
                *phase = std::fmod(*phase + step, 1.0);
                // With sustain at 1 the decay has no effect. The release starts 0.1 s before the
                // bar ends and rings on under the next chord's attack.
                return filter->process(sawWave(*phase, step), 1100, musicRate) *
                       envelope(t, 0.25, 1.0, 1.0, length - 0.1, 0.15);
            });
        }
    }
}

void leadNote(Loop& loop, double beat, int note, double beats) {
    const double frequency = midiFrequency(note), length = beats * beatFrames / musicRate * 0.92;
    auto phase = std::make_shared<double>(0.0);
    auto filter = std::make_shared<LowPass>();
    loop.add(beat, length + 0.15, 0.25, [=](double t) {
        // Vibrato sets in once the note has sounded a moment.
        const double vibrato = 1.0 + 0.006 * std::min(1.0, t / 0.3) * std::sin(twoPi * 5.5 * t);
        // The step varies with the vibrato, so the phase is summed up; computed from t, it would
        // not follow the changing pitch.
        const double step = frequency * vibrato / musicRate;
        *phase = std::fmod(*phase + step, 1.0);
        const double tone = 0.55 * pulseWave(*phase, step, 0.5) + 0.45 * triangleWave(*phase);
        return filter->process(tone, 2600, musicRate) * envelope(t, 0.01, 0.2, 0.7, length, 0.05);
    });
}

void kick(Loop& loop, double beat) {
    // The pitch drops from 155 Hz toward 45 Hz, so the phase is summed here too. It needs no
    // wrapping: 0.35 s make fewer than 20 turns.
    auto phase = std::make_shared<double>(0.0);
    loop.add(beat, 0.35, 0.0, [=](double t) {
        *phase += (45.0 + 110.0 * std::exp(-t / 0.03)) / musicRate;
        return std::sin(twoPi * *phase) * std::exp(-t / 0.12) * std::min(1.0, t / 0.001);
    });
}

void snare(Loop& loop, double beat, double level, uint64_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    auto filter = std::make_shared<HighPass>();
    loop.add(beat, 0.3, 0.1, [=](double t) {
        const double rattle =
            filter->process(noise->signedUniform(), 1200, musicRate) * std::exp(-t / 0.07);
        const double body = std::sin(twoPi * 185.0 * t) * std::exp(-t / 0.04);
        return level * (rattle + 0.6 * body) * std::min(1.0, t / 0.0005);
    });
}

void hat(Loop& loop, double beat, bool open, uint64_t seed) {
    auto noise = std::make_shared<Noise>(seed);
    auto filter = std::make_shared<HighPass>();
    auto filter2 = std::make_shared<HighPass>();
    const double decay = open ? 0.12 : 0.025;
    // Six time constants, 0.72 s open and 0.15 s closed, after which 0.25 % of the level is left
    // to cut off.
    loop.add(beat, decay * 6, -0.3, [=](double t) {
        const double n = filter2->process(filter->process(noise->signedUniform(), 7000, musicRate),
                                          7000, musicRate);
        return n * std::exp(-t / decay);
    });
}

struct MelodyNote {
    int note;
    double beats;
};

// firstBar counts from 0. There are no rests: beat moves on by the full length, of which leadNote
// sounds 92 %.
void melody(Loop& loop, int firstBar, std::initializer_list<MelodyNote> notes) {
    double beat = firstBar * 4.0;
    for (const MelodyNote& n : notes) {
        leadNote(loop, beat, n.note, n.beats);
        beat += n.beats;
    }
}

// Drums: four on the floor with a fill at the end of every fourth bar, the last one
// leading back into the first bar.
void drumPart(Loop& drums) {
    // Counts up over all snares and hats, so no two hits share a seed.
    uint64_t seed = 1;
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 4.0;
        for (int b = 0; b < 4; ++b) {
            kick(drums, start + b);
        }
        if (bar % 4 == 3) {
            kick(drums, start + 3.5);
            // This roll replaces the snare on beat 3 and swells: 0.35, 0.5, 0.65, 0.8.
            for (int s = 0; s < 4; ++s) {
                snare(drums, start + 3.0 + s * 0.25, 0.35 + 0.15 * s, seed++);
            }
            snare(drums, start + 1, 1.0, seed++);
        } else {
            snare(drums, start + 1, 1.0, seed++);
            snare(drums, start + 3, 1.0, seed++);
        }
        for (int e = 0; e < 8; ++e) {
            hat(drums, start + e * 0.5, e % 4 == 3, seed++);
        }
    }
}

// Bass in eighths: root, root, octave, root...
void bassPart(Loop& bass) {
    // Semitones above the chord's bass. Over Am a bar reads 45, 45, 57, 45, 45, 45, 57, 52.
    constexpr int bassPattern[8] = {0, 0, 12, 0, 0, 0, 12, 7};
    for (int bar = 0; bar < bars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            bassNote(bass, bar * 4.0 + e * 0.5, progression[bar % 4].bass + bassPattern[e], 0.5);
        }
    }
}

// Sixteenth-note arpeggio up and down the chord, an octave higher in bars 9 to 12.
void arpPart(Loop& arp) {
    constexpr int arpPattern[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 5, 4, 3, 2};
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = progression[bar % 4];
        const int lift = bar >= 8 && bar < 12 ? 12 : 0;
        for (int s = 0; s < 16; ++s) {
            const int index = arpPattern[s];
            // Indexes 3 to 5 are the chord tones an octave up: over Am, index 4 is 60 + 12 = 72.
            const int note = chord.tones[index % 3] + 12 * (index / 3) + lift;
            arpNote(arp, bar * 4.0 + s * 0.25, note, -0.4);
        }
    }
}

void padPart(Loop& pad) {
    for (int bar = 0; bar < bars; ++bar) {
        padChord(pad, bar * 4.0, progression[bar % 4]);
    }
}

// The tune: bars 5 to 8, then a higher answer in bars 13 to 16 that resolves into bar 1.
void leadPart(Loop& lead) {
    // The lengths must add up to 16 beats, four to a bar, to stay with the chords; changing one
    // shifts every note after it.
    melody(lead, 4,
           {{76, 1},
            {81, 0.5},
            {79, 0.5},
            {76, 1},
            {74, 0.5},
            {76, 0.5},
            {72, 1.5},
            {69, 0.5},
            {72, 1},
            {77, 1},
            {76, 1},
            {79, 0.5},
            {76, 0.5},
            {74, 1},
            {72, 1},
            {74, 1.5},
            {71, 0.5},
            {67, 2}});
    // Also 16 beats. The last note starts on beat 63 and rings past beat 64, so its end wraps into
    // bar 1.
    melody(lead, 12, {{81, 1},   {79, 0.5}, {81, 0.5}, {84, 1},   {83, 0.5}, {81, 0.5}, {81, 1.5},
                      {77, 0.5}, {79, 1},   {81, 1},   {79, 1},   {76, 0.5}, {79, 0.5}, {84, 1},
                      {83, 1},   {83, 1},   {81, 0.5}, {79, 0.5}, {74, 1},   {76, 1}});
}

// Mixed in at its level, then dropped: no more than three loops are held at once, which
// keeps the generator within a page's worker's memory.
void mixPart(Loop& mix, void (*part)(Loop&), double gain) {
    Loop made;
    part(made);
    made.mixInto(mix, gain);
}

}  // namespace

std::vector<int16_t> musicLoop() {
    Loop mix;
    mixPart(mix, drumPart, 0.55);
    mixPart(mix, bassPart, 0.42);
    {
        // Not done through mixPart, because the echo needs the arpeggio unmixed. The block frees
        // both loops before padPart takes memory for its own.
        Loop arp;
        arpPart(arp);
        arp.mixInto(mix, 0.15);
        Loop echoed;
        echoed.echo(arp, 0.75, 0.35);
        echoed.mixInto(mix, 0.15);
    }
    mixPart(mix, padPart, 0.05);
    mixPart(mix, leadPart, 0.22);
    std::vector<double> samples = mix.interleaved();
    // Has to come before toPcm16, which sets the final peak and converts to integers.
    softLimit(samples, 2.0);       // the drum hits stand out less, the tune more
    return toPcm16(samples, 0.5);  // -6 dBFS
}

}  // namespace assetgen
