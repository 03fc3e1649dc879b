// A fresh application with the main window and no display, for driving the workflow.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/nuvikcode_unit.h"
#include "tests/working_state.h"

namespace nuvik::testing {

class WorkflowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace nuvikcode_unit;
        ResetWorkingState();
        auto platform = std::make_unique<vcl::HeadlessPlatform>();
        headless = platform.get();
        app = std::make_unique<vcl::TApplication>(std::move(platform), "nuvikcode_project");
        app->CreateForm(Form1);
        form = Form1;
    }

    void TearDown() override
    {
        app.reset();
        nuvikcode_unit::Form1 = nullptr;
    }

    // The enabled flags of BitBtn2 to BitBtn6, as in the table of states ("01100" is state A).
    std::string Buttons() const
    {
        std::string flags;
        for (const vcl::TBitBtn* b : {form->BitBtn2, form->BitBtn3, form->BitBtn4, form->BitBtn5, form->BitBtn6})
            flags += b->Enabled() ? '1' : '0';
        return flags;
    }

    std::string CountCell(int row) const { return form->StringGrid1->Cells(2, row); }

    std::unique_ptr<vcl::TApplication> app;
    vcl::HeadlessPlatform* headless = nullptr;
    nuvikcode_unit::TForm1* form = nullptr;
};

}  // namespace nuvik::testing
