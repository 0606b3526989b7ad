#pragma once

#include <complex>
#include <cstdint>

// The heart-rate estimate over the raw samples an Orsk band streams: the differences of
// successive samples fill a window, and every 22 samples the power spectrum of the latest
// 128, 256 and then 512 differences gives the strongest pulse between about 0.8 and 3 Hz
// (preferring one near the previous estimate), published through a short history.
//
// One estimator state for the whole program, main thread only.
namespace HeartRateEstimator {

constexpr int sampleRecordSize = 5;
constexpr int windowSize = 512;
constexpr int analysisHop = 22;
constexpr float samplesPerSecond = 21.5f;

// A 5-byte sample record: byte 0 the flag (1 carries a sample), bytes 1 to 4 a signed
// 32-bit little-endian sample. Returns 0 when the sample was taken, 1 for flag 0 and 2
// for a flag of 2 or more (both empty the window).
int heartRateProcessSample(const std::uint8_t *record);
// Analyses `n` (128, 256 or 512) differences and publishes the estimate.
void heartRateAnalyseSpectrum(const float *differences, int n);
// Forward FFT of `n` real values (a power of two, at most 512) into `buffer`.
void heartRateFft(int n, const float *values, std::complex<float> *buffer);
// In-place forward radix-2 decimation-in-time FFT.
void heartRateFftButterflies(int n, std::complex<float> *buffer);
void heartRateCurrentValue(float *value);
void heartRateOpen();
void heartRateClose();

// How many differences the window holds now (for tests and logs).
int heartRateSampleCount();

} // namespace HeartRateEstimator
