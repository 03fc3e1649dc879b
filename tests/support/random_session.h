// Long random sessions of a user's work, seeded and reproducible, for any
// edition: a SessionUser does what a user does through that edition's own
// input (clicks, keys, pastes), and after every action the workflow's
// invariants are checked against a model of the state table and of the
// cleaning and the code. Every click on a workflow button, by mouse or key,
// passes the model on its way to the handler.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "components/key_press.h"

#include "ui/nuvikcode_unit.h"

#include "tests/support/plain_models.h"

namespace nuvik::testing {

// What a user does, through one edition. Texts are UTF-8, as they come from
// outside; keys are named as the components name them.
class SessionUser {
public:
    virtual ~SessionUser() = default;
    virtual void Click(components::TBitBtn& button) = 0;
    virtual void ClickInto(components::TMemo& box, double x, double y) = 0;  // x, y: 0 to 1 across the box
    virtual void Type(const std::string& utf8) = 0;                          // into what has the focus
    virtual void Paste(const std::string& utf8) = 0;                         // through the clipboard's key
    virtual void Key(const components::KeyPress& press) = 0;
    virtual void Tab(bool backwards) = 0;
    virtual components::TControl* Focused() const = 0;
    // The message boxes shown so far: the notices, and any error box.
    virtual std::vector<std::string> Boxes() const = 0;
};

// The seeds a test runs: NUVIK_SESSION_SEEDS="1,2,3" chooses others.
inline std::vector<unsigned> SessionSeeds(std::vector<unsigned> fixed)
{
    if (const char* chosen = std::getenv("NUVIK_SESSION_SEEDS")) {
        fixed.clear();
        std::stringstream list(chosen);
        for (std::string seed; std::getline(list, seed, ',');)
            fixed.push_back(static_cast<unsigned>(std::stoul(seed)));
    }
    return fixed;
}

// Plays one session at each seed (1, 2 and 3, or NUVIK_SESSION_SEEDS), each in a program
// started afresh by `play`, until one fails.
inline void AtEverySessionSeed(const std::function<void(unsigned seed)>& play)
{
    for (unsigned seed : SessionSeeds({1, 2, 3})) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (NUVIK_SESSION_SEEDS=" + std::to_string(seed) + " repeats it)");
        play(seed);
        if (::testing::Test::HasFailure())
            return;
    }
}

class RandomSession {
public:
    RandomSession(nuvikcode_unit::TForm1& form, SessionUser& user, unsigned seed)
        : form_(form), user_(user), random_(seed)
    {
        for (components::TBitBtn* button : Buttons()) {
            components::TNotifyEvent handler = button->OnClick;
            button->OnClick = [this, button, handler](components::TObject* sender) {
                Before(*button);
                handler(sender);
                After(*button);
            };
        }
        counts_.fill("");
    }

    // Runs `actions` actions, checking after each; stops at the first broken invariant.
    void Run(int actions)
    {
        Check();
        for (int i = 0; i < actions && !::testing::Test::HasFailure(); ++i) {
            ++actions_;
            Act();
            Check();
        }
        std::string states;
        for (const auto& [state, times] : visits_)
            states += std::string(1, state) + ":" + std::to_string(times) + " ";
        std::printf("session: %d actions, %zu workflow clicks, the longest input %zu bytes; states %s\n", actions_,
                    clicks_, longest_, states.c_str());
        if (::testing::Test::HasFailure()) {
            std::string steps;
            for (const std::string& step : log_)
                steps += "\n  " + step;
            ADD_FAILURE() << "the last actions before the failure:" << steps;
        }
    }

private:
    std::vector<components::TBitBtn*> Buttons() const
    {
        return {form_.BitBtn2, form_.BitBtn3, form_.BitBtn4, form_.BitBtn5, form_.BitBtn6};
    }

