// The program of a layer check: it takes every object of one layer and links only the layers
// below it, so that it links at all only when the layer calls nothing above it.
int main() { return 0; }
