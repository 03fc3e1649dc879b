// The program's entry: the application object, the one window, the event loop.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "components/qt/qt_platform.h"

#include "ui/command_line.h"
#include "ui/nuvikcode_unit.h"

int main(int argc, char* argv[])
{
    using nuvikcode_unit::StartRequest;
    // Help and version need no display, so they are answered before the toolkit starts.
    const StartRequest early = nuvikcode_unit::ParseCommandLine({argv + 1, argv + argc});
    if (early.kind == StartRequest::Kind::Help) {
        std::fputs(nuvikcode_unit::ProgramHelp(), stdout);
        return 0;
    }
    if (early.kind == StartRequest::Kind::Version) {
        std::puts(nuvikcode_unit::ProgramVersion().c_str());
        return 0;
    }

    // The application is titled after the program file, as error boxes and the task bar show it.
    components::TApplication application(std::make_unique<components::qt::QtPlatform>(argc, argv),
                                         std::filesystem::path(argv[0]).stem().string());
    // The desktop entry that the window belongs to, for the task bar and Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral(NUVIK_APP_ID));
    // Qt has taken its own options (-platform, -style, ...) out of argv.
    const StartRequest request = nuvikcode_unit::ParseCommandLine({argv + 1, argv + argc});
    if (request.kind != StartRequest::Kind::Window) {
        std::fprintf(stderr, "nuvikcode_project: %s\nnuvikcode_project --help zeigt die Aufrufe.\n",
                     request.message.c_str());
        return 2;
    }
    components::Application->Initialize();
    components::Application->CreateForm(nuvikcode_unit::Form1);
    if (request.file)
        components::Application->Post([file = *request.file] { nuvikcode_unit::Form1->OpenFile(file); });
    return components::Application->Run();
}
