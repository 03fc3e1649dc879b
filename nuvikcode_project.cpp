// The program's entry: the application object, the one window, the event loop.
#include <filesystem>
#include <memory>

#include "ui/nuvikcode_unit.h"
#include "components/qt/qt_platform.h"

int main(int argc, char* argv[])
{
    // The application is titled after the program file, as error boxes and the task bar show it.
    vcl::TApplication application(std::make_unique<vcl::qt::QtPlatform>(argc, argv),
                                  std::filesystem::path(argv[0]).stem().string());
    vcl::Application->Initialize();
    vcl::Application->CreateForm(nuvikcode_unit::Form1);
    return vcl::Application->Run();
}
