// Running out of memory in the window loses nothing: under a lowered limit of the address space
// (as `ulimit -v` sets it), a paste, a clean, a generate and a toggle too large for what is left
// show the German message and leave every control as it was (a text box with its caret, selection,
// undo steps and view), and the window goes on.
#include <QClipboard>
#include <QLineEdit>

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "core/five_groups.h"

#include "tests/qt/window_fixture.h"

namespace nuvik::testing {
namespace {

using namespace nuvikcode_unit;

// AddressSanitizer reserves terabytes of shadow memory, so a limit of the address space
// cannot be set under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceLimitWorks = false;
#else
constexpr bool AddressSpaceLimitWorks = true;
#endif
#else
constexpr bool AddressSpaceLimitWorks = true;
#endif

class WindowOutOfMemory : public WindowTest {
protected:
    void SetUp() override
    {
        if (!AddressSpaceLimitWorks)
            GTEST_SKIP() << "no limit of the address space under AddressSanitizer";
        WindowTest::SetUp();
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &original_), 0);
    }

    void TearDown() override
    {
        if (!AddressSpaceLimitWorks)
            return;
        Unlimit();
        WindowTest::TearDown();
    }

    // Leaves `room` bytes of address space beyond what the process maps now.
    void LimitTo(std::size_t room)
    {
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit = original_;
        limit.rlim_cur = static_cast<rlim_t>(pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + room);
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
    }
    void Unlimit() { ::setrlimit(RLIMIT_AS, &original_); }

    // What the window shows, all of it: a failed action must leave it as it was.
    std::string Shown() const
    {
        std::string shown = form->Memo1->Text() + '|' + form->Memo2->Text() + '|' + form->Edit1->Text() + '|' +
                            form->Edit2->Text() + '|' + form->BitBtn5->Caption() + '|';
        for (const components::TBitBtn* b : {form->BitBtn2, form->BitBtn3, form->BitBtn4, form->BitBtn5, form->BitBtn6})
            shown += b->Enabled() ? '1' : '0';
        for (int row = 1; row <= 32; ++row)
            shown += '|' + form->StringGrid1->Cells(2, row);
        for (std::size_t panel : {1u, 3u})
            shown += '|' + form->StatusBar1->Panels()[panel].Text;
        for (const components::TMemo* memo : {form->Memo1, form->Memo2})
            shown += '|' + std::to_string(memo->Editor().Anchor()) + ',' + std::to_string(memo->Editor().Caret()) +
                     ',' + std::to_string(memo->Box().FirstLine()) + (memo->Editor().CanUndo() ? ",undo" : "");
        return shown;
    }

    // Runs `action` under the limit; it must show the message and change nothing.
    void ExpectNothingLost(std::size_t room, const std::function<void()>& action)
    {
        const std::string before = Shown();
        const std::string work = WorkText, code = CodeText;
        const std::size_t workLen = WorkLen;
        LimitTo(room);
        WithModalBox(action, [&](QMessageBox* box) {
            EXPECT_EQ(box->text(), QString::fromUtf8("Nicht genügend Arbeitsspeicher"));
        });
        Unlimit();
        const std::string after = Shown();
        const auto tail = [](const std::string& s) {
            return s.substr(s.size() - std::min<std::size_t>(s.size(), 160));
        };
        EXPECT_TRUE(after == before) << "a control changed; the ends: " << tail(before) << " / " << tail(after);
        EXPECT_TRUE(WorkText == work && CodeText == code && WorkLen == workLen) << "the working state changed";
        QCoreApplication::processEvents();
    }

    rlimit original_{};
};

TEST_F(WindowOutOfMemory, APasteTooLargeLeavesTheInputBoxAsItWas)
{
    // 64 MB take about four times as much on their way in (converted, imported, kept for undo,
    // in the box) and their lines: memory runs out at each of these steps in turn.
    QApplication::clipboard()->setText(QString(64 << 20, QChar('a')));
    Widget("Memo1")->setFocus();
    for (std::size_t room : {96u, 160u, 224u, 248u}) {
        SCOPED_TRACE(std::to_string(room) + " MB left");
        ExpectNothingLost(room << 20, [&] { Key(Qt::Key_V, Qt::ControlModifier); });
    }

    // The window goes on: a clean works as ever.
    Click("BitBtn4");
    EXPECT_EQ(form->Edit1->Text(), std::to_string(form->Memo1->TextLength()));
}

TEST_F(WindowOutOfMemory, ACleanAGenerateAndAToggleWhoseResultsDoNotFitLeaveTheWindowAsItWas)
{
    // Digits grow fourfold and more into words, and every symbol into five digits of code. The
    // input box as the user left it: pasted into (an undo step), a selection, scrolled down. Its
    // small letters make the clean write it before the digits take more than there is.
    std::string input;
    for (int i = 0; i < (8 << 20); ++i)
        input += "a9";
    QApplication::clipboard()->setText(QString::fromLatin1(input));
    input = {};
    Widget("Memo1")->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    ASSERT_TRUE(form->Memo1->Editor().HasSelection() && form->Memo1->Box().FirstLine() > 0);
    // With 48 MB left the clean fails before it writes the box; with 112 MB after it wrote it,
    // and after the box showed that text once.
    for (std::size_t room : {48u, 112u}) {
        SCOPED_TRACE(std::to_string(room) + " MB left");
        ExpectNothingLost(room << 20, [&] { Click("BitBtn4"); });
    }

    form->Memo1->SetText(std::string(8 << 20, 'a'));
    Click("BitBtn4");
    ASSERT_EQ(form->Edit1->Text(), std::to_string(8 << 20));
    ExpectNothingLost(16 << 20, [&] { Click("BitBtn2"); });

    Click("BitBtn2");
    ASSERT_EQ(CodeText.size(), std::size_t{40} << 20);
    ExpectNothingLost(24 << 20, [&] { Click("BitBtn5"); });

    // The window goes on, with every action.
    Click("BitBtn5");
    EXPECT_EQ(form->Memo2->TextLength(), nuvik::GroupedLength(CodeText.size()));
    Click("BitBtn6");
    EXPECT_EQ(form->Memo1->TextLength(), 0u);
}

}  // namespace
}  // namespace nuvik::testing
