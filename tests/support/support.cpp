// Anchors the test support library so it has at least one source.
