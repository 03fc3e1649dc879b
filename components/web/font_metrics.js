// A text box's font measured for its cells: the width of a sample and the line's height, with no
// layout of the page.
//
// A cell's width comes from the width of `sample` in the box's font, the line's height from the font's own.
// The width is the face's own, measured a hundred times as large: an engine that rounds the advance
// of a hinted face to whole pixels (WebKitGTK) would wrap at other columns than the window; its
// rows are drawn with a letter spacing that makes up the difference.
NuvikPage.measureFont = (element, font, sample) => {
  const canvas = document.createElement('canvas').getContext('2d');
  canvas.font = font.replace(/([\d.]+)px/, (_, size) => `${size * 100}px`);
  const large = canvas.measureText(sample);
  const sampleWidth = large.width / 100;
  canvas.font = font;
  const metrics = canvas.measureText(sample);
  const letterSpacing = (sampleWidth - metrics.width) / sample.length;
  // The face's own height, with no layout of the page (a probe in the page would lay it out anew
  // for each box, while the window is still being built): its ascent and descent each rounded to
  // whole pixels, as the window's toolkit rounds them. Measured a hundred times as large too:
  // engines round the metrics of the font's real size each their own way (Firefox rounded the
  // ascent up, and showed a row less).
  let lineHeight = Math.round(large.fontBoundingBoxAscent / 100) + Math.round(large.fontBoundingBoxDescent / 100);
  if (!(lineHeight > 0)) {
    const probe = document.createElement('span');
    probe.textContent = 'Mg';
    probe.style.font = font;
    probe.style.lineHeight = 'normal';
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    element.appendChild(probe);
    lineHeight = probe.getBoundingClientRect().height;
    probe.remove();
  }
  return { sampleWidth, lineHeight: Math.max(1, Math.round(lineHeight)), letterSpacing };
};
