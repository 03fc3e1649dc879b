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

vcl::TXpmData GlyphOf(vcl::TBitBtnKind kind)
{
    switch (kind) {
    case vcl::bkOK: return bbok;
    case vcl::bkCancel: return bbcancel;
    case vcl::bkIgnore: return bbignore;
    case vcl::bkRetry: return bbretry;
    case vcl::bkClose: return bbclose;
    }
    return nullptr;
}

vcl::TXpmData ProgramIcon() { return nuvikcode; }

}  // namespace nuvikcode_unit
