#include "palette.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace picgen {

const std::vector<FixedEntry>& FurnitureEntries() {
  static const std::vector<FixedEntry> entries = {
      {0, {0, 0, 0}},       // pointer outline, normal captions
      {15, {63, 63, 63}},   // pointer inside; with 0, the picture error report
      {171, {46, 2, 0}},    // highlighted captions: a red dark enough to read on the panel
      {236, {59, 60, 62}},  // light edges
      {238, {51, 52, 55}},  // the middle piece of a button's rounded end
      {240, {44, 45, 49}},  // panel, plate and button face
      {242, {20, 21, 26}},  // dark edges
      {248, {14, 17, 28}},  // plate captions, dialog text, greyed items
  };
  return entries;
}

Rgb FromDac(Dac d) { return {d.r / 63.0, d.g / 63.0, d.b / 63.0}; }

Dac ToDac(Rgb c) {
  auto v = [](double x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0, 1.0) * 63)); };
  return {v(c.r), v(c.g), v(c.b)};
}

namespace {

// Weighted distance: the eye tells greens apart best and blues least.
constexpr double kWr = 2, kWg = 4, kWb = 3;

double Distance(Rgb a, Rgb b) {
  const Rgb d = a - b;
  return kWr * d.r * d.r + kWg * d.g * d.g + kWb * d.b * d.b;
}
double Dot(Rgb a, Rgb b) { return kWr * a.r * b.r + kWg * a.g * b.g + kWb * a.b * b.b; }

double Channel(Rgb c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// A colour's place on the VGA's grid of 64 steps a component.
std::uint32_t Key(Rgb c) {
  const Dac d = ToDac(c);
  return static_cast<std::uint32_t>(d.r) << 12 | static_cast<std::uint32_t>(d.g) << 6 | d.b;
}

// The canvas's colours, gathered into bins of nearly equal colour.
struct Bin {
  std::uint32_t key;
  Rgb sum;  // weighted sum of the exact colours
  double weight;
  Rgb mean() const { return sum * (1 / weight); }
};

std::vector<Bin> Histogram(const Canvas& canvas, const Mask* emphasis) {
  std::vector<Bin> raw;
  raw.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb c = Clamp(canvas.at(x, y));
      // Bins on the VGA's own grid; their means keep what lies between its steps.
      const double w = emphasis ? 1 + emphasis->at(x, y) : 1;
      raw.push_back({Key(c), c * w, w});
    }
  // Stable, so that each bin adds up its colours in the picture's order: the
  // order std::sort leaves equal keys in is the library's own, and the sums'
  // last bits would follow it.
  std::stable_sort(raw.begin(), raw.end(), [](const Bin& a, const Bin& b) { return a.key < b.key; });
  std::vector<Bin> bins;
  for (const Bin& b : raw) {
    if (!bins.empty() && bins.back().key == b.key) {
      bins.back().sum = bins.back().sum + b.sum;
      bins.back().weight += b.weight;
    } else {
      bins.push_back(b);
    }
  }
  return bins;
}

// Median cut: splits the box of bins with the largest spread until there
// are `count` boxes, and returns their mean colours.
std::vector<Rgb> MedianCut(std::vector<Bin> bins, std::size_t count) {
  struct Box {
    std::size_t begin, end;
    double spread;
    int axis;
  };
  auto measure = [&bins](std::size_t begin, std::size_t end) {
    Box box{begin, end, 0, 0};
    double w = 0;
    Rgb s, s2;
    for (std::size_t i = begin; i < end; ++i) {
      const Rgb m = bins[i].mean();
      w += bins[i].weight;
      s = s + m * bins[i].weight;
      s2 = s2 + m * m * bins[i].weight;
    }
    const Rgb var = s2 * (1 / w) - (s * (1 / w)) * (s * (1 / w));
    const double v[3] = {var.r * kWr, var.g * kWg, var.b * kWb};
    box.axis = static_cast<int>(std::max_element(v, v + 3) - v);
    box.spread = (v[0] + v[1] + v[2]) * w;
    if (end - begin < 2) box.spread = 0;
    return box;
  };
  std::vector<Box> boxes = {measure(0, bins.size())};
  while (boxes.size() < count) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                         [](const Box& a, const Box& b) { return a.spread < b.spread; });
    if (widest->spread <= 0) break;
    const Box box = *widest;
    std::stable_sort(
        bins.begin() + static_cast<std::ptrdiff_t>(box.begin), bins.begin() + static_cast<std::ptrdiff_t>(box.end),
        [&](const Bin& a, const Bin& b) { return Channel(a.mean(), box.axis) < Channel(b.mean(), box.axis); });
    double total = 0, half = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += bins[i].weight;
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i < box.end - 1; ++i) {
      half += bins[i].weight;
      cut = i + 1;
      if (half >= total / 2) break;
    }
    *widest = measure(box.begin, cut);
    boxes.push_back(measure(cut, box.end));
  }
  std::vector<Rgb> means;
  for (const Box& b : boxes) {
    Rgb s;
    double w = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) s = s + bins[i].sum, w += bins[i].weight;
    means.push_back(s * (1 / w));
  }
  return means;
}

