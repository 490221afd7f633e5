// Cost of drawing a member barcode, next to a bare image fill of the same size as the floor.
#include "member/member_barcode.h"

#include <benchmark/benchmark.h>

namespace {

// Times MemberBarcode::texture for a 12-digit and a 16-digit string, and pairs each with a white
// fill of an image sized from the same digits. The difference within a pair is therefore the cost
// of encoding and drawing, not of the pixel count.
constexpr char16_t CUSTOMER_ID[] = u"482910375561";
constexpr char16_t COUPON_CODE[] = u"4829103755610001";

void texture(benchmark::State &state, QStringView digits) {
    for (auto _ : state) {
        QImage image = MemberBarcode::texture(digits);
        // DoNotOptimize keeps the otherwise unused image alive, and constBits reads it without the
        // detach that bits() could cause.
        benchmark::DoNotOptimize(image.constBits());
    }
}

void bare_fill(benchmark::State &state, QStringView digits) {
    const int width = MemberBarcode::width_modules(digits) * MemberBarcode::PIXELS_PER_MODULE;
    const int height = MemberBarcode::HEIGHT_MODULES * MemberBarcode::PIXELS_PER_MODULE;
    for (auto _ : state) {
        QImage image(width, height, QImage::Format_RGBA8888);
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK_CAPTURE(texture, customer_id, QStringView(CUSTOMER_ID));
BENCHMARK_CAPTURE(bare_fill, customer_id, QStringView(CUSTOMER_ID));
BENCHMARK_CAPTURE(texture, coupon_16_digits, QStringView(COUPON_CODE));
BENCHMARK_CAPTURE(bare_fill, coupon_16_digits, QStringView(COUPON_CODE));

} // namespace

BENCHMARK_MAIN();
