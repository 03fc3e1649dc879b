// The text boxes' key table.
#include "components/text_box_keys.h"

namespace components {
namespace {

using Key = KeyPress::Key;
using Kind = BoxKeyAction::Kind;

// Bits that are or-ed together and compared as one number, so a binding fires only on its exact
// set. Command stands for the scheme's main modifier: the meta key under the Mac scheme, Ctrl
// otherwise.
enum Modifier : unsigned { None = 0, Command = 1, Alt = 2, Shift = 4 };
enum class Schemes { Both, Standard, Mac };

// A move; with Shift as well it selects.
struct MoveBinding {
    Key key;
    // Without Shift: the lookup leaves it out of the comparison for moves, so a row that named it
    // would never match.
    unsigned modifiers;
    Schemes schemes;
    CaretMove move;
};
// The first matching row wins, but no two rows share key, modifiers and scheme, so their order is
// free. A new row must keep it so.
constexpr MoveBinding Moves[] = {
    {Key::Right, None, Schemes::Both, CaretMove::NextChar},
    {Key::Left, None, Schemes::Both, CaretMove::PreviousChar},
    {Key::Right, Command, Schemes::Standard, CaretMove::NextWord},
    {Key::Left, Command, Schemes::Standard, CaretMove::PreviousWord},
    {Key::Right, Alt, Schemes::Mac, CaretMove::NextWord},
    {Key::Left, Alt, Schemes::Mac, CaretMove::PreviousWord},
    {Key::Right, Command, Schemes::Mac, CaretMove::LineEnd},
    {Key::Left, Command, Schemes::Mac, CaretMove::LineStart},
    {Key::Down, None, Schemes::Both, CaretMove::NextLine},
    {Key::Up, None, Schemes::Both, CaretMove::PreviousLine},
    {Key::Down, Command, Schemes::Mac, CaretMove::TextEnd},
    {Key::Up, Command, Schemes::Mac, CaretMove::TextStart},
    {Key::PageDown, None, Schemes::Both, CaretMove::NextPage},
    {Key::PageUp, None, Schemes::Both, CaretMove::PreviousPage},
    {Key::Home, None, Schemes::Both, CaretMove::LineStart},
    {Key::End, None, Schemes::Both, CaretMove::LineEnd},
    {Key::Home, Command, Schemes::Both, CaretMove::TextStart},
    {Key::End, Command, Schemes::Both, CaretMove::TextEnd},
};

// Everything else, with exactly these modifiers.
struct CommandBinding {
    Key key;
    // Compared only when the key is Key::Letter, and exactly, with no folding of case; 0 in the
    // other rows.
    char letter;
    unsigned modifiers;
    Schemes schemes;
    Kind kind;
    // Has meaning only for Kind::Edit. Rows of other kinds leave the default, which is still
    // copied into the action, so a caller must look at the kind first.
    EditCommand command = EditCommand::Undo;
};
// Shift counts here, so a key that should work with and without it needs two rows, as Enter has.
// Alt+Backspace depends on the scheme: undo in Standard, deleting a word in Mac.
constexpr CommandBinding Commands[] = {
    {Key::Backspace, 0, None, Schemes::Both, Kind::Edit, EditCommand::DeletePreviousChar},
    {Key::Backspace, 0, Shift, Schemes::Both, Kind::Edit, EditCommand::DeletePreviousChar},
    {Key::Delete, 0, None, Schemes::Both, Kind::Edit, EditCommand::DeleteNextChar},
    {Key::Backspace, 0, Command, Schemes::Standard, Kind::Edit, EditCommand::DeletePreviousWord},
    {Key::Backspace, 0, Alt, Schemes::Mac, Kind::Edit, EditCommand::DeletePreviousWord},
    {Key::Backspace, 0, Command, Schemes::Mac, Kind::Edit, EditCommand::DeleteToLineStart},
    {Key::Delete, 0, Command, Schemes::Standard, Kind::Edit, EditCommand::DeleteNextWord},
    {Key::Delete, 0, Alt, Schemes::Mac, Kind::Edit, EditCommand::DeleteNextWord},
    {Key::Enter, 0, None, Schemes::Both, Kind::Edit, EditCommand::NewLine},
    {Key::Enter, 0, Shift, Schemes::Both, Kind::Edit, EditCommand::NewLine},
    {Key::Letter, 'Z', Command, Schemes::Both, Kind::Edit, EditCommand::Undo},
    {Key::Backspace, 0, Alt, Schemes::Standard, Kind::Edit, EditCommand::Undo},
    {Key::Letter, 'Z', Command | Shift, Schemes::Both, Kind::Edit, EditCommand::Redo},
    {Key::Letter, 'Y', Command, Schemes::Both, Kind::Edit, EditCommand::Redo},
    {Key::Backspace, 0, Alt | Shift, Schemes::Standard, Kind::Edit, EditCommand::Redo},
    {Key::Letter, 'A', Command, Schemes::Both, Kind::SelectAll},
    {Key::Letter, 'C', Command, Schemes::Both, Kind::Copy},
    {Key::Insert, 0, Command, Schemes::Standard, Kind::Copy},
    {Key::Copy, 0, None, Schemes::Both, Kind::Copy},
    {Key::Letter, 'X', Command, Schemes::Both, Kind::Cut},
    {Key::Delete, 0, Shift, Schemes::Standard, Kind::Cut},
    {Key::Cut, 0, None, Schemes::Both, Kind::Cut},
    {Key::Letter, 'V', Command, Schemes::Both, Kind::Paste},
    {Key::Insert, 0, Shift, Schemes::Standard, Kind::Paste},
    {Key::Paste, 0, None, Schemes::Both, Kind::Paste},
};

bool InScheme(Schemes schemes, KeyScheme scheme)
{
    // For a row of one scheme, both sides must agree on being Mac or not: Standard against
    // KeyScheme::Standard gives false == false, a match.
    return schemes == Schemes::Both || (schemes == Schemes::Mac) == (scheme == KeyScheme::Mac);
}

}  // namespace

BoxKeyAction ActionOfBoxKey(const KeyPress& press, KeyScheme scheme)
{
    const bool mac = scheme == KeyScheme::Mac;
    // Ctrl on a Mac and the Windows key elsewhere are no part of any binding.
    if (mac ? press.ctrl : press.meta)
        return {};
    // Ctrl+Alt+Right in the Standard scheme gives 1 | 2 = 3, which no row has, so the key is left
    // alone.
    const unsigned modifiers = ((mac ? press.meta : press.ctrl) ? Command : None) | (press.alt ? Alt : None);
    // Shift is passed on as the select flag instead of being matched: Shift+Right finds the plain
    // Right row and extends the selection.
    for (const MoveBinding& b : Moves)
        if (b.key == press.key && b.modifiers == modifiers && InScheme(b.schemes, scheme))
            return {Kind::Move, b.move, press.shift};
    // With Shift added, Ctrl+Z is 1 and finds Undo, while Ctrl+Shift+Z is 1 | 4 = 5 and finds
    // Redo.
    const unsigned all = modifiers | (press.shift ? Shift : None);
    for (const CommandBinding& b : Commands)
        if (b.key == press.key && (b.key != Key::Letter || b.letter == press.letter) && b.modifiers == all &&
            InScheme(b.schemes, scheme))
            return {b.kind, CaretMove::NextChar, false, b.command};
    // Reached, for example, by Shift+Delete in the Mac scheme, as its only row is for Standard.
    return {};
}

}  // namespace components
