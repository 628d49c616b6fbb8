// findcolor and findimage over a 1920 x 1080 picture, against memchr over
// the same bytes, a plain pixel loop and OpenCV's matchTemplate (TM_SQDIFF)
// on the same picture and pattern.
//
// The picture is noise whose channels never take the value 255, so memchr
// for 255 reads every byte, as a search with few hits does. The pattern is
// a 32 x 32 piece of it with a one-pixel border in a colour of its own (the
// transparent colour); its anchor colour occurs about once. The worst case
// paints the left half of the picture in the anchor colour.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include <opencv2/imgproc.hpp>

#include "actions/image_search.h"
#include "bench/ratios.h"
#include "tests/unit/image_search_reference.h"

namespace dravnik {
namespace {

using actions::ColourQuery;
using actions::ColourRange;
using actions::ImagePattern;
using platform::Colour;
using platform::Image24;
using platform::Rgb;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSide = 32;
constexpr Colour kTransparent = Rgb(255, 255, 255);  // no pixel of the noise has a 255

struct Scene {
    Image24 image;
    Image24 worst;  // the left half in the anchor colour
    Image24 bitmap;
    ImagePattern pattern;
    Colour anchorColour = 0;
    cv::Mat mat, worstMat, templ;

    static const Scene& Get() {
        static const Scene s;
        return s;
    }

private:
    static cv::Mat ToMat(const Image24& image) {
        cv::Mat m(image.Height(), image.Width(), CV_8UC3);
        for (int y = 0; y < image.Height(); ++y)
            std::memcpy(m.ptr(y), image.Row(y), static_cast<std::size_t>(image.Width()) * 3);
        return m;
    }

    Scene() : image(kWidth, kHeight), bitmap(kSide, kSide), pattern(Make(image, bitmap)) {
        anchorColour = pattern.Points().front().colour;
        worst = image;
        worst.FillRect({0, 0, kWidth / 2, kHeight}, anchorColour);
        mat = ToMat(image);
        worstMat = ToMat(worst);
        templ = ToMat(bitmap);
    }