    // The enabled flags of BitBtn2 to BitBtn6 in each state of the table.
    static std::string Flags(char state)
    {
        static const std::map<char, std::string> flags = {
            {'A', "01100"}, {'B', "10001"}, {'C', "10101"}, {'D', "00011"},
            {'E', "01101"}, {'F', "00111"}, {'G', "10011"}, {'H', "10111"},
        };
        return flags.at(state);
    }

    void Before(components::TBitBtn& button)
    {
        if (&button == form_.BitBtn4)
            input_ = form_.Memo1->Text();
    }

    void After(components::TBitBtn& button)
    {
        using namespace nuvikcode_unit;
        const auto in = [&](std::string_view states) { return states.find(state_) != std::string_view::npos; };
        clicked_ = true;
        ++clicks_;
        if (&button == form_.BitBtn4) {  // clean
            code_.clear();
            memo2_ = "";
            if (input_.empty()) {
                state_ = in("FH") ? 'H' : 'C';
                ++notices_;
                workLen_ = 0;
                counts_.fill("0");
            } else {
                state_ = in("FH") ? 'G' : 'B';
                cleaned_ = models::Cleaned(input_);
                workLen_ = cleaned_.size();
                edit1_ = std::to_string(workLen_);
                EXPECT_EQ(form_.Memo1->Text(), cleaned_) << "the input box shows the cleaned text";
                for (std::size_t slot = 0; slot < counts_.size(); ++slot)
                    counts_[slot] = std::to_string(std::count(cleaned_.begin(), cleaned_.end(), models::Slots[slot]));
            }
        } else if (&button == form_.BitBtn2) {  // generate
            state_ = in("CH") ? 'F' : 'D';
            code_ = models::CodeOf(std::string_view(cleaned_).substr(0, workLen_));
            if (!code_.empty()) {
                memo2_ = code_;
                edit2_ = std::to_string(code_.size());
            }
        } else if (&button == form_.BitBtn5) {  // toggle
            grouped_ = !grouped_;
            memo2_ = grouped_ ? models::GroupedInFives(code_) : code_;
        } else if (&button == form_.BitBtn3) {  // clear the input
            EXPECT_EQ(form_.Memo1->TextLength(), 0u);
        } else if (&button == form_.BitBtn6) {  // reset
            state_ = 'E';
            code_.clear();
            workLen_ = 0;
            memo2_ = "";
            counts_.fill("");
            EXPECT_EQ(form_.Memo1->TextLength(), 0u);
        }
    }

    void Check()
    {
        using namespace nuvikcode_unit;
        ++visits_[state_];
        longest_ = std::max(longest_, form_.Memo1->TextLength());
        std::string flags;
        for (const components::TBitBtn* b : Buttons())
            flags += b->Enabled() ? '1' : '0';
        ASSERT_EQ(flags, Flags(state_)) << "the buttons of state " << state_;
        ASSERT_EQ(form_.Edit1->Text(), edit1_);
        ASSERT_EQ(form_.StatusBar1->Panels()[1].Text, edit1_);
        ASSERT_EQ(form_.Edit2->Text(), edit2_);
        ASSERT_EQ(form_.StatusBar1->Panels()[3].Text, edit2_);
        ASSERT_EQ(form_.BitBtn5->Caption(), grouped_ ? BlockCaption : FiveGroupCaption);
        for (int row = 1; row <= 32; ++row)
            ASSERT_EQ(form_.StringGrid1->Cells(2, row), counts_[static_cast<std::size_t>(row - 1)]) << "row " << row;
        if (memo2_) {
            ASSERT_EQ(form_.Memo2->TextLength(), memo2_->size()) << "the code box's length";
            if (clicked_) {  // the whole text only after the program wrote it: it can be long
                ASSERT_TRUE(form_.Memo2->Text() == *memo2_) << "the code box holds the code";
            }
        }
        const std::vector<std::string> boxes = user_.Boxes();
        ASSERT_EQ(boxes.size(), notices_) << "a message box: " << (boxes.empty() ? "" : boxes.back());
        for (const std::string& box : boxes)
            ASSERT_EQ(box, EmptyInputNotice);
    }

