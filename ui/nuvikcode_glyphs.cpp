// The pictures compiled in from ui/glyphs: XPM files are C arrays, so they need no resource system.
#include "ui/nuvikcode_glyphs.h"

namespace nuvikcode_unit {
namespace {
#include "ui/glyphs/BBCANCEL.xpm"
#include "ui/glyphs/BBCLOSE.xpm"
#include "ui/glyphs/BBIGNORE.xpm"
#include "ui/glyphs/BBOK.xpm"
#include "ui/glyphs/BBRETRY.xpm"
#include "ui/glyphs/nuvikcode.xpm"
}  // namespace

components::TXpmData GlyphOf(components::TBitBtnKind kind)
{
    switch (kind) {
    case components::bkOK: return bbok;
    case components::bkCancel: return bbcancel;
    case components::bkIgnore: return bbignore;
    case components::bkRetry: return bbretry;
    case components::bkClose: return bbclose;
    }
    return nullptr;
}

components::TXpmData ProgramIcon() { return nuvikcode; }

}  // namespace nuvikcode_unit
