#!/usr/bin/env python3
"""Makes the application's alarm sounds (plain synthesised tones) in resources/sounds, and
the short tones that stand in for the system sounds of the anti-loss sound list.

The MP3 files need the `lame` encoder: apt-get install lame. Run from the project root.
"""
import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 22050
OUT = os.path.join("resources", "sounds")


def tone(freq, seconds, volume=0.6):
    count = int(RATE * seconds)
    fade = int(RATE * 0.01)
    samples = []
    for i in range(count):
        envelope = min(1.0, i / fade, (count - i) / fade)
        samples.append(volume * envelope * math.sin(2 * math.pi * freq * i / RATE))
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


def write_mp3(name, samples):
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "sound.wav")
        write_wav(wav, samples)
        subprocess.run(["lame", "--quiet", "-b", "64", wav, os.path.join(OUT, name)], check=True)


def droplet(start, end, seconds, volume=0.6):
    """A tone gliding from one pitch to another and dying away: a drop falling into water."""
    count = int(RATE * seconds)
    samples = []
    phase = 0.0
    for i in range(count):
        freq = start + (end - start) * i / count
        phase += 2 * math.pi * freq / RATE
        samples.append(volume * min(1.0, i / (RATE * 0.005)) * (1 - i / count) ** 2 * math.sin(phase))
    return samples


def water_sound():
    # The drink reminder's sound: two drops.
    return droplet(600, 1400, 0.12) + silence(0.08) + droplet(700, 1600, 0.12) + silence(0.2)


def beeps(freqs, on, off, repeats):
    samples = []
    for _ in range(repeats):
        for f in freqs:
            samples += tone(f, on) + silence(off)
    return samples


SOUNDS = {
    # The long alarms loop while the phone is in front; the short ones ring with a notification.
    "searchPhone.mp3": beeps([880, 1175], 0.18, 0.07, 4) + silence(0.4),
    "antiLost.mp3": beeps([1320], 0.3, 0.2, 4) + silence(0.3),
    "searchPhoneShort.mp3": beeps([880, 1175], 0.18, 0.07, 2),
    "antiLostShort.mp3": beeps([1320], 0.3, 0.2, 2),
    "stop.mp3": tone(660, 0.15) + silence(0.05) + tone(440, 0.25),
}

# The system sounds of resources/data/Sound.plist: a desktop has none, so each identifier
# plays a short tone of its own ("sound-1005.wav").
SYSTEM_SOUND_IDS = [1000, 1005, 1007, 1008, 1009, 1010, 1013, 1014, 1016, 1020, 1021, 1022, 1023]


def system_sound(index):
    base = 523.25 * 2 ** (index / 12)
    return tone(base, 0.12) + silence(0.03) + tone(base * 1.25, 0.12) + silence(0.03) + tone(base * 1.5, 0.2)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, samples in SOUNDS.items():
        write_mp3(name, samples)
    # The alarm clock's bell ("music.wav").
    write_wav(os.path.join(OUT, "music.wav"), beeps([784, 988, 1175], 0.2, 0.05, 3) + silence(0.3))
    write_wav(os.path.join(OUT, "waterSound.wav"), water_sound())
    for index, sound_id in enumerate(SYSTEM_SOUND_IDS):
        write_wav(os.path.join(OUT, "sound-%d.wav" % sound_id), system_sound(index))
