// The clicks that reach the program, as the browser tests watch them: a spy on the page's
// Module.ccall that notes the button of each click the program is asked to run (nuvik_click), by
// its name, in the page's window.ran, in order; the call itself goes on as ever.
export const spyOnClicks = (page) =>
  page.evaluate(() => {
    window.ran = [];
    const call = Module.ccall;
    Module.ccall = (name, type, types, args, options) => {
      if (name === 'nuvik_click') window.ran.push(document.querySelector(`[data-view="${args[0]}"]`).id);
      return call(name, type, types, args, options);
    };
  });
