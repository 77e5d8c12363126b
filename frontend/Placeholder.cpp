// Returns zero without reading or changing any state.
int frontendPlaceholder() { return 0; }