    static ImagePattern Make(Image24& image, Image24& bitmap) {
        std::mt19937 rng(2024);
        std::uniform_int_distribution<int> byte(0, 254);
        for (std::uint8_t& b : image.Bits()) b = static_cast<std::uint8_t>(byte(rng));
        bitmap.Blit(image, 1500, 700, 0, 0, kSide, kSide);
        for (int i = 0; i < kSide; ++i) {
            bitmap.Set(i, 0, kTransparent);
            bitmap.Set(i, kSide - 1, kTransparent);
            bitmap.Set(0, i, kTransparent);
            bitmap.Set(kSide - 1, i, kTransparent);
        }
        return *ImagePattern::FromBitmap(bitmap);
    }
};

// A few pixels of colours that the noise (almost) never has.
const Colour kRare = Rgb(3, 200, 117);
const Image24& WithRarePixels() {
    static const Image24 image = [] {
        Image24 i = Scene::Get().image;
        i.Set(10, 10, kRare);
        i.Set(1900, 500, kRare);
        i.Set(700, 1070, kRare);
        return i;
    }();
    return image;
}

ColourQuery ThreeRanges() {
    ColourQuery q;
    q.exact = false;
    for (const Colour c : {kRare, Rgb(250, 3, 40), Rgb(17, 17, 251)}) {
        ColourRange r = ColourRange::Between(c, c);
        r.maxRed = static_cast<std::uint8_t>(r.maxRed + 3);
        r.maxBlue = static_cast<std::uint8_t>(r.maxBlue + 3);
        q.ranges.push_back(r);
    }
    return q;
}

void BM_Memchr(benchmark::State& state) {
    const auto& bits = WithRarePixels().Bits();
    for (auto _ : state) {
        const void* p = std::memchr(bits.data(), 255, bits.size());
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bits.size()));
}
BENCHMARK(BM_Memchr);

// What findcolor would cost as the obvious loop over the pixels.
void BM_PixelLoop(benchmark::State& state) {
    const Image24& image = WithRarePixels();
    for (auto _ : state) {
        std::vector<platform::Point> hits;
        for (int y = 0; y < image.Height(); ++y) {
            const std::uint8_t* p = image.Row(y);
            for (int x = 0; x < image.Width(); ++x, p += 3)
                if (Rgb(p[2], p[1], p[0]) == kRare) hits.push_back({x, y});
        }
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PixelLoop);

void FindColour(benchmark::State& state, const Image24& image, const ColourQuery& q) {
    const actions::ScanGrid grid{{0, 0, image.Width(), image.Height()}};
    std::vector<platform::Point> hits;
    actions::FindColour({&image, {}}, grid, q, {}, hits);
    if (hits != test::ReferenceFindColour(image, {}, grid, q, 0)) {
        state.SkipWithError("hits differ from the plain search");
        return;
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    for (auto _ : state) {
        hits.clear();
        actions::FindColour({&image, {}}, grid, q, {}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}

void BM_FindColourExact(benchmark::State& state) {
    FindColour(state, WithRarePixels(), {true, kRare, {}});
}
BENCHMARK(BM_FindColourExact);

void BM_FindColourThreeRanges(benchmark::State& state) { FindColour(state, WithRarePixels(), ThreeRanges()); }
BENCHMARK(BM_FindColourThreeRanges);

// The colour scan findimage starts with: the anchor colour, whole picture.
void BM_FindColourAnchor(benchmark::State& state) {
    const Scene& s = Scene::Get();
    FindColour(state, s.image, {true, s.anchorColour, {}});
}
BENCHMARK(BM_FindColourAnchor);

// Same for the kernels below the best one, for comparison.
void BM_FindColourExactKernel(benchmark::State& state, const char* kernel) {
    actions::ForceSearchKernel(kernel);
    if (std::string_view(actions::SearchKernelName()) != kernel) {
        state.SkipWithError("kernel not available here");
    } else {
        FindColour(state, WithRarePixels(), {true, kRare, {}});
    }
    actions::ForceSearchKernel(nullptr);
}
BENCHMARK_CAPTURE(BM_FindColourExactKernel, sse2, "sse2");
BENCHMARK_CAPTURE(BM_FindColourExactKernel, scalar, "scalar");

void FindImage(benchmark::State& state, const Image24& image, int accuracy, int deviation) {
    const Scene& s = Scene::Get();
    const platform::Rect area{0, 0, image.Width(), image.Height()};
    const actions::ImageQuery q{accuracy, actions::ChannelTolerance(deviation)};
    std::vector<actions::ImageHit> hits;
    for (auto _ : state) {
        hits.clear();
        actions::FindImage({&image, {}}, area, s.pattern, q, {}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    const bool found = !hits.empty() && hits.front().topLeft == platform::Point{1500, 700};
    if (!found) state.SkipWithError("the pattern was not found where it was cut");
    state.counters["hits"] = static_cast<double>(hits.size());
}

void BM_FindImage100(benchmark::State& state) { FindImage(state, Scene::Get().image, 100, -1); }
BENCHMARK(BM_FindImage100);
void BM_FindImage80Deviation10(benchmark::State& state) { FindImage(state, Scene::Get().image, 80, 10); }
BENCHMARK(BM_FindImage80Deviation10);
void BM_FindImageWorst100(benchmark::State& state) { FindImage(state, Scene::Get().worst, 100, -1); }
BENCHMARK(BM_FindImageWorst100);
void BM_FindImageWorst80Deviation10(benchmark::State& state) { FindImage(state, Scene::Get().worst, 80, 10); }
BENCHMARK(BM_FindImageWorst80Deviation10);

void MatchTemplate(benchmark::State& state, const cv::Mat& image) {
    const Scene& s = Scene::Get();
    cv::Mat result;
    for (auto _ : state) {
        cv::matchTemplate(image, s.templ, result, cv::TM_SQDIFF);
        benchmark::DoNotOptimize(result.data);
    }
}
void BM_MatchTemplate(benchmark::State& state) { MatchTemplate(state, Scene::Get().mat); }
BENCHMARK(BM_MatchTemplate);
void BM_MatchTemplateWorst(benchmark::State& state) { MatchTemplate(state, Scene::Get().worstMat); }
BENCHMARK(BM_MatchTemplateWorst);

struct RegisterRatios {
    RegisterRatios() {
        bench::Ratio("plain pixel loop, one colour / memchr", "BM_PixelLoop", "BM_Memchr");
        bench::Ratio("findcolor, one colour / memchr", "BM_FindColourExact", "BM_Memchr", 2.0);
        bench::Ratio("findcolor, one colour, SSE2 / memchr", "BM_FindColourExactKernel/sse2", "BM_Memchr");
        bench::Ratio("findcolor, one colour, plain kernel / memchr", "BM_FindColourExactKernel/scalar", "BM_Memchr");
        bench::Ratio("findcolor, three ranges / memchr", "BM_FindColourThreeRanges", "BM_Memchr", 3.0);
        bench::Ratio("findimage 32x32, accuracy 100 / findcolor anchor", "BM_FindImage100", "BM_FindColourAnchor", 1.5);
        bench::Ratio("findimage, accuracy 100 / matchTemplate", "BM_FindImage100", "BM_MatchTemplate", 1.0);
        bench::Ratio("findimage, accuracy 80, deviation 10 / matchTemplate", "BM_FindImage80Deviation10",
                     "BM_MatchTemplate", 1.0);
        bench::Ratio("findimage, anchor on half, accuracy 100 / matchTemplate", "BM_FindImageWorst100",
                     "BM_MatchTemplateWorst", 1.0);
        bench::Ratio("findimage, anchor on half, accuracy 80, dev. 10 / matchTemplate",
                     "BM_FindImageWorst80Deviation10", "BM_MatchTemplateWorst", 1.0);
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
