// The note language of Synth.h: note names and numbers, beats, arpeggios and shifts, all read into
// steps of a track. Text in, notes out; no sound is made here.

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

namespace {

// One note name or number, e.g. "C#4", "Bb2", "60". Returns false when unreadable.
bool ParsePitch(std::string_view s, int& pitch) {
    if (s.empty()) return false;
    if (s[0] >= '0' && s[0] <= '9') {
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
            // Checked after every digit, so a long run of digits is refused before `v` can
            // overflow.
            if (v > 127) return false;
        }
        pitch = v;
        return true;
    }
    // Semitones above C, because octave numbers change at C; that is why A and B hold the largest
    // values.
    static constexpr int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Clearing this bit turns a lower-case ASCII letter into its capital.
    const char letter = char(s[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int p = kClass[letter - 'A'];
    // The letter is already used, so in "bb3" the first b is the note and the second a flat.
    size_t i = 1;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) p += s[i++] == '#' ? 1 : -1;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= s.size()) return false;
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        octave = octave * 10 + (s[i] - '0');
        if (octave > 9) return false;
    }
    if (negative) octave = -octave;
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69. Accidentals may cross the octave: Cb4 is 59.
    pitch = 12 * (octave + 1) + p;
    // `pitch` is already written when this fails, as for A9 = 129, so it counts only when the
    // result is true.
    return pitch >= 0 && pitch <= 127;
}

}  // namespace

std::vector<Note> Synth::Notes(std::string_view text, int startStep) {
    std::vector<Note> notes;
    int step = startStep;
    int length = 1;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) ++pos;
        if (pos >= text.size()) break;
        size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        std::string_view token = text.substr(pos, end - pos);
        pos = end;
        if (token == "|") continue;

        const size_t colon = token.find(':');
        // Without a colon `colon` is npos and the whole token becomes the body.
        std::string_view body = token.substr(0, colon);
        if (colon != std::string_view::npos) {
            std::string_view len = token.substr(colon + 1);
            if (len.empty()) return {};
            int v = 0;
            for (char c : len) {
                if (c < '0' || c > '9') return {};
                v = v * 10 + (c - '0');
                if (v > 100000) return {};
            }
            if (v <= 0) return {};
            // Set before the rest test, so a rest's length also carries on to the tokens after it.
            length = v;
        }
        if (body == "-" || body == ".") {
            step += length;
            continue;
        }
        size_t start = 0;
        // The `<=` gives a trailing '+' one more turn: "C4+" ends in an empty part, which
        // ParsePitch refuses. A normal end leaves `start` one past the size and stops the loop.
        while (start <= body.size()) {
            size_t plus = body.find('+', start);
            if (plus == std::string_view::npos) plus = body.size();
            int pitch = 0;
            if (!ParsePitch(body.substr(start, plus - start), pitch)) return {};
            notes.push_back(Note{pitch, step, length, 1.0f});
            start = plus + 1;
        }
        // Moves on once per token, so chord notes share a step. "C5:2 E5 G5+B5:4 -:2 72" starts
        // notes at steps 0, 2, 4, 4 and 10, the last one 2 steps long.
        step += length;
    }
    return notes;
}

std::vector<Note> Synth::Beat(std::string_view pattern, int startStep) {
    std::vector<Note> notes;
    int step = startStep;
    for (char c : pattern) {
        float velocity;
        switch (c) {
            case ' ':
            case '|':
                // Continues the for loop, not the switch: bar marks and spaces take up no step.
                continue;
            case '.':
            case '-':
                ++step;
                continue;
            case 'X':
                velocity = 1.0f;
                break;
            case 'x':
                velocity = 0.75f;
                break;
            case 'o':
                velocity = 0.45f;
                break;
            default:
                return {};
        }
        // Pitch 0 is only a filler, as unpitched voices ignore it. "X.x" gives level 1 at step 0
        // and 0.75 at step 2.
        notes.push_back(Note{0, step, 1, velocity});
        ++step;
    }
    return notes;
}

std::vector<Note> Synth::Arpeggio(const std::vector<Note>& chords, int rate, ArpOrder order, int octaves) {
    std::vector<Note> out;
    if (rate <= 0 || chords.empty()) return out;
    octaves = std::max(octaves, 1);
    std::vector<Note> sorted = chords;
    // Brings the notes of a chord together even when the input is mixed. Being stable, it keeps
    // their given order, so the run takes its velocity from the chord's first note as passed in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Note& a, const Note& b) { return a.step < b.step; });
    std::vector<int> seq;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        int length = 0;
        std::vector<int> tones;
        while (j < sorted.size() && sorted[j].step == sorted[i].step) {
            tones.push_back(sorted[j].pitch);
            // The longest note decides how long the run lasts.
            length = std::max(length, sorted[j].length);
            ++j;
        }
        std::sort(tones.begin(), tones.end());
        seq.clear();
        for (int o = 0; o < octaves; ++o)
            for (int p : tones) seq.push_back(p + 12 * o);
        // Reversed after the octaves are stacked, so a downward run starts at the top of the
        // highest one.
        if (order == ArpOrder::Down) std::reverse(seq.begin(), seq.end());
        // Adds the inner tones backwards without the two ends, so neither sounds twice in a row:
        // 60 64 67 becomes 60 64 67 64 and then starts over. The size test also keeps the unsigned
        // `size() - 2` from wrapping for a single tone.
        if (order == ArpOrder::UpDown && seq.size() > 2)
            for (size_t k = seq.size() - 2; k >= 1; --k) {
                const int p = seq[k];
                seq.push_back(p);
            }
        // Repeats the sequence until the length is filled and cuts the last note to fit: length 5
        // at rate 2 gives notes of 2, 2 and 1 steps.
        for (int s = 0, k = 0; s < length; s += rate, ++k)
            out.push_back(Note{seq[size_t(k) % seq.size()], sorted[i].step + s, std::min(rate, length - s),
                               sorted[i].velocity});
        i = j;
    }
    return out;
}

// Works on its own copy, so one phrase can be reused at several places. Pitches are not held to
// 0..127.
std::vector<Note> Synth::Shift(std::vector<Note> notes, int semitones, int steps) {
    for (Note& n : notes) {
        n.pitch += semitones;
        n.step += steps;
    }
    return notes;
}

// Steps are kept as they are; to play `more` after `notes`, move it with Shift first.
void Synth::Append(std::vector<Note>& notes, const std::vector<Note>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace engine
