// Opening a file given at start: its text, by the rules of every text that comes in, replaces the sample text.
#include <stdexcept>

#include "core/file_reading.h"
#include "core/text_import.h"

#include "ui/nuvikcode_unit.h"

namespace nuvikcode_unit {

void TForm1::OpenFile(const std::string& path)
{
    std::string bytes;
    try {
        bytes = nuvik::ReadWholeFile(path);
    } catch (const nuvik::FileError& e) {
        // Paths and the system's reasons are UTF-8; the window's texts are Windows-1252.
        throw std::runtime_error("Die Datei \x84" + nuvik::ImportText(path) +
                                 "\x93 kann nicht ge\xF6"
                                 "ffnet werden: " +
                                 nuvik::ImportText(e.Reason()));
    }
    if (bytes.size() > 4 * 1024 * 1024)
        components::Application->ShowBusy();
    // Decoded in the file's own storage, which the box then takes over.
    Memo1->TakeText(nuvik::ImportText(std::move(bytes)));
}

}  // namespace nuvikcode_unit