// Lloyd's refinement on the VGA's grid: each free colour moves to the mean of
// the bins nearest to it, rounded to what the VGA can show. A colour that
// lands on one already taken, or that no bin chose, is put instead where the
// colours are served worst, so that no entry is wasted.
void Refine(const std::vector<Bin>& bins, std::vector<Rgb>& colours, std::size_t fixedCount, int rounds) {
  for (Rgb& c : colours) c = Exact(c);
  for (int round = 0; round < rounds; ++round) {
    std::vector<Rgb> sums(colours.size());
    std::vector<double> weights(colours.size(), 0);
    std::vector<std::pair<double, std::size_t>> misses;  // weighted error of each bin
    for (std::size_t k = 0; k < bins.size(); ++k) {
      const Rgb m = bins[k].mean();
      std::size_t best = 0;
      double bestD = 1e9;
      for (std::size_t i = 0; i < colours.size(); ++i) {
        const double d = Distance(m, colours[i]);
        if (d < bestD) bestD = d, best = i;
      }
      sums[best] = sums[best] + bins[k].sum;
      weights[best] += bins[k].weight;
      misses.push_back({bestD * bins[k].weight, k});
    }
    std::sort(misses.begin(), misses.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::uint32_t> taken;
    for (std::size_t i = 0; i < fixedCount; ++i) taken.push_back(Key(colours[i]));
    auto isTaken = [&taken](std::uint32_t k) { return std::find(taken.begin(), taken.end(), k) != taken.end(); };
    std::size_t nextMiss = 0;
    for (std::size_t i = fixedCount; i < colours.size(); ++i) {
      Rgb c = weights[i] > 0 ? Exact(sums[i] * (1 / weights[i])) : colours[i];
      while (isTaken(Key(c)) && nextMiss < misses.size()) c = Exact(bins[misses[nextMiss++].second].mean());
      colours[i] = c;
      taken.push_back(Key(c));
    }
  }
}

// 8x8 ordered-dither thresholds, 0..63.
constexpr std::array<std::array<int, 8>, 8> kBayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// Picks for a colour the pair of entries whose mix comes closest to it and
// the share of the second. A pair far apart costs extra, growing with the
// square of its spread, since its mix shows as grain; neighbours one VGA
// step apart mix almost freely.
struct Mixture {
  int a, b;
  double share;
};

Mixture BestMixture(Rgb c, const std::vector<Rgb>& entries) {
  constexpr int kCandidates = 6;
  std::array<std::pair<double, int>, kCandidates> near;
  near.fill({1e9, 0});
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const double d = Distance(c, entries[i]);
    // Entries of equal colour would crowd out the ones beyond them.
    const auto same = [&](const std::pair<double, int>& n) {
      const Rgb e = entries[n.second];
      return n.first == d && e.r == entries[i].r && e.g == entries[i].g && e.b == entries[i].b;
    };
    if (d < near.back().first && std::none_of(near.begin(), near.end(), same)) {
      near.back() = {d, i};
      std::sort(near.begin(), near.end());
    }
  }
  Mixture best{near[0].second, near[0].second, 0};
  double bestCost = near[0].first;
  constexpr double kStep = (kWr + kWg + kWb) / (63.0 * 63.0);  // one step of grey
  constexpr double kGrain = 0.005;
  for (int i = 0; i < kCandidates; ++i)
    for (int j = i + 1; j < kCandidates; ++j) {
      const Rgb a = entries[near[i].second], b = entries[near[j].second];
      const Rgb ab = b - a;
      const double len = Dot(ab, ab);
      if (len <= 0) continue;
      const double t = std::clamp(Dot(c - a, ab) / len, 0.0, 1.0);
      const double cost = Distance(c, a + ab * t) + kGrain * len * len / kStep;
      if (cost < bestCost) bestCost = cost, best = {near[i].second, near[j].second, t};
    }
  return best;
}

}  // namespace

