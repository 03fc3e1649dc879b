// The calls that the program makes of the page's script (Module.nuvik, the C++ side's Bridge()), and
// what the tests and benchmarks ask of it: each one a part of NuvikPage, from the files before.
Module.nuvik = {
  textBox: NuvikPage.textBox,
  fittedTexts: NuvikPage.fittedTexts,
  gridCells: NuvikPage.gridCells,
  gridEvents: NuvikPage.gridEvents,
  gridCurrent: NuvikPage.gridCurrent,
  announce: NuvikPage.announce,
  announcePanel: NuvikPage.announcePanel,
  button: NuvikPage.program.button,
  notice: NuvikPage.notice,
  afterPaint: NuvikPage.program.afterPaint,
  busy: NuvikPage.program.busy,
  titled: NuvikPage.program.titled,
  ended: NuvikPage.program.ended,
  post: NuvikPage.program.post,
  isIdle: NuvikPage.program.isIdle,
  click: NuvikPage.program.click,
  mac: NuvikPage.mac,
  utf8Length: NuvikPage.memory.utf8Length,
  writeUtf8: NuvikPage.memory.writeUtf8,
  writeBytes: NuvikPage.memory.writeBytes,
};
