/*
 * Estimates a heart rate from a stream of 5-byte sample records, keeping everything in one
 * function-local static state. heartRateProcessSample decodes each sample and stores its
 * difference from the previous sample in a window. At fixed counts it hands the latest 128, 256 or
 * full 512 differences to heartRateAnalyseSpectrum. That function builds a power spectrum with a
 * radix-2 FFT, picks a peak in the pulse band (leaning towards the previous frequency) and passes
 * it to publish, which turns it into beats per minute through a seven-value history. heartRateOpen
 * and heartRateClose both replace the whole state with a fresh one.
 */
#include "band/heartrate/HeartRateEstimator.h"

#include <cmath>
#include <cstring>

namespace HeartRateEstimator {

namespace {

constexpr int historySize = 7;
constexpr int maxPeaks = 30;
// A difference larger than this in magnitude is not stored as it stands (see
// heartRateProcessSample).
constexpr float jumpLimit = 2000000.0f;
// This is the frequency the first analysis is compared with. Times 60, it gives 70.2 bpm.
constexpr float initialFrequency = 1.17f;

struct State
{
    // Holds the differences in arrival order. sampleCount is how many are valid.
    float window[windowSize] = {};
    int sampleCount = 0;
    bool hasPrevious = false;
    float previousSample = 0;
    // These flags mark the 128- and 256-difference stages as finished. Only a fresh State clears
    // them.
    bool done128 = false;
    bool done256 = false;
    float history[historySize] = {};
    int historyCount = 0;
    float published = 0;
    float previousFrequency = initialFrequency;
};

State &state()
{
    // The state is created on first use and shared by every function here.
    static State s;
    return s;
}

struct Peak
{
    float power;
    float frequency;
};

void publish(float frequency)
{
    State &s = state();
    const float bpm = frequency * 60.0f;
    // The first seven values are stored and published unfiltered.
    if (s.historyCount < historySize) {
        s.history[s.historyCount++] = bpm;
        s.published = bpm;
        return;
    }
    // A full history: shift left (the last value stands twice) and publish a filtered
    // value; the new bpm is not stored.
    for (int i = 0; i < historySize - 1; ++i)
        s.history[i] = s.history[i + 1];
    // The filter works on a copy, so the history keeps its time order.
    float copy[historySize];
    std::memcpy(copy, s.history, sizeof copy);
    // One pass that carries the running maximum in place 1; place 4 ends as the smaller
    // of history[4] and the largest of history[0..3].
    float maximum = copy[1];
    for (int i = 0; i < historySize; ++i) {
        if (copy[i] > maximum) {
            const float larger = copy[i];
            copy[i] = maximum;
            copy[1] = larger;
            maximum = larger;
        }
    }
    // Example: a shifted history of 70, 72, 71, 73, 90, … gives 73 as the largest of the first
    // four, and place 4 becomes min(90, 73) = 73, so a sudden 90 is held back.
    s.published = copy[4];
    // With the count at 6, the next call stores its value in the last place and publishes it
    // unfiltered. Once the history has filled, filtered and unfiltered publishes therefore
    // alternate.
    s.historyCount = historySize - 1;
}

} // namespace

int heartRateProcessSample(const std::uint8_t *record)
{
    State &s = state();
    const std::uint8_t flag = record[0];
    if (flag == 0) {
        // Flags 0 and 2+ only empty the window. hasPrevious and the stage flags stay as they are,
        // so after a reset only the 512-difference stage runs.
        s.sampleCount = 0;
        return 1;
    }
    if (flag >= 2) {
        s.sampleCount = 0;
        return 2;
    }
    const std::int32_t raw = std::int32_t(std::uint32_t(record[1]) | std::uint32_t(record[2]) << 8
                                          | std::uint32_t(record[3]) << 16 | std::uint32_t(record[4]) << 24);
    const float sample = float(raw);
    // The very first sample only becomes the previous sample. Differences start with the second.
    if (s.hasPrevious) {
        float difference = sample - s.previousSample;
        if (std::fabs(difference) > jumpLimit)
            difference = s.sampleCount > 0 ? s.window[s.sampleCount - 1] : 0.0f;
        s.window[s.sampleCount++] = difference;
    }
    if (!s.done128) {
        // Analyses run at counts 128, 150, …, 238 over the latest 128 differences.
        if (s.sampleCount >= 128 && s.sampleCount <= 256 && (s.sampleCount - 128) % analysisHop == 0)
            heartRateAnalyseSpectrum(&s.window[s.sampleCount - 128], 128);
        if (s.sampleCount >= 257)
            s.done128 = true;
    }
    bool fullWindowStage = true;
    if (!s.done256) {
        // Analyses run at 256, 278, …, 476 over the latest 256 differences. Until 491,
        // fullWindowStage stays false.
        if (s.sampleCount >= 256 && s.sampleCount <= 490 && (s.sampleCount - 256) % analysisHop == 0)
            heartRateAnalyseSpectrum(&s.window[s.sampleCount - 256], 256);
        if (s.sampleCount >= 491)
            s.done256 = true;
        else
            fullWindowStage = false;
    }
    // At 512 the whole window is analysed and then shifted left by 22, leaving 490 differences.
    // The next full analysis therefore comes 22 samples later, and the window never overflows.
    if (fullWindowStage && s.sampleCount == windowSize) {
        heartRateAnalyseSpectrum(s.window, windowSize);
        std::memmove(s.window, s.window + analysisHop, sizeof(float) * (windowSize - analysisHop));
        s.sampleCount = windowSize - analysisHop;
    }
    s.previousSample = sample;
    s.hasPrevious = true;
    return 0;
}

void heartRateAnalyseSpectrum(const float *differences, int n)
{
    State &s = state();
    // These are the pulse band's bin limits. For n = 512, lo = trunc(409/21.5) = 19 (0.80 Hz) and
    // hi = trunc(1536/21.5) = 71 (2.98 Hz). For n = 128 they are 4 and 17.
    const int lo = int(std::trunc(std::trunc(n * 0.8) / 21.5));
    const int hi = int(std::trunc(std::trunc(n * 3.0) / 21.5));
    std::complex<float> buffer[windowSize];
    heartRateFft(n, differences, buffer);
    float power[windowSize];
    for (int k = 0; k < n; ++k)
        power[k] = buffer[k].real() * buffer[k].real() + buffer[k].imag() * buffer[k].imag();

    Peak peaks[maxPeaks];
    int peakCount = 0;
    bool rising = false;
    // A peak is recorded at bin k when power rose into k and bin k+1 is not higher. The last bin
    // compared is hi-1, and at most 30 peaks are kept.
    for (int k = lo; k + 1 < hi && peakCount < maxPeaks; ++k) {
        if (power[k + 1] > power[k]) {
            rising = true;
        } else if (rising) {
            // Bin k lies at k × 21.5 / n Hz. For example, bin 40 of 512 is about 1.68 Hz.
            peaks[peakCount++] = {power[k], float(double(float(k) * samplesPerSecond) / n)};
            rising = false;
        }
    }
    // Strongest first; equal powers keep their order.
    for (int i = 1; i < peakCount; ++i) {
        for (int j = i; j > 0 && peaks[j].power > peaks[j - 1].power; --j)
            std::swap(peaks[j], peaks[j - 1]);
    }
    if (peakCount == 0) {
        // No pulse in the band: the estimate stands as it is.
        return;
    }
    float frequency = peaks[0].frequency;
    // When the strongest peak lies more than 0.35 Hz from the previous frequency, another peak
    // wins if its power is within a factor of 5 of the strongest and it lies closer. Example:
    // previous 1.2 Hz, strongest 2.4 Hz with power 100, another at 1.26 Hz with power 30. The
    // ratio is 3.3 and the distance 0.06, so 1.26 is chosen.
    if (peakCount >= 2 && std::fabs(s.previousFrequency - frequency) > 0.35f) {
        float bestDistance = std::fabs(s.previousFrequency - frequency);
        for (int i = 1; i < peakCount; ++i) {
            const float distance = std::fabs(s.previousFrequency - peaks[i].frequency);
            if (peaks[0].power / peaks[i].power < 5.0f && distance < bestDistance) {
                bestDistance = distance;
                frequency = peaks[i].frequency;
            }
        }
    }
    publish(frequency);
    // The chosen frequency, not the filtered published value, becomes the reference for the next
    // analysis.
    s.previousFrequency = frequency;
}

void heartRateFft(int n, const float *values, std::complex<float> *buffer)
{
    // Real input enters with zero imaginary parts.
    for (int i = 0; i < n; ++i)
        buffer[i] = std::complex<float>(values[i], 0.0f);
    heartRateFftButterflies(n, buffer);
}

void heartRateFftButterflies(int n, std::complex<float> *buffer)
{
    // This is the bit-reversal permutation. It needs n to be a power of two.
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(buffer[i], buffer[j]);
    }
    for (int length = 2; length <= n; length <<= 1) {
        const int half = length / 2;
        const int step = n / length;
        for (int start = 0; start < n; start += length) {
            for (int t = 0; t < half; ++t) {
                // t × step / n equals t / length, so the twiddle is e^(-2πi t/length). The angle
                // is computed in double and then narrowed to float.
                const double angle = 2.0 * M_PI * double(t * step) / double(n);
                const std::complex<float> twiddle(float(std::cos(angle)), float(-std::sin(angle)));
                const std::complex<float> even = buffer[start + t];
                const std::complex<float> odd = buffer[start + t + half] * twiddle;
                buffer[start + t] = even + odd;
                buffer[start + t + half] = even - odd;
            }
        }
    }
}

// Reads the last published value, which is 0 before any publish.
void heartRateCurrentValue(float *value)
{
    *value = state().published;
}

void heartRateOpen()
{
    state() = State();
}

void heartRateClose()
{
    heartRateOpen();
}

int heartRateSampleCount()
{
    return state().sampleCount;
}

} // namespace HeartRateEstimator