    // One action, drawn from what the state offers.
    void Act()
    {
        clicked_ = false;
        int kind = Pick({12, 10, 20, 4, 20, 6, 4, 4, 2});
        // On the close button, Enter, Space or its letter would end the session: a user moves on.
        if (user_.Focused() == form_.BitBtn1 && kind != 0 && kind != 1)
            kind = 5;
        switch (kind) {
        case 0: {  // a click on an enabled button
            std::vector<components::TBitBtn*> enabled;
            for (components::TBitBtn* b : Buttons())
                if (b->Enabled())
                    enabled.push_back(b);
            components::TBitBtn* b = enabled[Below(enabled.size())];
            Note("click " + b->Name());
            user_.Click(*b);
            break;
        }
        case 1: {                                                                // a click into a box
            components::TMemo* box = Below(3) != 0 ? form_.Memo1 : form_.Memo2;  // mostly the input
            const double x = Unit(), y = Unit();
            Note("click into " + box->Name() + " at " + std::to_string(x) + ", " + std::to_string(y));
            user_.ClickInto(*box, x, y);
            break;
        }
        case 2: {  // typing
            const std::string text = Typed();
            Note("type " + Shown(text));
            user_.Type(text);
            break;
        }
        case 3: {  // a paste of up to 1 MB
            if (form_.Memo1->TextLength() + form_.Memo2->TextLength() > (4u << 20))
                return;  // a user who pasted 4 MB would rather start over
            const std::string text = Pasted();
            Note("paste " + std::to_string(text.size()) + " bytes: " + Shown(text.substr(0, 40)));
            user_.Paste(text);
            break;
        }
        case 4: {  // a key of the boxes: moves, deletions, undo, redo, the clipboard, Enter
            const components::KeyPress press = BoxKey();
            Note("key " + Shown(press));
            user_.Key(press);
            break;
        }
        case 5: {
            const bool backwards = Below(3) == 0;
            Note(backwards ? "Shift+Tab" : "Tab");
            user_.Tab(backwards);
            break;
        }
        case 6:
        case 7: {  // Enter and Esc
            components::KeyPress press;
            press.key = kind == 6 ? components::KeyPress::Key::Enter : components::KeyPress::Key::Escape;
            Note(kind == 6 ? "Enter" : "Esc");
            user_.Key(press);
            break;
        }
        case 8: {  // an access key of an enabled workflow button, with Alt or alone
            std::vector<char> keys;
            for (components::TBitBtn* b : Buttons())
                if (b->Enabled() && b->AccessKey() != '\0')
                    keys.push_back(b->AccessKey());
            if (keys.empty())
                return;
            components::KeyPress press;
            press.key = components::KeyPress::Key::Letter;
            press.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(keys[Below(keys.size())])));
            press.alt = Below(4) != 0;
            Note("key " + Shown(press));
            user_.Key(press);
            break;
        }
        }
        // The user's own writing in the code box: its text is no longer the program's.
        if (user_.Focused() == form_.Memo2 && kind >= 2 && kind != 5 && !clicked_)
            memo2_.reset();
    }

    std::string Typed()
    {
        static const char* const pieces[] = {"a", "B", "z", " ", "1", "7", "\xC3\xA4", "\xC3\x9F", ".", "-", "#", "!"};
        std::string text;
        for (std::size_t n = 1 + Below(6); n > 0; --n)
            text += pieces[Below(std::size(pieces))];
        return text;
    }

    // A text of 0 bytes to 1 MB, sizes spread evenly over their orders of magnitude, with
    // characters outside Windows-1252 and line breaks of every kind.
    std::string Pasted()
    {
        static const char* const pieces[] = {"Hallo",
                                             " ",
                                             "Welt",
                                             ",",
                                             "\r\n",
                                             "\n",
                                             "\r",
                                             "0815",
                                             "\xC3\x84\xC3\xB6\xC3\xBC",
                                             "\xE2\x82\xAC",
                                             "\xE2\x86\x92",
                                             "\xF0\x9F\x98\x80",
                                             "\xE2\x80\xA8",
                                             "\xE2\x80\xA9",
                                             "\t",
                                             "#-.:",
                                             "x",
                                             "\xC3\xA9"};
        const auto size = static_cast<std::size_t>(std::exp(Unit() * std::log(1024.0 * 1024.0 + 1))) - 1;
        std::string text;
        while (text.size() < size)
            text += pieces[Below(std::size(pieces))];
        return text;
    }

    components::KeyPress BoxKey()
    {
        using K = components::KeyPress::Key;
        static const K keys[] = {K::Left,      K::Right,  K::Up,       K::Down,      K::Home,
                                 K::End,       K::PageUp, K::PageDown, K::Backspace, K::Delete,
                                 K::Backspace, K::Enter,  K::Letter,   K::Letter,    K::Letter};
        components::KeyPress press;
        press.key = keys[Below(std::size(keys))];
        if (press.key == K::Letter) {
            press.letter = "ZYAXCV"[Below(6)];  // undo, redo, select all, cut, copy, paste
            press.ctrl = true;
        } else {
            press.shift = Below(3) == 0;
            press.ctrl = press.key != K::Enter && Below(4) == 0;
        }
        return press;
    }

    static std::string Shown(const std::string& bytes)
    {
        std::string shown = "\"";
        for (char c : bytes)
            shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
        return shown + "\"";
    }

    static std::string Shown(const components::KeyPress& press)
    {
        static const char* const names[] = {"Enter",  "Esc",    "Letter", "Left",   "Right",    "Up",
                                            "Down",   "Home",   "End",    "PageUp", "PageDown", "Backspace",
                                            "Delete", "Insert", "Copy",   "Cut",    "Paste",    "Other"};
        std::string shown = std::string(press.ctrl ? "Ctrl+" : "") + (press.alt ? "Alt+" : "") +
                            (press.shift ? "Shift+" : "") + names[static_cast<int>(press.key)];
        if (press.key == components::KeyPress::Key::Letter)
            shown += std::string(" ") + press.letter;
        return shown;
    }

    void Note(std::string step)
    {
        const components::TControl* focus = user_.Focused();
        log_.push_back(std::to_string(actions_) + ": " + std::move(step) + " (focus on " +
                       (focus ? focus->Name() : std::string("nothing")) + ")");
        if (log_.size() > 25)
            log_.pop_front();
    }

    int Pick(std::initializer_list<int> weights)
    {
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        return pick(random_);
    }
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    double Unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    nuvikcode_unit::TForm1& form_;
    SessionUser& user_;
    std::mt19937_64 random_;
    std::deque<std::string> log_;
    int actions_ = 0;

    // The model of what the window must show.
    char state_ = 'A';
    std::string input_;    // Memo1's text when the clean was clicked
    std::string cleaned_;  // the last clean's text
    std::size_t workLen_ = 0;
    std::string code_;
    bool grouped_ = false;  // the toggle's caption reads "Blocktext"
    std::string edit1_, edit2_;
    std::array<std::string, 32> counts_;
    std::optional<std::string> memo2_ = "";  // unknown once the user wrote into the code box
    std::size_t notices_ = 0;
    bool clicked_ = false;  // the last action ran a workflow handler

    // What a session went through, for its summary.
    std::map<char, int> visits_;
    std::size_t clicks_ = 0;
    std::size_t longest_ = 0;
};

// Plays 10 000 random actions at each seed, each in a program that the test's fixture starts
// afresh (Restart, which returns its form), by the user that `makeUser` makes for that form.
template <class Fixture, class MakeUser>
void PlayAtEverySeed(Fixture& fixture, const MakeUser& makeUser)
{
    AtEverySessionSeed([&](unsigned seed) {
        nuvikcode_unit::TForm1& form = fixture.Restart();
        auto user = makeUser(form);
        RandomSession(form, user, seed).Run(10000);
    });
}

}  // namespace nuvik::testing
