// A text or a text file from outside dropped on a text box goes in at the drop point, selected.
NuvikPage.textBoxDrops = (box) => {
  const element = box.element;
  const input = box.input;
  const id = box.id;
  const isIdle = NuvikPage.program.isIdle;
  element.addEventListener('dragover', (event) => {
    if (!isIdle() || input.disabled) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    Module.boxDragOver(id, ...NuvikPage.textBoxes.pointIn(box, event));
  });
  element.addEventListener('dragleave', (event) => {
    if (isIdle() && !element.contains(event.relatedTarget)) Module.boxDragLeft(id);
  });
  element.addEventListener('drop', (event) => {
    event.preventDefault();
    if (!isIdle() || input.disabled) return;
    const at = NuvikPage.textBoxes.pointIn(box, event);
    const file = event.dataTransfer.files[0];
    if (file) {
      file.arrayBuffer().then(
        (bytes) => {
          if (!isIdle()) return;
          Module.boxDropFile(id, new Uint8Array(bytes), at[0], at[1]);
          input.focus();
        },
        (error) => {
          if (!(error instanceof RangeError)) throw error;
          Module.reportOutOfMemory();
        },
      );
      return;
    }
    const text = event.dataTransfer.getData('text/plain');
    if (text) {
      Module.boxDropText(id, text, at[0], at[1], false);
      input.focus();
    } else {
      Module.boxDragLeft(id);
    }
  });
};
