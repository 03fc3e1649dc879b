// Outside texts made the system's texts, and whole files read with their failures named.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "core/file_reading.h"
#include "core/text_import.h"
#include "core/utf8.h"

#include "tests/support/temp_dir.h"

namespace nuvik {
namespace {

TEST(ImportText, DecodesUtf8OrTakesWindows1252AndMakesLineBreaksCrLf)
{
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    const Case cases[] = {
        {"", ""},
        {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},  // UTF-8 with a byte order mark
        {"Gr\xFC\xDF"
         "e \x80",
         "Gr\xFC\xDF"
         "e \x80"},                                          // not UTF-8: Windows-1252 as it stands
        {"a\nb\rc\r\nd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne"},  // lone LF and CR
        {"x\r", "x\r\n"},
        {"\xE2\x82\xAC \xE2\x86\x92 \xF0\x9F\x98\x80", "\x80 ? ?"},  // outside the code page: '?'
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "a\r\nb\r\n"},  // line and paragraph separators
        {"A\r\xE2\x80\xA8"
         "B\xE2\x80\xA9\n\r\n\xE2\x80\xA8",
         "A\r\n\r\nB\r\n\r\n\r\n\r\n"},  // a separator is a break of its own, also after a CR
        {"ab\xC3", "ab\xC3"},            // cut in a character: not UTF-8
        {"a\xEF\xBB\xBF"
         "b",
         "a?b"},  // a BOM inside is a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportText(std::string(c.bytes)), c.text) << c.bytes;
}

TEST(Utf8Decoder, DecodesPiecesCutAnywhereAsTheWholeText)
{
    // Separators, which write two bytes, cut after each of their bytes.
    const std::string utf8 = "\xE2\x80\xA8\xC3\xBC\r\xE2\x80\xA9"
                             "a\xE2\x82\xAC\xE2\x80\xA8";
    std::string whole = utf8;
    ASSERT_FALSE(Utf8Decoder().DecodeInPlace(whole));
    EXPECT_EQ(whole, "\r\n\xFC\r\r\na\x80\r\n");
    for (std::size_t size = 1; size <= 4; ++size) {
        Utf8Decoder decoder;
        std::string pieces;
        for (std::size_t at = 0; at < utf8.size(); at += size)
            ASSERT_FALSE(decoder.Decode(std::string_view(utf8).substr(at, size), pieces));
        EXPECT_EQ(pieces, whole) << "pieces of " << size;
    }
}

TEST(ReadWholeFile, ReadsRegularFilesAndNamesEveryOtherCase)
{
    const testing::TempDir dir;
    const std::string file = dir.Write("text.txt", std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(file), std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(dir.Write("empty.txt", "")), "");

    const auto reason = [](const std::string& path) {
        try {
            ReadWholeFile(path);
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + e.Reason());
            return e.Reason();
        }
        return std::string("read");
    };
    EXPECT_EQ(reason((dir.Path() / "missing.txt").string()), "Datei nicht gefunden");
    EXPECT_EQ(reason(dir.Path().string()), "ist ein Verzeichnis");
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(reason(fifo), "keine gew\xC3\xB6hnliche Datei");  // refused, not waited on
    EXPECT_EQ(reason(file + "/below"), "ein Teil des Pfades ist kein Verzeichnis");
    if (::geteuid() != 0) {  // root reads everything
        ::chmod(file.c_str(), 0);
        EXPECT_EQ(reason(file), "keine Berechtigung");
    }
}

}  // namespace
}  // namespace nuvik
