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
  utf8Length: (text) => Module.lengthBytesUTF8(text),
  writeUtf8: (text, at, size) => Module.stringToUTF8(text, at, size + 1),
  writeBytes: (bytes, at) => Module.HEAPU8.set(bytes, at),
};
