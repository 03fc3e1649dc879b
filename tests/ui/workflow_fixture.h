// A fresh application with the main window and no display, for driving the workflow.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/headless_platform.h"

#include "tests/support/application_fixture.h"

namespace nuvik::testing {

class WorkflowTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        auto platform = std::make_unique<components::HeadlessPlatform>();
        headless = platform.get();
        StartApplication(std::move(platform));
    }

    // The enabled flags of BitBtn2 to BitBtn6, as in the table of states ("01100" is state A).
    std::string Buttons() const
    {
        std::string flags;
        for (const components::TBitBtn* b : {form->BitBtn2, form->BitBtn3, form->BitBtn4, form->BitBtn5, form->BitBtn6})
            flags += b->Enabled() ? '1' : '0';
        return flags;
    }

    std::string CountCell(int row) const { return form->StringGrid1->Cells(2, row); }

    components::HeadlessPlatform* headless = nullptr;
};

}  // namespace nuvik::testing
