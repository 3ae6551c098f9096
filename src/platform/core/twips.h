#pragma once
// Twips: 1440 to the inch. Screen positions are converted at 96 dpi, 15 twips to a pixel,
// whatever the real screen, so that stored positions mean the same on every desktop.
namespace platform::twips {

inline constexpr int PerInch = 1440;
inline constexpr int PerPixel = 15;
inline constexpr double PerMm = 1440.0 / 25.4;
inline constexpr double PerCm = 1440.0 / 2.54;
inline constexpr double PerPoint = 20.0;

inline constexpr int toPixels(int tw) { return tw >= 0 ? (tw + PerPixel / 2) / PerPixel : -((-tw + PerPixel / 2) / PerPixel); }
inline constexpr int fromPixels(int px) { return px * PerPixel; }

}  // namespace platform::twips
