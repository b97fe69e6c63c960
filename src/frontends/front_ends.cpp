// Anchors the front-end libraries so each has at least one source.
