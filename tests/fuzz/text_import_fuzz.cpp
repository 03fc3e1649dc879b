// Outside text coming in: a file's bytes and a paste's UTF-8 become the
// system's text as a plain model of the rules says, at every SIMD level, and
// the decoder gives the same text whole and in pieces.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/simd_level.h"
#include "core/text_import.h"
#include "core/utf8.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/plain_models.h"

using namespace nuvik;
using namespace nuvik::fuzz;
using namespace nuvik::models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Utf8Reading reading = ReadUtf8(bytes);

    // A file: UTF-8 when it all is, otherwise Windows-1252 as it stands.
    const std::string file = WithCrLf(reading.badAt ? std::string(bytes) : SystemBytesOf(reading.characters));
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        if (level > SupportedSimdLevel())
            continue;
        ForceSimdLevel(level);
        Expect(ImportText(std::string(bytes)) == file, "a file's text as the model reads it");
        Utf8Decoder check;
        const auto bad = check.Validate(bytes);
        const auto first = bad ? bad : check.Finish();
        Expect(first.has_value() == reading.badAt.has_value(), "the same verdict on UTF-8");
        if (first)
            Expect(*first == *reading.badAt, "the first bad sequence at the model's offset");
    }
    ForceSimdLevel(std::nullopt);

    // A paste: the text up to the first bad sequence.
    const Utf8Reading good = ReadUtf8(bytes.substr(0, reading.badAt.value_or(size)));
    const std::string paste = WithCrLf(SystemBytesOf(good.characters));
    Expect(ImportUtf8Text(bytes) == paste, "a paste's text as the model reads it");

    // The decoder in pieces cut at the lengths the input's first bytes give.
    if (!reading.badAt) {
        Utf8Decoder decoder;
        std::string pieces;
        std::size_t at = 0;
        for (std::size_t k = 0; at < size; ++k) {
            const std::size_t length = 1 + (size > 0 ? data[k % size] % 7 : 0);
            Expect(!decoder.Decode(bytes.substr(at, length), pieces), "valid pieces decode");
            at += length;
        }
        Expect(!decoder.Finish(), "valid pieces end at a character's end");
        Expect(WithCrLf(pieces) == file, "pieces decode as the whole text");
    }
    std::string again = file;
    MakeCrLf(again);
    Expect(again == file, "a text of CR LF breaks stays as it is");
    return 0;
}
