// Opening a large file in the window as the program does at start, on Qt's offscreen platform:
// the time until the text is in the box and shown, the first keys after it, and the memory it takes.
//   build/release/bench/open_file_bench [MEGABYTES]   (100 by default)
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "bench/offscreen_window.h"
#include "bench/timing.h"

namespace {

using nuvik::bench::Clock;
using nuvik::bench::MillisecondsSince;

double MegabytesOfPeak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// German prose in UTF-8 with LF line breaks, as a text file from another system is.
void WriteText(const std::string& path, std::size_t bytes)
{
    const std::string line = "Der Br\xC3\xBC"
                             "ckenw\xC3\xA4rter \xC3\xB6"
                             "ffnet um 7:30 Uhr - gr\xC3\xBC\xC3\x9F"
                             "t die Fu\xC3\x9Fg\xC3\xA4nger, 42 an der Zahl.\n";
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += line.size())
        out << line;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string path = "/tmp/nuvik-open-bench.txt";
    WriteText(path, megabytes << 20);

    char name[] = "open_file_bench";
    const nuvik::bench::OffscreenWindow offscreen(name);
    components::TApplication& app = *offscreen.app;
    components::qt::FormWindow* window = offscreen.window;
    QApplication::processEvents();
    const double before = MegabytesOfPeak();

    const auto start = Clock::now();
    bool done = false;
    app.Post([&] {
        nuvikcode_unit::Form1->OpenFile(path);
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QWidget* box = window->WidgetOf(*nuvikcode_unit::Form1->Memo1);
    box->repaint();
    const double shown = MillisecondsSince(start);

    // The caret stands at the text's start: a key there first, as the user's first key.
    const auto first = Clock::now();
    QTest::keyClick(box, Qt::Key_X);
    box->repaint();
    const double firstKey = MillisecondsSince(first);

    const auto keys = Clock::now();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X);
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    box->repaint();
    const double typed = MillisecondsSince(keys);

    const double text = static_cast<double>(nuvikcode_unit::Form1->Memo1->TextLength()) / (1 << 20);
    std::printf("file %zu MB, text in the box %.1f MB\n", megabytes, text);
    std::printf("opened and shown: %.0f ms; a key at its start: %.1f ms; Ctrl+End, a key and Ctrl+Home after it: "
                "%.0f ms\n",
                shown, firstKey, typed);
    std::printf("memory: %.0f MB before opening, peak %.0f MB, %.2f times the text\n", before, MegabytesOfPeak(),
                (MegabytesOfPeak() - before) / text);
    std::remove(path.c_str());
    return 0;
}
