// The library that carries the glyph pictures as Qt resources; it has no code of its own.
