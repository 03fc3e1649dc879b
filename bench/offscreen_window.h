// The program's window, shown on Qt's offscreen platform (unless another one is set), for the
// benchmarks that time it: the application, the main form and its window, alive together.
#pragma once

#include <QTest>

#include <memory>

#include "components/qt/form_window.h"
#include "components/qt/qt_platform.h"

#include "ui/nuvikcode_unit.h"

namespace nuvik::bench {

class OffscreenWindow {
public:
    explicit OffscreenWindow(char* programName) : argv_{programName, nullptr}
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto platform = std::make_unique<components::qt::QtPlatform>(argc_, argv_);
        qt = platform.get();
        app = std::make_unique<components::TApplication>(std::move(platform), "nuvikcode_project");
        app->Initialize();
        app->CreateForm(nuvikcode_unit::Form1);
        qt->Show(*nuvikcode_unit::Form1);
        window = qt->WindowOf(*nuvikcode_unit::Form1);
        (void)QTest::qWaitForWindowExposed(window);
    }

    components::qt::QtPlatform* qt = nullptr;
    std::unique_ptr<components::TApplication> app;
    components::qt::FormWindow* window = nullptr;

private:
    int argc_ = 1;  // Qt keeps references to both for the application's life
    char* argv_[2];
};

}  // namespace nuvik::bench
