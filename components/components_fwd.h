// The component classes, declared, for the headers of the back ends' views.
#pragma once

namespace components {

class TControl;
class TWinControl;
class TForm;
class TMemo;
class TEdit;
class TBitBtn;
class TStringGrid;
class TStatusBar;
class TStaticText;
class TGroupBox;
class TPanel;

}  // namespace components