Reduced Reduce(const Canvas& canvas, const std::vector<Rgb>& keep, const Mask* emphasis) {
  Reduced out;
  std::vector<bool> taken(256, false);
  std::vector<Rgb> colours;  // fixed first, then the free ones
  std::vector<int> slots;    // the palette index of each colour
  for (const FixedEntry& e : FurnitureEntries()) {
    colours.push_back(FromDac(e.colour));
    slots.push_back(e.index);
    taken[e.index] = true;
  }
  for (const Rgb& k : keep) colours.push_back(Exact(k));
  const std::size_t fixedCount = colours.size();
  std::vector<int> freeSlots;
  for (int i = 0; i < 256; ++i)
    if (!taken[i]) freeSlots.push_back(i);

  const std::vector<Bin> bins = Histogram(canvas, emphasis);
  const std::size_t wanted = 256 - fixedCount;
  std::vector<Rgb> found = MedianCut(bins, wanted);
  colours.insert(colours.end(), found.begin(), found.end());
  Refine(bins, colours, fixedCount, 8);

  // Free entries in order of brightness, which keeps the palette readable.
  std::vector<Rgb> free(colours.begin() + static_cast<std::ptrdiff_t>(slots.size()), colours.end());
  std::stable_sort(free.begin(), free.end(), [](Rgb a, Rgb b) { return Luma(a) < Luma(b); });
  std::vector<Rgb> entries(256, Rgb{});
  for (std::size_t i = 0; i < slots.size(); ++i) entries[slots[i]] = colours[i];
  for (std::size_t i = 0; i < free.size() && i < freeSlots.size(); ++i) entries[freeSlots[i]] = free[i];
  for (int i = 0; i < 256; ++i) out.palette[i] = ToDac(entries[i]);

  // Skies and flat areas repeat their colours: each is worked out once.
  struct ColourHash {
    std::size_t operator()(const std::array<std::uint64_t, 3>& k) const {
      return std::hash<std::uint64_t>()(k[0] * 0x9E3779B97F4A7C15ull ^ k[1] * 0xC2B2AE3D27D4EB4Full ^ k[2]);
    }
  };
  std::unordered_map<std::array<std::uint64_t, 3>, Mixture, ColourHash> known;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb c = Clamp(canvas.at(x, y));
      const std::array<std::uint64_t, 3> key = {std::bit_cast<std::uint64_t>(c.r), std::bit_cast<std::uint64_t>(c.g),
                                                std::bit_cast<std::uint64_t>(c.b)};
      auto it = known.find(key);
      if (it == known.end()) it = known.emplace(key, BestMixture(c, entries)).first;
      const Mixture m = it->second;
      const double threshold = (kBayer[y & 7][x & 7] + 0.5) / 64;
      out.pixels.at(x, y) = static_cast<std::uint8_t>(m.share > threshold ? m.b : m.a);
    }
  return out;
}

}  // namespace picgen
