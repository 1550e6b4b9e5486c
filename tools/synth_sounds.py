#!/usr/bin/env python3
"""Synthesise the game's sounds from text recipes.

Every recipe (a JSON file under the recipe folder) describes one sound: oscillator voices with
envelopes, glides and filters, and optionally tracks of notes (a little tune with chords, melody and
rhythm). The script renders each recipe to a WAV with the standard library, runs an optional sox
effect chain on it (reverb, equaliser, ...), brings it to the common loudness without clipping, and
encodes it to MP3 with lame at the path the game plays it by (the recipe's "output").

    python3 tools/synth_sounds.py --recipes assets/sound --out build/resources

Outputs newer than both their recipe and this script are skipped; recipes are rendered in parallel.
The recipe format is described in docs/sounds-and-texts.md.
"""

import argparse
import array
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

TWO_PI = 2.0 * math.pi
DEFAULT_RATE = 44100
EFFECT_LOUDNESS_DB = -16.0  # loudest 50 ms of an effect, RMS in dBFS
MUSIC_LOUDNESS_DB = -22.0   # mean RMS of a music loop: it sits under the effects
PEAK_LIMIT = 10 ** (-1.0 / 20)  # -1 dBFS: room for the MP3 encoder's overshoot

NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class RecipeError(Exception):
    pass


# ---- pitches and notes -----------------------------------------------------------------------

def note_frequency(name):
    """'A4' -> 440.0, 'C#5', 'Eb3'; numbers pass through as Hertz."""
    if isinstance(name, (int, float)):
        return float(name)
    text = str(name).strip()
    try:
        return float(text)
    except ValueError:
        pass
    if not text or text[0].upper() not in NOTE_STEPS:
        raise RecipeError("not a note name: %r" % name)
    steps = NOTE_STEPS[text[0].upper()]
    rest = text[1:]
    while rest and rest[0] in "#b":
        steps += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise RecipeError("note %r lacks its octave" % name)
    return 440.0 * 2 ** ((steps + 12 * (octave - 4)) / 12.0)


def parse_notes(text):
    """'C5/1 E5+G5/0.5@0.7 r/2' -> [(pitches or [], beats, velocity)]. '|' separates bars."""
    events = []
    for token in text.split():
        if token == "|":
            continue
        velocity = 1.0
        if "@" in token:
            token, vel = token.split("@", 1)
            velocity = float(vel)
        if "/" not in token:
            raise RecipeError("note %r needs a length in beats (name/beats)" % token)
        pitch, beats = token.split("/", 1)
        pitches = [] if pitch == "r" else pitch.split("+")
        events.append((pitches, float(beats), velocity))
    return events


# ---- one voice --------------------------------------------------------------------------------

def envelope(voice, gate, rate):
    """Per-sample amplitude: linear attack, exponential decay to sustain, smooth release."""
    attack = float(voice.get("attack", 0.005))
    decay = float(voice.get("decay", 0.1))
    sustain = float(voice.get("sustain", 1.0))
    release = float(voice.get("release", 0.05))
    n_gate = int(gate * rate)
    n_total = n_gate + int(release * rate)
    env = [0.0] * n_total
    n_attack = max(1, int(attack * rate))
    decay_rate = 4.0 / max(decay * rate, 1.0)
    level = 0.0
    for i in range(n_gate):
        if i < n_attack:
            level = (i + 1) / n_attack
        else:
            level = sustain + (1.0 - sustain) * math.exp(-(i - n_attack) * decay_rate)
        env[i] = level
    n_release = n_total - n_gate
    for j in range(n_release):
        x = 1.0 - (j + 1) / n_release
        env[n_gate + j] = level * x * x
    return env


