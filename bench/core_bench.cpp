// Speed of the core on mixed German text and on the worst cases, 1 K to 16 M characters.
// The working text and code are long-lived buffers in the program, so the runs
// here reuse theirs: the figures measure the work, not the first touch of
// fresh memory pages, which costs about 2.5 ms per MB on some virtual machines.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/bit_encoder.h"
#include "core/five_groups.h"
#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/symbol_tally.h"
#include "core/utf8.h"

#include "bench/bench_texts.h"

namespace {

using namespace nuvik;

using bench::GermanText;

enum class Input { German, AllDeleted, AllDigits };

std::string MakeInput(Input kind, std::size_t length)
{
    switch (kind) {
    case Input::German: return GermanText(length);
    case Input::AllDeleted: return std::string(length, '!');
    case Input::AllDigits: return std::string(length, '7');
    }
    return {};
}

void BM_CleanText(benchmark::State& state, Input kind)
{
    const std::string input = MakeInput(kind, static_cast<std::size_t>(state.range(0)));
    std::size_t seen = 0;
    static std::string text;  // like the working text, one buffer for every run
    for (auto _ : state) {
        text.assign(input);
        CleanText(text, [&](const CleanStep& step) { seen += step.text.size() + step.edit.inserted.size(); });
        benchmark::DoNotOptimize(text.data());
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CountSymbols(benchmark::State& state, Input kind)
{
    std::string text = MakeInput(kind, static_cast<std::size_t>(state.range(0)));
    CleanText(text, nullptr);
    SymbolCounters counts{};
    for (auto _ : state) {
        CountSymbols(text, text.size(), counts);
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// The encoder's worst case is a text of symbols only: five characters and a
// notification per position. A text without symbols notifies just as often.
std::string EncoderInput(Input kind, std::size_t length)
{
    if (kind == Input::German) {
        std::string text = GermanText(length);
        CleanText(text, nullptr);
        text.resize(std::min(text.size(), length));
        return text;
    }
    return std::string(length, kind == Input::AllDeleted ? '!' : '#');
}

void BM_EncodeText(benchmark::State& state, Input kind)
{
    const std::string text = EncoderInput(kind, static_cast<std::size_t>(state.range(0)));
    std::size_t seen = 0;
    static std::string code;  // like the working code, one buffer for every run
    for (auto _ : state) {
        code.clear();
        EncodeText(text, text.size(), code,
                   [&](const EncodeStep& step) { seen += step.code.size() + step.edit.inserted.size(); });
        benchmark::DoNotOptimize(code.data());
    }
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_GroupInFives(benchmark::State& state)
{
    const std::string code(static_cast<std::size_t>(state.range(0)), '1');
    for (auto _ : state) {
        std::string grouped = GroupInFives(code);
        benchmark::DoNotOptimize(grouped.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The plain one-pass mappings of the command line tool, in blocks of 16 K
// into a reused buffer, over 16 MB of input: German text in Windows-1252 or
// in UTF-8 (with LF line breaks), digits only, or random bytes.
enum class Raw { German, GermanUtf8, Digits, RandomBytes };

std::string RawInput(Raw kind)
{
    constexpr std::size_t Size = 16 << 20;
    switch (kind) {
    case Raw::German: return GermanText(Size);
    case Raw::GermanUtf8: return bench::GermanUtf8Text(Size);
    case Raw::Digits: {
        std::mt19937 rng(3);
        std::string digits(Size, '0');
        for (char& c : digits)
            c = static_cast<char>('0' + rng() % 10);
        return digits;
    }
    case Raw::RandomBytes: {
        std::mt19937 rng(4);
        std::string bytes(Size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng());
        return bytes;
    }
    }
    return {};
}

constexpr const char* RawNames[] = {"German", "German UTF-8", "digits", "random bytes"};

// range(0): the SIMD level (0 scalar, 1 SSE2, 2 AVX2); range(1): the input.
template <class Write>
void WriteInBlocks(benchmark::State& state, std::size_t (*bound)(std::size_t), Write write)
{
    const auto level = static_cast<SimdLevel>(state.range(0));
    if (level > SupportedSimdLevel()) {
        state.SkipWithError("not on this processor");
        return;
    }
    const auto kind = static_cast<Raw>(state.range(1));
    const std::string text = RawInput(kind);
    constexpr std::size_t Block = 16 * 1024;
    std::string out(bound(Block), '\0');
    ForceSimdLevel(level);
    for (auto _ : state)
        for (std::size_t at = 0; at < text.size(); at += Block) {
            const std::string_view block = std::string_view(text).substr(at, Block);
            const char before = at == 0 ? '\0' : text[at - 1];
            benchmark::DoNotOptimize(write(kind == Raw::GermanUtf8, block, before, out.data()));
        }
    ForceSimdLevel(std::nullopt);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetLabel(std::string(NameOf(level)) + ", " + RawNames[state.range(1)]);
}

constexpr std::size_t CleanedBound(std::size_t n) { return CleanedSizeBound(n); }
constexpr std::size_t CodesBound(std::size_t n) { return CodesOfCleanedSizeBound(n); }

void BM_WriteCodesOfCleaned(benchmark::State& state)
{
    WriteInBlocks(state, CodesBound, [](bool utf8, std::string_view block, char before, char* out) {
        return utf8 ? WriteCodesOfCleanedUtf8(block, before, out) : WriteCodesOfCleaned(block, out);
    });
}

void BM_WriteCleaned(benchmark::State& state)
{
    WriteInBlocks(state, CleanedBound, [](bool utf8, std::string_view block, char before, char* out) {
        return utf8 ? WriteCleanedUtf8(block, before, out) : WriteCleaned(block, out);
    });
}

// The check of a UTF-8 input before the work, at each level, over 16 MB of German text.
void BM_ValidateUtf8(benchmark::State& state)
{
    const auto level = static_cast<SimdLevel>(state.range(0));
    if (level > SupportedSimdLevel()) {
        state.SkipWithError("not on this processor");
        return;
    }
    const std::string text = bench::GermanUtf8Text(16 << 20);
    ForceSimdLevel(level);
    for (auto _ : state) {
        Utf8Decoder decoder;
        benchmark::DoNotOptimize(decoder.Validate(text));
    }
    ForceSimdLevel(std::nullopt);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetLabel(std::string(NameOf(level)));
}

BENCHMARK(BM_ValidateUtf8)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCodesOfCleaned)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCleaned)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

constexpr std::int64_t K = 1024;

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(K)
        ->Arg(64 * K)
        ->Arg(K * K)
        ->Arg(4 * K * K)
        ->Arg(16 * K * K)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.3);
}

BENCHMARK_CAPTURE(BM_CleanText, German, Input::German)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_CleanText, AllDeleted, Input::AllDeleted)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_CleanText, AllDigits, Input::AllDigits)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_CountSymbols, German, Input::German)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EncodeText, German, Input::German)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EncodeText, AllSymbols, Input::AllDigits)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EncodeText, NoSymbols, Input::AllDeleted)->Apply(Sizes);
BENCHMARK(BM_GroupInFives)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
