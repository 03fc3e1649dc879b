// The page's texts in the program's memory: a text or a file's bytes written where the program
// allocated room for them (see Utf8OfPage), and a string the browser found no memory for.
NuvikPage.memory = {
  // A string the browser found no memory for (a selection too long for one) is the program's
  // out-of-memory error, and nothing happens; undefined then.
  withMemory(make) {
    try {
      return make();
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
      Module.reportOutOfMemory();
      return undefined;
    }
  },
  // The length and the bytes as the browser's own encoder writes them, by regular expressions and
  // the encoder rather than a loop of script, which a fresh page would run slowly on its first long
  // text. Each UTF-16 unit is one byte, and one more from U+0080 and another from U+0800 on; a
  // surrogate pair is four bytes, not six, and a lone surrogate three (the encoder writes U+FFFD).
  utf8Length: (text) => {
    const others = text.replace(/[\0-\x7f]+/g, '');
    const wide = others.replace(/[\u0080-\u07ff]+/g, '');
    const pairs = /[\ud800-\udfff]/.test(wide)
      ? (text.length - text.replace(/[\ud800-\udbff][\udc00-\udfff]/g, '').length) / 2
      : 0;
    return text.length + others.length + wide.length - 2 * pairs;
  },
  writeUtf8: (text, at, size) => NuvikPage.memory.encoder.encodeInto(text, Module.HEAPU8.subarray(at, at + size)),
  encoder: new TextEncoder(),
  writeBytes: (bytes, at) => Module.HEAPU8.set(bytes, at),
};
