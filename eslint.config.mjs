// ESLint's rules for the project's JavaScript, by where each file runs: the page's script (Emscripten's
// --pre-js files), the page's service worker, Node's scripts (the server, the browser tests and the
// benchmarks, whose functions given to a page run in the page). Run by tools/test, from
// tests/web/node_modules (tools/install-deps).
import { createRequire } from 'node:module';

// The packages lie with the browser tests' (tests/web/package.json), not beside this file.
const require = createRequire(new URL('tests/web/package.json', import.meta.url));
const js = require('@eslint/js');
const globals = require('globals');

// What Emscripten 3.1.6 (Debian 12's) cannot take in the page's script: its optimizer cannot print
// optional chaining or class fields, and drops a destructuring declaration (it takes it for unused).
const beyondEmscripten = [
  { selector: 'ChainExpression', message: "Emscripten's optimizer cannot print optional chaining (?.)." },
  {
    selector: ':matches(PropertyDefinition, PrivateIdentifier, StaticBlock)',
    message: "Emscripten's optimizer cannot print class fields or blocks; set fields in the constructor.",
  },
  {
    selector: 'VariableDeclarator[id.type=/Pattern$/]',
    message: "Emscripten's optimizer drops destructuring declarations; name each value.",
  },
];

export default [
  { ignores: ['build/**', '**/node_modules/**'] },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'array-callback-return': 'error',
      eqeqeq: ['error', 'always'],
      'no-constructor-return': 'error',
      'no-self-compare': 'error',
      'no-sequences': 'error',
      'no-template-curly-in-string': 'error',
      'no-throw-literal': 'error',
      'no-unmodified-loop-condition': 'error',
      'no-unreachable-loop': 'error',
      'no-unused-expressions': 'error',
      'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'all' }],
      'no-useless-concat': 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  // The page's script: a classic script in the browser, put by Emscripten before its own code, in
  // whose globals it lives (Module, the run dependencies); its files share NuvikPage alone, so that
  // no name of theirs meets one of Emscripten's.
  {
    files: ['components/web/*.js', 'web/page_bar.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        Module: 'readonly',
        addRunDependency: 'readonly',
        removeRunDependency: 'readonly',
        NuvikPage: 'readonly',
      },
    },
    rules: {
      'no-implicit-globals': ['error', { lexicalBindings: true }],
      'no-restricted-syntax': ['error', ...beyondEmscripten],
    },
  },
  // NuvikPage is made by the first of the page's files.
  {
    files: ['components/web/page_program.js'],
    languageOptions: { globals: { NuvikPage: 'off' } },
  },
  // The page's service worker.
  {
    files: ['web/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  // Node's scripts. The browser tests and the benchmarks hand the page functions that run there.
  {
    files: ['**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
  {
    files: ['tests/web/*.mjs', 'bench/*.mjs'],
    languageOptions: { globals: { ...globals.browser, Module: 'readonly' } },
  },
];
