// The program as a test starts it: the working state as at start, an application on a
// platform of the test's choice, and the main form created; all of it ends with the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "components/application.h"

#include "ui/nuvikcode_unit.h"

#include "tests/support/working_state.h"

namespace nuvik::testing {

class ApplicationTest : public ::testing::Test {
public:
    // Ends the program and starts it again, as at the test's start; returns its form.
    nuvikcode_unit::TForm1& Restart()
    {
        TearDown();
        SetUp();
        return *form;
    }

protected:
    void StartApplication(std::unique_ptr<components::Platform> platform)
    {
        using namespace nuvikcode_unit;
        ResetWorkingState();
        app = std::make_unique<components::TApplication>(std::move(platform), "nuvikcode_project");
        app->CreateForm(Form1);
        form = Form1;
    }

    void TearDown() override
    {
        app.reset();
        nuvikcode_unit::Form1 = nullptr;
    }

    std::unique_ptr<components::TApplication> app;
    nuvikcode_unit::TForm1* form = nullptr;
};

}  // namespace nuvik::testing