def biquad_coefficients(kind, freq, q, rate):
    freq = min(max(freq, 10.0), rate * 0.45)
    w0 = TWO_PI * freq / rate
    cos_w, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
    if kind == "lowpass":
        b = ((1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2)
    elif kind == "highpass":
        b = ((1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2)
    elif kind == "bandpass":
        b = (alpha, 0.0, -alpha)
    else:
        raise RecipeError("unknown filter %r" % kind)
    a0 = 1 + alpha
    return (b[0] / a0, b[1] / a0, b[2] / a0, -2 * cos_w / a0, (1 - alpha) / a0)


def apply_filter(samples, kind, setting, rate):
    """Biquad filter; setting is a cutoff in Hz or {"freq", "to" (sweep end), "q"}."""
    if not isinstance(setting, dict):
        setting = {"freq": setting}
    f0 = float(setting["freq"])
    f1 = float(setting.get("to", f0))
    q = float(setting.get("q", 0.707))
    n = len(samples)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    block = 64
    for start in range(0, n, block):
        freq = f0 * (f1 / f0) ** (start / max(n - 1, 1)) if f1 != f0 else f0
        b0, b1, b2, a1, a2 = biquad_coefficients(kind, freq, q, rate)
        for i in range(start, min(start + block, n)):
            x = samples[i]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
    return out


def render_voice(voice, rate, rng):
    """Samples of one voice (gate plus release), before it is placed in the mix."""
    gate = float(voice.get("length", 0.1))
    env = envelope(voice, gate, rate)
    n = len(env)
    wave_kind = voice.get("wave", "sine")
    f0 = note_frequency(voice.get("freq", 440))
    f1 = note_frequency(voice["to"]) if "to" in voice else f0
    n_glide = max(1, int(float(voice.get("glide", gate)) * rate))
    glide_step = (f1 / f0) ** (1.0 / n_glide) if f1 != f0 else 1.0
    vibrato = voice.get("vibrato")
    vib_rate = float(vibrato["rate"]) if vibrato else 0.0
    vib_depth = float(vibrato["depth"]) if vibrato else 0.0
    tremolo = voice.get("tremolo")
    trem_rate = float(tremolo["rate"]) if tremolo else 0.0
    trem_depth = float(tremolo["depth"]) if tremolo else 0.0
    harmonics = voice.get("harmonics", [1.0])
    fm = voice.get("fm")
    fm_ratio = float(fm["ratio"]) if fm else 0.0
    fm_index = float(fm["index"]) if fm else 0.0
    fm_decay = 4.0 / max(float(fm.get("decay", gate)) * rate, 1.0) if fm else 0.0
    inv_rate = 1.0 / rate
    out = [0.0] * n
    phase = rng.random() if voice.get("random_phase") else 0.0
    mod_phase = 0.0
    freq = f0
    pink_b0 = pink_b1 = pink_b2 = 0.0
    sin = math.sin
    for i in range(n):
        if i < n_glide:
            freq *= glide_step
        f = freq
        if vib_depth:
            f *= 1.0 + vib_depth * sin(TWO_PI * vib_rate * i * inv_rate)
        if wave_kind == "noise":
            value = rng.uniform(-1.0, 1.0)
        elif wave_kind == "pink":
            white = rng.uniform(-1.0, 1.0)
            pink_b0 = 0.99765 * pink_b0 + white * 0.0990460
            pink_b1 = 0.96300 * pink_b1 + white * 0.2965164
            pink_b2 = 0.57000 * pink_b2 + white * 1.0526913
            value = (pink_b0 + pink_b1 + pink_b2 + white * 0.1848) * 0.3
        else:
            p = phase
            if fm:
                index = fm_index * math.exp(-i * fm_decay)
                p += index * sin(TWO_PI * mod_phase) / TWO_PI
                mod_phase += f * fm_ratio * inv_rate
                mod_phase -= int(mod_phase)
            p -= math.floor(p)
            if wave_kind == "sine":
                value = 0.0
                for k, amp in enumerate(harmonics):
                    if amp:
                        value += amp * sin(TWO_PI * p * (k + 1))
            elif wave_kind == "triangle":
                value = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
            elif wave_kind == "square":
                value = math.tanh(4.0 * sin(TWO_PI * p)) * 0.8  # rounded edges: never buzzy
            elif wave_kind == "saw":
                value = 2.0 * p - 1.0
            else:
                raise RecipeError("unknown wave %r" % wave_kind)
            phase += f * inv_rate
            if phase > 1.0:
                phase -= 1.0
        if trem_depth:
            value *= 1.0 - trem_depth * 0.5 * (1.0 + sin(TWO_PI * trem_rate * i * inv_rate))
        out[i] = value * env[i]
    for kind in ("highpass", "lowpass", "bandpass"):
        if kind in voice:
            out = apply_filter(out, kind, voice[kind], rate)
    gain = float(voice.get("gain", 1.0))
    if gain != 1.0:
        out = [s * gain for s in out]
    return out


# ---- a whole recipe ---------------------------------------------------------------------------

def expand_voices(recipe):
    """The recipe's voices plus one voice per note of each track."""
    instruments = recipe.get("instruments", {})
    voices = list(recipe.get("voices", []))
    for track in recipe.get("tracks", []):
        instrument = track["instrument"]
        if isinstance(instrument, str):
            if instrument not in instruments:
                raise RecipeError("track uses unknown instrument %r" % instrument)
            instrument = instruments[instrument]
        beat = 60.0 / float(track.get("bpm", recipe.get("bpm", 100)))
        legato = float(track.get("legato", instrument.get("legato", 0.9)))
        transpose = 2 ** (float(track.get("transpose", 0)) / 12.0)
        time = float(track.get("start", 0.0))
        events = parse_notes(track["notes"])
        for _ in range(int(track.get("repeat", 1))):
            for pitches, beats, velocity in events:
                for pitch in pitches:
                    voice = dict(instrument)
                    voice["start"] = time
                    voice["length"] = beats * beat * legato
                    base = instrument.get("freq", 440) if pitch == "x" else pitch
                    voice["freq"] = note_frequency(base) * transpose
                    if "to" in instrument and pitch != "x":
                        voice["to"] = voice["freq"] * note_frequency(instrument["to"]) / note_frequency(
                            instrument.get("freq", 440))
                    voice["gain"] = float(instrument.get("gain", 1.0)) * velocity
                    voices.append(voice)
                time += beats * beat
    return voices


def render_mix(recipe, rate, rng):
    voices = expand_voices(recipe)
    if not voices:
        raise RecipeError("recipe has no voices and no tracks")
    rendered = []
    end = 0
    for voice in voices:
        samples = render_voice(voice, rate, rng)
        start = int(float(voice.get("start", 0.0)) * rate)
        rendered.append((start, samples))
        end = max(end, start + len(samples))
    loop = bool(recipe.get("loop", False))
    length = int(float(recipe["length"]) * rate) if "length" in recipe else end
    if loop and "length" not in recipe:
        raise RecipeError("a loop needs its \"length\" in seconds")
    mix = [0.0] * (length if loop else max(length, 1))
    for start, samples in rendered:
        for i, s in enumerate(samples, start):
            if loop:
                mix[i % length] += s  # tails past the loop end sound again at its start
            elif i < length:
                mix[i] += s
    return mix


def write_wav(path, samples, rate, peak_target=None):
    peak = max((abs(s) for s in samples), default=0.0)
    scale = (peak_target / peak) if (peak_target and peak > 0) else 1.0
    data = array.array("h", (max(-32767, min(32767, int(round(s * scale * 32767)))) for s in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as src:
        if src.getsampwidth() != 2 or src.getnchannels() != 1:
            raise RecipeError("sox gave an unexpected WAV layout")
        data = array.array("h")
        data.frombytes(src.readframes(src.getnframes()))
        return [s / 32767.0 for s in data], src.getframerate()


def loudness(samples, rate, loop):
    """Mean RMS for music loops; RMS of the loudest 50 ms for effects."""
    if not samples:
        return 0.0
    if loop:
        return math.sqrt(sum(s * s for s in samples) / len(samples))
    window = max(1, int(0.05 * rate))
    squares = [s * s for s in samples]
    best = running = sum(squares[:window])
    for i in range(window, len(squares), 1):
        running += squares[i] - squares[i - window]
        if running > best:
            best = running
    return math.sqrt(best / min(window, len(samples)))


def normalise(samples, rate, recipe):
    loop = bool(recipe.get("loop", False))
    target_db = float(recipe.get("loudness", MUSIC_LOUDNESS_DB if loop else EFFECT_LOUDNESS_DB))
    level = loudness(samples, rate, loop)
    if level <= 0:
        raise RecipeError("the sound is silent")
    gain = 10 ** (target_db / 20) / level
    peak = max(abs(s) for s in samples)
    gain = min(gain, PEAK_LIMIT / peak)
    return [s * gain for s in samples]


def build(recipe_path, out_root):
    """Render one recipe to its MP3. Returns (output path, message)."""
    with open(recipe_path, encoding="utf-8") as f:
        recipe = json.load(f)
    output = recipe.get("output")
    if not output or not output.endswith(".mp3"):
        raise RecipeError("%s: \"output\" must name the .mp3 the game plays" % recipe_path)
    target = os.path.join(out_root, output)
    rate = int(recipe.get("rate", DEFAULT_RATE))
    rng = random.Random(zlib.crc32(output.encode("utf-8")))
    mix = render_mix(recipe, rate, rng)
    loop = bool(recipe.get("loop", False))
    with tempfile.TemporaryDirectory(prefix="synth_") as tmp:
        raw = os.path.join(tmp, "raw.wav")
        fx = os.path.join(tmp, "fx.wav")
        final = os.path.join(tmp, "final.wav")
        chain = [str(x) for x in recipe.get("sox", [])]
        if chain:
            # A loop is processed twice over and its second pass kept, so reverb and echo tails
            # from the end flow into the start as they do when the loop repeats.
            write_wav(raw, mix + mix if loop else mix, rate, peak_target=0.25)
            subprocess.run(["sox", "-q", raw, "-b", "16", "-c", "1", fx] + chain, check=True)
            processed, rate = read_wav(fx)
            if loop:
                processed = processed[len(processed) // 2:]
        else:
            processed = mix
        write_wav(final, normalise(processed, rate, recipe), rate)
        os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
        bitrate = str(int(recipe.get("bitrate", 128 if loop else 96)))
        partial = target + ".part"
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", bitrate, final, partial],
                       check=True)
        os.replace(partial, target)
    return target, "%.1f s" % (len(processed) / rate)


def recipe_files(root):
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(".json"):
                found.append(os.path.join(folder, name))
    return sorted(found)


def is_fresh(recipe_path, out_root, script_time):
    with open(recipe_path, encoding="utf-8") as f:
        output = json.load(f).get("output", "")
    target = os.path.join(out_root, output)
    if not output or not os.path.exists(target):
        return False
    built = os.path.getmtime(target)
    return built > os.path.getmtime(recipe_path) and built > script_time


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--recipes", required=True, help="folder of .json sound recipes")
    parser.add_argument("--out", required=True, help="resource folder that receives the .mp3 files")
    parser.add_argument("--force", action="store_true", help="rebuild even outputs that are up to date")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            sys.exit("synth_sounds: the '%s' program is missing (Debian package %s)" % (tool, tool))
    script_time = os.path.getmtime(os.path.abspath(__file__))
    recipes = recipe_files(args.recipes)
    if not recipes:
        sys.exit("synth_sounds: no recipes under %s" % args.recipes)
    todo = [r for r in recipes if args.force or not is_fresh(r, args.out, script_time)]
    failures = 0
    # Longest first (the music loop), so it does not start last and hold up the whole run.
    todo.sort(key=lambda r: -os.path.getsize(r))
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {pool.submit(build, r, args.out): r for r in todo}
        for job in concurrent.futures.as_completed(jobs):
            try:
                target, info = job.result()
                print("synth_sounds: %s (%s)" % (os.path.relpath(target, args.out), info))
            except (RecipeError, subprocess.CalledProcessError, KeyError, ValueError, OSError) as error:
                failures += 1
                print("synth_sounds: %s: %s" % (jobs[job], error), file=sys.stderr)
    print("synth_sounds: %d built, %d up to date, %d failed" % (
        len(todo) - failures, len(recipes) - len(todo), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
